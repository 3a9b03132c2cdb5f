#include "HelpBookController.h"

#include <string>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>
#include <wx/log.h>

#include "FileCommon.h"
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

std::unique_ptr<wxHtmlHelpController> MakeController(wxWindow* parent)
{
    auto controller = std::make_unique<wxHtmlHelpController>(HelpWindowStyle, parent);
    controller->SetTitleFormat("%s"); // the book's title, "Orvanta Help"
    // The help window never keeps the program running: it closes with the last other window.
    controller->SetShouldPreventAppExit(false);
    return controller;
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
