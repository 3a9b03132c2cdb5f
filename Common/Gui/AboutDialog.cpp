#include "AboutDialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/timer.h>

#include "ResourceImages.h"

namespace
{

const int ID_SPLASH_TIMER = wxWindow::NewControlId();

// The build line names the platform, the character set and the processor of this build.
wxString BuildPlatform()
{
#if defined(__WXMSW__)
    wxString platform = "Windows";
#elif defined(__WXOSX__)
    wxString platform = "macOS";
#elif defined(__linux__)
    wxString platform = "Linux";
#else
    wxString platform = "Unix";
#endif
#if defined(__WXGTK3__)
    platform += "-GTK3";
#elif defined(__WXGTK__)
    platform += "-GTK2";
#endif
    return platform;
}

wxString BuildProcessor()
{
#if defined(__x86_64__) || defined(_M_X64)
    return "-x64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return "-arm64";
#elif defined(__i386__) || defined(_M_IX86)
    return "-x86";
#else
    return sizeof(void*) == 8 ? "-64bit" : "-32bit";
#endif
}

wxFont AboutFont(int points, wxFontWeight weight)
{
    // A request: where the face does not exist, fontconfig picks the nearest sans face.
    return wxFont(wxFontInfo(points)
                      .Family(wxFONTFAMILY_SWISS)
                      .Style(wxFONTSTYLE_NORMAL)
                      .Weight(weight)
                      .FaceName("MS Sans Serif")
                      .Underlined(false)
                      .Encoding(wxFONTENCODING_DEFAULT));
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(TransparentStaticText, wxStaticText);

wxBEGIN_EVENT_TABLE(TransparentStaticText, wxStaticText)
    EVT_PAINT(TransparentStaticText::OnPaint)
wxEND_EVENT_TABLE()

TransparentStaticText::TransparentStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                                             const wxPoint& pos, const wxSize& size, long style,
                                             const wxString& name)
    : wxStaticText(parent, id, label, pos, size, style, name)
{
}

void TransparentStaticText::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    const wxSize size = dc.GetSize();
    const wxRect rect(0, 0, size.x, size.y);

    const long style = GetWindowStyle();
    int alignment = wxALIGN_LEFT | wxALIGN_TOP;
    if (style & wxALIGN_CENTER_HORIZONTAL)
        alignment |= wxALIGN_CENTER_HORIZONTAL;
    if (style & wxALIGN_RIGHT)
        alignment |= wxALIGN_RIGHT;
    if (style & wxALIGN_BOTTOM)
        alignment |= wxALIGN_BOTTOM;
    if (style & wxALIGN_CENTER_VERTICAL)
        alignment |= wxALIGN_CENTER_VERTICAL;
    // No background is filled: the parent's picture stays between the letters.
    dc.DrawLabel(GetLabelText(), wxNullBitmap, rect, alignment, -1);
}

wxIMPLEMENT_ABSTRACT_CLASS(wxImagePanel, wxPanel);

wxImagePanel::wxImagePanel(wxWindow* parent, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name)
{
    Bind(wxEVT_PAINT, &wxImagePanel::OnPaint, this);
}

void wxImagePanel::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    dc.Clear();
    if (!bitmap.IsOk())
        return;
    if (stretch && bitmap.GetWidth() > 0 && bitmap.GetHeight() > 0)
    {
        // Each axis on its own: the picture covers the panel, distorted if need be.
        const wxSize client = GetClientSize();
        dc.SetUserScale(static_cast<double>(client.x) / bitmap.GetWidth(),
                        static_cast<double>(client.y) / bitmap.GetHeight());
    }
    dc.DrawBitmap(bitmap, 0, 0, false);
    dc.SetUserScale(1.0, 1.0);
}

wxBEGIN_EVENT_TABLE(AboutDialog, wxDialog)
    EVT_INIT_DIALOG(AboutDialog::OnInitDialog)
    EVT_TIMER(ID_SPLASH_TIMER, AboutDialog::OnTimer)
wxEND_EVENT_TABLE()

AboutDialog::AboutDialog(wxWindow* parent, wxString appName, wxString versionTitle_,
                         wxString notice_)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      buildLine(wxString("  Build: ") + BuildPlatform() + "-unicode" + BuildProcessor()),
      versionTitle(std::move(versionTitle_)), notice(std::move(notice_))
{
    CreateControls();
    SetIcon(ResourceIcon("programicon"));
    SetTitle("About " + appName + "...");
    splashTimer = new wxTimer(this, ID_SPLASH_TIMER);
}

AboutDialog::~AboutDialog()
{
    delete splashTimer;
}

void AboutDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    imagePanel = new wxImagePanel(this, "ImagePanel");
    auto* column = new wxBoxSizer(wxVERTICAL);

    // Labels are shown as given: an ampersand in the notice is not a mnemonic.
    auto makeText = [this](const wxString& text, const wxColour& colour, const wxFont& font) {
        auto* control = new TransparentStaticText(imagePanel, wxID_ANY, wxControl::EscapeMnemonics(text),
                                                  wxDefaultPosition, wxDefaultSize,
                                                  wxTRANSPARENT_WINDOW, "staticText");
        control->SetForegroundColour(colour);
        control->SetFont(font);
        return control;
    };

    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    column->Add(grid, 0, wxTOP | wxRIGHT | wxALIGN_CENTER_HORIZONTAL, 10);

    auto* icon = new wxStaticBitmap(imagePanel, wxID_ANY, ResourceBitmap("programiconbmp"),
                                    wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    icon->SetMinSize(wxSize(32, 32));
    grid->Add(icon, 0, wxALL | wxALIGN_CENTER, 15);

    auto* titleBox = new wxBoxSizer(wxVERTICAL);
    grid->Add(titleBox, 0, wxALL, 10);
    versionText = makeText(versionTitle, wxColour(255, 255, 0), AboutFont(10, wxFONTWEIGHT_BOLD));
    titleBox->Add(versionText, 0, wxTOP, 5);
    buildText = makeText(buildLine, wxColour(200, 200, 0), AboutFont(6, wxFONTWEIGHT_NORMAL));
    titleBox->Add(buildText, 0, wxTOP, 4);

    auto* emblem = new wxStaticBitmap(imagePanel, wxID_ANY, ResourceBitmap("emblempic"),
                                      wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
    emblem->SetMinSize(wxSize(60, 62));
    grid->Add(emblem, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_HORIZONTAL, 20);

    auto* makerBox = new wxBoxSizer(wxVERTICAL);
    grid->Add(makerBox, 1, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_HORIZONTAL, 15);
    const wxColour makerColour(0, 128, 255);
    const wxFont makerFont = AboutFont(8, wxFONTWEIGHT_NORMAL);
    makerBox->Add(makeText("by TARBENLY SOFTWARE", makerColour, makerFont), 0, wxBOTTOM, 5);
    makerBox->Add(makeText(AboutWebAddress, makerColour, makerFont), 0, wxBOTTOM, 5);
    noticeText = makeText(notice, makerColour, makerFont);
    makerBox->Add(noticeText, 0, wxBOTTOM, 0);

    okButton = new wxButton(imagePanel, wxID_OK, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(okButton);
    buttons->Realize();
    column->Add(buttons, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);

    imagePanel->bitmap = ResourceBitmap("aboutback");
    imagePanel->Refresh();
    imagePanel->stretch = true;
    imagePanel->Refresh();

    imagePanel->SetSizer(column);
    imagePanel->Layout();
    column->Fit(imagePanel);

    outer->Add(imagePanel, 1, wxEXPAND, 0);
    SetSizer(outer);
    Layout();
    outer->Fit(this);
}

void AboutDialog::OnInitDialog(wxInitDialogEvent& event)
{
    if (isSplash)
    {
        okButton->Hide();
        // On the screen that holds the parent, not over the parent (it is not shown yet).
        CentreOnScreen();
        splashTimer->StartOnce(1000);
    }
    event.Skip();
}

void AboutDialog::OnTimer(wxTimerEvent& event)
{
    if (splashTimer)
    {
        splashTimer->Stop();
        delete splashTimer;
        splashTimer = nullptr;
    }
    if (IsModal())
        EndModal(wxID_OK);
    event.Skip();
}
