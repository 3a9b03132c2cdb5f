/*
 * The stability dialog's form and model. Fields bound to members show the pointing the opener set
 * and the results Calculate formats; only frequency and diameter are editable. Calculate derives
 * the Doppler shift from the site, satellite and inclination. It derives the EIRP variation from
 * the angle between the nominal pointing and azimuthAtExtreme/elevationAtExtreme, which the opener
 * must set before showing the dialog. Transfers here leave read-only fields unread, so the full
 * pointing values stay available for that difference and for the report.
 */
#include "StabilityDlg.h"

#include <algorithm>
#include <cmath>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "EstimatorReports.h"
#include "EstimatorSave.h"
#include "FormLayout.h"
#include "NumberValidator.h"
#include "NumericHelpers.h"
#include "ResourceImages.h"

namespace
{
const wxWindowID kRecalculateId = wxWindow::NewControlId();

// A zero frequency or diameter would make the beamwidth infinite.
constexpr double kMinFrequency = 1, kMaxFrequency = 1000;
constexpr double kMinDiameter = 0.1, kMaxDiameter = 100;

// 3 dB over the main-beam loss coefficient: (f D theta)^2 at the half-power angle.
constexpr double kHalfPowerSquare = 110.25358324145535;
// The loss in dB is f²·0.02721·D²·θ² (GHz, m, degrees); since 0.02721 × 110.2536 ≈ 3.0, it reaches
// 3 dB at the half-power angle.
constexpr double kBeamLossCoefficient = 0.02721;

const wxString kVariationNote = "Note:  This is the daily variation in signal \nlevel seen per link due to movement "
                                "of the\nsatellite across the antenna beam.  This\nestimate is only accurate up to "
                                "3dB.  Does\nnot include variations due to movements in\nsatellite beam coverage.";
const wxString kShiftNote = "Note:  This is the daily shift in signal\nfrequency seen per link due to movement "
                            "of\nthe satellite.  For total path frequency shift,\nneed to combine figures for uplink "
                            "and\ndownlink.  Does not include frequency drift\ndue to stability of onboard "
                            "oscillators or\nfrequency converters.";

wxString VariationText(double lossDb)
{
    // Up to 3 dB the loss is shown with two decimals after the sign, and beyond that only as over
    // 3 dB, the accuracy limit the note states. The second literal is split so its digits are not
    // taken into the hex escape.
    return lossDb <= 3 ? wxString::Format(wxString::FromUTF8("\xC2\xB1 %4.2f"), lossDb)
                       : wxString::FromUTF8("> \xC2\xB1" "3dB");
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(StabilityDlg, wxDialog)
    EVT_BUTTON(wxID_OK, StabilityDlg::OnSave)
    EVT_BUTTON(kRecalculateId, StabilityDlg::OnRecalculate)
    EVT_INIT_DIALOG(StabilityDlg::OnInitDialog)
    EVT_CHAR_HOOK(StabilityDlg::OnCharHook)
    EVT_CHILD_FOCUS(StabilityDlg::OnChildFocus)
wxEND_EVENT_TABLE()
// clang-format on

StabilityDlg::StabilityDlg(wxWindow* parent, wxWindowID, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    const wxString deg = DegreeSign;
    // The wider of the two longest labels, so every grid's first column gets the same width.
    const int labelWidth =
        std::max(MeasuredWidth(this, "Worst Mis-pointing Angle:", 130), MeasuredWidth(this, "Single-axis (el) Tracking:", 130));
    // Wide enough for a negative value with five decimals.
    const int fieldWidth = MeasuredWidth(this, "X-888.88888X", 55);
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto number = [&](wxWindow* parent, double* member, int decimals, bool editable, double min = 0,
                      double max = -1) {
        return EstimatorNumberField(parent, fieldWidth, member, decimals, editable, min, max);
    };
    // Result fields are bound to wxString members that Calculate formats; being read-only, they
    // are never read back here.
    auto text = [&](wxWindow* parent, wxString* member) {
        return EstimatorField(parent, fieldWidth, wxTextValidator(wxFILTER_NONE, member), false);
    };

    wxStaticBoxSizer* inputBox = EstimatorBox(this, "Input Data:", wxHORIZONTAL);
    wxWindow* in = inputBox->GetStaticBox();
    frequencyField = number(in, &frequency, 6, true, kMinFrequency, kMaxFrequency);
    diameterField = number(in, &diameter, 6, true, kMinDiameter, kMaxDiameter);
    elevationField = number(in, &elevation, 2, false);
    // The field is bound to azimuthShown_, not azimuth, so it shows the azimuth as PrintedAzimuth
    // formats it while azimuth itself is left alone.
    azimuthField = number(in, &azimuthShown_, 2, false);
    beamwidthField = text(in, &beamwidthText);
    latitudeField = number(in, &siteLatitude, 4, false);
    longitudeField = number(in, &siteLongitude, 4, false);
    satLongitudeField = number(in, &satLongitude, 6, false);
    inclinationField = number(in, &inclination, 6, false);
    misPointingField = text(in, &misPointingText);
    wxFlexGridSizer* left = FlexGrid(3);
    AddEstimatorRow(left, in, "Frequency:", frequencyField, "GHz", labelWidth);
    AddEstimatorRow(left, in, "Antenna Diameter:", diameterField, "m", labelWidth);
    AddEstimatorRow(left, in, "Elevation Angle:", elevationField, deg, labelWidth);
    AddEstimatorRow(left, in, "Azimuth Angle (TN):", azimuthField, deg, labelWidth);
    AddEstimatorRow(left, in, "Nominal 3dB Beamwidth:", beamwidthField, deg, labelWidth);
    wxFlexGridSizer* right = FlexGrid(3);
    AddEstimatorRow(right, in, "Station Latitude:", latitudeField, deg + "N", labelWidth);
    AddEstimatorRow(right, in, "Station Longitude:", longitudeField, deg + "E", labelWidth);
    AddEstimatorRow(right, in, "Satellite Longitude:", satLongitudeField, deg + "E", labelWidth);
    AddEstimatorRow(right, in, "Satellite Inclination:", inclinationField, deg, labelWidth);
    AddEstimatorRow(right, in, "Worst Mis-pointing Angle:", misPointingField, deg, labelWidth);
    inputBox->Add(left, 0);
    inputBox->Add(right, 0, wxLEFT, 5);
    top->Add(inputBox, 0, wxEXPAND | wxALL, 10);

    auto* resultRow = new wxBoxSizer(wxHORIZONTAL);
    wxStaticBoxSizer* eirpBox = EstimatorBox(this, "EIRP Stability:", wxVERTICAL);
    wxWindow* eirp = eirpBox->GetStaticBox();
    nonTrackingField = text(eirp, &nonTrackingLossText);
    singleAxisField = text(eirp, &singleAxisLossText);
    wxFlexGridSizer* eirpGrid = FlexGrid(3);
    AddEstimatorRow(eirpGrid, eirp, "Non-tracking Antenna:", nonTrackingField, "dB", labelWidth);
    AddEstimatorRow(eirpGrid, eirp, "Single-axis (el) Tracking:", singleAxisField, "dB", labelWidth);
    eirpBox->Add(eirpGrid, 0);
    eirpBox->Add(MakeLabel(eirp, kVariationNote), 0, wxALL, 5);
    resultRow->Add(eirpBox, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    wxStaticBoxSizer* frequencyBox = EstimatorBox(this, "Frequency Stability:", wxVERTICAL);
    wxWindow* shift = frequencyBox->GetStaticBox();
    dopplerField = text(shift, &dopplerText);
    wxFlexGridSizer* shiftGrid = FlexGrid(3);
    AddEstimatorRow(shiftGrid, shift, "    Doppler Shift:", dopplerField, "kHz", labelWidth);
    frequencyBox->Add(shiftGrid, 0);
    frequencyBox->AddSpacer(5);
    frequencyBox->Add(MakeLabel(shift, kShiftNote), 0, wxALL, 5);
    resultRow->Add(frequencyBox, 1, wxEXPAND | wxRIGHT | wxBOTTOM, 10);
    top->Add(resultRow, 0, wxEXPAND);

    // Only the editable fields are named for refused-entry errors.
    names_ = {{frequencyField, "Frequency"}, {diameterField, "Antenna Diameter"}};
    for (wxStaticBoxSizer* box : {inputBox, eirpBox, frequencyBox})
        KeepFontInside(box->GetStaticBox(), GetFont());

    // Save uses wxID_OK, and OnSave does not skip, so the dialog stays open after saving.
    recalculateButton = AddEstimatorButtons(this, top, kRecalculateId, "Save", "Exit");

    SetSizerAndFit(top);
    CentreOnScreen();
    SetIcon(ResourceIcon("programicon"));
}

StabilityDlg::~StabilityDlg() = default;

void StabilityDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // The first calculation uses the members exactly as the opener set them, without reading any
    // field.
    Calculate();
    saved = false;
    event.Skip();
}

void StabilityDlg::OnRecalculate(wxCommandEvent& event)
{
    // false leaves read-only fields unread; otherwise the rounded elevation and coordinates they
    // show would replace the full values the extreme-point difference needs.
    TransferEstimatorFields(this, names_, false);
    Calculate();
    event.Skip();
}

void StabilityDlg::OnChildFocus(wxChildFocusEvent& event)
{
    TransferEstimatorFields(this, names_, false);
    Calculate();
    event.Skip();
}

void StabilityDlg::OnCharHook(wxKeyEvent& event)
{
    // Enter recalculates, and then the default Re-Calculate button does so again.
    HandleEstimatorKey(this, event, [this] {
        TransferEstimatorFields(this, names_, false);
        Calculate();
    });
}

void StabilityDlg::Calculate()
{
    const double f = frequency, d = diameter;
    const double phi = Radians(siteLatitude);
    const double incl = Radians(inclination);
    // Only the size of the longitude difference matters, as its cosine is all that is used.
    const double dLon = Radians(std::fabs(siteLongitude - satLongitude));
    // The inclination's north-south swing is seen along the line of sight with the same amplitude
    // from either hemisphere (only its sign differs), so its size is what adds to the 1.86 m/s.
    const double swing = 846.0 * std::sin(phi) * std::sin(incl) / std::sqrt(3.381 - std::cos(dLon) * std::cos(phi));
    // Worked: a site on the equator has sin φ = 0, so the swing is 0 and the velocity 1.86; at 14
    // GHz the shift is 1.86 × 14 × 3.334 / 1000 ≈ 0.087 kHz.
    const double velocity = std::fabs(swing) + 1.86;
    const double shiftKHz = velocity * (f * 3.334) / 1000.0;
    // It is rounded to the three decimals the field shows.
    dopplerKHz = std::fabs(RoundHalfUp(shiftKHz, 3));

    // dEl and dAz are the degrees between the nominal pointing and the pointing at the
    // inclination's extreme.
    const double dEl = elevation - elevationAtExtreme;
    // The two azimuths may lie either side of north (0.01 and 359.99 are 0.02 apart).
    const double dAz = std::remainder(azimuth - azimuthAtExtreme, 360.0);
    // An azimuth step spans less sky at higher elevation, so it is scaled by cos(elevation) before
    // it is combined with dEl.
    const double a = std::cos(Radians(elevation)) * dAz;
    // θ² is in square degrees; its root fills the mis-pointing field.
    const double thetaSquare = a * a + dEl * dEl;

    const double beamFactor = f * f * kBeamLossCoefficient * d * d;
    // Worked: 14 GHz and 1.2 m give a factor of 196 × 0.02721 × 1.44 ≈ 7.68 per square degree, so
    // θ = 0.1° loses about 0.077 dB, shown as 0.08.
    nonTrackingLoss = std::fabs(beamFactor * thetaSquare);
    // Tracking in elevation removes dEl, leaving only the azimuth part a.
    singleAxisLoss = std::fabs(beamFactor * a * a);
    // The half-power half-angle follows from f·D·θ = √110.25 ≈ 10.5: 14 GHz and 1.2 m give 0.625°,
    // shown as a beamwidth of 1.25.
    halfBeamwidth = std::sqrt(kHalfPowerSquare / (f * f) / (d * d));

    beamwidthText = wxString::Format("%4.2f", 2.0 * halfBeamwidth);
    misPointingText = wxString::Format("%4.2f", std::sqrt(thetaSquare));
    nonTrackingLossText = VariationText(nonTrackingLoss);
    singleAxisLossText = VariationText(singleAxisLoss);
    dopplerText = wxString::Format(wxString::FromUTF8("\xC2\xB1 %5.3f"), dopplerKHz);
    // It is refreshed before the transfer so the azimuth field shows the current azimuth.
    azimuthShown_ = PrintedAzimuth(azimuth, 2);
    TransferDataToWindow();
}

void StabilityDlg::OnSave(wxCommandEvent&)
{
    // The dialog recalculates before saving, so the report matches the entries as they stand.
    TransferEstimatorFields(this, names_, false);
    Calculate();
    SaveEstimatorReport(this, "StabilityReport", siteName, saveFolder, saved,
                        [this](wxString& path, bool pdf) { pdf ? WritePDFReport(path) : WriteHTMLReport(path); });
}

namespace
{
StabilityReportValues ReportValues(const StabilityDlg& d)
{
    StabilityReportValues v;
    // elevation and azimuth are still the values handed in, as no transfer here reads them back.
    v.site = {d.siteName, d.siteLatitude, d.siteLongitude, d.siteAltitudeKm, d.satLongitude, d.azimuth, d.elevation};
    v.frequency = d.frequency;
    v.diameter = d.diameter;
    v.inclination = d.inclination;
    // The loss texts go in as shown, so the report repeats the dialog's over-3 dB wording.
    v.nonTrackingLossText = d.nonTrackingLossText;
    v.singleAxisLossText = d.singleAxisLossText;
    v.dopplerKHz = d.dopplerKHz;
    return v;
}
} // namespace

void StabilityDlg::WriteHTMLReport(wxString& path)
{
    // An empty path tells SaveEstimatorReport that the write failed.
    if (!WriteStabilityHTMLFile(path, ReportValues(*this)))
        path.clear();
}

void StabilityDlg::WritePDFReport(wxString& path)
{
    if (!WriteStabilityPDFFile(path, ReportValues(*this)))
        path.clear();
}
