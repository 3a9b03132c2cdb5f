#pragma once
// The program's help: a zipped HTML help book ("<base>.htb": project, contents with a topic
// number per page, pages) shown in the GUI library's HTML help window. It stands in for a
// compiled-help controller and has its shape: Initialize only records where the book is, and
// the book is opened when a topic is first shown. Topic 0 is the contents page. The help window
// stands beside the program's windows: a modal dialog that asks for help keeps its input, and
// the help window stays usable while the dialog is open.

#include <memory>

#include <wx/string.h>

class wxHtmlHelpController;
class wxWindow;

class HelpBookController
{
public:
    // With a parent window the help window closes with it.
    explicit HelpBookController(wxWindow* parentWindow = nullptr);
    ~HelpBookController();

    HelpBookController(const HelpBookController&) = delete;
    HelpBookController& operator=(const HelpBookController&) = delete;

    // basePath is the book's path without extension; ".htb" is added. Nothing is read here.
    bool Initialize(const wxString& basePath);

    // Each opens the help window at the page; false (no window) when the book is missing, which
    // is reported once per request, or when the book has no such topic (not reported here).
    bool DisplayContents();
    bool DisplaySection(int topic);

    // Closes the help window if one is open.
    void Quit();

    // True once the book has been read. After a failed display it tells the two failures apart:
    // false means the book itself was missing or damaged, and that has been reported.
    bool BookOpen() const { return bookOpen; }

private:
    bool OpenBook();

    wxWindow* parent;
    std::unique_ptr<wxHtmlHelpController> controller;
    wxString bookFile;
    bool bookOpen = false;
};
