#pragma once
// Builders shared by the windows and dialogs that are laid out in code: the sizer flag sets,
// widths measured from the window's font, entry and result fields, labels, wrapped notes, flex
// grids and the bold titles whose contents keep the normal weight.

#include <wx/defs.h>

class wxBookCtrlBase;
class wxFlexGridSizer;
class wxFont;
class wxStdDialogButtonSizer;
class wxStaticText;
class wxString;
class wxTextCtrl;
class wxValidator;
class wxWindow;

// Sizer flags: CV centred vertically, A all borders, T B L R the top, bottom, left and right
// borders, R before CV right-aligned.
inline const int kCva = wxALIGN_CENTER_VERTICAL | wxALL;
inline const int kCvtb = wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM;
inline const int kCvtbl = wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT;
inline const int kCvtbr = wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT;
inline const int kCvl = wxALIGN_CENTER_VERTICAL | wxLEFT;
inline const int kCvlr = wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT;
inline const int kRcvtbl = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT;

// The larger of minimumPixels and the width of sample in window's font.
int MeasuredWidth(wxWindow* window, const wxString& sample, int minimumPixels);

// field sized to show text of textWidth pixels; returns field. GTK gives an entry's full padding
// only once it is realised, so a window built before it is shown calls RefitSizedFields then.
wxTextCtrl* SizedField(wxTextCtrl* field, int textWidth);

// Sizes again every SizedField inside window (window shown, so the padding is known); true when
// any of them changed, when the caller lays the window out again.
bool RefitSizedFields(wxWindow* window);

// An editable field of the given text width.
wxTextCtrl* EntryField(wxWindow* parent, int width, const wxValidator& validator);

// A read-only, centred result field of the given text width.
wxTextCtrl* ResultField(wxWindow* parent, int width, const wxValidator& validator);

wxStaticText* MakeLabel(wxWindow* parent, const wxString& text);

// A note wrapped at the larger of minimumPixels and the width of its first measuredChars
// characters in measure's font.
wxStaticText* WrappedNote(wxWindow* parent, wxWindow* measure, const wxString& text, int minimumPixels,
                          size_t measuredChars);

// A flex grid of the given columns, no gaps, flexible both ways.
wxFlexGridSizer* FlexGrid(int columns);

// The width that shows every tab title of book in its font side by side. GTK scrolls the tabs
// that do not fit, and a notebook's best size counts only its pages.
int TabStripWidth(wxBookCtrlBase* book);

// The dialog's OK and Cancel buttons, and Help when asked, made in that order (the tab order)
// and laid out the platform's way; OK is the default button. The sizer hands them out again
// (GetAffirmativeButton, GetCancelButton, GetHelpButton).
wxStdDialogButtonSizer* StandardButtons(wxWindow* dialog, bool withHelp = false);

wxFont BoldFont(wxFont font);

// GTK hands a container's font down to the widgets inside it, so a bold box title or tab title
// would make everything inside bold too: the contents get font back.
void KeepFontInside(wxWindow* container, const wxFont& font);
