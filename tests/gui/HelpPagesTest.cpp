// The help book as a user reads it: one page for every topic the windows send, each page
// well-formed and shown by the help window's HTML engine, its links and pictures present, no
// page saying that a part of the program is missing, and every name a page sets in bold (the
// convention of the pages for menu entries, buttons, fields and pages of a window) found on
// the program's own windows.

#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/regex.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "HelpBookController.h"
#include "HelpTour.h"
#include "Platform.h"
#include "MainFrameTestSupport.h"

namespace
{
const wxString kHelpDir = wxString(ORVANTA_TEST_DATA) + "/../../resources/help";
constexpr int kLastTopic = 23;

wxString ReadText(const wxString& path)
{
    wxString text;
    wxFFile file(path, "rb");
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

// Every match of the first group of pattern in text.
std::vector<wxString> AllMatches(const wxString& pattern, wxString text, int flags = wxRE_ADVANCED)
{
    std::vector<wxString> found;
    wxRegEx re(pattern, flags);
    while (re.Matches(text))
    {
        size_t start = 0, length = 0;
        re.GetMatch(&start, &length, 0);
        found.push_back(re.GetMatch(text, 1));
        text = text.Mid(start + length);
    }
    return found;
}

wxString DecodeEntities(wxString text)
{
    text.Replace("&gt;", ">");
    text.Replace("&lt;", "<");
    text.Replace("&nbsp;", " ");
    text.Replace("&amp;", "&");
    return text;
}

struct Topic
{
    wxString name;
    wxString page;
};

// The contents file's entries by topic number, with any number given twice reported.
std::map<int, Topic> ContentsTopics()
{
    std::map<int, Topic> topics;
    const wxString hhc = ReadText(kHelpDir + "/Orvanta.hhc");
    wxRegEx entry("<object type=\"text/sitemap\">\\s*<param name=\"Name\" value=\"([^\"]*)\">\\s*"
                  "<param name=\"Local\" value=\"([^\"]*)\">\\s*<param name=\"ID\" value=\"([0-9]+)\">",
                  wxRE_ADVANCED);
    wxString rest = hhc;
    while (entry.Matches(rest))
    {
        size_t start = 0, length = 0;
        entry.GetMatch(&start, &length, 0);
        long id = -1;
        entry.GetMatch(rest, 3).ToLong(&id);
        EXPECT_EQ(topics.count(static_cast<int>(id)), 0u) << "topic " << id << " twice in the contents";
        topics[static_cast<int>(id)] = {entry.GetMatch(rest, 1), entry.GetMatch(rest, 2)};
        rest = rest.Mid(start + length);
    }
    return topics;
}

std::vector<wxString> PageFiles()
{
    wxArrayString files;
    wxDir::GetAllFiles(kHelpDir, &files, "*.htm", wxDIR_FILES);
    std::vector<wxString> names;
    for (const wxString& file : files)
        names.push_back(wxFileName(file).GetFullName());
    return names;
}

// True when a cell below cell has exactly the given size: a picture shown whole.
bool HasCellOfSize(const wxHtmlCell* cell, wxSize size)
{
    for (; cell; cell = cell->GetNext())
    {
        if (cell->GetWidth() == size.x && cell->GetHeight() == size.y && !cell->GetFirstChild())
            return true;
        if (HasCellOfSize(cell->GetFirstChild(), size))
            return true;
    }
    return false;
}

std::set<wxString> HhpFiles()
{
    std::set<wxString> listed;
    const wxString hhp = ReadText(kHelpDir + "/Orvanta.hhp");
    const wxString files = hhp.AfterFirst('[').AfterFirst('[').AfterFirst('\n');
    for (wxString line : wxSplit(files, '\n'))
        if (!line.Trim().Trim(false).empty())
            listed.insert(line);
    return listed;
}
} // namespace

TEST(HelpBook, EveryTopicHasOnePageAndEveryPageIsListed)
{
    const std::map<int, Topic> topics = ContentsTopics();
    const std::set<wxString> listed = HhpFiles();
    for (int id = 0; id <= kLastTopic; ++id)
    {
        ASSERT_EQ(topics.count(id), 1u) << "no contents entry for topic " << id;
        const Topic& topic = topics.at(id);
        EXPECT_TRUE(wxFileExists(kHelpDir + "/" + topic.page)) << topic.page;
        EXPECT_EQ(listed.count(topic.page), 1u) << topic.page << " not among the files of Orvanta.hhp";
        // The page's own title is the one the contents show; the contents page bears the book's.
        const wxString text = ReadText(kHelpDir + "/" + topic.page);
        const wxString title = id == 0 ? wxString("Orvanta Help") : DecodeEntities(topic.name);
        EXPECT_NE(text.Find("<title>" + title + "</title>"), wxNOT_FOUND)
            << topic.page << " is not titled \"" << title << "\"";
        if (id == 0)
        {
            EXPECT_NE(ReadText(kHelpDir + "/Orvanta.hhp").Find("Title=" + title), wxNOT_FOUND);
        }
    }
    EXPECT_EQ(topics.size(), static_cast<size_t>(kLastTopic + 1));
    for (const wxString& page : PageFiles())
    {
        bool inContents = false;
        for (const auto& [id, topic] : topics)
            inContents = inContents || topic.page == page;
        EXPECT_TRUE(inContents) << page << " has no topic in the contents";
    }
}

// Well-formed (so a slip in the markup is caught: the help window itself shows almost
// anything), with its links and pictures present, and shown by wxHTML with its own title.
TEST(HelpBook, PagesAreWellFormedAndTheirLinksAndPicturesExist)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "help pages", wxDefaultPosition, wxSize(700, 500));
    auto* html = new wxHtmlWindow(frame);
    frame->Show();
    for (const wxString& page : PageFiles())
    {
        SCOPED_TRACE(page.ToStdString());
        const wxString text = ReadText(kHelpDir + "/" + page);
        ASSERT_FALSE(text.empty());
        wxXmlDocument xml;
        {
            wxLogNull quiet;
            wxStringInputStream in(text);
            EXPECT_TRUE(xml.Load(in)) << "not well-formed";
        }
        for (const wxString& link : AllMatches("<a href=\"([^\"#]*)[^\"]*\"", text))
        {
            if (!link.StartsWith("http"))
            {
                EXPECT_TRUE(wxFileExists(kHelpDir + "/" + link)) << "link to " << link;
            }
        }
        for (const wxString& src : AllMatches("<img src=\"([^\"]*)\"", text))
        {
            wxImage image;
            {
                wxLogNull quiet;
                EXPECT_TRUE(image.LoadFile(kHelpDir + "/" + src)) << src;
            }
            if (!image.IsOk())
                continue;
            // A picture of a window, not of an empty or black screen.
            std::set<unsigned> colours;
            const unsigned char* rgb = image.GetData();
            for (int i = 0; i < image.GetWidth() * image.GetHeight() && colours.size() < 8; i += 7)
                colours.insert(rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
            EXPECT_GE(colours.size(), 8u) << src << " is nearly one colour";
            EXPECT_LE(image.GetWidth(), 1600) << src;
        }
        const wxString title = AllMatches("<title>([^<]*)</title>", text).front();
        html->SetPage(text);
        EXPECT_EQ(html->GetOpenedPageTitle(), DecodeEntities(title));
        const wxString shown = html->ToText();
        EXPECT_GT(shown.length(), 200u) << "little text shown";
        EXPECT_EQ(shown.Find("</"), wxNOT_FOUND) << "markup shown as text";
    }
    frame->Destroy();
    ProcessQueuedEvents();
}

// A page must not send the user away from a part that works.
TEST(HelpBook, NoPageSaysAPartIsMissing)
{
    wxRegEx missing("not built yet|planned|disabled|not (yet )?(available|implemented)|coming soon|to be done",
                    wxRE_ADVANCED | wxRE_ICASE);
    for (const wxString& page : PageFiles())
    {
        const wxString text = ReadText(kHelpDir + "/" + page);
        EXPECT_FALSE(missing.Matches(text)) << page << " says: " << (missing.Matches(text) ? missing.GetMatch(text) : "");
    }
}

// Every window with a topic is opened as the user opens it; each bold name on any page (a menu
// path is split at its "&gt;" marks) must be a menu entry or a label of one of those windows,
// and each window's page shows its picture.
TEST_F(MainFrameTest, HelpPagesNameOnlyWhatTheWindowsHave)
{
    MakeFrame();
    std::set<wxString> labels;
    std::set<int> visited;
    HelpTour::TourWindows(*frame, ORVANTA_TEST_DATA, [&](int topic, wxTopLevelWindow& window) {
        visited.insert(topic);
        HelpTour::CollectLabels(window, labels);
    });
    // Every window that has a topic of its own came up.
    EXPECT_EQ(visited, (std::set<int>{1, 4, 5, 6, 8, 9, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23}));
    // The tour itself is checked against a few names known to be there.
    for (const char* known : {"Tools", "GEO Arc", "Re-Calculate", "Antenna Diameter", "Options", "Fonts"})
        EXPECT_EQ(labels.count(known), 1u) << known;

    const std::map<int, Topic> topics = ContentsTopics();
    for (const wxString& page : PageFiles())
    {
        const wxString text = ReadText(kHelpDir + "/" + page);
        for (const wxString& bold : AllMatches("<b>(.*?)</b>", text))
            for (const wxString& part : wxSplit(DecodeEntities(bold), '>', '\0'))
                EXPECT_EQ(labels.count(HelpTour::NormalLabel(part)), 1u)
                    << page << " names \"" << HelpTour::NormalLabel(part) << "\", which no window has";
    }
    for (int topic : visited)
    {
        const wxString& page = topics.at(topic).page;
        const wxString picture = "images/" + page.BeforeLast('.') + ".png";
        EXPECT_NE(ReadText(kHelpDir + "/" + page).Find("<img src=\"" + picture + "\""), wxNOT_FOUND)
            << page << " does not show " << picture;
    }
}

// The pictures reach the reader: each topic's page, opened from the zipped book as F1 opens it,
// shows its picture at full size (a picture missing from the book leaves a small placeholder).
TEST(HelpBook, TopicsShowTheirPicturesFromTheBook)
{
    HelpBookController help;
    ASSERT_TRUE(help.Initialize(wxFileName(ProgramFolder(), "Orvanta").GetFullPath()));
    int pictures = 0;
    for (const auto& [id, topic] : ContentsTopics())
    {
        const std::vector<wxString> sources = AllMatches("<img src=\"([^\"]*)\"", ReadText(kHelpDir + "/" + topic.page));
        if (sources.empty())
            continue;
        ASSERT_TRUE(help.DisplaySection(id)) << id;
        wxHtmlWindow* shown = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* frame = dynamic_cast<wxHtmlHelpFrame*>(window); frame && !frame->IsBeingDeleted())
                shown = frame->GetHelpWindow()->GetHtmlWindow();
        ASSERT_NE(shown, nullptr);
        wxImage image;
        ASSERT_TRUE(image.LoadFile(kHelpDir + "/" + sources.front())) << sources.front();
        EXPECT_TRUE(HasCellOfSize(shown->GetInternalRepresentation(), image.GetSize()))
            << topic.page << " does not show " << sources.front();
        ++pictures;
    }
    EXPECT_GE(pictures, 18);
    help.Quit();
    wxTheApp->ProcessIdle();
}
