#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include "CMagneticDeclination.h"
#include "MainFrame.h"
#include "MainFrameIds.h"
#include "FormLayout.h"
#include "NumberValidator.h"
#include "SatList.h"

void MainFrame::CreateControls()
{
    SetMenuBar(CreateMenuBar());

    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    mainPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxTAB_TRAVERSAL);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);

    const int degreeWidth = MeasuredWidth(this, "888.888..", 45);
    const int minuteWidth = MeasuredWidth(this, "88.888xx", 35);
    const int outputWidth = MeasuredWidth(this, "888.88", 45);
    // Variation and hour angle reach three digits below zero (the magnetic azimuth sits beside them).
    const int signedWidth = MeasuredWidth(this, "-888.88", 45);
    const int wideWidth = MeasuredWidth(this, "888,888.8..", 55);
    const int trackingWidth = MeasuredWidth(this, "888.888888..", 55);

    // Site box.
    siteBoxSizer = new wxStaticBoxSizer(wxVERTICAL, mainPanel, "Earth Station Coordinates:");
    wxStaticBox* siteBox = siteBoxSizer->GetStaticBox();
    auto* siteInner = new wxBoxSizer(wxVERTICAL);
    siteBoxSizer->Add(siteInner, 1, wxEXPAND | wxALL, 5);
    auto* siteGrid = FlexGrid(9);
    siteInner->Add(siteGrid, 0, 0, 0);

    auto addDmsRow = [&](const wxString& label, double* deg, double maxDeg, bool* hemisphere, double* min, double* sec,
                         wxTextCtrl*& degCtrl, wxTextCtrl*& minCtrl, wxTextCtrl*& secCtrl, wxRadioButton*& first,
                         wxRadioButton*& second, int firstId, int secondId, const wxString& firstLabel,
                         const wxString& secondLabel, const wxString& fieldName) {
        siteGrid->Add(MakeLabel(siteBox, label), 0, kCvtbl, 5);
        degCtrl = EntryField(siteBox, degreeWidth, NumberValidator(deg, 6, 0, maxDeg).FlipHemisphereOnMinus(hemisphere));
        siteGrid->Add(degCtrl, 0, kCvtb, 5);
        siteGrid->Add(MakeLabel(siteBox, "deg."), 0, kCvl, 2);
        minCtrl = EntryField(siteBox, minuteWidth, NumberValidator(min, 6, 0, 60));
        siteGrid->Add(minCtrl, 0, kCvtbl, 5);
        siteGrid->Add(MakeLabel(siteBox, "min."), 0, kCvl, 2);
        secCtrl = EntryField(siteBox, minuteWidth, NumberValidator(sec, 6, 0, 60));
        siteGrid->Add(secCtrl, 0, kCvtbl, 5);
        siteGrid->Add(MakeLabel(siteBox, "sec."), 0, kCvl, 2);
        first = new wxRadioButton(siteBox, firstId, firstLabel, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
        siteGrid->Add(first, 0, kCva, 5);
        second = new wxRadioButton(siteBox, secondId, secondLabel);
        siteGrid->Add(second, 0, kCva, 5);
        entryFields_.push_back({degCtrl, fieldName + " degrees"});
        entryFields_.push_back({minCtrl, fieldName + " minutes"});
        entryFields_.push_back({secCtrl, fieldName + " seconds"});
    };
    addDmsRow("Latitude:", &latDeg, 90, &siteNorth, &latMin, &latSec, latDegCtrl, latMinCtrl, latSecCtrl, northRadio, southRadio,
              ID_SITE_NORTH, ID_SITE_SOUTH, "N", "S", "Latitude");
    addDmsRow("Longitude:", &lonDeg, 360, &siteEast, &lonMin, &lonSec, lonDegCtrl, lonMinCtrl, lonSecCtrl, eastRadio, westRadio,
              ID_SITE_EAST, ID_SITE_WEST, "E", "W", "Longitude");

    auto* altitudeRow = new wxBoxSizer(wxHORIZONTAL);
    siteInner->Add(altitudeRow, 0, wxEXPAND | wxTOP, 5);
    altitudeRow->Add(MakeLabel(siteBox, "Altitude (m):"), 0, kCvtbl, 5);
    altitudeCtrl = EntryField(siteBox, wideWidth,
                              NumberValidator(&siteAltitude, kSiteAltitudeDecimals, kMinSiteAltitudeM, kMaxSiteAltitudeM));
    altitudeRow->Add(altitudeCtrl, 0, wxTOP | wxBOTTOM, 5);
    entryFields_.push_back({altitudeCtrl, "Altitude"});
    altitudeRow->Add(MakeLabel(siteBox, "AMSL"), 1, kCva, 5);
    mapButton = new wxButton(siteBox, ID_MAP, "Map...");
    altitudeRow->Add(mapButton, 0, wxALL, 5);

    // Pointing box.
    pointingBoxSizer = new wxStaticBoxSizer(wxVERTICAL, mainPanel, "Antenna Pointing Angles:");
    wxStaticBox* pointingBox = pointingBoxSizer->GetStaticBox();
    auto* pointingInner = new wxBoxSizer(wxVERTICAL);
    pointingBoxSizer->Add(pointingInner, 1, wxEXPAND | wxALL, 5);
    auto* pointingGrid = FlexGrid(3);
    pointingInner->Add(pointingGrid, 1, wxEXPAND, 5);

    elevationLabel = MakeLabel(pointingBox, "Elevation:");
    pointingGrid->Add(elevationLabel, 0, kCva, 5);
    elevationCtrl = ResultField(pointingBox, outputWidth, NumberValidator(&elevationShown, 6));
    pointingGrid->Add(elevationCtrl, 0, kCva, 5);
    horizonLabel = MakeLabel(pointingBox, "Above horizon");
    pointingGrid->Add(horizonLabel, 0, kCvtbr, 5);
    pointingGrid->Add(MakeLabel(pointingBox, "Azimuth:"), 0, kCva, 5);
    azimuthCtrl = ResultField(pointingBox, outputWidth, NumberValidator(&azimuthShown, 6));
    pointingGrid->Add(azimuthCtrl, 0, kCva, 5);
    pointingGrid->Add(MakeLabel(pointingBox, "Rel. to True North"), 0, kCvtbr, 5);
    pointingGrid->Add(MakeLabel(pointingBox, "Azimuth:"), 0, kCva, 5);
    azimuthMagneticCtrl = ResultField(pointingBox, signedWidth, NumberValidator(&azimuthMagnetic, 6));
    pointingGrid->Add(azimuthMagneticCtrl, 0, kCva, 5);
    pointingGrid->Add(MakeLabel(pointingBox, "Magnetic"), 0, kCvtbr, 5);

    // The note names the model the program carries.
    const wxString noteText = "Note:  Magnetic Azimuth is estimated by approximating the Magnetic Variation at the "
                              "given Earth Station Coordinates using " +
                              CMagneticDeclination::ModelName() +
                              " model.  Local Magnetic Variation should be confirmed before relying upon this figure.";
    magneticNote = WrappedNote(pointingBox, this, noteText, 205, 40);
    pointingInner->Add(magneticNote, 1, wxALL, 5);

    auto* variationRow = new wxBoxSizer(wxHORIZONTAL);
    pointingInner->Add(variationRow, 0, wxEXPAND, 5);
    variationRow->Add(MakeLabel(pointingBox, "Approx. Magnetic Variation:"), 0, kCva, 5);
    magneticVariationCtrl = ResultField(pointingBox, signedWidth, NumberValidator(&magneticVariation, 6));
    variationRow->Add(magneticVariationCtrl, 0, kCva, 5);

    // Satellite box.
    satBoxSizer = new wxStaticBoxSizer(wxVERTICAL, mainPanel, "Satellite Coordinates:");
    wxStaticBox* satBox = satBoxSizer->GetStaticBox();
    auto* satInner = new wxBoxSizer(wxVERTICAL);
    satBoxSizer->Add(satInner, 1, wxEXPAND | wxALL, 5);
    auto* satRow = new wxBoxSizer(wxHORIZONTAL);
    satInner->Add(satRow, 1, wxEXPAND | wxBOTTOM, 5);
    auto* inclinationRow = new wxBoxSizer(wxHORIZONTAL);
    satInner->Add(inclinationRow, 1, wxEXPAND, 5);

    satRow->Add(MakeLabel(satBox, "Longitude:"), 0, kCvtbl, 5);
    satLongitudeCtrl = EntryField(
        satBox, degreeWidth, NumberValidator(&satLongitude, 6, 0, kMaxSatLongitudeDeg).FlipHemisphereOnMinus(&satEast));
    satRow->Add(satLongitudeCtrl, 0, kCvtbr, 5);
    entryFields_.push_back({satLongitudeCtrl, "Satellite longitude"});
    satEastRadio = new wxRadioButton(satBox, ID_SAT_EAST, "E", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    satRow->Add(satEastRadio, 0, kCvl, 20);
    satWestRadio = new wxRadioButton(satBox, ID_SAT_WEST, "W");
    satRow->Add(satWestRadio, 0, kCvlr, 10);

    inclinedCheck = new wxCheckBox(satBox, ID_INCLINED, "Inclined Orbit?", wxDefaultPosition, wxDefaultSize, 0,
                                   wxGenericValidator(&inclinedOrbit));
    inclinationRow->Add(inclinedCheck, 1, kCva, 5);
    inclinationLabel = MakeLabel(satBox, "Inclination Angle:");
    inclinationRow->Add(inclinationLabel, 0, kCvtbl, 5);
    inclinationCtrl = EntryField(satBox, outputWidth, NumberValidator(&inclination, 6, 0, 90));
    inclinationRow->Add(inclinationCtrl, 0, kCvtb, 5);
    entryFields_.push_back({inclinationCtrl, "Inclination angle"});
    inclinationUnitLabel = MakeLabel(satBox, "deg.");
    inclinationRow->Add(inclinationUnitLabel, 0, kCva, 5);

    grid->Add(siteBoxSizer, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 10);
    grid->Add(pointingBoxSizer, wxGBPosition(0, 1), wxGBSpan(2, 1), wxEXPAND | wxALL, 10);
    grid->Add(satBoxSizer, wxGBPosition(1, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 10);
    grid->AddGrowableCol(0, 0);
    grid->Layout();
    panelSizer->Add(grid, 0, wxEXPAND, 0);

    resultsNotebook = new wxNotebook(mainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_TOP);
    resultsNotebook->SetBackgroundColour(mainPanel->GetBackgroundColour());
    CreateResultsPages(outputWidth, signedWidth, minuteWidth, wideWidth, trackingWidth);
    // Only the tab titles change: the pages have their fonts already.
    const wxFont normalFont = resultsNotebook->GetFont();
    resultsNotebook->SetFont(BoldFont(normalFont));
    KeepFontInside(resultsNotebook, normalFont);
    // Every tab in sight: the window widens for the bold titles rather than hide "Climate".
    resultsNotebook->SetMinSize(wxSize(TabStripWidth(resultsNotebook), -1));
    panelSizer->Add(resultsNotebook, 0, wxEXPAND | wxALL, 10);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    recalculateButton = new wxButton(mainPanel, ID_RECALCULATE, "Re-Calculate");
    recalculateButton->SetDefault();
    buttonRow->Add(recalculateButton, 0, wxALL, 10);
    geoArcButton = new wxButton(mainPanel, ID_GEO_ARC, "GEO Arc");
    buttonRow->Add(geoArcButton, 0, wxALL, 10);
    sunReportButton = new wxButton(mainPanel, ID_SUN_REPORT, "Sun Report");
    buttonRow->Add(sunReportButton, 0, wxALL, 10);
    auto* standardButtons = new wxStdDialogButtonSizer;
    exitButton = new wxButton(mainPanel, wxID_CANCEL, "Exit");
    standardButtons->SetCancelButton(exitButton);
    standardButtons->Realize();
    buttonRow->Add(standardButtons, 1, wxALL, 10);
    const wxFont buttonFont = BoldFont(recalculateButton->GetFont());
    for (wxButton* button : {recalculateButton, geoArcButton, sunReportButton, exitButton})
        button->SetFont(buttonFont);

    panelSizer->Add(buttonRow, 0, wxEXPAND, 0);
    mainPanel->SetSizer(panelSizer);
    mainPanel->Layout();
    panelSizer->Fit(mainPanel);

    topSizer->Add(mainPanel, 1, wxEXPAND | wxALL, 0);
    SetSizer(topSizer);
    Layout();
    topSizer->Fit(this);
    Centre(wxBOTH);

    // After the fit, so the frame keeps the size of the titles in their normal weight.
    const wxFont boxFont = BoldFont(siteBox->GetFont());
    for (wxStaticBox* box : {siteBox, pointingBox, satBox})
    {
        const wxFont inside = box->GetFont();
        box->SetFont(boxFont);
        KeepFontInside(box, inside);
    }
}
