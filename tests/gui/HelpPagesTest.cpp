// The help book as a user reads it: one page for every topic the windows send, each page
// well-formed and shown by the help window's HTML engine, its links and pictures present, no
// page saying that a part of the program is missing, and every name a page sets in bold (the
// convention of the pages for menu entries, buttons, fields and pages of a window) found on
// the program's own windows.

#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/regex.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include "HelpBookController.h"
#include "HelpTour.h"
#include "Platform.h"
#include "MainFrameTestSupport.h"
#include "NumberValidator.h"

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

// The text and spin fields of sizer by the caption just before each one (a field with none is
// left out).
void CollectCaptionedFields(wxSizer& sizer, std::map<wxString, wxWindow*>& out, wxString& caption)
{
    for (wxSizerItem* item : sizer.GetChildren())
    {
        if (item->IsSizer())
        {
            CollectCaptionedFields(*item->GetSizer(), out, caption);
            continue;
        }
        wxWindow* window = item->GetWindow();
        if (auto* label = dynamic_cast<wxStaticText*>(window))
        {
            caption = HelpTour::NormalLabel(label->GetLabelText());
            continue;
        }
        if ((dynamic_cast<wxTextCtrl*>(window) || dynamic_cast<wxSpinCtrl*>(window)) && !caption.empty())
            out.emplace(caption, window);
        // A button beside a caption belongs to the field after it ("Antenna G/T: [Calc G/T] [21.2]").
        if (!dynamic_cast<wxButton*>(window))
            caption.clear();
    }
}

void CollectCaptionedFields(wxWindow& window, std::map<wxString, wxWindow*>& out)
{
    if (wxSizer* sizer = window.GetSizer())
    {
        wxString caption;
        CollectCaptionedFields(*sizer, out, caption);
    }
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel())
            CollectCaptionedFields(*child, out);
}

// What page says of the number fields of window, the window its topic opens: each row of a
// table with a Range column (the field's range, "any number" or "read only"), and each refusal
// it quotes ("Zone: "x" is not a whole number"), as the field's own validator has them; each
// statement checked is counted in checked.
void ExpectFieldsAsThePageStates(const wxString& page, wxWindow& window, int& checked)
{
    SCOPED_TRACE(page.ToStdString());
    std::map<wxString, wxWindow*> fields;
    CollectCaptionedFields(window, fields);
    auto numberOf = [&](const wxString& name) -> const NumberValidator* {
        if (!fields.count(name))
            return nullptr;
        return dynamic_cast<const NumberValidator*>(fields.at(name)->GetValidator());
    };
    const wxString text = ReadText(kHelpDir + "/" + page);
    // Rows are written one a line; a heading line starts a table.
    bool rangeTable = false;
    wxRegEx range("(-?[0-9.]+) to (-?[0-9.]+)", wxRE_ADVANCED);
    for (const wxString& line : wxSplit(text, '\n', '\0'))
    {
        if (line.Contains("<th>"))
            rangeTable = line.Contains("</th><th>Range</th>");
        if (!rangeTable || !line.StartsWith("<tr><td>"))
            continue;
        wxString row = line.Mid(8);
        row.Replace("</td><td>", "\t");
        const wxArrayString columns = wxSplit(row, '\t', '\0');
        ASSERT_GE(columns.size(), 3u) << line;
        const wxString stated = columns[2];
        for (const wxString& bold : AllMatches("<b>(.*?)</b>", columns[0]))
        {
            const wxString name = DecodeEntities(bold);
            if (stated.StartsWith("may be empty"))
                continue;
            ASSERT_EQ(fields.count(name), 1u) << "no field captioned " << name;
            ++checked;
            if (stated.StartsWith("read only"))
            {
                auto* field = dynamic_cast<wxTextCtrl*>(fields.at(name));
                EXPECT_TRUE(field && !field->IsEditable()) << name;
                continue;
            }
            const NumberValidator* number = numberOf(name);
            auto* spin = dynamic_cast<wxSpinCtrl*>(fields.at(name));
            ASSERT_TRUE(number || spin) << name << " takes no number";
            if (stated.StartsWith("any number"))
            {
                EXPECT_TRUE(number && !number->HasRange()) << name;
                continue;
            }
            ASSERT_TRUE(range.Matches(stated)) << name << ": " << stated;
            double min = 0, max = 0;
            range.GetMatch(stated, 1).ToCDouble(&min);
            range.GetMatch(stated, 2).ToCDouble(&max);
            EXPECT_TRUE(spin || number->HasRange()) << name;
            EXPECT_EQ(spin ? spin->GetMin() : number->GetMin(), min) << name;
            EXPECT_EQ(spin ? spin->GetMax() : number->GetMax(), max) << name;
        }
    }
    const wxString refusal = "\"([^\"<>:]+): \"([^\"]*)\" is not a (whole )?number( from -?[0-9.]*[0-9] to -?[0-9.]*[0-9])?";
    wxRegEx quoted(refusal, wxRE_ADVANCED);
    wxString rest = text;
    while (quoted.Matches(rest))
    {
        size_t start = 0, length = 0;
        quoted.GetMatch(&start, &length, 0);
        const wxString name = quoted.GetMatch(rest, 1);
        const wxString typed = quoted.GetMatch(rest, 2);
        const wxString message = quoted.GetMatch(rest, 0).Mid(1);
        rest = rest.Mid(start + length);
        if (auto* spin = fields.count(name) ? dynamic_cast<wxSpinCtrl*>(fields.at(name)) : nullptr)
        {
            // A year's spin control: a whole number in the control's range.
            ++checked;
            EXPECT_EQ(message.ToStdString(), wxString::Format("%s: \"%s\" is not a whole number from %d to %d", name,
                                                              typed, spin->GetMin(), spin->GetMax())
                                                 .ToStdString());
            continue;
        }
        const NumberValidator* number = numberOf(name);
        ASSERT_NE(number, nullptr) << "no number field captioned " << name;
        auto* field = dynamic_cast<wxTextCtrl*>(fields.at(name));
        ASSERT_NE(field, nullptr) << name;
        ++checked;
        const wxString before = field->GetValue();
        field->ChangeValue(typed);
        EXPECT_FALSE(number->Parse(typed, nullptr, nullptr)) << name << " takes " << typed;
        EXPECT_EQ(number->RefusalText(name).ToStdString(), message.ToStdString());
        field->ChangeValue(before);
    }
}

// Every menu path of a window's menu bar ("File > Save AzEl List"), with the entries of the
// submenu it opens (none for a command).
using MenuPaths = std::map<wxString, std::vector<wxString>>;

void CollectMenuPaths(const wxMenu& menu, const wxString& path, MenuPaths& out)
{
    std::vector<wxString>& entries = out[path];
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        const wxString label = HelpTour::NormalLabel(item->GetItemLabelText());
        entries.push_back(label);
        if (item->GetSubMenu())
            CollectMenuPaths(*item->GetSubMenu(), path + " > " + label, out);
        else
            out[path + " > " + label];
    }
}

void CollectMenuPaths(wxWindow& window, MenuPaths& out)
{
    auto* frame = dynamic_cast<wxFrame*>(&window);
    if (!frame || !frame->GetMenuBar())
        return;
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        CollectMenuPaths(*bar->GetMenu(i), HelpTour::NormalLabel(bar->GetMenuLabelText(i)), out);
}

// The menu entries whose labels end in dots (a command that asks for more), by their labels
// without them.
void CollectDottedMenuLabels(const wxMenu& menu, std::map<wxString, wxString>& out)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        const wxString shown = wxString(item->GetItemLabelText()).Trim().Trim(false);
        if (shown.EndsWith("."))
            out[HelpTour::NormalLabel(shown)] = shown;
        if (item->GetSubMenu())
            CollectDottedMenuLabels(*item->GetSubMenu(), out);
    }
}

void CollectDottedMenuLabels(wxWindow& window, std::map<wxString, wxString>& out)
{
    auto* frame = dynamic_cast<wxFrame*>(&window);
    if (!frame || !frame->GetMenuBar())
        return;
    for (size_t i = 0; i < frame->GetMenuBar()->GetMenuCount(); ++i)
        CollectDottedMenuLabels(*frame->GetMenuBar()->GetMenu(i), out);
}

// A menu entry a page sets in bold, alone or in a menu path, is spelled as the menu shows it,
// its dots included.
void ExpectMenuEntriesSpelledAsTheMenusShowThem(const std::map<wxString, wxString>& dotted)
{
    for (const wxString& page : PageFiles())
        for (const wxString& bold : AllMatches("<b>(.*?)</b>", ReadText(kHelpDir + "/" + page)))
            for (wxString part : wxSplit(DecodeEntities(bold), '>', '\0'))
            {
                part.Trim().Trim(false);
                const auto found = dotted.find(HelpTour::NormalLabel(part));
                if (found != dotted.end())
                {
                    EXPECT_EQ(part, found->second) << page << " names the menu entry " << found->second;
                }
            }
}

// Each menu path a page sets in bold is one of the menus'; one that stops at a submenu is
// followed, on the same line, by the submenu's entries in bold.
void ExpectMenuPathsAsTheMenusHaveThem(const MenuPaths& menus)
{
    for (const wxString& page : PageFiles())
        for (const wxString& line : wxSplit(ReadText(kHelpDir + "/" + page), '\n', '\0'))
        {
            std::set<wxString> named;
            for (const wxString& bold : AllMatches("<b>(.*?)</b>", line))
                named.insert(HelpTour::NormalLabel(DecodeEntities(bold)));
            for (const wxString& bold : AllMatches("<b>([^<]*&gt;[^<]*)</b>", line))
            {
                wxString path;
                for (const wxString& part : wxSplit(DecodeEntities(bold), '>', '\0'))
                    path += (path.empty() ? "" : " > ") + HelpTour::NormalLabel(part);
                const auto found = menus.find(path);
                if (found == menus.end())
                {
                    ADD_FAILURE() << page << " names the menu path " << path << ", which no menu has";
                    continue;
                }
                for (const wxString& entry : found->second)
                    EXPECT_EQ(named.count(entry), 1u) << page << ": " << path << " opens a submenu holding " << entry
                                                      << ", which the line does not name";
            }
        }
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

// The fields' ranges and refusals, and the menu paths, as the pages state them are the
// windows' own.
TEST_F(MainFrameTest, HelpPagesStateTheFieldsAndMenusAsTheWindowsHaveThem)
{
    MakeFrame();
    const std::map<int, Topic> topics = ContentsTopics();
    MenuPaths menus;
    std::map<wxString, wxString> dotted;
    int statements = 0;
    HelpTour::TourWindows(*frame, ORVANTA_TEST_DATA, [&](int topic, wxTopLevelWindow& window) {
        ExpectFieldsAsThePageStates(topics.at(topic).page, window, statements);
        CollectMenuPaths(window, menus);
        CollectDottedMenuLabels(window, dotted);
    });
    // The main window's, the sun report's and the estimators' tables, and the quoted refusals.
    EXPECT_GE(statements, 30);
    // The tour itself is checked against a path known to be there.
    ASSERT_EQ(menus.count("Track > Add Ephemeris Track > Manual Data Entry"), 1u);
    ExpectMenuPathsAsTheMenusHaveThem(menus);
    // The tour itself is checked against dotted entries known to be there.
    ASSERT_EQ(dotted.count("Sort TLE File"), 1u);
    ASSERT_EQ(dotted.count("Save Current TLEs"), 1u);
    ExpectMenuEntriesSpelledAsTheMenusShowThem(dotted);
}
