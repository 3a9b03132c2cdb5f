#pragma once
// Small builders shared by the main window's boxes and its results pages.

#include <wx/valnum.h>

class wxStaticText;
class wxTextCtrl;
class wxValidator;
class wxWindow;

// The larger of minimumPixels and the width of sample in window's font.
int MeasuredWidth(wxWindow* window, const wxString& sample, int minimumPixels);

// A number shown with at most precision decimals, without trailing zeros; with a range only
// values inside it (ends included) are taken.
wxFloatingPointValidator<double> NumberValidator(double* value, int precision);
wxFloatingPointValidator<double> NumberValidator(double* value, int precision, double min, double max);

// field sized to show text of textWidth pixels; returns field.
wxTextCtrl* SizedField(wxTextCtrl* field, int textWidth);

// A read-only, centred result field of the given minimum width.
wxTextCtrl* ResultField(wxWindow* parent, int width, const wxValidator& validator);

// A note wrapped at the larger of minimumPixels and the width of its first measuredChars
// characters in measure's font.
wxStaticText* WrappedNote(wxWindow* parent, wxWindow* measure, const wxString& text, int minimumPixels,
                          size_t measuredChars);
