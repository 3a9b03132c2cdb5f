// Entry point of the window tests: the program's own application object is started with its
// services (names, help book, busy cursor) but without its windows, so fonts, colours, windows
// and the main window work (under xvfb-run), before any test runs.
#include <dlfcn.h>
#include <glib.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "TestSupport.h"
#include "WebRequest.h"

#include "MainApp.h"

wxIMPLEMENT_APP_NO_MAIN(MainApp);

namespace
{
// A failed library assertion fails the test that caused it instead of opening a box.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func << ": " << cond << " " << msg;
}
bool chooserTimerTolerated = false;

// The calls GTK's file chooser makes from its name-check timer on its own file list, and from
// the folder icons its path bar loads in the background, when they finish after it is gone.
bool FromChooserTimer(const gchar* message)
{
    const std::string_view text = message ? message : "";
    return text.starts_with("gtk_tree_view_") || text.starts_with("gtk_tree_selection_") ||
           text.starts_with("gtk_image_set_from_gicon");
}

// A GTK critical is a call the toolkit refused (it only writes to stderr): it fails the test
// during which it came.
void FailOnCritical(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer)
{
    if (chooserTimerTolerated && FromChooserTimer(message))
        return;
    ADD_FAILURE() << (domain ? domain : "") << "-CRITICAL: " << (message ? message : "");
}
} // namespace

void TolerateFileChooserTimer()
{
    chooserTimerTolerated = true;
}

namespace
{
// GTK's file chooser gives the home and desktop folders an icon in its path bar, looked up in the
// background, and frees the button when the path bar is rebuilt for another folder before the
// look-up ends: the late answer then aborts in a GTK assertion or writes to freed memory. Tests
// move a chooser between folders at once, and GLib takes its home folder once, from HOME at its
// first use, which was a test's own HOME, where its choosers open. GLib's home and desktop are
// fixed first to a folder of their own, which no test's folder lies in.
void FixGlibHome(const wxString& folder)
{
    const char* old = std::getenv("HOME");
    const std::string previous = old ? old : "";
    setenv("HOME", folder.utf8_str(), 1);
    // Looked up at run time, as below.
    if (auto home = reinterpret_cast<decltype(&g_get_home_dir)>(dlsym(RTLD_DEFAULT, "g_get_home_dir")))
        home();
    using SpecialDir = decltype(&g_get_user_special_dir);
    if (auto special = reinterpret_cast<SpecialDir>(dlsym(RTLD_DEFAULT, "g_get_user_special_dir")))
        special(G_USER_DIRECTORY_DESKTOP);
    if (old)
        setenv("HOME", previous.c_str(), 1);
    else
        unsetenv("HOME");
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The build lists the tests without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (!wxEntryStart(argc, argv))
        return 2;
    wxSetAssertHandler(FailOnAssert);
    // Looked up at run time: GLib comes in through the GUI library, not linked by the tests.
    if (auto setHandler = reinterpret_cast<decltype(&g_log_set_handler)>(dlsym(RTLD_DEFAULT, "g_log_set_handler")))
        setHandler("Gtk", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION), FailOnCritical,
                   nullptr);
    // As in the program: debug and trace messages are discarded. Messages nobody captured go
    // to stderr: a message box would wait for a click that never comes.
    wxLog::SetLogLevel(wxLOG_Info);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxGetApp().InitServices();
    // No test reaches the internet: a request a test did not point at its own server is refused.
    CurrentWebSettings().updateServer = CurrentWebSettings().elementSetServer = "http://127.0.0.1:9";
    int result = 0;
    {
        const TempFolder glibHome;
        FixGlibHome(glibHome.Path());
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
