#pragma once
// The program's help book: numbered topics of a zipped HTML book beside the executable.

#include <wx/string.h>

class HelpBookController
{
public:
    // basePath without extension; ".htb" is added.
    bool Initialize(const wxString& basePath);
    bool DisplayContents();
    // False for a topic the book lacks.
    bool DisplaySection(int topic);
    void Quit();

private:
    wxString bookPath_;
};
