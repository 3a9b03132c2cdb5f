#pragma once
// A decimal number field bound to a double. Unlike the library's number validators it filters
// no keystrokes: a character the field cannot take would vanish while typing and silently make
// another number ("-30" becoming 30, "51,5" becoming 515, "1e999" becoming 1999). The text
// stays as typed, and the transfer either takes it or refuses it whole.
//
// Taken: an optional sign, digits and one decimal separator, point or comma ("51,5" is 51.5),
// blanks around it ignored; nothing else (no exponent, no thousands separator, no "inf").
// A value outside the range is refused. In a field given a hemisphere flag a minus sign selects
// the other hemisphere and the value is stored without it. A whole-number field (bound to an int)
// refuses a fraction rather than rounding it: "54.6" is no zone, and 55 is not what was typed.

#include <climits>
#include <limits>

#include <wx/validate.h>

class NumberValidator : public wxValidator
{
public:
    // Shows at most precision decimals, without trailing zeros; takes any finite number.
    NumberValidator(double* value, int precision);
    // The same, taking only values from min to max, ends included.
    NumberValidator(double* value, int precision, double min, double max);
    // A whole number from min to max, ends included.
    explicit NumberValidator(int* value, int min = INT_MIN, int max = INT_MAX);
    NumberValidator(const NumberValidator& other) = default;

    // A leading minus flips *hemisphere (true north or east) instead of making the value negative.
    NumberValidator& FlipHemisphereOnMinus(bool* hemisphere);

    wxObject* Clone() const override { return new NumberValidator(*this); }
    // Shows the value; a value that is not finite shows as "N/A", never as "nan" or "inf".
    bool TransferToWindow() override;
    // Stores the field's number; false, with the member unchanged, when the text is refused.
    bool TransferFromWindow() override;
    bool Validate(wxWindow* parent) override;

    // The number text stands for, as this field takes it; false when refused. *flip tells
    // whether a minus selected the other hemisphere (any pointer may be null).
    bool Parse(const wxString& text, double* number, bool* flip) const;

    // A file or a computation can put a value into the member that the field, showing it, would
    // refuse: kept, it would be refused again at every transfer. Such a value is replaced by the
    // nearest one the field takes (a value that is no number by the one nearest 0). True when
    // the member was replaced.
    bool ReplaceUntakenMember();
    // The member's value as the field shows it.
    wxString MemberText() const;

    bool HasRange() const { return ranged_; }
    double GetMin() const { return min_; }
    double GetMax() const { return max_; }

    // What a refusal of the field's text says, without a full stop:
    // name: "<text>" is not a (whole) number[ from min to max]. The text is quoted shortened
    // to its first kMaxQuoted characters, so a pasted page cannot make a box wider than the screen.
    wxString RefusalText(const wxString& name) const;
    // The same for text, as the field would hold it.
    wxString RefusalText(const wxString& name, const wxString& text) const;
    static constexpr size_t kMaxQuoted = 40;
    // The same for any field: its number validator's text, or for another kind of field
    // name: "<text>" is not a number.
    static wxString RefusalOf(wxWindow* field, const wxString& name);
    // text as a message quotes it: whole up to kMaxQuoted characters, else cut with an ellipsis.
    static wxString Quoted(const wxString& text);

    // value as these fields show it: at most precision decimals, no trailing zeros.
    static wxString Format(double value, int precision);

private:
    wxString FieldText() const;

    double* value_ = nullptr;
    int* whole_ = nullptr;
    int precision_ = 0;
    double min_ = -std::numeric_limits<double>::max();
    double max_ = std::numeric_limits<double>::max();
    bool ranged_ = false;
    bool* hemisphere_ = nullptr;
};
