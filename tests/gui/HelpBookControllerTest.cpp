#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/notebook.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "HelpBookController.h"
#include "HelpTestSupport.h"
#include "Platform.h"
#include "ScreenReaderSupport.h"
#include "TestSupport.h"
#include "WindowPicture.h"

namespace
{

// The book the build zips into the program folder.
wxString BookBase()
{
    return wxFileName(ProgramFolder(), "Orvanta").GetFullPath();
}

// Help windows close on idle time after Quit.
void CloseHelp(HelpBookController& help)
{
    help.Quit();
    wxTheApp->ProcessIdle();
}

class HelpBookControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wxFileName::FileExists(BookBase() + ".htb")) << "the build makes the book";
        ASSERT_TRUE(help.Initialize(BookBase()));
    }
    void TearDown() override { CloseHelp(help); }

    HelpBookController help;
};

} // namespace

TEST_F(HelpBookControllerTest, ContentsPage)
{
    ASSERT_TRUE(help.DisplayContents());
    wxHtmlWindow* page = ShownHelpPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetOpenedPageTitle(), "Orvanta Help");
    // Read as HTML, not shown as its source.
    EXPECT_FALSE(page->ToText().Contains("<h2>"));
    EXPECT_TRUE(page->ToText().Contains("The Main Window"));
}

TEST_F(HelpBookControllerTest, EveryNumberedTopicOpensItsSection)
{
    for (int topic = 0; topic <= 23; ++topic)
        EXPECT_TRUE(help.DisplaySection(topic)) << topic;

    struct Case
    {
        int topic;
        const char* title;
    };
    const Case cases[] = {
        {0, "Orvanta Help"},
        {1, "The Main Window"},
        {2, "Licence"},
        {4, "World Map"},
        {6, "G/T Estimator"},
        {10, "Altitude from the Terrain Grid"},
        {13, "Satellite Selection"},
        {14, "AMG Coordinates"},
        {15, "GEO Arc"},
        {18, "GEO Arc Options: Title and Scale"},
        {23, "GEO Arc Options: Colours"},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(help.DisplaySection(c.topic)) << c.topic;
        wxHtmlWindow* page = ShownHelpPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetOpenedPageTitle(), c.title) << c.topic;
        // The window's own title names the book, then the page: never the page alone, which
        // can be the title of the dialog that asked for it.
        const wxString window = c.topic == 0 ? wxString("Orvanta Help") : "Orvanta Help - " + wxString(c.title);
        EXPECT_EQ(OpenHelpFrame()->GetTitle().ToStdString(), window.ToStdString()) << c.topic;
    }
}

TEST_F(HelpBookControllerTest, TopicsOutsideTheBookOpenNothing)
{
    for (int topic : {24, -1, 1000})
        EXPECT_FALSE(help.DisplaySection(topic)) << topic;
    EXPECT_EQ(OpenHelpFrame(), nullptr);
}

TEST_F(HelpBookControllerTest, QuitClosesTheHelpWindow)
{
    ASSERT_TRUE(help.DisplaySection(3));
    EXPECT_NE(OpenHelpFrame(), nullptr);
    CloseHelp(help);
    EXPECT_EQ(OpenHelpFrame(), nullptr);
    // It opens again afterwards.
    EXPECT_TRUE(help.DisplaySection(1));
    EXPECT_NE(OpenHelpFrame(), nullptr);
}

// The help window's Contents and Search tabs, closed with a screen reader listening, wrote
// "Gtk-CRITICAL gtk_notebook_get_tab_label" as the main window's tabs did.
TEST_F(HelpBookControllerTest, ClosingWithAScreenReaderListeningIsQuiet)
{
    ASSERT_TRUE(help.DisplayContents());
    wxHtmlHelpFrame* frame = OpenHelpFrame();
    ASSERT_NE(frame, nullptr);
    auto* tabs = dynamic_cast<wxNotebook*>(frame->FindWindow(wxNotebookNameStr));
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(ListenToTabNames(*tabs));
    frame->Close(); // as its close box does
    wxTheApp->ProcessIdle();
    EXPECT_EQ(OpenHelpFrame(), nullptr);
    // A critical fails this test through the test program's log handler.
}

// A modal window opened while the help is open disables every other window, the help's too;
// help asked for from that window must be usable beside it.
TEST_F(HelpBookControllerTest, HelpAskedForUnderAModalWindowTakesInput)
{
    ASSERT_TRUE(help.DisplaySection(1));
    wxHtmlHelpFrame* frame = OpenHelpFrame();
    ASSERT_NE(frame, nullptr);
    auto* modal = new wxFrame(nullptr, wxID_ANY, "GEO Arc");
    modal->Show();
    {
        wxWindowDisabler others(modal); // as a modal window does while it runs
        EXPECT_FALSE(frame->IsEnabled());
        ASSERT_TRUE(help.DisplaySection(15));
        EXPECT_EQ(OpenHelpFrame(), frame);
        EXPECT_TRUE(frame->IsEnabled());
        EXPECT_EQ(ShownHelpPage()->GetOpenedPageTitle(), "GEO Arc");
    }
    EXPECT_TRUE(frame->IsEnabled());
    modal->Destroy();
}

TEST(HelpBookController, MissingBookIsReportedAndOpensNothing)
{
    const wxString base = wxFileName(wxFileName::GetTempDir(), "").GetPath() +
                          "/orvanta-no-such-folder/Orvanta";
    HelpBookController help;
    EXPECT_TRUE(help.Initialize(base)); // only records the path
    LogCapture log;
    EXPECT_FALSE(help.DisplayContents());
    EXPECT_FALSE(help.DisplaySection(1));
    EXPECT_EQ(OpenHelpFrame(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.AllText().Contains("Error - File not found:\n" + base + ".htb"));
    help.Quit();
}

TEST(HelpBookController, DamagedBookIsReportedAndOpensNothing)
{
    const wxString base = wxFileName::CreateTempFileName("orvanta-book");
    ASSERT_FALSE(base.empty());
    {
        wxFile file(base + ".htb", wxFile::write);
        file.Write("PK\003\004 not really a zip archive");
    }
    HelpBookController help;
    help.Initialize(base);
    LogCapture log;
    EXPECT_FALSE(help.DisplayContents());
    EXPECT_EQ(OpenHelpFrame(), nullptr);
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.AllText().Contains("Error - Failed to open file:"));
    wxRemoveFile(base + ".htb");
    wxRemoveFile(base);
}

TEST_F(HelpBookControllerTest, InitializeWithAnotherBookDropsTheOpenOne)
{
    ASSERT_TRUE(help.DisplaySection(1));
    const wxString missing = wxFileName(wxFileName::GetTempDir(), "").GetPath() +
                             "/orvanta-no-such-folder/Other";
    EXPECT_TRUE(help.Initialize(missing));
    wxTheApp->ProcessIdle();
    EXPECT_EQ(OpenHelpFrame(), nullptr);
    LogCapture log;
    EXPECT_FALSE(help.DisplaySection(1));
    EXPECT_EQ(log.ErrorCount(), 1u);
    // And back to the real book.
    EXPECT_TRUE(help.Initialize(BookBase()));
    EXPECT_TRUE(help.DisplaySection(1));
}

namespace
{
// The tree's items below item, each with its parents expanded.
void CollectItems(wxTreeCtrl* tree, const wxTreeItemId& item, std::vector<wxTreeItemId>& out)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie))
    {
        out.push_back(child);
        CollectItems(tree, child, out);
    }
}

void LetWindowsSettle()
{
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(20);
    }
}
} // namespace

// The help window opens over the main window, large enough that no contents title is cut.
TEST_F(HelpBookControllerTest, OpensCentredOnTheMainWindowWithWholeTitles)
{
    const wxRect screen = wxDisplay(0u).GetClientArea();
    struct Case
    {
        wxRect mainWindow;
        bool centred; // false: the centred place would leave the screen
    };
    const Case cases[] = {
        {wxRect(300, 250, 900, 700), true},
        {wxRect(0, 0, 300, 200), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mainWindow.x);
        auto* main = new wxFrame(nullptr, wxID_ANY, "Main", c.mainWindow.GetPosition(), c.mainWindow.GetSize());
        main->Show();
        wxTheApp->SetTopWindow(main);
        LetWindowsSettle();

        ASSERT_TRUE(help.DisplaySection(18)); // a long title, two levels down
        LetWindowsSettle();
        wxHtmlHelpFrame* frame = OpenHelpFrame();
        ASSERT_NE(frame, nullptr);
        const wxRect placed = frame->GetScreenRect();
        EXPECT_TRUE(screen.Contains(placed))
            << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height;
        if (c.centred)
        {
            const wxPoint middle = placed.GetPosition() + placed.GetSize() / 2;
            const wxPoint mainMiddle = c.mainWindow.GetPosition() + c.mainWindow.GetSize() / 2;
            EXPECT_LE(std::abs(middle.x - mainMiddle.x), 1);
            EXPECT_LE(std::abs(middle.y - mainMiddle.y), 1);
            // A picture for a person to look at, beside the main window's.
            SaveWindowPicture(*frame, "HelpWindow.png", PictureArea::kScreen);
        }

        // Every title, shown, ends inside the contents tree.
        wxTreeCtrl* tree = frame->GetHelpWindow()->GetTreeCtrl();
        tree->ExpandAll();
        LetWindowsSettle();
        std::vector<wxTreeItemId> items;
        CollectItems(tree, tree->GetRootItem(), items);
        ASSERT_GE(items.size(), 24u);
        for (const wxTreeItemId& item : items)
        {
            wxRect text;
            ASSERT_TRUE(tree->GetBoundingRect(item, text, true));
            EXPECT_LE(text.GetRight(), tree->GetClientSize().x) << tree->GetItemText(item);
        }

        CloseHelp(help);
        wxTheApp->SetTopWindow(nullptr);
        main->Destroy();
        LetWindowsSettle();
    }
}
