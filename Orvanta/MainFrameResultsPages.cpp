#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "MainFrame.h"
#include "FormLayout.h"
#include "NumberValidator.h"

namespace
{
// One notebook page: a panel holding a single static box whose sizer the builder fills.
class ResultsPage
{
public:
    ResultsPage(wxNotebook* notebook, const wxString& boxTitle, int orientation)
        : notebook_(notebook)
    {
        panel_ = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        pageSizer_ = new wxBoxSizer(wxVERTICAL);
        boxSizer = new wxStaticBoxSizer(orientation, panel_, boxTitle);
        box = boxSizer->GetStaticBox();
    }

    void Finish(const wxString& tabTitle, bool select = false)
    {
        pageSizer_->Add(boxSizer, 1, wxEXPAND | wxALL, 10);
        panel_->SetSizer(pageSizer_);
        panel_->Layout();
        pageSizer_->Fit(panel_);
        notebook_->AddPage(panel_, tabTitle, select);
    }

    wxStaticText* Label(const wxString& text) const { return MakeLabel(box, text); }

    wxStaticBoxSizer* boxSizer;
    wxStaticBox* box;

private:
    wxNotebook* notebook_;
    wxPanel* panel_;
    wxBoxSizer* pageSizer_;
};

wxTextValidator TextValidator(wxString* value)
{
    return wxTextValidator(wxFILTER_NONE, value);
}
} // namespace

void MainFrame::CreateResultsPages(int outputWidth, int signedWidth, int minuteWidth, int wideWidth,
                                   int trackingWidth)
{
    wxNotebook* notebook = resultsNotebook;

    {
        ResultsPage page(notebook, "Date && Time of Peak Sun Interference:", wxHORIZONTAL);
        const int dateWidth = MeasuredWidth(this, "x8 September 2018, 23:41:54 UTCx", 200);
        auto* grid = FlexGrid(2);
        page.boxSizer->Add(grid, 0, wxEXPAND | wxALL, 5);
        grid->Add(page.Label("Spring:"), 0, kCva, 5);
        // The dates read from the left, unlike the centred numbers.
        sunSpringCtrl = SizedField(new wxTextCtrl(page.box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                                  wxTE_READONLY, TextValidator(&sunSpringText)),
                                   dateWidth);
        grid->Add(sunSpringCtrl, 0, wxALL, 5);
        grid->Add(page.Label("Autumn:"), 0, kCva, 5);
        sunAutumnCtrl = SizedField(new wxTextCtrl(page.box, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                                  wxTE_READONLY, TextValidator(&sunAutumnText)),
                                   dateWidth);
        grid->Add(sunAutumnCtrl, 0, wxALL, 5);
        page.boxSizer->Add(WrappedNote(page.box, this,
                                       "Note: The duration of each interference event and the total number of days "
                                       "effected will depend on antenna size, receive frequency, receive system "
                                       "noise margin, and satellite orbit inclination.",
                                       270, 55),
                           0, wxALL, 5);
        page.Finish("Sun Interference");
    }

    {
        ResultsPage page(notebook, "Linear Polarisation Tilt Angles:", wxHORIZONTAL);
        auto* grid = FlexGrid(3);
        page.boxSizer->Add(grid, 0, wxEXPAND | wxALL, 5);
        grid->Add(page.Label("V-pol:"), 0, kCva, 5);
        vPolCtrl = ResultField(page.box, outputWidth, NumberValidator(&vPolTilt, 6));
        grid->Add(vPolCtrl, 0, wxALL, 5);
        grid->Add(page.Label("deg."), 0, kCvtbr, 5);
        grid->Add(page.Label("H-pol:"), 0, kCva, 5);
        hPolCtrl = ResultField(page.box, outputWidth, NumberValidator(&hPolTilt, 6));
        grid->Add(hPolCtrl, 0, wxALL, 5);
        grid->Add(page.Label("deg."), 0, kCvtbr, 5);
        auto* noteSizer = new wxBoxSizer(wxVERTICAL);
        page.boxSizer->Add(noteSizer, 0, wxLEFT, 30);
        noteSizer->Add(WrappedNote(page.box, this,
                                   "Note:  Polarisation Angles shown here are for the nominal case only.  Linear "
                                   "polarisation angle is subject to unpredictable Faraday rotation effects in the "
                                   "ionosphere.  Faraday rotation is negligible above 10GHz and does not impact "
                                   "circular polarisation.",
                                   320, 65),
                       0, wxALL, 5);
        page.Finish("Polarisation Tilt");
    }

    {
        ResultsPage page(notebook, "Nominal Satellite Range and Propagation Delay:", wxHORIZONTAL);
        auto* grid = FlexGrid(3);
        page.boxSizer->Add(grid, 0, wxEXPAND | wxALL, 5);
        grid->Add(page.Label("Satellite Range:"), 0, kCva, 5);
        rangeCtrl = ResultField(page.box, wideWidth, TextValidator(&rangeText));
        grid->Add(rangeCtrl, 0, wxALL, 5);
        grid->Add(page.Label("km."), 0, kCvtbr, 5);
        grid->Add(page.Label("Loop-back Delay:"), 0, kCva, 5);
        loopDelayCtrl = ResultField(page.box, outputWidth, NumberValidator(&loopDelayMs, 2));
        grid->Add(loopDelayCtrl, 0, wxALL, 5);
        grid->Add(page.Label("ms."), 0, kCvtbr, 5);
        auto* noteSizer = new wxBoxSizer(wxVERTICAL);
        page.boxSizer->Add(noteSizer, 0, wxLEFT, 10);
        noteSizer->Add(WrappedNote(page.box, this,
                                   "Note:  Range and delay will vary as a satellite drifts due to orbit inclination.  "
                                   "Loop-back delay is the delay for a signal to propagate to the satellite and "
                                   "return to the same earth station.  Round trip delay for a signal from one earth "
                                   "station to another, and for a response to return, will be approximately double.",
                                   310, 68),
                       0, wxALL, 5);
        page.Finish("Delay");
    }

    {
        ResultsPage page(notebook, "Inclined Orbit Pointing Angles:", wxHORIZONTAL);
        auto* grid = FlexGrid(4);
        page.boxSizer->Add(grid, 0, wxEXPAND | wxALL, 5);
        grid->Add(page.Label("Azimuth Range (TN):"), 0, kCva, 5);
        azimuthPlusCtrl = ResultField(page.box, outputWidth, NumberValidator(&azimuthPlusIncl, 6));
        grid->Add(azimuthPlusCtrl, 0, wxALL, 5);
        azimuthRangeToLabel = page.Label("to");
        grid->Add(azimuthRangeToLabel, 0, kCva, 5);
        azimuthMinusCtrl = ResultField(page.box, outputWidth, NumberValidator(&azimuthMinusIncl, 6));
        grid->Add(azimuthMinusCtrl, 0, wxALL, 5);
        grid->Add(page.Label("Elevation Range:"), 0, kCva, 5);
        elevationPlusCtrl = ResultField(page.box, outputWidth, NumberValidator(&elevationPlusIncl, 6));
        grid->Add(elevationPlusCtrl, 0, wxALL, 5);
        grid->Add(page.Label("to"), 0, wxALL, 5);
        elevationMinusCtrl = ResultField(page.box, outputWidth, NumberValidator(&elevationMinusIncl, 6));
        grid->Add(elevationMinusCtrl, 0, kCva, 5);
        auto* noteSizer = new wxBoxSizer(wxVERTICAL);
        page.boxSizer->Add(noteSizer, 0, wxLEFT, 10);
        noteSizer->Add(WrappedNote(page.box, this,
                                   "Note:  Owners of older satellites may choose to save fuel by allowing them to "
                                   "drift daily a few degrees north and south of their nominal equatorial orbit.  "
                                   "The pointing ranges given here assume that there is no east-west drift.",
                                   260, 53),
                       0, wxALL, 5);
        page.Finish("Inclined Orbit");
    }

    {
        ResultsPage page(notebook, "Antenna Pointing Angles for Polar Mounts:", wxVERTICAL);
        auto* grid = FlexGrid(8);
        page.boxSizer->Add(grid, 0, wxALL, 5);
        auto addRow = [&](const wxString& label, double* nominal, double* plus, double* minus, wxTextCtrl*& nominalCtrl,
                          wxTextCtrl*& plusCtrl, wxTextCtrl*& minusCtrl) {
            grid->Add(page.Label(label), 0, kCva, 5);
            grid->Add(page.Label("Nominal:"), 0, kCva, 5);
            nominalCtrl = ResultField(page.box, signedWidth, NumberValidator(nominal, 6));
            grid->Add(nominalCtrl, 0, wxALL, 5);
            grid->Add(page.Label("degrees."), 0, kCvtbr, 5);
            grid->Add(page.Label("Inclined Range:"), 0, kCva, 5);
            plusCtrl = ResultField(page.box, signedWidth, NumberValidator(plus, 6));
            grid->Add(plusCtrl, 0, wxALL, 5);
            grid->Add(page.Label("to"), 0, kCva, 5);
            minusCtrl = ResultField(page.box, signedWidth, NumberValidator(minus, 6));
            grid->Add(minusCtrl, 0, wxALL, 5);
        };
        addRow("Hour Angle:", &hourAngle, &hourAnglePlusIncl, &hourAngleMinusIncl, hourAngleCtrl, hourAnglePlusCtrl,
               hourAngleMinusCtrl);
        addRow("Declination:", &declination, &declinationPlusIncl, &declinationMinusIncl, declinationCtrl,
               declinationPlusCtrl, declinationMinusCtrl);
        page.Finish("Polar Mount");
    }

    {
        ResultsPage page(notebook, "Required Tracking Speeds:", wxHORIZONTAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        page.boxSizer->Add(row, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
        auto addGrid = [&](const wxString& label1, double* value1, wxTextCtrl*& ctrl1, const wxString& label2,
                           double* value2, wxTextCtrl*& ctrl2) {
            auto* grid = FlexGrid(3);
            row->Add(grid, 1, wxEXPAND | wxALL, 5);
            grid->Add(page.Label(label1), 0, kCva, 5);
            ctrl1 = ResultField(page.box, trackingWidth, NumberValidator(value1, 6));
            grid->Add(ctrl1, 0, wxALL, 5);
            grid->Add(page.Label("deg./min."), 0, kCvtbr, 5);
            grid->Add(page.Label(label2), 0, kCva, 5);
            ctrl2 = ResultField(page.box, trackingWidth, NumberValidator(value2, 6));
            grid->Add(ctrl2, 0, wxALL, 5);
            grid->Add(page.Label("deg./min."), 0, kCvtbr, 5);
        };
        addGrid("Azimuth:", &trackingAzimuth, trackingAzimuthCtrl, "Elevation:", &trackingElevation,
                trackingElevationCtrl);
        addGrid("Hour Angle:", &trackingHourAngle, trackingHourAngleCtrl, "Declination:", &trackingDeclination,
                trackingDeclinationCtrl);
        page.Finish("Tracking");
    }

    {
        ResultsPage page(notebook, "Earth Station Climate Data from ITU-R models:", wxVERTICAL);
        const int temperatureWidth = MeasuredWidth(this, "x289.5xK,  26.4xCx", 100);
        auto* grid = FlexGrid(5);
        page.boxSizer->Add(grid, 1, wxALIGN_CENTER_HORIZONTAL, 5);
        auto withUnit = [&](wxString* value, wxTextCtrl*& ctrl, const wxString& unit) {
            auto* pair = new wxBoxSizer(wxHORIZONTAL);
            ctrl = ResultField(page.box, minuteWidth, TextValidator(value));
            pair->Add(ctrl, 0, wxALL, 5);
            pair->Add(page.Label(unit), 0, kCvtbr, 5);
            grid->Add(pair, 1, wxEXPAND, 5);
        };
        grid->Add(page.Label("Mean Annual Surface Temperature:"), 0, kCvtbl, 5);
        temperatureCtrl = ResultField(page.box, temperatureWidth, TextValidator(&temperatureText));
        grid->Add(temperatureCtrl, 0, wxALL, 5);
        grid->Add(page.Label("Mean Rain Height (hR):"), 0, kRcvtbl, 5);
        rainHeightCtrl = ResultField(page.box, minuteWidth, TextValidator(&rainHeightText));
        grid->Add(rainHeightCtrl, 0, wxALL, 5);
        grid->Add(page.Label("km"), 0, kCvtbr, 5);

        grid->Add(page.Label("Mean Surface Water Vapour Density:"), 0, kCvtbl, 5);
        withUnit(&waterVapourText, waterVapourCtrl, "g/m3");
        grid->Add(page.Label("Rain Rate exceeded for 0.01%:"), 0, kCvtbl, 5);
        rainRateCtrl = ResultField(page.box, minuteWidth, TextValidator(&rainRateText));
        grid->Add(rainRateCtrl, 0, wxALL, 5);
        grid->Add(page.Label("mm/hr"), 0, kCvtbr, 5);

        grid->Add(page.Label("Mean Surface Atmospheric Pressure:"), 0, kCvtbl, 5);
        withUnit(&pressureText, pressureCtrl, "hPa");
        page.Finish("Climate", true);
    }
}
