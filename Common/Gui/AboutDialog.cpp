#include "AboutDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

AboutDialog::AboutDialog(wxWindow* parent, wxString appName, wxString versionTitle, wxString notice)
    : wxDialog(parent, wxID_ANY, "About " + appName)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, versionTitle), 0, wxALL, 10);
    sizer->Add(new wxStaticText(this, wxID_ANY, notice), 0, wxALL, 10);
    sizer->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    SetSizerAndFit(sizer);
}

int AboutDialog::ShowModal()
{
    wxTimer timer;
    if (isSplash)
    {
        FindWindow(wxID_OK)->Hide();
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (IsModal())
                EndModal(wxID_OK);
        });
        timer.StartOnce(1000);
    }
    return wxDialog::ShowModal();
}
