#include "AntCalcDlg.h"

#include <cmath>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Constants.h"
#include "EndOnce.h"
#include "FormLayout.h"
#include "NumberValidator.h"
#include "NumericHelpers.h"
#include "ResourceImages.h"

namespace
{
const wxWindowID kRecalculateId = wxWindow::NewControlId();

// The ranges in which the gain and the sky-noise model (ITU-R P.676, 1 to 1000 GHz) give
// finite, meaningful values: a zero diameter, efficiency or frequency would show infinities.
constexpr double kMinFrequency = 1, kMaxFrequency = 1000;
constexpr double kMinDiameter = 0.1, kMaxDiameter = 100;
constexpr double kMinEfficiency = 1, kMaxEfficiency = 100;
constexpr double kMinNoiseK = 0, kMaxNoiseK = 100000;
constexpr double kMinAmbientK = 100, kMaxAmbientK = 400;

// Every estimate assumes this loss between feed and LNA, whatever the receive system held; the
// sun report's own G/T uses the receive system's (none by default), so the dialog says it.
constexpr double kFeedLossDb = 0.25;

double FloorTenth(double x)
{
    return std::floor(10.0 * x) / 10.0;
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(AntCalcDlg, wxDialog)
    EVT_BUTTON(wxID_OK, AntCalcDlg::OnOK)
    EVT_BUTTON(kRecalculateId, AntCalcDlg::OnRecalculate)
    EVT_INIT_DIALOG(AntCalcDlg::OnInitDialog)
    EVT_CHAR_HOOK(AntCalcDlg::OnCharHook)
    EVT_CHILD_FOCUS(AntCalcDlg::OnChildFocus)
wxEND_EVENT_TABLE()
// clang-format on

AntCalcDlg::AntCalcDlg(wxWindow* parent, wxWindowID, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    EndOnce(*this);
    auto* top = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* box = EstimatorBox(this, "Antenna Parameters", wxVERTICAL);
    wxWindow* boxParent = box->GetStaticBox();
    const int labelWidth = MeasuredWidth(this, "Antenna Receive Gain:", 115);
    const int fieldWidth = MeasuredWidth(this, "X-888.8X", 60);

    auto field = [&](double* member, int decimals, bool editable, double min = 0, double max = -1) {
        return EstimatorNumberField(boxParent, fieldWidth, member, decimals, editable, min, max);
    };
    diameterField = field(&diameter, 6, true, kMinDiameter, kMaxDiameter);
    efficiencyField = field(&efficiency, 6, true, kMinEfficiency, kMaxEfficiency);
    frequencyField = field(&frequency, 6, true, kMinFrequency, kMaxFrequency);
    lnaField = field(&lnaTemperature, 6, true, kMinNoiseK, kMaxNoiseK);
    ambientField = field(&ambientTemperature, 6, true, kMinAmbientK, kMaxAmbientK);
    elevationField = field(&elevation, 2, false);
    gainField = field(&gain, 6, false);
    antennaTemperatureField = field(&antennaTemperature, 6, false);
    systemTemperatureField = field(&systemTemperature, 6, false);
    gtField = field(&gtResult, 2, false);
    names_ = {{diameterField, "Antenna Diameter"},
              {efficiencyField, "Antenna Efficiency"},
              {frequencyField, "Receive Frequency"},
              {lnaField, "LNA Temperature"},
              {ambientField, "Ambient Temperature"}};

    wxFlexGridSizer* grid1 = FlexGrid(3);
    AddEstimatorRow(grid1, boxParent, "Antenna Diameter:", diameterField, "m", labelWidth);
    AddEstimatorRow(grid1, boxParent, "Antenna Efficiency:", efficiencyField, "%", labelWidth);
    AddEstimatorRow(grid1, boxParent, "Receive Frequency:", frequencyField, "GHz", labelWidth);
    AddEstimatorRow(grid1, boxParent, "LNA Temperature:", lnaField, "Kelvin", labelWidth);
    AddEstimatorRow(grid1, boxParent, "Ambient Temperature:", ambientField, "Kelvin", labelWidth);
    AddEstimatorRow(grid1, boxParent, "Elevation Angle:", elevationField, "degrees", labelWidth);
    wxFlexGridSizer* grid2 = FlexGrid(3);
    AddEstimatorRow(grid2, boxParent, "Antenna Receive Gain:", gainField, "dBi", labelWidth);
    AddEstimatorRow(grid2, boxParent, "Antenna Temperature:", antennaTemperatureField, "Kelvin", labelWidth);
    AddEstimatorRow(grid2, boxParent, "System Temperature:", systemTemperatureField, "Kelvin", labelWidth);
    feedLossText = MakeLabel(boxParent, wxString::Format("The antenna temperature includes a %s dB feed loss.",
                                                         FormatNumber(kFeedLossDb, 2)));
    wxFlexGridSizer* grid3 = FlexGrid(3);
    AddEstimatorRow(grid3, boxParent, "Antenna G/T Estimate:", gtField, "dB/K", labelWidth);
    box->Add(grid1, 0, wxEXPAND | wxALL, 5);
    box->Add(new wxStaticLine(boxParent), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    box->Add(grid2, 0, wxEXPAND | wxALL, 5);
    box->Add(feedLossText, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    box->Add(new wxStaticLine(boxParent), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    box->Add(grid3, 0, wxEXPAND | wxALL, 5);
    KeepFontInside(boxParent, GetFont());
    top->Add(box, 0, wxEXPAND | wxALL, 10);

    recalculateButton =
        AddEstimatorButtons(this, top, kRecalculateId, "Accept", wxString(), &acceptButton, &cancelButton);

    SetSizerAndFit(top);
    CentreOnScreen();
    SetIcon(ResourceIcon("programicon"));
}

AntCalcDlg::~AntCalcDlg() = default;

void AntCalcDlg::OnInitDialog(wxInitDialogEvent& event)
{
    if (!acceptMode)
    {
        acceptButton->Disable();
        acceptButton->Hide();
        cancelButton->SetLabel("Exit");
        Layout();
    }
    ambientTemperature = receive.ambientK;
    diameter = receive.diameterM;
    efficiency = receive.efficiencyPct;
    frequency = receive.freqGHz;
    lnaTemperature = receive.lnaK;
    elevation = receive.elevationDeg;
    receive.gtEntered = false;
    receive.enteredGT = 0;
    Calculate();
    TransferDataToWindow();
    event.Skip();
}

void AntCalcDlg::TransferIn()
{
    TransferEstimatorFields(this, names_);
}

void AntCalcDlg::OnRecalculate(wxCommandEvent& event)
{
    TransferIn();
    Calculate();
    TransferDataToWindow();
    event.Skip();
}

void AntCalcDlg::OnChildFocus(wxChildFocusEvent& event)
{
    TransferIn();
    Calculate();
    TransferDataToWindow();
    event.Skip();
}

void AntCalcDlg::OnOK(wxCommandEvent& event)
{
    if (!acceptMode)
    {
        SetReturnCode(wxID_CANCEL);
        EndDialog(wxID_CANCEL);
        return;
    }
    // A refused entry keeps the dialog open with the previous value shown, rather than
    // accepting a G/T the user did not see.
    const bool entriesTaken = TransferEstimatorFields(this, names_);
    Calculate();
    TransferDataToWindow();
    if (entriesTaken)
        event.Skip();
}

void AntCalcDlg::OnCharHook(wxKeyEvent& event)
{
    HandleEstimatorKey(this, event, [this] {
        TransferIn();
        Calculate();
    });
}

void AntCalcDlg::Calculate()
{
    receive.ambientK = ambientTemperature;
    receive.diameterM = diameter;
    receive.efficiencyPct = efficiency;
    receive.elevationDeg = elevation;
    receive.feedLossDb = kFeedLossDb;
    receive.freqGHz = frequency;
    receive.marginDb = 3;
    receive.lnaK = lnaTemperature;

    double antennaK = 0, gt = 0, g = 0;
    warnings_.Run([&] {
        antennaK = receive.GetAntennaTemperature();
        receive.gtEntered = false;
        receive.enteredGT = 0;
        gt = receive.GetGT();
        if (receive.gainEntered)
            g = receive.enteredGain;
        else
        {
            const double lambda = 3e8 / (frequency * 1e9);
            const double a = kPi * diameter / lambda;
            g = 10.0 * std::log10(a * a * efficiency / 100.0);
        }
    });
    antennaTemperature = FloorTenth(antennaK);
    gtResult = FloorTenth(gt);
    gain = FloorTenth(g);
    systemTemperature = FloorTenth(std::pow(10.0, (g - gt) / 10.0));
}
