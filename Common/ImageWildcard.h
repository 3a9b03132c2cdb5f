#pragma once
// The filter of a file dialog that opens pictures, built from the common file module's table of
// picture types (the one ImageFormatOf reads): all types, then each, under every spelling that
// reading takes, in small and in capital letters, since a file dialog may match patterns case
// by case (GTK's does).

#include <wx/string.h>

wxString ImageReadWildcard();
