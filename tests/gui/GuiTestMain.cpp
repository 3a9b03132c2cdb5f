// Entry point of the window tests: a minimal wxApp is started, so fonts, colours and windows
// work (under xvfb-run), before any test runs.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace
{

class GuiTestApp : public wxApp
{
public:
    // No command line of its own: gtest has taken its flags already.
    bool OnInit() override { return true; }
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(GuiTestApp);

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The build lists the tests without a display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    if (!wxEntryStart(argc, argv))
        return 2;
    if (!wxTheApp->CallOnInit())
    {
        wxEntryCleanup();
        return 2;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
