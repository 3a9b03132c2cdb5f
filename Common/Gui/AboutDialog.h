#pragma once
// The about box: program icon, version title, build line, the maker's emblem, by-line and web
// address and the notice line over a stretched background picture, with one OK button. At
// start-up it runs as a splash (isSplash set before ShowModal): no OK button, centred on the
// screen, and it ends itself after one second.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/stattext.h>

class wxButton;
class wxInitDialogEvent;
class wxPaintEvent;
class wxTimer;
class wxTimerEvent;

// The maker's web address shown under the by-line.
inline constexpr char AboutWebAddress[] = "www.tarbenly.example";

// A static text that paints only its letters, so the picture behind it shows around them.
// Where the platform draws the label natively (GTK), the native label is already transparent
// and the paint handler is not called.
class TransparentStaticText : public wxStaticText
{
public:
    TransparentStaticText() = default;
    TransparentStaticText(wxWindow* parent, wxWindowID id, const wxString& label,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = 0, const wxString& name = wxASCII_STR(wxStaticTextNameStr));

    virtual void OnPaint(wxPaintEvent& event);

private:
    wxDECLARE_DYNAMIC_CLASS(TransparentStaticText);
    wxDECLARE_EVENT_TABLE();
};

// A panel that paints a picture, stretched to its client size when stretch is set.
class wxImagePanel : public wxPanel
{
public:
    wxImagePanel(wxWindow* parent, const wxString& name);

    void OnPaint(wxPaintEvent& event);

    wxBitmap bitmap; // not valid: only the cleared background shows
    bool stretch = false;

private:
    wxDECLARE_ABSTRACT_CLASS(wxImagePanel);
};

class AboutDialog : public wxDialog
{
public:
    AboutDialog(wxWindow* parent, wxString appName, wxString versionTitle, wxString notice);
    ~AboutDialog() override;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);

    bool isSplash = false;
    TransparentStaticText* versionText = nullptr;
    TransparentStaticText* noticeText = nullptr;
    TransparentStaticText* buildText = nullptr;
    wxImagePanel* imagePanel = nullptr;
    wxTimer* splashTimer = nullptr; // owned; exists until the splash ends or the box goes
    wxButton* okButton = nullptr;
    wxString buildLine;
    wxString versionTitle;
    wxString notice;

private:
    void CreateControls();

    wxDECLARE_EVENT_TABLE();
};
