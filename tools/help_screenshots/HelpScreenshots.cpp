// Takes the pictures of the help book: every window with a help topic, opened as the user
// opens it for the site 34 S 151 E and the satellite at 156 E, cut from the screen and saved
// as help/images/<page>.png, the page named by the topic's entry in Orvanta.hhc. Also prints
// each window's fields and values, the figures the pages quote. Run it under Xvfb (see
// tools/make_help_screenshots.sh): it takes the whole screen as it finds it.
//
//   orvanta_help_screenshots <help folder> <test data folder>

#include <cstdio>
#include <cstdlib>
#include <map>

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/regex.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "HelpTour.h"
#include "MainApp.h"
#include "MainFrame.h"

wxIMPLEMENT_APP_NO_MAIN(MainApp);

namespace
{
// Topic number to page base name, from the contents file.
std::map<int, wxString> TopicPages(const wxString& helpDir)
{
    std::map<int, wxString> pages;
    wxString text;
    wxFFile file(helpDir + "/Orvanta.hhc");
    if (!file.IsOpened() || !file.ReadAll(&text))
        return pages;
    wxRegEx entry("\"Local\" value=\"([a-z0-9]+)\\.htm\">[[:space:]]*<param name=\"ID\" value=\"([0-9]+)\"");
    while (entry.Matches(text))
    {
        size_t start = 0, length = 0;
        entry.GetMatch(&start, &length, 0);
        long topic = 0;
        entry.GetMatch(text, 2).ToLong(&topic);
        pages[static_cast<int>(topic)] = entry.GetMatch(text, 1);
        text = text.Mid(start + length);
    }
    return pages;
}

// Each field and caption of a window in reading order, for the figures of the pages.
void PrintControls(wxWindow& window, int depth)
{
    for (wxWindow* child : window.GetChildren())
    {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        wxString text;
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            text = "[" + field->GetValue() + "]" + (field->IsEditable() ? "" : " (read-only)");
        else if (auto* control = dynamic_cast<wxControl*>(child))
            text = control->GetLabelText();
        if (!text.empty())
            std::printf("%*s%s\n", depth * 2, "", static_cast<const char*>(text.utf8_str()));
        PrintControls(*child, depth + 1);
    }
}

bool Capture(wxTopLevelWindow& window, const wxString& path)
{
    // Without a window manager the focus is not moved for us; a window without it is drawn
    // in the toolkit's greyed backdrop style.
    window.Raise();
    window.SetFocus();
    if (wxWindow* first = window.GetChildren().empty() ? nullptr : window.GetChildren().front())
        first->SetFocus();
    window.Refresh();
    window.Update();
    HelpTour::Settle();
    wxMilliSleep(300);
    HelpTour::Settle();
    const wxRect r = window.GetScreenRect();
    // 256 colours: the windows use few, and the book stays small. Wide windows are scaled to
    // fit the help window's page beside its contents tree.
    const wxString command = wxString::Format("import -window root -crop %dx%d+%d+%d +repage -resize \"720x>\" -colors 256 \"PNG8:%s\"",
                                              r.width, r.height, r.x, r.y, path);
    return wxExecute(command, wxEXEC_SYNC) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <help folder> <test data folder>\n", argv[0]);
        return 2;
    }
    // Line by line, so the figures are there even when a window hangs the run.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const wxString helpDir = wxString::FromUTF8(argv[1]);
    const wxString dataDir = wxString::FromUTF8(argv[2]);
    // A fresh preferences folder: the windows show the program's own defaults.
    wxString home = wxFileName::CreateTempFileName("orvanta-shots");
    wxRemoveFile(home);
    wxFileName::Mkdir(home);
    setenv("HOME", home.utf8_str(), 1);

    int one = 1;
    char* args[] = {argv[0], nullptr};
    if (!wxEntryStart(one, args))
        return 2;
    wxLog::SetLogLevel(wxLOG_Info);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxGetApp().InitServices();

    const std::map<int, wxString> pages = TopicPages(helpDir);
    wxFileName::Mkdir(helpDir + "/images", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    int failures = 0;
    auto* frame = new MainFrame;
    frame->Show();
    HelpTour::Settle();
    HelpTour::TourWindows(*frame, dataDir, [&](int topic, wxTopLevelWindow& window) {
        const auto page = pages.find(topic);
        if (page == pages.end())
        {
            std::fprintf(stderr, "topic %d has no page in the contents\n", topic);
            ++failures;
            return;
        }
        std::printf("== topic %d (%s): %s, %dx%d\n", topic, static_cast<const char*>(page->second.utf8_str()),
                    static_cast<const char*>(window.GetTitle().utf8_str()), window.GetSize().x, window.GetSize().y);
        PrintControls(window, 1);
        if (!Capture(window, helpDir + "/images/" + page->second + ".png"))
        {
            std::fprintf(stderr, "could not take topic %d\n", topic);
            ++failures;
        }
    });
    // The altitude question is a message box of the system's own: its text is printed instead.
    frame->answerQuestion = [](const wxString& question) {
        std::printf("== topic 10 question:\n%s\n", static_cast<const char*>(question.utf8_str()));
        return wxNO;
    };
    wxCommandEvent command;
    frame->OnITUAltitude(command);
    frame->Destroy();
    HelpTour::Settle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return failures == 0 ? 0 : 1;
}
