#pragma once
// The GUI traits of the application, which install the program's own log target.

#include <wx/apptrait.h>

class MyAppTraits : public wxGUIAppTraits
{
public:
    wxLog* CreateLogTarget() override;
};
