// The commands that set the site from outside the coordinate fields: a major city, a site from
// a map list file, a click on the world map, and the terrain altitude of the current site.
#include <cmath>

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "AMGEntryDlg.h"
#include "CitySelectDlg.h"
#include "FileCommon.h"
#include "FileCommonGui.h"
#include "GeoMapDlg.h"
#include "GuardedLoad.h"
#include "LoadErrorWatch.h"
#include "MainFrame.h"
#include "MapList.h"
#include "NumberValidator.h"
#include "NumericHelpers.h"
#include "Platform.h"

namespace
{
// The help topics of the site commands.
constexpr int kHelpMajorCity = 11;
constexpr int kHelpUserSite = 12;
constexpr int kHelpAltitude = 10;
constexpr int kHelpAMGEntry = 14;
constexpr int kHelpWorldMap = 4;
// Said after the reason a site's own altitude was not taken, where the terrain offers none.
const char* const kAtSeaAltitude = "The location lies at sea: the altitude is set to 0 metres.";

// Loads a map list for a picker. A file that gives no point is reported by the load; one whose
// points carry no label to offer is reported here, so no empty picker opens.
bool LoadPickerList(MapList& list, const wxString& path)
{
    LoadErrorWatch watch;
    bool loaded = false;
    {
        BusyCursorScope busy;
        loaded = GuardedLoad(path, [&] { return list.LoadFile(path); }, [&list] { list.clear(); });
    }
    bool labelled = false;
    for (const MapPoint& point : list)
    {
        if (point.latitude >= -90 && !point.label.empty())
        {
            labelled = true;
            break;
        }
    }
    if (loaded && labelled)
        return true;
    if (watch.ErrorLogged())
        return false;
    // Points without a name (a track log, say) were read; none of them can be offered.
    if (loaded)
        wxLogError("No labelled sites found in file:\n%s\nOnly points that carry a label are offered.", path);
    else
        FileReadErrorMessage(path);
    return false;
}

// Runs the city picker over list; true when a point was chosen.
bool PickSite(const MapList& list, bool cityMode, const wxString& path, CitySelectDlg& dialog)
{
    dialog.source = &list;
    dialog.cityMode = cityMode;
    dialog.twoPointMode = false;
    dialog.singleSelection = true;
    dialog.sourceName = GetFileFullName(path);
    return dialog.ShowModal() == wxID_OK && dialog.pointSet[0];
}
} // namespace

void MainFrame::SetPickedSite(double latitude, double longitude, const wxString& name)
{
    siteLatitude = latitude;
    siteLongitude = longitude;
    siteName = name;
    siteNameLatitude = latitude;
    siteNameLongitude = longitude;
    SiteToDMS();
    UpdateBoxTitles();
}

void MainFrame::OnMajorCity(wxCommandEvent&)
{
    TransferDataFromWindow();
    helpContext = kHelpMajorCity;
    const wxString& path = majorCitiesPath;
    MapList list;
    if (!wxFileExists(path))
        FileNotFoundMessage(path);
    else if (LoadPickerList(list, path))
    {
        CitySelectDlg dialog(this, "Select City:");
        if (PickSite(list, true, path, dialog))
        {
            SetPickedSite(dialog.latitude[0], dialog.longitude[0], dialog.name[0]);
            TransferDataFromWindow();
            // The city file's own altitude is not used: the terrain model's, never below sea
            // level, since a coastal city is not under water.
            const double heightKm = topo.loaded ? std::max(0.0, topo.Height(siteLatitude, siteLongitude)) : 0.0;
            siteAltitudeKm = heightKm;
            siteAltitude = heightKm * 1000.0;
            TransferDataToWindow();
            Recalculate();
        }
    }
    list.clear();
    helpContext = 0;
}

void MainFrame::OnUserSite(wxCommandEvent&)
{
    TransferDataFromWindow();
    helpContext = kHelpUserSite;
    wxString path, ext;
    MapList list;
    if (OpenFileDialog(this, MapListInputWildcard, lastPath, path, ext, "Select User Input File...") == wxID_OK &&
        LoadPickerList(list, path))
    {
        CitySelectDlg dialog(this, "Select City:");
        if (PickSite(list, false, path, dialog))
        {
            SetPickedSite(dialog.latitude[0], dialog.longitude[0], dialog.name[0]);
            const double altitude = dialog.altitude[0];
            if (SiteAltitudeTaken(altitude))
            {
                siteAltitude = altitude;
                siteAltitudeKm = siteAltitude / 1000.0;
                TransferDataToWindow();
                Recalculate();
            }
            else
            {
                // An altitude the field would refuse is none: taken, it would be refused again at
                // every recalculation.
                wxString prefix = "Selected Location does not include valid altitude data";
                // kNoAltitude marks a point without one; any other altitude is named.
                const bool named = altitude != kNoAltitude && std::isfinite(altitude);
                if (named)
                    prefix << ": " << NumberValidator::Quoted(NumberValidator::Format(altitude, 6))
                           << " metres lies outside " << FormatNumber(kMinSiteAltitudeM, 6) << " to "
                           << FormatNumber(kMaxSiteAltitudeM, 6) << " metres";
                siteAltitude = 0;
                siteAltitudeKm = 0;
                TransferDataToWindow();
                GetITUTopo(prefix + ".\n\n", named);
            }
        }
    }
    list.clear();
    helpContext = 0;
}

void MainFrame::OnAMGEntry(wxCommandEvent&)
{
    helpContext = kHelpAMGEntry;
    AMGEntryDlg dialog(this, wxID_ANY, "Enter AMG Coordinates");
    dialog.singlePointMode = true;
    if (dialog.ShowModal() == wxID_OK && dialog.resultPoint == 1)
    {
        SetPickedSite(dialog.latitude, dialog.longitude, wxString());
        siteAltitude = 0;
        siteAltitudeKm = 0;
        TransferDataToWindow();
        GetITUTopo(wxString());
    }
    helpContext = 0;
}

void MainFrame::OnWorldMap(wxCommandEvent&)
{
    TransferDataFromWindow();
    Recalculate();
    GeoMapDlg dialog(this, wxID_ANY, "World Map - click to select new location.");
    dialog.lastDir = lastPath;
    dialog.siteLat = siteLatitude;
    dialog.siteLon = siteLongitude;
    dialog.siteHeightKm = siteAltitudeKm;
    dialog.showGrid = mapShowFlags[0];
    dialog.showElevationContours = mapShowFlags[1];
    dialog.showAzimuthContours = mapShowFlags[2];
    dialog.siteName = siteName;
    dialog.azimuth = azimuthShown;
    dialog.elevation = elevationShown;
    dialog.satelliteLon = SignedSatLongitude();
    if (showWorldMap)
        showWorldMap(dialog);
    helpContext = kHelpWorldMap;
    if (dialog.ShowModal() == wxID_OK)
    {
        satLongitude = std::fabs(dialog.satelliteLon);
        satEast = dialog.satelliteLon > 0.0;
        if (dialog.locationChanged)
        {
            siteName.clear();
            siteLatitude = dialog.siteLat;
            siteLongitude = dialog.siteLon;
            SiteToDMS();
            // Whole minutes of arc; the recalculation reads 60 minutes as the next degree.
            if (latSec >= 30.0)
                latMin += 1.0;
            if (lonSec >= 30.0)
                lonMin += 1.0;
            latSec = 0;
            lonSec = 0;
            siteAltitude = 0;
            siteAltitudeKm = 0;
            TransferDataToWindow();
            GetITUTopo(wxString());
        }
        TransferDataToWindow();
        UpdateControls(true);
        Recalculate();
    }
    lastPath = dialog.lastDir;
    mapShowFlags[0] = dialog.showGrid;
    mapShowFlags[1] = dialog.showElevationContours;
    mapShowFlags[2] = dialog.showAzimuthContours;
    helpContext = 0;
}

void MainFrame::OnITUAltitude(wxCommandEvent&)
{
    helpContext = kHelpAltitude;
    GetITUTopo(wxString());
    helpContext = 0;
}

void MainFrame::GetITUTopo(const wxString& prefix, bool named)
{
    TransferDataFromWindow();
    if (topo.loaded)
    {
        const double heightKm = topo.Height(siteLatitude, siteLongitude);
        // Only the open sea gives exactly 0; a site on land whose height rounds to 0 m keeps
        // its altitude unless the user takes the estimate.
        if (topo.UnroundedHeight(siteLatitude, siteLongitude) == 0.0)
        {
            siteAltitudeKm = 0;
            siteAltitude = 0;
            if (named)
                wxLogWarning("%s", prefix + kAtSeaAltitude);
        }
        else
        {
            const wxString metres = Quantity(wxString::Format("%1.0f", heightKm * 1000.0), "metre", "metres");
            const wxString question = prefix + "The estimated altitude from ITU-R data is " + metres +
                                      ".\n\nDo you want to use this altitude?\n";
            if (AskYesNo(question, "Altitude Estimate") == wxYES)
            {
                siteAltitudeKm = heightKm;
                siteAltitude = heightKm * 1000.0;
            }
        }
    }
    else
        wxLogError("ITUR Topo Data not loaded!");
    TransferDataToWindow();
    Recalculate();
}

int MainFrame::AskYesNo(const wxString& question, const wxString& title)
{
    if (answerQuestion)
        return answerQuestion(question);
    wxMessageDialog ask(this, question, title, wxYES_NO | wxYES_DEFAULT | wxICON_QUESTION);
    return ask.ShowModal() == wxID_YES ? wxYES : wxNO;
}
