// The commands that set the satellite from a file (a satellite list, an element-set file) and
// the sorting of an element-set file.
#include <cmath>

#include <wx/log.h>

#include "EphemDat.h"
#include "FileCommon.h"
#include "FileCommonGui.h"
#include "GuardedLoad.h"
#include "LoadErrorWatch.h"
#include "MainFrame.h"
#include "Norad.h"
#include "NumericHelpers.h"
#include "Platform.h"
#include "SatList.h"
#include "SatOrbit.h"
#include "SatSelectDlg.h"
#include "TLEList.h"

namespace
{
constexpr int kHelpSatSelection = 13;

// A list or an ephemeris gives West as negative degrees east; a picked satellite is held East,
// 0 to 360, as the element-set picker holds it, so that its name stays with it. (Adding 0 also
// turns a -0 into 0.)
double HeldEast(double longitude)
{
    return longitude + (longitude < 0.0 ? 360.0 : 0.0);
}
} // namespace

void MainFrame::ShowPickedSatellite()
{
    TransferDataToWindow();
    UpdateControls(true);
    Recalculate();
}

void MainFrame::OnSelSatList(wxCommandEvent&)
{
    // The list's own choose-and-load, with the path kept, so a file that reads without a
    // satellite (or an element-set file without a geostationary one) is said so and no empty
    // picker opens.
    SatList list;
    bool loaded = false;
    wxString path;
    wxString ext = SatListDefaultExt;
    if (OpenFileDialog(this, SatListInputWildcard, satPath, path, ext, SatListInputTitle) == wxID_OK)
    {
        LoadErrorWatch watch;
        loaded = GuardedLoad(path, [&] { return list.LoadFile(path, wxString()); }, [&list] { list.clear(); });
        // A file read to its end without a satellite (empty, no text, or element sets of which
        // none is geostationary) is no read error: it is said so.
        if (list.empty() && !watch.ErrorLogged())
        {
            if (loaded)
                wxLogError("No satellites found in file:\n%s\nA satellite list holds a longitude and a name a "
                           "line;\nof element sets only the geostationary satellites are offered.",
                           path);
            else
                FileReadErrorMessage(path);
        }
    }
    if (loaded && !list.empty())
    {
        SatSelectDlg dialog(this, "Select Satellite:");
        dialog.sourceSats = &list;
        dialog.singleSelection = true;
        helpContext = kHelpSatSelection;
        if (dialog.ShowModal() == wxID_OK && !dialog.resultSats.empty())
        {
            const SatPoint& chosen = dialog.resultSats.front();
            satLongitude = HeldEast(chosen.longitude);
            satEast = true;
            satName = chosen.name;
            satNameLongitude = satLongitude;
            inclinedOrbit = false;
            inclination = 0.1;
        }
    }
    helpContext = 0;
    ShowPickedSatellite();
}

void MainFrame::OnSelSatTLE(wxCommandEvent&)
{
    TLEList list;
    // A file without one element set, or whose read failed, has said so: no empty picker opens.
    list.ChooseAndLoadFile(this, satPath);
    if (!list.empty())
    {
        SatSelectDlg dialog(this, "Select Satellite:");
        dialog.sourceTLEs = &list;
        dialog.singleSelection = true;
        helpContext = kHelpSatSelection;
        if (dialog.ShowModal() == wxID_OK && !dialog.resultTLEs.empty())
        {
            BusyCursorScope busy;
            SetSatelliteFromTLE(dialog.resultTLEs.front());
        }
    }
    helpContext = 0;
    ShowPickedSatellite();
}

bool MainFrame::SetSatelliteFromTLE(const TLEData& set)
{
    Norad model;
    SatOrbit orbit;
    double meanLongitude = 0, maxLatitude = 0;
    const SatOrbit::GeoDay day =
        model.SetTLE(set) ? orbit.TakeGeostationaryDay(model, meanLongitude, maxLatitude) : SatOrbit::GeoDay::kNotPropagated;
    if (day == SatOrbit::GeoDay::kNotPropagated)
    {
        wxLogError("Data could not be loaded.\nInvalid TLE data.");
        return false;
    }
    // The spread is taken on the circle, so a satellite near 0 degrees is as steady as any.
    if (day == SatOrbit::GeoDay::kDrifting)
    {
        wxLogMessage("%s satellite drifting in longitude.\nNot geostationary.\nData not loaded.",
                     QuotedExcerpt(set.name));
        return false;
    }
    satLongitude = RoundHalfUp(meanLongitude, 1);
    satEast = true;
    satName = set.name;
    satNameLongitude = satLongitude;
    inclinedOrbit = true;
    inclination = RoundHalfUp(maxLatitude, 3);
    return true;
}

void MainFrame::OnSelSatEphemeris(wxCommandEvent&)
{
    wxString path, ext;
    if (OpenFileDialog(this, "Text Files (*.txt)|*.txt|Ephem Dat Files (*.dat)|*.dat|All Files (*.*)|*.*||", satPath,
                       path, ext, "Select 11 Parameter Ephemeris File...") == wxID_OK)
    {
        BusyCursorScope busy;
        EphemDat ephemeris;
        // The load includes the ephemeris's own check of its predicted position, and refuses a
        // nominal location the satellite longitude field could not take and a track beyond the
        // pole, whose inclination the inclination field could not.
        if (ephemeris.LoadFile(path, "Data could not be loaded.\nInvalid Ephemeris data file."))
        {
            satLongitude = HeldEast(RoundHalfUp(ephemeris.nominalLongitude, 1));
            satNameLongitude = satLongitude;
            satEast = true;
            satName = ephemeris.name;
            inclinedOrbit = true;
            inclination = RoundHalfUp(ephemeris.Inclination(), 3);
        }
    }
    ShowPickedSatellite();
}

void MainFrame::OnSortTLE(wxCommandEvent&)
{
    TransferDataFromWindow();
    Recalculate();
    // The list's own file routines show the busy cursor while they read and write; not over
    // the file dialogs, where the user is choosing.
    TLEList list;
    // A file without one element set has said so while loading; asking for an output file
    // after that would only bury the reason under "Found no satellites to list!".
    if (list.ChooseAndLoadFile(this, satPath) && !list.empty() &&
        list.ChooseAndSaveFile(this, satPath, wxString(), wxString()))
        wxLogMessage("Sorted and Saved TLE File OK.\nFile contains %s.\n",
                     Quantity(wxString::Format("%zu", list.size()), "TLE record", "TLE records"));
}
