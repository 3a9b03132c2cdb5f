#include "MainFrame.h"

#include <wx/log.h>
#include <wx/notifmsg.h>
#include <wx/sizer.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/valnum.h>

#include "AboutDialog.h"
#include "HelpBookController.h"
#include "MainApp.h"
#include "NumericHelpers.h"
#include "PreferencesFile.h"
#include "ResourceImages.h"

MainFrame::MainFrame()
{
    // A first start finds no preferences file; the import of an older release's settings has
    // no registry to read here and writes the file with empty folders.
    if (!PreferencesFileName().FileExists())
        MigrateRegistrySettings();

    lastPath = AppDocumentsFolder();
    pointPath = lastPath;
    satPath = lastPath;

    if (CreateFrame())
    {
        SetIcon(ResourceIcon("programicon"));
        SetTitle(wxGetApp().appName + " - Antenna Pointing Angles for Geostationary Satellites");
        notification = new wxNotificationMessage(wxGetApp().appName, "message", this, wxICON_INFORMATION);
        LoadPreferences();
    }
    if (siteBoxSizer)
        siteBoxTitle = siteBoxSizer->GetStaticBox()->GetLabel();
    if (satBoxSizer)
        satBoxTitle = satBoxSizer->GetStaticBox()->GetLabel();
}

MainFrame::~MainFrame()
{
    delete notification;
}

bool MainFrame::CreateFrame()
{
    // Fixed size: no resize border and no maximise box.
    const long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxCLIP_CHILDREN | wxTAB_TRAVERSAL;
    if (!Create(nullptr, wxID_ANY, wxGetApp().appName, wxDefaultPosition, wxDefaultSize, style, "frame"))
        return false;
    CreateControls();
    // GTK frames have no system menu: the Help menu's About item is the only one.
    return true;
}

void MainFrame::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
    {
        // Later shows (after the GEO-arc window has hidden the frame) keep the user's page and
        // entries: the first-show work runs once.
        if (!shownOnce_)
        {
            shownOnce_ = true;
            if (!climate.climateLoaded)
                climate.LoadClimate();
            if (!climate.vapourLoaded)
                climate.LoadVapour();
            if (!topo.loaded)
                topo.LoadTopo();
            Raise();
            SiteToDMS();
            Recalculate();
            TransferDataToWindow();
            UpdateControls(true);
            resultsNotebook->SetSelection(0);
            Refresh();
        }
        else
        {
            Raise();
        }
    }
    event.Skip();
}

void MainFrame::OnClose(wxCloseEvent& event)
{
    SavePreferences();
    if (notification)
    {
        if (notificationShown_)
            notification->Close();
        delete notification;
        notification = nullptr;
    }
    event.Skip();
}

void MainFrame::OnCharHook(wxKeyEvent& event)
{
    if (!IsEnabled())
    {
        event.Skip();
        return;
    }
    if (event.GetKeyCode() == WXK_RETURN)
    {
        TransferDataFromWindow();
        Recalculate();
        event.Skip();
        return;
    }
    if (event.GetKeyCode() == WXK_F1)
    {
        wxCommandEvent help(wxEVT_MENU, wxID_HELP_CONTEXT);
        help.SetExtraLong(0);
        wxPostEvent(this, help);
        return;
    }
    event.Skip();
}

void MainFrame::OnAbout(wxCommandEvent&)
{
    AboutDialog about(this, wxGetApp().appName, wxGetApp().versionTitle, wxGetApp().notice);
    about.ShowModal();
}

void MainFrame::OnHelp(wxCommandEvent&)
{
    ShowHelpTopic(1);
}

void MainFrame::OnLicence(wxCommandEvent&)
{
    ShowHelpTopic(2);
}

void MainFrame::OnHelpContext(wxCommandEvent& event)
{
    ShowHelpTopic(helpContext == -1 ? static_cast<int>(event.GetExtraLong()) : helpContext);
}

void MainFrame::ShowHelpTopic(int topic)
{
    HelpBookController* help = wxGetApp().helpController;
    if (topic == 0)
    {
        if (help)
            help->DisplayContents();
        return;
    }
    if (topic < 1 || topic > 23 || !help)
    {
        wxLogError("Unknown Help Topic %i.", topic);
        return;
    }
    // A missing or damaged book has had its own message, which names the file: one is enough.
    if (!help->DisplaySection(topic) && help->BookOpen())
        wxLogError("Unknown Help Topic %i.", topic);
}

void MainFrame::OnExit(wxCommandEvent&)
{
    Close(false);
}

namespace
{
// The editable numeric fields and the check box take part in the transfer from the window;
// results are read-only and are only ever written.
bool IsEntryControl(wxWindow* window)
{
    auto* text = dynamic_cast<wxTextCtrl*>(window);
    return !text || text->IsEditable();
}

void CollectValidated(wxWindow* parent, std::vector<wxWindow*>& out)
{
    for (wxWindow* child : parent->GetChildren())
    {
        if (child->GetValidator())
            out.push_back(child);
        if (!child->IsTopLevel())
            CollectValidated(child, out);
    }
}
} // namespace

bool MainFrame::TransferDataFromWindow()
{
    std::vector<wxWindow*> windows;
    CollectValidated(this, windows);
    wxString problems;
    for (wxWindow* window : windows)
    {
        if (!IsEntryControl(window) || window->GetValidator()->TransferFromWindow())
            continue;
        // The member keeps its value and the field will show it again: say so, rather than
        // silently replacing what was typed.
        auto* text = dynamic_cast<wxTextCtrl*>(window);
        wxString name = "A field";
        for (const EditableField& field : entryFields_)
            if (field.ctrl == window)
                name = field.name;
        wxString range;
        auto* number = dynamic_cast<wxFloatingPointValidator<double>*>(window->GetValidator());
        if (number && number->GetMin() > -1e300)
            range = wxString::Format(" from %s to %s", FormatNumber(number->GetMin(), 6),
                                     FormatNumber(number->GetMax(), 6));
        problems << wxString::Format("%s: \"%s\" is not a number%s; the previous value is kept.\n", name,
                                     text ? text->GetValue() : wxString(), range);
    }
    if (problems.empty())
        return true;
    wxLogError("%s", problems.Trim());
    return false;
}

bool MainFrame::TransferDataToWindow()
{
    std::vector<wxWindow*> windows;
    CollectValidated(this, windows);
    bool ok = true;
    for (wxWindow* window : windows)
        ok = window->GetValidator()->TransferToWindow() && ok;
    return ok;
}
