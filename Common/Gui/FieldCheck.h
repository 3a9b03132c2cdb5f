#pragma once
// The messages about refused entries, one wording for every window: each number field whose
// text is no number (or outside its range) is named as
//   <name>: "<text>" is not a number[ from <min> to <max>]
// ("a whole number" for a whole-number field), followed by what became of the entry: the
// dialog stays open to mend it ("."), or the field goes back to the value in use
// ("; the previous value is kept.").

#include <initializer_list>
#include <utility>
#include <vector>

#include <wx/string.h>

class wxTextCtrl;
class wxWindow;

// What became of a refused entry, which its message says after naming it.
enum class RefusedEntry
{
    kDialogStays,  // nothing was taken; the dialog stays open until it is mended
    kPreviousKept, // the member keeps its value, which the field shows again; a value the
                   // field itself refuses gives way to the nearest one it takes ("; <value>
                   // takes its place.")
};

// The editable fields of a window and the names the messages give them.
using NamedFields = std::vector<std::pair<wxTextCtrl*, wxString>>;

// One line naming a refused field, with its full stop (field may be any window; one without a
// number validator is "not a number").
wxString RefusedFieldLine(wxWindow* field, const wxString& name, RefusedEntry outcome);

// The line naming text, typed into a field that takes a whole number from min to max but has no
// validator to word its refusal (a spin control), with its full stop; empty when text is one.
wxString RefusedWholeNumber(const wxString& name, const wxString& text, int min, int max, RefusedEntry outcome);

// Logs the lines as one error; true when there are none.
bool ReportRefusedFields(const wxString& lines);

// True when every field holds an acceptable value; otherwise names each one that does not (the
// dialog stays open) and returns false. Nothing is transferred.
bool CheckNumberFields(std::initializer_list<std::pair<wxTextCtrl*, wxString>> fields);

// The controls under window (at any depth, other windows excepted) that have a validator.
std::vector<wxWindow*> BoundControls(wxWindow* window);

// Every bound control of window (its children at any depth) into its member. Returns the lines
// naming the editable fields refused, by their names in names ("A field" for one not there);
// a refused field keeps its member, except that with kPreviousKept a member the field itself
// would refuse (beyond its range, or no number, which counts as 0) is set to the nearest value
// the field takes, which its line names. Without readOnlyToo the read-only fields are left
// alone. A read-only field that shows "N/A" is no entry: it keeps its member without a word.
wxString TransferBoundFields(wxWindow* window, const NamedFields& names, RefusedEntry outcome,
                             bool readOnlyToo = false);
