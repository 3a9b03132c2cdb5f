#pragma once
// The number fields of an entry dialog checked before OK: each field whose text is no number
// (or out of its range) is named in one error message, and the dialog stays open to mend it.

#include <initializer_list>
#include <utility>

#include <wx/string.h>

class wxTextCtrl;

// True when every field holds an acceptable value; otherwise logs "<name>: "<text>" is not a
// number." (or "a whole number", with the range where there is one) for each one that does not,
// and returns false.
bool CheckNumberFields(std::initializer_list<std::pair<wxTextCtrl*, wxString>> fields);
