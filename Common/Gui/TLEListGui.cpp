// The file dialogs of the element list; the list and its file format are in TLEList.cpp.
#include "TLEList.h"

#include <wx/defs.h>
#include <wx/log.h>

#include "FileCommon.h"
#include "FileCommonGui.h"
#include "GuardedLoad.h"
#include "LoadErrorWatch.h"
#include "Platform.h"

bool TLEList::ChooseAndLoadFile(wxWindow* parent, wxString& folder)
{
    Clear();
    wxString path, ext;
    if (OpenFileDialog(parent, TLEInputWildcard, folder, path, ext, TLEInputTitle) != wxID_OK)
        return false;
    BusyCursorScope busy;
    LoadErrorWatch watch;
    // A list cut short by the memory is no list: it is emptied and the message says why.
    const bool loaded = GuardedLoad(path, [&] { return LoadFile(path, true); }, [this] { Clear(); });
    // A read that failed part-way is said so here: the reader only reports a file without a set.
    if (!loaded && !name.empty() && !watch.ErrorLogged())
        FileReadErrorMessage(path);
    return loaded;
}

bool TLEList::ChooseAndSaveFile(wxWindow* parent, wxString& folder, wxString filter, wxString defaultName)
{
    if (empty())
    {
        wxLogError("Found no satellites to list!  ");
        return false;
    }
    wxString path = ProposedSaveName(defaultName);
    wxString ext = TLEDefaultExt;
    if (SaveFileDialog(parent, TLEOutputWildcard, folder, path, ext, TLEOutputTitle) != wxID_OK)
        return false;
    BusyCursorScope busy;
    return SaveFile(path, filter);
}
