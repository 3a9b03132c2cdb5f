#include "HelpBookController.h"

#include <algorithm>
#include <string>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "FileCommon.h"
#include "NotebookAccessibility.h"
#include "Platform.h"

namespace
{

// Debian's MIME table maps ".htm" to application/xhtml+xml, for which the HTML window has no
// reader and shows the page source. The book's pages are HTML in UTF-8.
class XhtmlPageFilter : public wxHtmlFilter
{
public:
    bool CanRead(const wxFSFile& file) const override
    {
        return file.GetMimeType() == "application/xhtml+xml";
    }

    wxString ReadFile(const wxFSFile& file) const override
    {
        wxInputStream* stream = file.GetStream();
        if (!stream)
            return wxString();
        std::string bytes;
        char chunk[4096];
        while (true)
        {
            stream->Read(chunk, sizeof chunk);
            const size_t count = stream->LastRead();
            if (count == 0)
                break;
            bytes.append(chunk, count);
        }
        return DecodeText(bytes.data(), bytes.size());
    }
};

void RegisterBookReaders()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The application registers the archive handler at start-up; tests and tools may not.
    if (!wxFileSystem::HasHandlerForPath("book.htb#zip:page.htm"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxHtmlWindow::AddFilter(new XhtmlPageFilter);
}

// No index file: the index tab would stay empty.
constexpr int HelpWindowStyle = wxHF_TOOLBAR | wxHF_CONTENTS | wxHF_SEARCH | wxHF_BOOKMARKS | wxHF_PRINT;

// Width of the contents pane that shows every title whole: the widest title at its depth, with
// room for the tree's icon, margins and scroll bar.
int ContentsPaneWidth(wxHtmlHelpWindow* window, const wxHtmlHelpData& data)
{
    wxTreeCtrl* tree = window->GetTreeCtrl();
    const wxFont bold = tree->GetFont().Bold(); // the book's own line
    const wxHtmlHelpDataItems& contents = data.GetContentsArray();
    int widest = 0;
    for (size_t i = 0; i < contents.GetCount(); ++i)
    {
        int width = 0;
        tree->GetTextExtent(contents[i].name, &width, nullptr, nullptr, nullptr,
                            contents[i].level == 0 ? &bold : nullptr);
        widest = std::max(widest, (contents[i].level + 1) * static_cast<int>(tree->GetIndent()) + width);
    }
    return widest + window->FromDIP(60);
}

// The library opens the help window at 700 x 480 wherever the system puts it, which cuts the
// contents titles and, without a window manager, leaves it in the top-left corner.
void PlaceNewHelpWindow(wxHtmlHelpFrame* frame, const wxHtmlHelpData& data, wxWindow* over)
{
    wxHtmlHelpWindow* window = frame->GetHelpWindow();
    const int contentsWidth = ContentsPaneWidth(window, data);
    wxSize size(contentsWidth + frame->FromDIP(640), frame->FromDIP(640));
    const wxRect screen = wxDisplay(over && over != frame ? over : frame).GetClientArea();
    size.DecTo(screen.GetSize());
    frame->SetSize(size);
    window->GetSplitterWindow()->SetSashPosition(contentsWidth);

    if (!over || over == frame)
    {
        frame->Centre();
        return;
    }
    // Centred on the window it helps with, kept on its screen.
    const wxRect around = over->GetScreenRect();
    wxPoint position = around.GetPosition() + (around.GetSize() - size) / 2;
    position.x = std::clamp(position.x, screen.GetLeft(), screen.GetRight() + 1 - size.x);
    position.y = std::clamp(position.y, screen.GetTop(), screen.GetBottom() + 1 - size.y);
    frame->Move(position);
}

#ifdef __WXGTK__
// A modal dialog holds its input grab in the default window group, which has every window of
// the program in it: there the grab takes the clicks and keys of a help window opened before the
// dialog too. The help window gets a group of its own.
void GiveOwnWindowGroup(wxTopLevelWindow* window)
{
    if (!window->GetHandle())
        return;
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GTK_WINDOW(window->GetHandle())); // the window keeps the group alive
    g_object_unref(group);
}
#endif

// The book's title, then the page's: never the page's alone, which may be the very title of the
// dialog the help was asked from.
wxString HelpWindowTitle(const wxString& bookTitle, const wxString& pageTitle)
{
    if (pageTitle.empty() || pageTitle == bookTitle)
        return bookTitle;
    if (bookTitle.empty())
        return pageTitle;
    return bookTitle + " - " + pageTitle;
}

class HelpFrame : public wxHtmlHelpFrame
{
public:
    HelpFrame(wxHtmlHelpData* data, const wxString& bookTitle) : wxHtmlHelpFrame(data), bookTitle_(bookTitle) {}

    // The Contents and Search tabs, before their pages go.
    ~HelpFrame() override { ReleaseTabAccessibility(dynamic_cast<wxNotebook*>(FindWindow(wxNotebookNameStr))); }

    // The HTML window passes the title of each page it opens.
    void SetTitle(const wxString& pageTitle) override
    {
        wxHtmlHelpFrame::SetTitle(HelpWindowTitle(bookTitle_, pageTitle));
    }

#ifdef __WXGTK__
    // While a modal dialog is open the library grabs all input for the help window and runs an
    // event loop of its own until the help window closes: the dialog is dead meanwhile and the
    // help request does not return. The help window stands beside the dialog instead.
    void AddGrab() override {}
#endif

private:
    wxString bookTitle_;
};

class BookHelpController : public wxHtmlHelpController
{
public:
    explicit BookHelpController(wxWindow* parentWindow) : wxHtmlHelpController(HelpWindowStyle, parentWindow)
    {
        SetTitleFormat("%s"); // HelpFrame adds the book's title
        // The help window never keeps the program running: it closes with the last other window.
        SetShouldPreventAppExit(false);
    }

protected:
    // A modal window opened after the help window disables it with the program's other windows;
    // asked for from there, the help is read beside that window and must take input again.
    wxWindow* CreateHelpWindow() override
    {
        wxWindow* window = wxHtmlHelpController::CreateHelpWindow();
        if (m_helpFrame && !m_helpFrame->IsEnabled())
            m_helpFrame->Enable();
        return window;
    }

    // As the library's own, but the frame is ours, in a window group of its own, and sized and
    // placed before it is first shown.
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override
    {
        const wxHtmlBookRecArray& books = data->GetBookRecArray();
        auto* frame = new HelpFrame(data, books.empty() ? wxString() : books[0].GetTitle());
        frame->SetController(this);
        frame->SetTitleFormat(m_titleFormat);
        frame->Create(m_parentWindow, wxID_ANY, wxString(), m_FrameStyle, m_Config, m_ConfigRoot);
        frame->SetShouldPreventAppExit(m_shouldPreventAppExit);
#ifdef __WXGTK__
        GiveOwnWindowGroup(frame);
#endif
        PlaceNewHelpWindow(frame, *data, m_parentWindow ? m_parentWindow : wxTheApp->GetTopWindow());
        m_helpFrame = frame;
        return frame;
    }
};

std::unique_ptr<wxHtmlHelpController> MakeController(wxWindow* parent)
{
    return std::make_unique<BookHelpController>(parent);
}

} // namespace

HelpBookController::HelpBookController(wxWindow* parentWindow)
    : parent(parentWindow), controller(MakeController(parentWindow))
{
}

HelpBookController::~HelpBookController() = default;

bool HelpBookController::Initialize(const wxString& basePath)
{
    const wxString file = basePath + ".htb";
    if (bookOpen && file != bookFile)
    {
        // A book cannot be taken out of the help window: start again with a fresh one.
        controller->Quit();
        controller = MakeController(parent);
        bookOpen = false;
    }
    bookFile = file;
    return true;
}

bool HelpBookController::OpenBook()
{
    if (bookOpen)
        return true;
    if (bookFile.empty())
        return false;
    if (!wxFileName::FileExists(bookFile))
    {
        FileNotFoundMessage(bookFile);
        return false;
    }
    RegisterBookReaders();
    {
        // The help data's own messages about a damaged book would come as several boxes.
        wxLogNull quiet;
        bookOpen = controller->AddBook(wxFileName(bookFile));
    }
    if (!bookOpen)
        OpenFailedMessage(bookFile);
    return bookOpen;
}

bool HelpBookController::DisplayContents()
{
    if (!OpenBook())
        return false;
    return controller->DisplayContents();
}

bool HelpBookController::DisplaySection(int topic)
{
    if (topic < 0 || !OpenBook())
        return false;
    // Checked first: the help window would otherwise open empty for an unknown topic.
    if (controller->GetHelpData()->FindPageById(topic).empty())
        return false;
    return controller->Display(topic);
}

void HelpBookController::Quit()
{
    controller->Quit();
}
