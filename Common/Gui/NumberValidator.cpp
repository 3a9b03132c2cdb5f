/*
 * Binds a text field to a double or an int member. Parse holds the one rule for what text is
 * taken, and TransferFromWindow, Validate and ReplaceUntakenMember all go through it, so the field
 * takes or refuses the same text everywhere. MemberText and Format decide how the member is shown.
 */
#include "NumberValidator.h"

#include <algorithm>
#include <cmath>

#include <wx/numformatter.h>
#include <wx/textctrl.h>

#include "FileCommon.h"
#include "NumericHelpers.h"

NumberValidator::NumberValidator(double* value, int precision) : value_(value), precision_(precision)
{
}

NumberValidator::NumberValidator(double* value, int precision, double min, double max)
    : value_(value), precision_(precision), min_(min), max_(max), ranged_(true)
{
}

// Ranged only when a bound was given, so NumberValidator(&zone) refuses without naming a range.
NumberValidator::NumberValidator(int* value, int min, int max)
    : whole_(value), min_(min), max_(max), ranged_(min != INT_MIN || max != INT_MAX)
{
}

NumberValidator& NumberValidator::FlipHemisphereOnMinus(bool* hemisphere)
{
    hemisphere_ = hemisphere;
    return *this;
}

wxString NumberValidator::Format(double value, int precision)
{
    if (!std::isfinite(value))
        return NotAvailableText;
    return wxNumberFormatter::ToString(value, precision, wxNumberFormatter::Style_NoTrailingZeroes);
}

wxString NumberValidator::FieldText() const
{
    // Empty when the validator sits on another kind of window, and Parse refuses empty text.
    auto* text = dynamic_cast<wxTextCtrl*>(GetWindow());
    return text ? text->GetValue() : wxString();
}

wxString NumberValidator::Quoted(const wxString& text)
{
    return QuotedExcerpt(text, kMaxQuoted);
}

wxString NumberValidator::RefusalText(const wxString& name) const
{
    return RefusalText(name, FieldText());
}

wxString NumberValidator::RefusalText(const wxString& name, const wxString& text) const
{
    wxString range;
    if (HasRange())
        range = wxString::Format(" from %s to %s", FormatNumber(min_, 6), FormatNumber(max_, 6));
    return wxString::Format("%s: \"%s\" is not a %snumber%s", name, Quoted(text), whole_ ? "whole " : "",
                            range);
}

wxString NumberValidator::RefusalOf(wxWindow* field, const wxString& name)
{
    if (auto* number = dynamic_cast<const NumberValidator*>(field->GetValidator()))
        return number->RefusalText(name);
    auto* text = dynamic_cast<const wxTextCtrl*>(field);
    return wxString::Format("%s: \"%s\" is not a number", name, Quoted(text ? text->GetValue() : wxString()));
}

wxString NumberValidator::MemberText() const
{
    if (whole_)
        return wxString::Format("%d", *whole_);
    return value_ ? Format(*value_, precision_) : wxString();
}

bool NumberValidator::TransferToWindow()
{
    auto* text = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (!text || (!value_ && !whole_))
        return false;
    text->ChangeValue(MemberText());
    return true;
}

bool NumberValidator::ReplaceUntakenMember()
{
    // Nothing is done when the member, shown and read back, is taken. Example: a double member of
    // NaN shows the not-available text, is refused, and becomes 0 clamped into the range; an int
    // member of 70 in a field from 1 to 60 becomes 60.
    if ((!value_ && !whole_) || Parse(MemberText(), nullptr, nullptr))
        return false;
    if (whole_)
        *whole_ = static_cast<int>(std::clamp(static_cast<double>(*whole_), min_, max_));
    else
        *value_ = std::clamp(std::isnan(*value_) ? 0.0 : *value_, min_, max_);
    return true;
}

bool NumberValidator::Parse(const wxString& typed, double* number, bool* flip) const
{
    wxString text = typed;
    text.Trim(true).Trim(false);
    bool negative = false;
    // Only one leading sign is stripped; a second one fails the character check below, so "--5" is
    // refused.
    if (text.StartsWith("-") || text.StartsWith("+"))
    {
        negative = text[0] == '-';
        text.erase(0, 1);
    }
    // One separator at most, a point or a comma, and at least one digit.
    int separators = 0, digits = 0;
    for (wxUniChar c : text)
    {
        if (c == '.' || c == ',')
            ++separators;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return false;
    }
    if (separators > 1 || digits == 0)
        return false;
    // ToCDouble reads only a point, so "51,5" becomes "51.5" and then 51.5.
    text.Replace(",", ".");
    double magnitude = 0;
    // A long run of digits can overflow to infinity and is refused here.
    if (!text.ToCDouble(&magnitude) || !std::isfinite(magnitude))
        return false;

    // With a hemisphere flag "-30" gives 30 with flips true; without one it gives -30.
    const bool flips = negative && hemisphere_ != nullptr;
    double value = negative && !flips ? -magnitude : magnitude;
    if (value == 0.0)
        value = 0.0; // never "-0"
    // The range is checked on the value as stored, after a minus has become a hemisphere flip.
    if (value < min_ || value > max_)
        return false;
    // "54.0" is taken as 54 and "54.6" is refused. An int field's bounds are ints, so a value that
    // passes both checks fits the int cast in TransferFromWindow.
    if (whole_ && value != std::floor(value))
        return false;
    if (number)
        *number = value;
    if (flip)
        *flip = flips;
    return true;
}

bool NumberValidator::TransferFromWindow()
{
    double number = 0;
    bool flip = false;
    if ((!value_ && !whole_) || !Parse(FieldText(), &number, &flip))
        return false;
    if (whole_)
        *whole_ = static_cast<int>(number);
    else
        *value_ = number;
    // The flag is toggled, not set: "-30" taken with the flag true leaves it false.
    if (flip)
        *hemisphere_ = !*hemisphere_;
    return true;
}

bool NumberValidator::Validate(wxWindow*)
{
    return Parse(FieldText(), nullptr, nullptr);
}
