// Entry point of the window tests: the program's own application object is started with its
// services (names, help book, busy cursor) but without its windows, so fonts, colours, windows
// and the main window work (under xvfb-run), before any test runs.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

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
    // As in the program: debug and trace messages are discarded. Messages nobody captured go
    // to stderr: a message box would wait for a click that never comes.
    wxLog::SetLogLevel(wxLOG_Info);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxGetApp().InitServices();
    // No test reaches the internet: a request a test did not point at its own server is refused.
    CurrentWebSettings().updateServer = CurrentWebSettings().elementSetServer = "http://127.0.0.1:9";
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
