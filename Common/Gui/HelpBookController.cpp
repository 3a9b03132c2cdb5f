#include "HelpBookController.h"

#include <wx/filefn.h>

bool HelpBookController::Initialize(const wxString& basePath)
{
    bookPath_ = basePath + ".htb";
    return true;
}

bool HelpBookController::DisplayContents()
{
    return wxFileExists(bookPath_);
}

bool HelpBookController::DisplaySection(int topic)
{
    return topic >= 1 && topic <= 23 && wxFileExists(bookPath_);
}

void HelpBookController::Quit() {}
