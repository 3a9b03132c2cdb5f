/*
 * The path loss dialog's form and model. The constructor binds each field to a member.
 * OnInitDialog calculates from the values the opener set, and Re-Calculate, Enter and each change
 * of focus read the fields back and repeat the calculation. Calculate runs the ITU-R models and
 * writes rounded results to the read-only fields and the rain label. Save recalculates before
 * ReportValues hands the members, some kept unrounded beside the rounded ones the fields show, to
 * the PDF or HTML writer.
 */
#include "PathCalcDlg.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "EstimatorReports.h"
#include "EstimatorSave.h"
#include "FormLayout.h"
#include "ITURClimate.h"
#include "NumberValidator.h"
#include "NumericHelpers.h"
#include "ResourceImages.h"

namespace
{
const wxWindowID kRecalculateId = wxWindow::NewControlId();

// ITU-R P.676 and P.838 cover 1 to 1000 GHz; the gas model needs a physical temperature.
constexpr double kMinFrequency = 1, kMaxFrequency = 1000;
constexpr double kMinAmbientK = 100, kMaxAmbientK = 400;
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(PathCalcDlg, wxDialog)
    EVT_BUTTON(wxID_OK, PathCalcDlg::OnSave)
    EVT_BUTTON(kRecalculateId, PathCalcDlg::OnRecalculate)
    EVT_INIT_DIALOG(PathCalcDlg::OnInitDialog)
    EVT_CHAR_HOOK(PathCalcDlg::OnCharHook)
    EVT_CHILD_FOCUS(PathCalcDlg::OnChildFocus)
wxEND_EVENT_TABLE()
// clang-format on

PathCalcDlg::PathCalcDlg(wxWindow* parent, wxWindowID, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    const wxString deg = DegreeSign;
    // This is the rain label's longest form, so every label fits the column.
    const int labelWidth = MeasuredWidth(this, "Rain Attenuation (0.03%):", 130);
    const int fieldWidth = MeasuredWidth(this, "X88888.8X", 55);
    auto* top = new wxBoxSizer(wxVERTICAL);

    // Without min and max a field takes any number; the read-only fields only display their
    // members.
    auto field = [&](wxWindow* parent, double* member, int decimals, bool editable, double min = 0,
                     double max = -1) {
        return EstimatorNumberField(parent, fieldWidth, member, decimals, editable, min, max);
    };

    wxStaticBoxSizer* inputBox = EstimatorBox(this, "Input Data:", wxHORIZONTAL);
    wxWindow* in = inputBox->GetStaticBox();
    frequencyField = field(in, &frequency, 6, true, kMinFrequency, kMaxFrequency);
    polTiltField = field(in, &polTilt, 6, true);
    elevationField = field(in, &elevation, 2, false);
    rangeField = field(in, &rangeKm, 6, false);
    ambientField = field(in, &ambientTemperature, 6, true, kMinAmbientK, kMaxAmbientK);
    rainRateField = field(in, &rainRate001, 6, true);
    availabilityField = field(in, &availability, 6, true);
    worstMonthField = field(in, &worstMonthAvailability, 6, false);
    wxFlexGridSizer* left = FlexGrid(3);
    AddEstimatorRow(left, in, "Frequency:", frequencyField, "GHz", labelWidth);
    AddEstimatorRow(left, in, "Polarisation Tilt Angle:", polTiltField, deg, labelWidth);
    AddEstimatorRow(left, in, "Elevation Angle:", elevationField, deg, labelWidth);
    AddEstimatorRow(left, in, "Slant Range:", rangeField, "km", labelWidth);
    wxFlexGridSizer* right = FlexGrid(3);
    AddEstimatorRow(right, in, "Ambient Temperature:", ambientField, deg + "K", labelWidth);
    AddEstimatorRow(right, in, "Rain Rate (0.01%):", rainRateField, "mm/hr", labelWidth);
    AddEstimatorRow(right, in, "Link Availability (annual):", availabilityField, "%", labelWidth);
    AddEstimatorRow(right, in, "Worst month Availability:", worstMonthField, "%", labelWidth);
    inputBox->Add(left, 0);
    inputBox->Add(right, 0, wxLEFT, 5);
    top->Add(inputBox, 0, wxEXPAND | wxALL, 10);

    auto* lossRow = new wxBoxSizer(wxHORIZONTAL);
    wxStaticBoxSizer* clearBox = EstimatorBox(this, "Clear Sky Path Loss:", wxVERTICAL);
    wxWindow* clear = clearBox->GetStaticBox();
    freeSpaceField = field(clear, &freeSpaceLoss, 6, false);
    gasClearField = field(clear, &gasLossClear, 6, false);
    totalClearField = field(clear, &totalClear, 6, false);
    wxFlexGridSizer* clearGrid = FlexGrid(3);
    AddEstimatorRow(clearGrid, clear, "Free Space Attenuation:", freeSpaceField, "dB", labelWidth);
    AddEstimatorRow(clearGrid, clear, "Atmospheric Attenuation:", gasClearField, "dB", labelWidth);
    clearBox->Add(clearGrid, 0);
    clearBox->Add(new wxStaticLine(clear), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    wxFlexGridSizer* clearTotalGrid = FlexGrid(3);
    AddEstimatorRow(clearTotalGrid, clear, "Total Path Loss (clear):", totalClearField, "dB", labelWidth);
    clearBox->Add(clearTotalGrid, 0);
    lossRow->Add(clearBox, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    wxStaticBoxSizer* rainBox = EstimatorBox(this, "Rain Fade Path Loss:", wxVERTICAL);
    wxWindow* rain = rainBox->GetStaticBox();
    freeSpaceRainField = field(rain, &freeSpaceLossRain, 6, false);
    gasRainField = field(rain, &gasLossRain, 6, false);
    cloudField = field(rain, &cloudLoss, 6, false);
    rainField = field(rain, &rainLoss, 6, false);
    totalRainField = field(rain, &totalRain, 6, false);
    wxFlexGridSizer* rainGrid = FlexGrid(3);
    AddEstimatorRow(rainGrid, rain, "Free Space Attenuation:", freeSpaceRainField, "dB", labelWidth);
    AddEstimatorRow(rainGrid, rain, "Atmospheric Attenuation:", gasRainField, "dB", labelWidth);
    AddEstimatorRow(rainGrid, rain, "Cloud Attenuation:", cloudField, "dB", labelWidth);
    // Created with its longest text, so the column is wide enough for every label it gets.
    rainLabelText = AddEstimatorRow(rainGrid, rain, "Rain Attenuation (0.03%):", rainField, "dB", labelWidth);
    rainBox->Add(rainGrid, 0);
    rainBox->Add(new wxStaticLine(rain), 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    wxFlexGridSizer* rainTotalGrid = FlexGrid(3);
    AddEstimatorRow(rainTotalGrid, rain, "Total Path Loss (rain):", totalRainField, "dB", labelWidth);
    rainBox->Add(rainTotalGrid, 0);
    lossRow->Add(rainBox, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 10);
    top->Add(lossRow, 0, wxEXPAND);

    // Only the five editable fields are named, as they are the ones a refused-entry error lists.
    names_ = {{frequencyField, "Frequency"},
              {polTiltField, "Polarisation Tilt Angle"},
              {ambientField, "Ambient Temperature"},
              {rainRateField, "Rain Rate (0.01%)"},
              {availabilityField, "Link Availability (annual)"}};
    for (wxStaticBoxSizer* box : {inputBox, clearBox, rainBox})
        KeepFontInside(box->GetStaticBox(), GetFont());

    // OK is labelled Save and Cancel is labelled Exit. OnSave takes wxID_OK without skipping, so
    // Save never closes the dialog.
    recalculateButton = AddEstimatorButtons(this, top, kRecalculateId, "Save", "Exit");

    SetSizerAndFit(top);
    CentreOnScreen();
    SetIcon(ResourceIcon("programicon"));
    // This is set after SetSizerAndFit, so the column was sized for the longest label created
    // above but shows the current text.
    rainLabelText->SetLabel(rainLabel);
}

PathCalcDlg::~PathCalcDlg() = default;

void PathCalcDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // Taken before any transfer: the handlers below also read the read-only fields back, replacing
    // elevation with its two-decimal text.
    siteElevation = elevation;
    Calculate();
    saved = false;
    event.Skip();
}

void PathCalcDlg::OnRecalculate(wxCommandEvent& event)
{
    TransferEstimatorFields(this, names_);
    Calculate();
    event.Skip();
}

void PathCalcDlg::OnChildFocus(wxChildFocusEvent& event)
{
    // This runs at every move of focus between fields, so the results follow each edit.
    TransferEstimatorFields(this, names_);
    Calculate();
    event.Skip();
}

void PathCalcDlg::OnCharHook(wxKeyEvent& event)
{
    // Enter recalculates here and then reaches the default Re-Calculate button, whose handler does
    // it again.
    HandleEstimatorKey(this, event, [this] {
        TransferEstimatorFields(this, names_);
        Calculate();
    });
}

double PathCalcDlg::WorstMonthAvailability(double annualAvailability)
{
    // p is the unavailable time in per cent, clamped to 0..100; an availability of 99.97 gives p =
    // 0.03.
    const double p = std::clamp(100.0 - annualAvailability, 0.0, 100.0);
    // At the ends the formula is skipped: an availability of 100 or above returns 100, and 0 or
    // below returns 0.
    if (p <= 0 || p >= 100)
        return 100.0 - p;
    // q3 is the value 2.85·p^-0.13 takes at p = 3 (about 2.471), so the flat middle segment joins
    // the first one without a step.
    const double q3 = 2.85 * std::pow(3.0, -0.13);
    double q = 0;
    // 2.85·p^-0.13 reaches 12 where p^0.13 = 2.85/12 = 0.2375, that is at p = 0.2375^(1/0.13) ≈
    // 1.6e-5 %; below that, q is capped at 12.
    if (p < std::pow(0.2375, 7.692307692307692))
        q = 12;
    else if (p <= 3)
        q = 2.85 * std::pow(p, -0.13);
    else if (p <= 30)
        q = q3;
    else
        q = q3 * std::pow(p / 30.0, std::log10(q3) / std::log10(0.3));
    // Above p = 30 the exponent log10(q3)/log10(0.3) makes q fall from q3 to exactly 1 at p = 100.
    // Worked: 99.97 % gives q = 2.85·0.03^-0.13 ≈ 4.496 and q·p ≈ 0.1349, so 99.865 %, shown as
    // 99.87.
    return 100.0 - q * p;
}

void PathCalcDlg::Calculate()
{
    // This is the wavelength in metres for a frequency in GHz; the frequency field refuses 0,
    // which would divide by zero here.
    const double lambda = 3e8 / (frequency * 1e9);
    double fsl = 0, gasClear = 0, gasRain = 0, rain = 0, cloud = 0;
    // The model calls run inside warnings_.Run, so a warning about an entry appears once rather
    // than at each recalculation.
    warnings_.Run([&] {
        // This is 20·log10(4πd/λ) with d in metres: 14 GHz over 38000 km gives λ ≈ 0.0214 m and
        // about 207.0 dB.
        fsl = 20.0 * std::log10(12.56637061435916 * rangeKm * 1000.0 / lambda);
        gasClear = propagation.GasAttenuation(ambientTemperature, frequency, waterVapourMean, elevation, pressureHPa);
        // The rain-case gas loss starts from the density exceeded for 1 % of the time, unless the
        // branch below replaces it.
        gasRain = propagation.GasAttenuation(ambientTemperature, frequency, waterVapour1, elevation, pressureHPa);
        // When the availability is 0, 100 or outside that range, rain and cloud stay 0 and the
        // label carries no percentage.
        if (availability > 0 && availability < 100)
        {
            const double p = 100.0 - availability;
            // The label names the exceeded time: 99.97 % gives "Rain Attenuation (0.03%):".
            rainLabel = wxString::Format("Rain Attenuation (%4.2f%%):", RoundHalfUp(p, 2));
            rain = propagation.RainAttenuation(siteLatitude, siteLongitude, siteAltitudeKm, frequency, elevation,
                                               polTilt, p, rainRate001, rainHeightKm);
            // Without climate grids only the rain loss is computed; cloud stays 0 and gasRain
            // keeps the 1 % density.
            if (climate)
            {
                cloud = propagation.CloudAttenuation(siteLatitude, siteLongitude, frequency, elevation, 1.0, climate);
                // For an unavailability above 1 %, the density that the climate grids give for p %
                // replaces the 1 % one.
                if (p > 1)
                {
                    const double rho = climate->WaterVapourDensity(siteLatitude, siteLongitude, p, siteAltitudeKm,
                                                                   nullptr);
                    gasRain = propagation.GasAttenuation(ambientTemperature, frequency, rho, elevation, pressureHPa);
                }
            }
        }
        else
            rainLabel = "Rain Attenuation:";
    });
    // This is recomputed from the availability on every call, so the read-only field follows each
    // edit.
    worstMonthAvailability = RoundHalfUp(WorstMonthAvailability(availability), 2);
    freeSpaceLoss = RoundHalfUp(fsl, 1);
    freeSpaceLossRain = freeSpaceLoss;
    gasLossClear = RoundHalfUp(gasClear, 2);
    gasLossRain = RoundHalfUp(gasRain, 2);
    cloudLoss = RoundHalfUp(cloud, 1);
    cloudLossFull = cloud;
    rainLoss = RoundHalfUp(rain, 1);
    // The totals add the unrounded parts and round once, so they can differ by 0.1 from the sum of
    // the rounded fields. The root of the square gives the magnitude of rain plus cloud.
    totalRain = RoundHalfUp(fsl + gasRain + std::sqrt((rain + cloud) * (rain + cloud)), 1);
    totalClear = RoundHalfUp(fsl + gasClear, 1);
    TransferDataToWindow();
    // The label is not bound to a validator, so it is set by hand after each calculation.
    if (rainLabelText)
        rainLabelText->SetLabel(rainLabel);
}

void PathCalcDlg::OnSave(wxCommandEvent&)
{
    // The dialog recalculates first, so the report matches the entries as they stand, including
    // ones no focus change has read yet.
    TransferEstimatorFields(this, names_);
    Calculate();
    // write clears the path on failure, which SaveEstimatorReport takes as nothing saved.
    SaveEstimatorReport(this, "PathLossReport", siteName, saveFolder, saved,
                        [this](wxString& path, bool pdf) { pdf ? WritePDFReport(path) : WriteHTMLReport(path); });
}

namespace
{
PathLossReportValues ReportValues(const PathCalcDlg& d)
{
    PathLossReportValues v;
    v.site = {d.siteName,     d.siteLatitude, d.siteLongitude, d.siteAltitudeKm, d.satLongitude, d.azimuth,
              d.siteElevation};
    v.frequency = d.frequency;
    v.polTilt = d.polTilt;
    // The Celsius of the site's 286.786 K is 13.6; of the field's 286.8 it would read 13.7.
    const bool siteTemperature = d.siteTemperatureK > 0 && d.ambientTemperature == RoundHalfUp(d.siteTemperatureK, 1);
    v.ambientTemperature = siteTemperature ? d.siteTemperatureK : d.ambientTemperature;
    v.waterVapourMean = d.waterVapourMean;
    v.waterVapour1 = d.waterVapour1;
    v.rainHeightKm = d.rainHeightKm;
    v.rainRate001 = d.rainRate001;
    v.availability = d.availability;
    v.worstMonthAvailability = d.worstMonthAvailability;
    v.freeSpaceLoss = d.freeSpaceLoss;
    v.freeSpaceLossRain = d.freeSpaceLossRain;
    v.gasLossClear = d.gasLossClear;
    v.gasLossRain = d.gasLossRain;
    // The unrounded cloud loss goes in, while the other losses go in as the fields show them.
    v.cloudLoss = d.cloudLossFull;
    v.rainLoss = d.rainLoss;
    v.totalClear = d.totalClear;
    v.totalRain = d.totalRain;
    return v;
}
} // namespace

void PathCalcDlg::WriteHTMLReport(wxString& path)
{
    // An empty path tells SaveEstimatorReport not to open a file or set saved.
    if (!WritePathLossHTMLFile(path, ReportValues(*this)))
        path.clear();
}

void PathCalcDlg::WritePDFReport(wxString& path)
{
    if (!WritePathLossPDFFile(path, ReportValues(*this)))
        path.clear();
}
