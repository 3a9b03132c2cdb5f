#pragma once
// Command and control identifiers of the main window. Consecutive, so that the six hemisphere
// radio buttons form one range for the event table.

#include <wx/defs.h>

enum MainFrameId : int
{
    ID_LIST_FILE_BY_LOCATION = wxID_HIGHEST + 1,
    ID_LIST_FILE_BY_NAME,
    ID_LIST_ALL,
    ID_SAVE_RAIN_REPORT,
    ID_SAVE_SUN_REPORT,
    ID_SAVE_SUMMARY,
    ID_BATCH_REPORT,
    ID_TOOLS_GEO_ARC,
    ID_GT_ESTIMATOR,
    ID_PATH_LOSS_ESTIMATOR,
    ID_STABILITY_ESTIMATOR,
    ID_ITU_ALTITUDE,
    ID_MAJOR_CITY,
    ID_USER_SITE,
    ID_SAT_FROM_LIST,
    ID_SAT_FROM_TLE,
    ID_SAT_FROM_EPHEMERIS,
    ID_AMG_ENTRY,
    ID_DOWNLOAD_TLE,
    ID_SORT_TLE,
    ID_LICENCE,
    ID_CHECK_UPDATE,

    ID_RECALCULATE,
    ID_GEO_ARC,
    ID_SUN_REPORT,
    ID_MAP,
    ID_SITE_NORTH,
    ID_SITE_SOUTH,
    ID_SITE_EAST,
    ID_SITE_WEST,
    ID_SAT_EAST,
    ID_SAT_WEST,
    ID_INCLINED,

    ID_LAST,
};

// The About item of a system menu: the first multiple of 16 above the window's own identifiers.
constexpr int SystemMenuAboutId = ((ID_LAST + 16) / 16) * 16;
