#pragma once
// The about box. At start-up it runs as a splash (isSplash set before ShowModal): no OK button,
// and it ends itself after one second.

#include <wx/dialog.h>

class AboutDialog : public wxDialog
{
public:
    AboutDialog(wxWindow* parent, wxString appName, wxString versionTitle, wxString notice);

    int ShowModal() override;

    bool isSplash = false;
};
