#include "FormLayout.h"

#include <algorithm>

#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

int MeasuredWidth(wxWindow* window, const wxString& sample, int minimumPixels)
{
    return std::max(minimumPixels, window->GetTextExtent(sample).x);
}

wxTextCtrl* SizedField(wxTextCtrl* field, int textWidth)
{
    // The width is that of the text the field must show; GTK entries add a wide padding that
    // the control's own measure accounts for.
    field->SetInitialSize(wxSize(field->GetSizeFromTextSize(textWidth).x, -1));
    return field;
}

wxTextCtrl* EntryField(wxWindow* parent, int width, const wxValidator& validator)
{
    return SizedField(new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, validator),
                      width);
}

wxTextCtrl* ResultField(wxWindow* parent, int width, const wxValidator& validator)
{
    return SizedField(new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                     wxTE_READONLY | wxTE_CENTRE, validator),
                      width);
}

wxStaticText* MakeLabel(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text);
}

wxStaticText* WrappedNote(wxWindow* parent, wxWindow* measure, const wxString& text, int minimumPixels,
                          size_t measuredChars)
{
    auto* note = new wxStaticText(parent, wxID_ANY, text);
    note->Wrap(MeasuredWidth(measure, text.Left(measuredChars), minimumPixels));
    return note;
}

wxFlexGridSizer* FlexGrid(int columns)
{
    auto* grid = new wxFlexGridSizer(0, columns, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    return grid;
}

wxFont BoldFont(wxFont font)
{
    font.SetWeight(wxFONTWEIGHT_BOLD);
    return font;
}

void KeepFontInside(wxWindow* container, const wxFont& font)
{
    for (wxWindow* child : container->GetChildren())
        child->SetFont(font);
}
