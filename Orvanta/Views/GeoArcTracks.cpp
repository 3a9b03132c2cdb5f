// Orbit tracks of the GEO-arc window: the sources the user added (eleven-parameter ephemerides
// and element sets), one azimuth/elevation track computed from each for the window's site, the
// Track commands that add, clear and save them, and the tracks drawn over either plot.

#include <limits>
#include <memory>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>

#include "EphemerisDlg.h"
#include "FileCommon.h"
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

// Said when none of the chosen sets gave a track above the horizon; a lone set is spoken of as
// one. The log box heads with the last message of the command, so this one has to hold for every
// chosen set; a lone refused set has already said so, with its reason. The box cuts a headline of
// more than about two thirds of the screen's width in characters: keep it short.
void ReportNoTrackShown(size_t chosen, size_t refused)
{
    if (refused == 0)
        wxLogMessage(chosen == 1 ? kBelowHorizonOne : kBelowHorizonAll);
    else if (refused == chosen && chosen > 1)
        wxLogError("Data could not be loaded.\nInvalid TLE data.\nNone of the %zu selected element sets could be read.",
                   chosen);
    else if (refused < chosen)
        wxLogError("Invalid TLE data in %zu of the %zu selected element sets.\nThe rest are below the horizon at the "
                   "current location.",
                   refused, chosen);
}
} // namespace

bool GeoArcDlg::StartTrack(bool* aboveHorizon)
{
    if (aboveHorizon)
        *aboveHorizon = true;
    if (tracks.size() >= maxTracks)
    {
        wxLogError("Insufficient Memory to add another track.");
        return false;
    }
    tracks.emplace_back();
    return true;
}

void GeoArcDlg::FinishTrack(bool fitAxes, bool* aboveHorizon)
{
    if (tracks.size() == 1 && fitAxes)
        FitAxesToTrack(tracks[0]);
    if (tracks.back().maxElevation <= 0)
    {
        if (aboveHorizon)
            *aboveHorizon = false;
        tracks.pop_back();
    }
}

bool GeoArcDlg::AddEphemTrack(EphemDat ephemeris, bool fitAxes, bool* aboveHorizon)
{
    if (!StartTrack(aboveHorizon))
        return false;
    tracks.back().FromEphemeris(ephemeris, siteLat, siteLon, siteHeightKm);
    FinishTrack(fitAxes, aboveHorizon);
    return true;
}

bool GeoArcDlg::AddTLETrack(TLEData set, bool fitAxes, bool* aboveHorizon)
{
    if (!StartTrack(aboveHorizon))
        return false;
    AzElTrack& track = tracks.back();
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
        // The check that failed, so the user knows what to look at in the file.
        wxString reason = QuotedExcerpt(set.name);
        if (!model->error.empty())
            reason << "\n" << model->error;
        wxLogError("Data could not be loaded.\nInvalid TLE data.\n%s", reason);
        return false;
    }
    FinishTrack(fitAxes, aboveHorizon);
    return true;
}

void GeoArcDlg::RebuildTracks()
{
    tracks.clear();
    for (const EphemDat& ephemeris : ephemList)
        if (!AddEphemTrack(ephemeris, false, nullptr))
            break;
    // A refused set is passed over; only a full track list ends the rebuild.
    for (const TLEData& set : tleList)
        if (!AddTLETrack(set, false, nullptr) && tracks.size() >= maxTracks)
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
        // A nominal location beyond what a satellite can be given at is refused as the main
        // window refuses it: the satellite list saved from the tracks could not be read back.
        if (ephemeris.LoadFile(path, "Data could not be loaded.  \nInvalid Ephemeris data file.   "))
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
    // A file without a set has said so; no empty picker follows.
    if (loaded.ChooseAndLoadFile(this, satPath) && !loaded.empty())
    {
        SatSelectDlg picker(this, "Select Satellite:");
        picker.sourceTLEs = &loaded;
        helpTopic = 13;
        if (picker.ShowModal() == wxID_OK)
        {
            BusyCursorScope busy;
            bool anyAbove = false;
            bool full = false;
            size_t refused = 0;
            const bool fitAxes = picker.resultTLEs.size() == 1;
            for (const TLEData& set : picker.resultTLEs)
            {
                // A set the propagator refuses is reported and kept out of the list, so later
                // redraws do not meet it again.
                bool above = true;
                if (!AddTLETrack(set, fitAxes, &above))
                {
                    full = tracks.size() >= maxTracks;
                    if (full)
                        break;
                    ++refused;
                    continue;
                }
                tleList.Add(set);
                anyAbove = anyAbove || above;
            }
            // A full track list has said so; the sets after it were never tried.
            if (!anyAbove && !full)
                ReportNoTrackShown(picker.resultTLEs.size(), refused);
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

void GeoArcDlg::DrawTracks()
{
    if (tracks.empty() || !panel)
        return;
    panel->SetColour(colourTrack);
    // Plotted azimuths end at 180 at a southern site, at 360 at a northern one: a track that
    // passes that direction is drawn up to it and goes on from the chart's other side.
    const double seam = siteLat < 0 ? 180.0 : 360.0;
    constexpr double kGap = std::numeric_limits<double>::quiet_NaN();
    std::vector<AzElTrack::AzEl> plotted;
    for (const AzElTrack& track : tracks)
    {
        // A stretch below the horizon ends the line; it joins nothing.
        plotted.clear();
        for (const AzElTrack::AzEl& point : track.points)
            plotted.push_back(point == track.breakPoint ? AzElTrack::AzEl{kGap, kGap}
                                                        : AzElTrack::AzEl{PlotAzimuth(point.first), point.second});
        for (const auto& run : RunsAcrossSeam(plotted, seam))
        {
            panel->MoveTo(run.front().first, run.front().second);
            for (const auto& [azimuth, elevation] : run)
                panel->LineTo(azimuth, elevation);
        }
    }
    panel->SetTextFont(fullSky ? fontSatsPolar : fontSats);
    panel->SetColour(colourSat);
    panel->textAlignX = 0;
    panel->textAlignY = 0;
    for (const AzElTrack& track : tracks)
    {
        const double azimuth = PlotAzimuth(track.nominalAzimuth);
        DrawSatLabel(azimuth, track.nominalElevation, track.name);
        panel->DrawCrossAndSquareMarker(azimuth, track.nominalElevation);
    }
}
