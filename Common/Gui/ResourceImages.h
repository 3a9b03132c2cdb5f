#pragma once
// The program's built-in pictures by resource name: "programicon" (icon), "programiconbmp",
// "emblempic" and "aboutback" (bitmaps).

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

wxBitmap ResourceBitmap(const wxString& name);
wxIcon ResourceIcon(const wxString& name);
