#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "MainFrame.h"
#include "MainFrameIds.h"
#include "StandardPalette.h"

namespace
{
// The first characters of a name that a box title shows.
constexpr size_t kTitleNameLength = 22;

wxString BoxTitle(const wxString& title, const wxString& name)
{
    // A name's "&" would otherwise be taken for a mnemonic and vanish from the caption.
    return wxControl::EscapeMnemonics(name.empty() ? title : title + " (" + name.Left(kTitleNameLength) + ")");
}
} // namespace

void MainFrame::Recalculate()
{
    RecalculateValues();
    TransferDataToWindow();
    UpdateControls(false);
}

void MainFrame::UpdateControls(bool setRadios)
{
    const wxColour& red = StandardPalette[1];
    horizonLabel->SetLabel(horizonText);
    horizonLabel->SetBackgroundColour(elevation > 0.0 ? elevationLabel->GetBackgroundColour() : red);
    const wxColour normal = azimuthRangeToLabel->GetBackgroundColour();
    elevationPlusCtrl->SetBackgroundColour(elevationPlusIncl > 0.0 ? normal : red);
    elevationMinusCtrl->SetBackgroundColour(elevationMinusIncl > 0.0 ? normal : red);

    if (setRadios)
        ShowHemispheres();
    UpdateBoxTitles();

    inclinationLabel->Enable(inclinedOrbit);
    inclinationUnitLabel->Enable(inclinedOrbit);
    inclinationCtrl->Enable(inclinedOrbit);
}

void MainFrame::ShowHemispheres()
{
    (siteNorth ? northRadio : southRadio)->SetValue(true);
    (siteEast ? eastRadio : westRadio)->SetValue(true);
    (satEast ? satEastRadio : satWestRadio)->SetValue(true);
}

void MainFrame::UpdateBoxTitles()
{
    siteBoxSizer->GetStaticBox()->SetLabel(BoxTitle(siteBoxTitle, siteName));
    satBoxSizer->GetStaticBox()->SetLabel(BoxTitle(satBoxTitle, satName));
    Refresh();
}

void MainFrame::SiteToDMS()
{
    SplitSiteToDMS();
    TransferDataToWindow();
    UpdateControls(true);
}

void MainFrame::QueueRecalculate()
{
    wxQueueEvent(this, new wxCommandEvent(wxEVT_BUTTON, ID_RECALCULATE));
}

void MainFrame::OnRecalculate(wxCommandEvent&)
{
    TransferDataFromWindow();
    Recalculate();
}

void MainFrame::OnChildFocus(wxChildFocusEvent& event)
{
    event.Skip();
    QueueRecalculate();
}

void MainFrame::OnHemisphereRadio(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case ID_SITE_NORTH: siteNorth = true; break;
    case ID_SITE_SOUTH: siteNorth = false; break;
    case ID_SITE_EAST: siteEast = true; break;
    case ID_SITE_WEST: siteEast = false; break;
    case ID_SAT_EAST: satEast = true; break;
    case ID_SAT_WEST: satEast = false; break;
    default: break;
    }
    event.Skip();
    QueueRecalculate();
}

void MainFrame::OnInclinedCheck(wxCommandEvent&)
{
    TransferDataFromWindow();
    inclinationLabel->Enable(inclinedOrbit);
    inclinationUnitLabel->Enable(inclinedOrbit);
    inclinationCtrl->Enable(inclinedOrbit);
    if (!inclinedOrbit)
    {
        azimuthMinusIncl = 0;
        elevationMinusIncl = 0;
        azimuthPlusIncl = 0;
        elevationPlusIncl = 0;
    }
    inclination = 0.1;
    TransferDataToWindow();
    QueueRecalculate();
}
