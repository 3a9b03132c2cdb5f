#pragma once
// A decimal number field bound to a double. Unlike the library's number validators it filters
// no keystrokes: a character the field cannot take would vanish while typing and silently make
// another number ("-30" becoming 30, "51,5" becoming 515, "1e999" becoming 1999). The text
// stays as typed, and the transfer either takes it or refuses it whole.
//
// Taken: an optional sign, digits and one decimal separator, point or comma ("51,5" is 51.5),
// blanks around it ignored; nothing else (no exponent, no thousands separator, no "inf").
// A value outside the range is refused. In a field given a hemisphere flag a minus sign selects
// the other hemisphere and the value is stored without it.

#include <limits>

#include <wx/validate.h>

class NumberValidator : public wxValidator
{
public:
    // Shows at most precision decimals, without trailing zeros; takes any finite number.
    NumberValidator(double* value, int precision);
    // The same, taking only values from min to max, ends included.
    NumberValidator(double* value, int precision, double min, double max);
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

    bool HasRange() const { return min_ > -std::numeric_limits<double>::max(); }
    double GetMin() const { return min_; }
    double GetMax() const { return max_; }

    // value as these fields show it: at most precision decimals, no trailing zeros.
    static wxString Format(double value, int precision);

private:
    wxString FieldText() const;

    double* value_;
    int precision_;
    double min_ = -std::numeric_limits<double>::max();
    double max_ = std::numeric_limits<double>::max();
    bool* hemisphere_ = nullptr;
};
