#pragma once
// The program's built-in pictures by resource name, as the window code asks for them:
// "programicon" (the window icon), "programiconbmp" (the same picture as a bitmap),
// "emblempic" (the maker's emblem), "aboutback" (the about box background), "sky1" (the
// GEO-arc plot's default background), "defaultmap" (the world map's built-in 640 x 320 map) and
// "up", "down", "left", "right" (the world map's pan arrows). Names are not case-sensitive. The pictures
// are compiled into the program, so no file is read. An unknown name gives an invalid bitmap
// or icon, which windows show as nothing.

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

wxBitmap ResourceBitmap(const wxString& name);
wxIcon ResourceIcon(const wxString& name);
