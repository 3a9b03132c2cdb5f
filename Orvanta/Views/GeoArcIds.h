#pragma once
// The GEO-arc window's own commands: consecutive, so that one update-UI range covers them, and
// apart from the main window's, since a frame's unhandled commands travel on to its parent.

#include <wx/defs.h>

enum GeoArcId : int
{
    ID_GEO_SAVE_IMAGE = wxID_HIGHEST + 1000,
    ID_GEO_LIST_FILE_BY_LOCATION,
    ID_GEO_LIST_FILE_BY_NAME,
    ID_GEO_LIST_ALL,
    ID_GEO_LIST_CURRENT_BY_LOCATION,
    ID_GEO_LIST_CURRENT_BY_NAME,
    ID_GEO_BATCH,
    ID_GEO_STANDARD_PLOT,
    ID_GEO_FULL_SKY_PLOT,
    ID_GEO_DEFAULT_AXES,
    ID_GEO_SAVE_PREFERENCES,
    ID_GEO_LOAD_PREFERENCES,
    ID_GEO_DEFAULT_FONTS,
    ID_GEO_DEFAULT_COLOURS,
    ID_GEO_OPTIONS,
    ID_GEO_EPHEMERIS_FILE,
    ID_GEO_EPHEMERIS_MANUAL,
    ID_GEO_TLE_TRACK,
    ID_GEO_CLEAR_TRACKS,
    ID_GEO_LABELS_FROM_FILE,
    ID_GEO_SAVE_TLES,
    ID_GEO_SAVE_SATS_ALL,
    ID_GEO_SAVE_SATS_VISIBLE,
};
