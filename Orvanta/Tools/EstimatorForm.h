#pragma once
// What the estimator dialogs share: bold group boxes, rows of label, centred value field and
// unit, the transfer of every field into its member with refused entries named, the keys
// (Enter recalculates, Escape cancels, F1 asks the parent for help) and model warnings that a
// recalculation on every change of focus would otherwise repeat for ever.

#include <functional>
#include <utility>
#include <vector>

#include <wx/defs.h>
#include <wx/string.h>

#include "FieldCheck.h"
#include "WarningsOnce.h" // a warning about an entry is shown once, not at every change of focus

class wxButton;
class wxDialog;
class wxFlexGridSizer;
class wxKeyEvent;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxValidator;
class wxWindow;

// A group box whose caption is bold while its contents keep the window's font.
wxStaticBoxSizer* EstimatorBox(wxWindow* parent, const wxString& title, int orient);

// A centred single-line field of the given text width; read-only when not editable.
wxTextCtrl* EstimatorField(wxWindow* parent, int width, const wxValidator& validator, bool editable);

// An estimator field bound to a number with the given decimals; entries outside min..max are
// refused when max > min, otherwise any number is taken.
wxTextCtrl* EstimatorNumberField(wxWindow* parent, int width, double* member, int decimals, bool editable,
                                 double min = 0, double max = -1);

// One row of a three-column grid: label (at least labelWidth wide), field, unit. Returns the label.
wxStaticText* AddEstimatorRow(wxFlexGridSizer* grid, wxWindow* parent, const wxString& label, wxTextCtrl* field,
                              const wxString& unit, int labelWidth);

// The row of buttons at the foot of an estimator, added to top: "Re-Calculate" (the default
// button) on the left, OK and Cancel with the given labels on the right (an empty label takes
// the stock one). Returns the recalculate button; ok and cancel, when given, get the others.
wxButton* AddEstimatorButtons(wxWindow* dialog, wxSizer* top, wxWindowID recalculateId, const wxString& okLabel,
                              const wxString& cancelLabel, wxButton** ok = nullptr, wxButton** cancel = nullptr);

// Every bound field of dialog into its member. A field whose text is refused keeps its member
// (unless the member is itself one the field refuses: then the nearest value the field takes
// replaces it); the editable ones among them are named in one error, with their range. False
// when any was.
// Without readOnlyToo the read-only fields are left out: they show their members rounded, and
// read back they would replace the full values that later results and reports round from.
bool TransferEstimatorFields(wxWindow* dialog, const NamedFields& names, bool readOnlyToo = true);

// The keys of an estimator: Enter runs enter and goes on to the default button; Escape queues
// Cancel to the dialog; F1 queues a help-context command to the parent. Others pass on.
void HandleEstimatorKey(wxDialog* dialog, wxKeyEvent& event, const std::function<void()>& enter);
