#include "HelpBookController.h"

bool HelpBookController::Initialize(const wxString& basePath)
{
    bookPath_ = basePath + ".htb";
    return true;
}

bool HelpBookController::DisplayContents()
{
    return true;
}

bool HelpBookController::DisplaySection(int topic)
{
    return topic >= 1 && topic <= 23;
}

void HelpBookController::Quit() {}
