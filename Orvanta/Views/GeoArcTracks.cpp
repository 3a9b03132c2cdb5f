// Orbit tracks of the GEO-arc window: the sources the user added (eleven-parameter ephemerides
// and element sets), one azimuth/elevation track computed from each for the window's site, the
// Track commands that add, clear and save them, and the tracks drawn over either plot.

#include <cmath>
#include <memory>

#include <wx/filename.h>
#include <wx/log.h>

#include "EphemerisDlg.h"
#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "Norad.h"
#include "Platform.h"
#include "PlotPanel.h"
#include "SatSelectDlg.h"

namespace
{
// Seven days from the set's epoch, one point an hour.
constexpr double kTrackEndMinutes = 10080;
constexpr double kTrackStepMinutes = 60;

const wxString kBelowHorizonOne{" The selected Satellite track is always below the horizon at the current location.   "};
const wxString kBelowHorizonAll{" All of the selected Satellites are below the horizon at the current location.   "};
} // namespace

bool GeoArcDlg::AddEphemTrack(EphemDat ephemeris, bool fitAxes, bool* aboveHorizon)
{
    if (aboveHorizon)
        *aboveHorizon = true;
    const size_t n = tracks.size();
    if (n >= maxTracks)
    {
        wxLogError("Insufficient Memory to add another track.");
        return false;
    }
    tracks.emplace_back();
    tracks[n].FromEphemeris(ephemeris, siteLat, siteLon, siteHeightKm);
    if (n == 0 && fitAxes)
        FitAxesToTrack(0);
    if (tracks[n].maxElevation <= 0)
    {
        if (aboveHorizon)
            *aboveHorizon = false;
        tracks.pop_back();
    }
    return true;
}

bool GeoArcDlg::AddTLETrack(TLEData set, bool fitAxes, bool* aboveHorizon)
{
    if (aboveHorizon)
        *aboveHorizon = true;
    const size_t n = tracks.size();
    if (n >= maxTracks)
    {
        wxLogError("Insufficient Memory to add another track.");
        return false;
    }
    tracks.emplace_back();
    AzElTrack& track = tracks[n];
    track.Clear();
    // The propagator holds its deep-space state inline; kept off the stack.
    auto model = std::make_unique<Norad>();
    track.invalid = !model->SetTLE(set);
    if (!track.invalid)
        track.FromTLE(*model, siteLat, siteLon, siteHeightKm, 0, kTrackEndMinutes, kTrackStepMinutes);
    if (track.invalid)
    {
        // An empty record would still put its marker on the horizon at azimuth 0.
        tracks.pop_back();
        return false;
    }
    if (n == 0 && fitAxes)
        FitAxesToTrack(0);
    if (tracks[n].maxElevation <= 0)
    {
        if (aboveHorizon)
            *aboveHorizon = false;
        tracks.pop_back();
    }
    return true;
}

void GeoArcDlg::FitAxesToTrack(int trackIndex)
{
    if (fullSky || trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks.size())
        return;
    const AzElTrack& track = tracks[trackIndex];
    if (track.minElevation <= 0)
        return;
    auto fit = [](double low, double high, double& axisMin, double& axisMax) {
        if (high - low > 1)
        {
            axisMin = std::floor(low);
            axisMax = std::ceil(high);
        }
        else
        {
            axisMin = std::floor(low * 10) / 10;
            axisMax = std::ceil(high * 10) / 10;
        }
    };
    fit(track.minAzimuth, track.maxAzimuth, azMin, azMax);
    fit(track.minElevation, track.maxElevation, elMin, elMax);
    axesFitted = true;
}

void GeoArcDlg::RebuildTracks()
{
    tracks.clear();
    for (const EphemDat& ephemeris : ephemList)
        if (!AddEphemTrack(ephemeris, false, nullptr))
            break;
    for (const TLEData& set : tleList)
        if (!AddTLETrack(set, false, nullptr))
            break;
    hasTracks = !tracks.empty();
}

void GeoArcDlg::OnEphem(wxCommandEvent&)
{
    SetFocus();
    wxString path, ext;
    if (OpenFileDialog(this, "Text Files (*.txt)|*.txt|Ephem Dat Files (*.dat)|*.dat|All Files (*.*)|*.*||", satPath,
                       path, ext, "Select 11 Parameter Ephemeris File...") == wxID_OK)
    {
        EphemDat ephemeris;
        ephemeris.ReadFile(path);
        if (ephemeris.valid)
        {
            EphemerisDlg dialog(this, -1, "ELEVEN PARAMETER EPHEMERIS");
            dialog.ephemeris = ephemeris;
            helpTopic = 16;
            if (dialog.ShowModal() == wxID_OK)
            {
                ephemList.push_back(dialog.ephemeris);
                bool above = true;
                AddEphemTrack(dialog.ephemeris, true, &above);
                satPath = wxFileName(path).GetPath();
                if (!above)
                    wxLogMessage(kBelowHorizonOne);
            }
        }
        else
            wxLogError("Data could not be loaded.  \nInvalid Ephemeris data file.   ");
        helpTopic = 15;
    }
    hasTracks = !tracks.empty();
    Redraw();
}

void GeoArcDlg::OnManualEphem(wxCommandEvent&)
{
    EphemerisDlg dialog(this, -1, "ELEVEN PARAMETER EPHEMERIS");
    dialog.ephemeris = EphemDat();
    helpTopic = 16;
    if (dialog.ShowModal() == wxID_OK && dialog.ephemeris.valid)
    {
        ephemList.push_back(dialog.ephemeris);
        bool above = true;
        AddEphemTrack(dialog.ephemeris, true, &above);
        if (!above)
            wxLogMessage(kBelowHorizonOne);
    }
    helpTopic = 15;
    hasTracks = !tracks.empty();
    Redraw();
}

void GeoArcDlg::OnTLETrack(wxCommandEvent&)
{
    TLEList loaded;
    if (loaded.ChooseAndLoadFile(this, satPath))
    {
        SatSelectDlg picker(this, "Select Satellite:");
        picker.sourceTLEs = &loaded;
        helpTopic = 13;
        if (picker.ShowModal() == wxID_OK)
        {
            BusyCursorScope busy;
            bool anyAbove = false;
            if (!picker.resultTLEs.empty())
            {
                const bool fitAxes = picker.resultTLEs.size() == 1;
                for (const TLEData& set : picker.resultTLEs)
                {
                    auto check = std::make_unique<Norad>();
                    if (!check->SetTLE(set))
                        continue;
                    tleList.Add(set);
                    bool above = true;
                    if (!AddTLETrack(set, fitAxes, &above))
                        break;
                    anyAbove = anyAbove || above;
                }
            }
            if (!anyAbove)
                wxLogMessage(kBelowHorizonAll);
        }
        helpTopic = 15;
    }
    hasTracks = !tracks.empty();
    Redraw();
}

void GeoArcDlg::OnClearTracks(wxCommandEvent&)
{
    tracks.clear();
    tleList.Clear();
    ephemList.clear();
    hasTracks = false;
    if (axesFitted)
        SetDefaultAxes();
    Redraw();
}

void GeoArcDlg::OnSaveTLEs(wxCommandEvent&)
{
    if (!tleList.empty())
        tleList.ChooseAndSaveFile(this, satPath, wxString(), wxString());
}

namespace
{
// A track's name beside its nominal position, turned away from the arc like the satellite
// labels: only above the horizon and strictly inside the azimuth range.
void DrawTrackName(PlotPanel& panel, bool fullSky, double azMin, double azMax, double azimuth, double elevation,
                   const wxString& name)
{
    if (elevation <= 0 || azimuth <= azMin || azimuth >= azMax)
        return;
    if (fullSky)
    {
        panel.textAlignX = 0;
        panel.textAlignY = 1;
        panel.textAngle = 900;
    }
    else
    {
        const int t = static_cast<int>(azimuth * 10);
        const bool rightEdge = azimuth < 0 || (azimuth >= 90 && azimuth < 180);
        panel.textAlignX = rightEdge ? 2 : 0;
        panel.textAlignY = 1;
        panel.textAngle = (azimuth < 0 || azimuth >= 180) ? -900 - t : 900 - t;
        if (elevation > 75)
        {
            panel.textAlignX = 2;
            panel.textAngle = 900;
        }
    }
    panel.MoveTo(azimuth, elevation);
    panel.DrawText(" " + name + " ");
}
} // namespace

void GeoArcDlg::DrawTracks()
{
    if (tracks.empty() || !panel)
        return;
    // A southern site's plot runs through north: azimuths beyond 180 are drawn as negative.
    auto convert = [this](double azimuth) { return siteLat < 0 && azimuth > 180 ? azimuth - 360 : azimuth; };
    panel->SetColour(colourTrack);
    for (const AzElTrack& track : tracks)
    {
        bool first = true;
        for (const AzElTrack::AzEl& point : track.points)
        {
            if (first)
                panel->MoveTo(convert(point.first), point.second);
            panel->LineTo(convert(point.first), point.second);
            first = false;
        }
    }
    panel->SetTextFont(fullSky ? fontSatsPolar : fontSats);
    panel->SetColour(colourSat);
    panel->textAlignX = 0;
    panel->textAlignY = 0;
    for (const AzElTrack& track : tracks)
    {
        const double azimuth = convert(track.nominalAzimuth);
        DrawTrackName(*panel, fullSky, azMin, azMax, azimuth, track.nominalElevation, track.name);
        panel->DrawCrossMarker(azimuth, track.nominalElevation);
        panel->DrawSquareMarker(azimuth, track.nominalElevation);
    }
    panel->textAngle = 0;
}
