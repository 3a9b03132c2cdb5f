#include "TestSupport.h"

#include <wx/dir.h>
#include <wx/filefn.h>

TempFolder::TempFolder()
{
    wxString base = wxFileName::CreateTempFileName("orvanta-test");
    wxRemoveFile(base);
    wxFileName::Mkdir(base, 0700);
    path_ = base;
}

TempFolder::~TempFolder()
{
    if (!path_.empty())
        wxFileName::Rmdir(path_, wxPATH_RMDIR_RECURSIVE);
}
