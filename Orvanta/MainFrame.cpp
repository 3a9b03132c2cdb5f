#include "MainFrame.h"

#include <wx/log.h>
#include <wx/notifmsg.h>
#include <wx/sizer.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "AboutDialog.h"
#include "CWorld.h"
#include "FieldCheck.h"
#include "FormLayout.h"
#include "HelpBookController.h"
#include "MainApp.h"
#include "NotebookAccessibility.h"
#include "NumericHelpers.h"
#include "Platform.h"
#include "PreferencesFile.h"
#include "ResourceImages.h"

MainFrame::MainFrame() : MainFrame(wxGetApp().siteModels)
{
}

MainFrame::MainFrame(SiteModels& models) : PointingState(models), siteModels_(models)
{
    // A first start finds no preferences file; the import of an older release's settings has
    // no registry to read here and writes the file with empty folders.
    if (!PreferencesFileName().FileExists())
        MigrateRegistrySettings();

    lastPath = AppDocumentsFolder();
    pointPath = lastPath;
    satPath = lastPath;
    majorCitiesPath = ResourceFile("majorcities.txt");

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
    ReleaseTabAccessibility(resultsNotebook);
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
            siteModels_.LoadGrids();
            // Realised now, the fields know their full padding: widen them and fit again.
            if (RefitSizedFields(this))
            {
                GetSizer()->Fit(this);
                Centre(wxBOTH);
            }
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
        // Ctrl+F1 is the key of Help > View Help, which opens this window's page; it is sent from
        // here, as a text field would take it for the toolkit's tooltips before the menu sees it.
        wxCommandEvent help(wxEVT_MENU, event.GetModifiers() == wxMOD_CONTROL ? wxID_HELP : wxID_HELP_CONTEXT);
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

bool MainFrame::TransferDataFromWindow()
{
    // The minutes and seconds carry into the degrees, so each field in its range can still
    // make a site beyond the pole or a full turn: such a site is refused as a whole.
    struct SiteAngle
    {
        const char* name;
        double* deg;
        double* min;
        double* sec;
        bool* hemisphere;
        double limit;
        double kept[3];
        bool keptHemisphere;
    };
    SiteAngle angles[] = {{"Latitude", &latDeg, &latMin, &latSec, &siteNorth, 90.0, {}, false},
                          {"Longitude", &lonDeg, &lonMin, &lonSec, &siteEast, 360.0, {}, false}};
    for (SiteAngle& a : angles)
    {
        a.kept[0] = *a.deg;
        a.kept[1] = *a.min;
        a.kept[2] = *a.sec;
        a.keptHemisphere = *a.hemisphere;
    }

    // The member keeps its value and the field will show it again: say so, rather than
    // silently replacing what was typed. Results are read-only and are only ever written.
    wxString problems = TransferBoundFields(this, entryFields_, RefusedEntry::kPreviousKept);
    for (SiteAngle& a : angles)
    {
        double deg = *a.deg, min = *a.min, sec = *a.sec;
        if (CWorld::NormaliseDMS(&deg, &min, &sec, true) <= a.limit)
            continue;
        const wxString limit = wxString::Format("%.0f", a.limit);
        // Written with the decimals that keep the angle beyond the limit as written: 89.000000005
        // degrees and 60 minutes are not "89 deg. 60 min.".
        int decimals = 6;
        for (; decimals < 17; ++decimals)
        {
            const double parts[3] = {*a.deg, *a.min, *a.sec};
            double shown[3] = {};
            for (int i = 0; i < 3; ++i)
                wxString::FromCDouble(parts[i], decimals).ToCDouble(&shown[i]);
            if (CWorld::NormaliseDMS(&shown[0], &shown[1], &shown[2], true) > a.limit)
                break;
        }
        problems << wxString::Format("%s: %s deg. %s min. %s sec. is beyond %s degrees", a.name,
                                     FormatNumber(*a.deg, decimals), FormatNumber(*a.min, decimals),
                                     FormatNumber(*a.sec, decimals), limit);
        *a.deg = a.kept[0];
        *a.min = a.kept[1];
        *a.sec = a.kept[2];
        *a.hemisphere = a.keptHemisphere;
        // A previous value beyond the limit too would be refused again at every recalculation.
        double keptDeg = *a.deg, keptMin = *a.min, keptSec = *a.sec;
        if (CWorld::NormaliseDMS(&keptDeg, &keptMin, &keptSec, true) <= a.limit)
            problems << "; the previous value is kept.\n";
        else
        {
            *a.deg = a.limit;
            *a.min = 0;
            *a.sec = 0;
            problems << "; " << limit << " deg. 0 min. 0 sec. takes its place.\n";
        }
    }
    // A minus typed in a degree field may have chosen the other hemisphere.
    ShowHemispheres();
    return ReportRefusedFields(problems);
}

bool MainFrame::TransferDataToWindow()
{
    bool ok = true;
    for (wxWindow* window : BoundControls(this))
        ok = window->GetValidator()->TransferToWindow() && ok;
    return ok;
}
