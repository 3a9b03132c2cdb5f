#include "MyLogGui.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>

#include "MyAppTraits.h"
#include "ResourceImages.h"

wxLog* MyAppTraits::CreateLogTarget()
{
    return new MyLogGui;
}

void MyLogGui::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info)
{
    if (level == wxLOG_Error && message.StartsWith("Warning:"))
        level = wxLOG_Warning;
    wxLogGui::DoLogRecord(level, message, info);
}

void MyLogGui::DoShowSingleLogMessage(const wxString& message, const wxString& title, int style)
{
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    if (style & wxICON_ERROR)
    {
        // The OK identifier carries the Copy label and Cancel the OK label, so the harmless
        // choice is the default one.
        wxMessageDialog box(parent, message, title, style | wxOK | wxCANCEL | wxCANCEL_DEFAULT);
        box.SetIcon(ResourceIcon("programicon"));
        box.SetOKCancelLabels(wxID_COPY, wxID_OK);
        if (box.ShowModal() == wxID_OK && wxTheClipboard->Open())
        {
            wxTheClipboard->SetData(new wxTextDataObject(message));
            wxTheClipboard->Close();
        }
        return;
    }
    wxMessageDialog box(parent, message, title, style | wxOK);
    box.SetIcon(ResourceIcon("programicon"));
    box.ShowModal();
}
