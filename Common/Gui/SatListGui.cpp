// The file dialogs of the satellite list; the list and its file format are in SatList.cpp.
#include "SatList.h"

#include <wx/defs.h>
#include <wx/log.h>

#include "FileCommonGui.h"
#include "GuardedLoad.h"

bool SatList::ChooseAndLoadFile(wxWindow* parent, wxString& folder, const wxString& filter)
{
    clear();
    wxString path;
    wxString ext = SatListDefaultExt;
    if (OpenFileDialog(parent, SatListInputWildcard, folder, path, ext, SatListInputTitle) != wxID_OK)
        return false;
    return GuardedLoad(path, [&] { return LoadFile(path, filter); }, [this] { clear(); });
}

bool SatList::ChooseAndSaveFile(wxWindow* parent, wxString& folder)
{
    if (empty())
    {
        wxLogError("Found no satellites to list!  ");
        return false;
    }
    wxString path = "SatelliteList";
    wxString ext = SatListDefaultExt;
    if (SaveFileDialog(parent, SatListOutputWildcard, folder, path, ext, SatListOutputTitle) != wxID_OK)
        return false;
    return SaveFile(path);
}
