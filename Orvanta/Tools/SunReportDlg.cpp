#include "SunReportDlg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include "AntCalcDlg.h"
#include "EndOnce.h"
#include "FieldCheck.h"
#include "FormLayout.h"
#include "LabelValidator.h"
#include "NumberValidator.h"
#include "NumericHelpers.h"
#include "ResourceImages.h"

namespace
{
const wxWindowID kGTCalcId = wxWindow::NewControlId();

// Help topic of the answer "Help" to the G/T warning.
constexpr int kWarningHelpTopic = 7;

// The ranges of the G/T estimator: a zero diameter or frequency would give infinities, the
// sky-noise model (ITU-R P.676) takes 1 to 1000 GHz, and a negative LNA temperature could make
// the system noise temperature negative. The smallest antenna also keeps the outage scan's
// window (some 70 wavelengths over the diameter) within a day.
constexpr double kMinDiameterM = 0.1;
constexpr double kMaxDiameterM = 100.0;
constexpr double kMinFrequencyGHz = 1.0;
constexpr double kMaxFrequencyGHz = 1000.0;
constexpr double kMaxLnaK = 100000.0;

wxStaticBoxSizer* BoldBox(wxWindow* parent, const wxString& title, int orient)
{
    auto* box = new wxStaticBoxSizer(orient, parent, title);
    box->GetStaticBox()->SetFont(BoldFont(box->GetStaticBox()->GetFont()));
    return box;
}

wxTextCtrl* ValueField(wxWindow* parent, int width, const wxValidator& validator)
{
    auto* field = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_CENTRE,
                                 validator, "text");
    return SizedField(field, width);
}
} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(SunReportDlg, wxDialog)
    EVT_BUTTON(wxID_OK, SunReportDlg::OnOK)
    EVT_BUTTON(kGTCalcId, SunReportDlg::OnGTCalc)
    EVT_INIT_DIALOG(SunReportDlg::OnInitDialog)
    EVT_CHAR_HOOK(SunReportDlg::OnCharHook)
    EVT_MENU(wxID_HELP_CONTEXT, SunReportDlg::OnHelp)
wxEND_EVENT_TABLE()
// clang-format on

SunReportDlg::SunReportDlg(wxWindow* parent, wxWindowID, const wxString& title)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"),
      reportYear(wxDateTime::Now().GetYear())
{
    EndOnce(*this);
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    SetIcon(ResourceIcon("programicon"));
    auto* top = new wxBoxSizer(wxVERTICAL);
    const int fieldWidth = MeasuredWidth(this, "88.88888", 55);

    wxStaticBoxSizer* paramBox = BoldBox(this, "Report Parameters:", wxVERTICAL);
    wxWindow* paramParent = paramBox->GetStaticBox();
    wxFlexGridSizer* paramGrid = FlexGrid(2);
    paramGrid->AddGrowableCol(1);
    paramGrid->Add(MakeLabel(paramParent, "Report Title:"), 0, kCva, 5);
    titleField = new wxTextCtrl(paramParent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                LabelValidator(&reportTitle), "text");
    paramGrid->Add(titleField, 1, wxEXPAND | wxALL, 5);
    paramGrid->Add(MakeLabel(paramParent, "Report Year:"), 0, kCva, 5);
    yearSpin = new wxSpinCtrl(paramParent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS | wxALIGN_CENTRE_HORIZONTAL, 1900, 3000, reportYear);
    yearSpin->SetMinSize(wxSize(std::max(70, yearSpin->GetBestSize().x), -1));
    g_signal_connect(yearSpin->GetHandle(), "output", G_CALLBACK(&SunReportDlg::OnYearOutput), this);
    yearSpin->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        event.Skip();
        if (!writingYear_)
            yearRefused_ = false; // the user is changing the year
    });
    paramGrid->Add(yearSpin, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    paramBox->Add(paramGrid, 1, wxEXPAND);
    top->Add(paramBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    wxStaticBoxSizer* inputBox = BoldBox(this, "Input Data:", wxHORIZONTAL);
    wxWindow* inputParent = inputBox->GetStaticBox();
    wxFlexGridSizer* left = FlexGrid(3);
    auto addRow = [&](wxFlexGridSizer* grid, wxWindow* label, wxTextCtrl* field, const wxString& unit) {
        grid->Add(label, 0, kCva, 5);
        grid->Add(field, 0, kCva, 5);
        grid->Add(MakeLabel(inputParent, unit), 0, kCva, 5);
    };
    diameterField = ValueField(inputParent, fieldWidth, NumberValidator(&diameter, 6, kMinDiameterM, kMaxDiameterM));
    frequencyField =
        ValueField(inputParent, fieldWidth, NumberValidator(&frequency, 6, kMinFrequencyGHz, kMaxFrequencyGHz));
    lnaField = ValueField(inputParent, fieldWidth, NumberValidator(&lnaTemperature, 6, 0.0, kMaxLnaK));
    addRow(left, MakeLabel(inputParent, "Antenna Diameter:"), diameterField, "m");
    addRow(left, MakeLabel(inputParent, "Receive Frequency:"), frequencyField, "GHz");
    addRow(left, MakeLabel(inputParent, "LNA Temperature:"), lnaField, "Kelvin");
    inputBox->Add(left, 0, wxALIGN_TOP);

    wxFlexGridSizer* right = FlexGrid(3);
    auto* gtLabel = new wxBoxSizer(wxHORIZONTAL);
    gtLabel->Add(MakeLabel(inputParent, "Antenna G/T:"), 0, wxALIGN_CENTER_VERTICAL);
    gtCalcButton = new wxButton(inputParent, kGTCalcId, "Calc G/T");
    gtLabel->Add(gtCalcButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    gtField = ValueField(inputParent, fieldWidth, NumberValidator(&gt, 2));
    right->Add(gtLabel, 0, kCva, 5);
    right->Add(gtField, 0, kCva, 5);
    gtField->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        event.Skip();
        if (GetSizer())
            ShowGTBasis();
    });
    right->Add(MakeLabel(inputParent, "dB/K"), 0, kCva, 5);
    // The row under the G/T says what its value assumes; it keeps the row's height of 29.
    gtBasisText = MakeLabel(inputParent, wxString());
    gtBasisText->SetMinSize(wxSize(-1, 29));
    right->Add(gtBasisText, 0, wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxRIGHT, 5);
    right->AddSpacer(0);
    right->AddSpacer(0);
    marginField = ValueField(inputParent, fieldWidth, NumberValidator(&margin, 6));
    right->Add(MakeLabel(inputParent, "Down-Link Receive Margin:"), 0, kRcvtbl | wxRIGHT, 5);
    right->Add(marginField, 0, kCva, 5);
    right->Add(MakeLabel(inputParent, "dB"), 0, kCva, 5);
    inputBox->Add(right, 0, wxALIGN_TOP | wxLEFT, 10);
    top->Add(inputBox, 0, wxEXPAND | wxALL, 10);

    top->Add(StandardButtons(this), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);

    // The box titles are bold; what the boxes hold keeps the dialog's font.
    for (wxStaticBoxSizer* box : {paramBox, inputBox})
        KeepFontInside(box->GetStaticBox(), GetFont());
    SetSizerAndFit(top);
    CentreOnScreen();
}

SunReportDlg::~SunReportDlg() = default;

void SunReportDlg::OnInitDialog(wxInitDialogEvent& event)
{
    diameter = receive.diameterM;
    frequency = receive.freqGHz;
    lnaTemperature = receive.lnaK;
    margin = receive.marginDb;
    helpTopic = 5;
    // The G/T of the last report is kept for the next one as its field showed it, so the same
    // entries give the same report; wherever the site now is, it was not worked out for this
    // elevation.
    gt = receive.gtEntered ? RoundHalfUp(receive.enteredGT, 2) : RoundHalfUp(receive.GetGT(), 1);
    workedOutGT_ = receive.gtEntered ? std::numeric_limits<double>::quiet_NaN() : gt;
    yearSpin->SetValue(reportYear);
    TransferDataToWindow();
    ShowGTBasis();
    event.Skip();
}

bool SunReportDlg::TransferEntries()
{
    wxString problems = TransferBoundFields(this,
                                            {{diameterField, "Antenna Diameter"},
                                             {frequencyField, "Receive Frequency"},
                                             {lnaField, "LNA Temperature"},
                                             {gtField, "Antenna G/T"},
                                             {marginField, "Down-Link Receive Margin"}},
                                            RefusedEntry::kDialogStays);
    // The year the field shows, unless the spin control put it there in place of a text it
    // cannot take: then that text is what was entered, until this OK has named it.
    problems << RefusedWholeNumber("Report Year", yearRefused_ ? refusedYear_ : yearSpin->GetTextValue(),
                                   yearSpin->GetMin(), yearSpin->GetMax(), RefusedEntry::kDialogStays);
    yearRefused_ = false;
    return ReportRefusedFields(problems);
}

bool SunReportDlg::IsReportYear(const wxString& text) const
{
    int year = 0;
    const NumberValidator whole(&year, yearSpin->GetMin(), yearSpin->GetMax());
    return whole.Parse(text, nullptr, nullptr);
}

int SunReportDlg::OnYearOutput(void* spin, void* dialog)
{
    // GTK writes the control's year into the field when it is set or spun, and on leaving the
    // field (or Enter), where a text that is no year gives way to the nearest one. Typing alone
    // writes nothing, so a year typed key by key is never judged on its way ("190").
    auto* self = static_cast<SunReportDlg*>(dialog);
    GtkEntry* entry = GTK_ENTRY(spin);
    const wxString shown = wxString::FromUTF8(gtk_entry_get_text(entry));
    const double value = gtk_spin_button_get_value(GTK_SPIN_BUTTON(spin));
    const wxString year = wxString::Format("%.0f", value);
    if (shown == year)
        return TRUE;
    const double min = self->yearSpin->GetMin(), max = self->yearSpin->GetMax();
    const double nearest = std::clamp(g_strtod(shown.utf8_str(), nullptr), min, max);
    self->yearRefused_ = !self->IsReportYear(shown) && nearest == value;
    self->refusedYear_ = shown;
    self->writingYear_ = true;
    gtk_entry_set_text(entry, year.utf8_str());
    self->writingYear_ = false;
    return TRUE;
}

double SunReportDlg::ImpliedEfficiency(const ReceiveSystem& receive)
{
    const double systemK = receive.GetAntennaTemperature() + receive.lnaK + receive.extraNoiseK;
    const double gainDbi = receive.GetGT() + 10.0 * std::log10(systemK);
    const double lambda = 3e8 / (receive.freqGHz * 1e9);
    const double aperture = receive.diameterM * 3.14159265358979 / lambda;
    return 100.0 * std::pow(10.0, gainDbi / 10.0) / (aperture * aperture);
}

void SunReportDlg::OnOK(wxCommandEvent& event)
{
    // A field that holds no acceptable number keeps the dialog open, named in the message.
    if (!TransferEntries())
        return;
    reportYear = yearSpin->GetValue();
    receive.diameterM = diameter;
    receive.freqGHz = frequency;
    receive.lnaK = lnaTemperature;
    receive.marginDb = margin;
    receive.gtEntered = true;
    receive.enteredGT = gt;

    const double efficiency = ImpliedEfficiency(receive);
    if (!PlausibleEfficiency(efficiency))
    {
        const int answer = AskWarning("The entered G/T may not be consistent with all of the other parameters.\n\n"
                                      "Press OK to ignore this message.\n Press Cancel to go back.\n"
                                      " Press Help for more help.\n");
        if (answer != wxID_OK)
        {
            receive.efficiencyPct = DefaultEfficiency(diameter);
            if (answer == wxID_HELP)
                PostHelp(kWarningHelpTopic);
            return;
        }
    }
    receive.efficiencyPct = efficiency;
    event.Skip();
}

int SunReportDlg::AskWarning(const wxString& text)
{
    if (answerWarning)
        return answerWarning(text);
    wxMessageDialog box(this, text, "Warning:", wxOK | wxCANCEL | wxHELP | wxICON_WARNING);
    const int answer = box.ShowModal();
    return answer == wxID_OK || answer == wxID_HELP ? answer : wxID_CANCEL;
}

void SunReportDlg::OnGTCalc(wxCommandEvent&)
{
    if (!TransferEntries())
        return;
    receive.diameterM = diameter;
    receive.freqGHz = frequency;
    receive.lnaK = lnaTemperature;
    receive.marginDb = margin;
    receive.efficiencyPct = DefaultEfficiency(diameter);
    receive.gtEntered = false;
    receive.enteredGT = 0;
    helpTopic = 6;
    double result = gt;
    if (RunGTEstimator(receive, result))
    {
        gt = result;
        workedOutGT_ = result;
        diameter = receive.diameterM;
        frequency = receive.freqGHz;
        lnaTemperature = receive.lnaK;
        TransferDataToWindow();
        ShowGTBasis();
    }
    helpTopic = 5;
}

bool SunReportDlg::RunGTEstimator(ReceiveSystem& rs, double& gtResult)
{
    AntCalcDlg estimator(this, -1, "Antenna G/T Estimator");
    estimator.acceptMode = true;
    estimator.receive = rs;
    if (estimator.ShowModal() != wxID_OK)
        return false;
    rs = estimator.receive;
    gtResult = estimator.gtResult;
    return true;
}

void SunReportDlg::ShowGTBasis()
{
    // The field shows two decimals of the worked-out value: within half of the last one it
    // still reads that value.
    const auto* number = dynamic_cast<const NumberValidator*>(gtField->GetValidator());
    double shown = 0;
    const bool workedOut = number && number->Parse(gtField->GetValue(), &shown, nullptr) &&
                           std::fabs(shown - workedOutGT_) < 0.005;
    const wxString basis = workedOut ? wxString::Format("(at %s%s elevation, %s dB feed loss)",
                                                        FormatNumber(receive.elevationDeg, 2), DegreeSign,
                                                        FormatNumber(receive.feedLossDb, 2))
                                     : wxString("(as last entered)");
    if (gtBasisText->GetLabel() == basis)
        return;
    gtBasisText->SetLabel(basis);
    // A note, not a label: smaller than the dialog's font, and set again as a new text may
    // take the box's bold title font.
    gtBasisText->SetFont(GetFont().Smaller());
    GetSizer()->Fit(this);
}

void SunReportDlg::PostHelp(int topic)
{
    if (wxWindow* parent = GetParent())
    {
        auto* help = new wxCommandEvent(wxEVT_MENU, wxID_HELP_CONTEXT);
        help->SetExtraLong(topic);
        wxQueueEvent(parent, help);
    }
}

void SunReportDlg::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE)
    {
        wxQueueEvent(this, new wxCommandEvent(wxEVT_BUTTON, wxID_CANCEL));
        return;
    }
    if (event.GetKeyCode() == WXK_F1 && GetParent())
    {
        PostHelp(helpTopic);
        return;
    }
    event.Skip();
}

void SunReportDlg::OnHelp(wxCommandEvent&)
{
    PostHelp(helpTopic);
}
