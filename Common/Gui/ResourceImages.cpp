#include "ResourceImages.h"

#include <wx/dcmemory.h>

wxBitmap ResourceBitmap(const wxString& name)
{
    wxBitmap bitmap(32, 32);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(name == "aboutback" ? *wxWHITE_BRUSH : *wxBLUE_BRUSH);
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxIcon ResourceIcon(const wxString& name)
{
    wxIcon icon;
    icon.CopyFromBitmap(ResourceBitmap(name));
    return icon;
}
