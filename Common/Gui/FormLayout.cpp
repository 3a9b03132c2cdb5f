/*
 * Builds the fields, labels, notes, grids, buttons and fonts of windows laid out in code, with
 * widths measured from the window's own font. SizedField sizes a text field from the text width it
 * must show and stores that width on the field as client data, so RefitSizedFields can find each
 * sized field later and grow it once GTK knows the entry's padding. The other builders take no
 * part in that state.
 */
#include "FormLayout.h"

#include <algorithm>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/clntdata.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

int MeasuredWidth(wxWindow* window, const wxString& sample, int minimumPixels)
{
    // For example, a sample 120 pixels wide with a minimum of 200 gives 200.
    return std::max(minimumPixels, window->GetTextExtent(sample).x);
}

namespace
{
// The text width a field was sized for, kept with the field.
class FieldTextWidth : public wxClientData
{
public:
    explicit FieldTextWidth(int pixels) : pixels(pixels) {}
    // The width of the text the field shows, not of the field itself, so the padding can be added
    // again later.
    int pixels;
};
} // namespace

wxTextCtrl* SizedField(wxTextCtrl* field, int textWidth)
{
    // The width is that of the text the field must show; GTK entries add a wide padding that
    // the control's own measure accounts for.
    field->SetInitialSize(wxSize(field->GetSizeFromTextSize(textWidth).x, -1));
    // The field owns this object, and a refit finds the field by it.
    field->SetClientObject(new FieldTextWidth(textWidth));
    return field;
}

bool RefitSizedFields(wxWindow* window)
{
    bool changed = false;
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            if (auto* width = dynamic_cast<FieldTextWidth*>(field->GetClientObject()))
            {
                const int needed = field->GetSizeFromTextSize(width->pixels).x;
                // Fields only grow here and never shrink: needing 150 pixels against a minimum of
                // 140 resizes the field, while needing 130 leaves it as it is.
                if (needed > field->GetMinSize().x)
                {
                    field->SetInitialSize(wxSize(needed, -1));
                    changed = true;
                }
            }
        // Top-level children, such as dialogs, are skipped. The recursive call comes before the ||
        // so it runs even when a field has already changed.
        if (!child->IsTopLevel())
            changed = RefitSizedFields(child) || changed;
    }
    return changed;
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
    // When measuredChars is longer than the text, the whole text is measured.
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

wxStdDialogButtonSizer* StandardButtons(wxWindow* dialog, bool withHelp)
{
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(dialog, wxID_OK);
    ok->SetDefault();
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(dialog, wxID_CANCEL));
    if (withHelp)
        buttons->AddButton(new wxButton(dialog, wxID_HELP));
    // Lays the buttons out in the platform's order, whatever order they were added in.
    buttons->Realize();
    return buttons;
}

int TabStripWidth(wxBookCtrlBase* book)
{
    // What the theme adds around each title: its padding and the tab's border (about 34 pixels
    // in the default GTK theme), with room to spare for others.
    constexpr int kTabPadding = 40;
    int width = 0;
    for (size_t i = 0; i < book->GetPageCount(); ++i)
        width += book->GetTextExtent(book->GetPageText(i)).x + kTabPadding;
    return width;
}

wxFont BoldFont(wxFont font)
{
    font.SetWeight(wxFONTWEIGHT_BOLD);
    return font;
}

void KeepFontInside(wxWindow* container, const wxFont& font)
{
    // Only the direct children get the font; the widgets inside them take it from them.
    for (wxWindow* child : container->GetChildren())
        child->SetFont(font);
}
