// The number fields: what a typed text becomes, what is refused, and how values are shown.

#include <cmath>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "NumberValidator.h"

// Parse is called straight on the validator with its own output pointers, so this test sees only
// what a typed text becomes, not what is stored in the member.
TEST(NumberValidator, TypedTextIsTakenWholeOrRefused)
{
    struct Case
    {
        const char* typed;
        bool ranged;    // 0..360 instead of any number
        bool flips;     // a minus selects the other hemisphere
        bool taken;
        double value;   // when taken
        bool flipped;   // when taken
    };
    // For example, "-30" is refused in a 0..360 field unless the field flips hemispheres; then it
    // reads as 30 with the flip flag set, while "+30" reads as 30 with no flip. "360.000001" is
    // refused because it lies just above the upper bound.
    const Case cases[] = {
        {"51,5", false, false, true, 51.5, false},  // a decimal comma is a decimal point
        {" 12.5 ", false, false, true, 12.5, false},
        {"-30", false, false, true, -30, false},    // below sea level
        {"-30", true, false, false, 0, false},      // a minute field takes no sign
        {"-30", true, true, true, 30, true},        // a longitude: the other hemisphere
        {"+30", true, true, true, 30, false},
        {"-0", true, false, true, 0, false},
        {"360", true, false, true, 360, false},
        {"360.000001", true, false, false, 0, false},
        {".5", false, false, true, 0.5, false},
        {"7.", false, false, true, 7, false},
        {"1e999", false, false, false, 0, false},   // no exponent: it would read as 1999
        {"1e3", false, false, false, 0, false},
        {"inf", false, false, false, 0, false},
        {"nan", false, false, false, 0, false},
        {"0x10", false, false, false, 0, false},
        {"1,234.5", false, false, false, 0, false}, // two separators
        {"12 000", false, false, false, 0, false},
        {"", false, false, false, 0, false},
        {".", false, false, false, 0, false},
        {"-", false, false, false, 0, false},
        {"--5", false, false, false, 0, false},
    };
    for (const Case& c : cases)
    {
        double member = 99;
        bool east = true;
        // The ranged case uses the four-argument constructor with 0 and 360 as its bounds. The
        // other case takes any number.
        NumberValidator v = c.ranged ? NumberValidator(&member, 6, 0, 360) : NumberValidator(&member, 6);
        // FlipHemisphereOnMinus returns the validator itself, which is why the next test can chain
        // it inside the wxTextCtrl constructor.
        if (c.flips)
            v.FlipHemisphereOnMinus(&east);
        // Both outputs start at values that no accepted case expects. A Parse that reports success
        // without writing them would then fail the comparisons below.
        double value = -1;
        bool flipped = false;
        EXPECT_EQ(v.Parse(c.typed, &value, &flipped), c.taken) << '"' << c.typed << '"';
        if (c.taken)
        {
            EXPECT_EQ(value, c.value) << c.typed;
            // EXPECT_EQ counts -0.0 as equal to 0.0, so the sign bit is checked separately for the
            // "-0" case.
            if (value == 0.0)
            {
                EXPECT_FALSE(std::signbit(value)) << c.typed << " shows as -0";
            }
            EXPECT_EQ(flipped, c.flipped) << c.typed;
        }
    }
}

TEST(NumberValidator, FieldKeepsItsMemberWhenRefusedAndFlipsTheHemisphere)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "numbers");
    // Starting at 180 and east lets the refusal below show that a refused text leaves both the
    // member and the hemisphere flag untouched.
    double longitude = 180;
    bool east = true;
    auto* field = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                 NumberValidator(&longitude, 6, 0, 360).FlipHemisphereOnMinus(&east));
    auto* validator = dynamic_cast<NumberValidator*>(field->GetValidator());
    ASSERT_NE(validator, nullptr);

    // ChangeValue sets the text without a keystroke. TransferFromWindow and Validate are then both
    // expected to refuse it, and the member must keep 180.
    field->ChangeValue("1e999");
    EXPECT_FALSE(validator->TransferFromWindow());
    EXPECT_FALSE(validator->Validate(frame));
    EXPECT_EQ(longitude, 180);

    // A minus in this flipping field stores the magnitude, 30, and clears east rather than storing
    // a negative longitude.
    field->ChangeValue("-30");
    EXPECT_TRUE(validator->TransferFromWindow());
    EXPECT_EQ(longitude, 30);
    EXPECT_FALSE(east);
    // Typed again, the minus turns back: -30 from the west is 30 east.
    EXPECT_TRUE(validator->TransferFromWindow());
    EXPECT_TRUE(east);

    // Keystrokes are not filtered, so what is typed stays in the field as typed.
    field->ChangeValue("");
    // Each character goes through EmulateKeyPress as a wxEVT_CHAR. The field must end up with
    // exactly "-3,5", so neither the minus nor the comma is swallowed.
    for (wxChar c : wxString("-3,5"))
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = c;
        key.m_uniChar = c;
        field->EmulateKeyPress(key);
    }
    EXPECT_EQ(field->GetValue(), "-3,5");
    frame->Destroy();
}

TEST(NumberValidator, ShownWithoutTrailingZerosAndNeverAsNan)
{
    struct Case
    {
        double value;
        int precision;
        const char* shown;
    };
    // Precision 6 rounds 0.1234567 to 0.123457, and precision 2 rounds 238.576 to 238.58. Whole
    // values show without a decimal part, as 34 does, and NaN and infinity both show as "N/A".
    const Case cases[] = {
        {34, 6, "34"},
        {12.5, 6, "12.5"},
        {-147.91, 6, "-147.91"},
        {0.1234567, 6, "0.123457"},
        {238.576, 2, "238.58"},
        {std::numeric_limits<double>::quiet_NaN(), 6, "N/A"},
        {std::numeric_limits<double>::infinity(), 6, "N/A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberValidator::Format(c.value, c.precision), c.shown) << c.value;
}

TEST(NumberValidator, WholeNumberFieldsRefuseFractionsRatherThanRoundThem)
{
    struct Case
    {
        const char* typed;
        bool ranged; // 1..60 instead of any int
        bool taken;
        int value; // when taken
    };
    // "55.0" is taken because its value is whole, while "54.6" is refused rather than rounded.
    // "2147483648" is one past the largest 32-bit int, so it is refused.
    const Case cases[] = {
        {"55", false, true, 55},
        {"54.6", false, false, 0}, // was zone 55 without a word
        {"2011.6", false, false, 0},
        {"54,5", false, false, 0},
        {"55.0", false, true, 55}, // whole, however written
        {"-3", false, true, -3},
        {"-3", true, false, 0},
        {"60", true, true, 60},
        {"61", true, false, 0},
        {"2147483647", false, true, 2147483647},
        {"2147483648", false, false, 0}, // beyond an int
        {"1e3", false, false, 0},
        {"", false, false, 0},
    };
    auto* frame = new wxFrame(nullptr, wxID_ANY, "whole numbers");
    for (const Case& c : cases)
    {
        int member = 99;
        // Each case gets a new field on the same frame. All of them are destroyed together when
        // the frame is destroyed at the end.
        auto* field = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                     c.ranged ? NumberValidator(&member, 1, 60) : NumberValidator(&member));
        auto* validator = dynamic_cast<NumberValidator*>(field->GetValidator());
        field->ChangeValue(c.typed);
        EXPECT_EQ(validator->TransferFromWindow(), c.taken) << '"' << c.typed << '"';
        EXPECT_EQ(member, c.taken ? c.value : 99) << c.typed;
        if (c.taken)
        {
            // Writing back goes through the int member, so "55.0" comes back into the field as
            // "55".
            EXPECT_TRUE(validator->TransferToWindow());
            EXPECT_EQ(field->GetValue(), wxString::Format("%d", c.value));
        }
    }
    frame->Destroy();
}

// What a refusal says: the field, what was typed (cut short when long, so a pasted page cannot
// make a message box wider than the screen), and the range where there is one.
TEST(NumberValidator, RefusalsQuoteAtMostFortyCharacters)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "refusals");
    double altitude = 0, any = 0;
    int zone = 0, minute = 0;
    auto* altitudeField = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                         NumberValidator(&altitude, 6, -1000, 100000));
    auto* anyField = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                    NumberValidator(&any, 6));
    auto* zoneField = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                     NumberValidator(&zone));
    auto* minuteField = new wxTextCtrl(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0,
                                       NumberValidator(&minute, 0, 59));
    // A text of exactly forty characters is quoted whole. One more character cuts it to forty
    // followed by a single ellipsis character, and 400 nines are cut the same way.
    const wxString forty(wxT('7'), 40);
    const wxString ellipsis = wxString::FromUTF8("\u2026");
    struct Case
    {
        wxTextCtrl* field;
        wxString typed;
        wxString said;
    };
    // The range is quoted only for fields built with bounds, altitude and minute. The int fields
    // say "whole number" where the double fields say "number".
    const Case cases[] = {
        {altitudeField, "abc", "Altitude: \"abc\" is not a number from -1000 to 100000"},
        {altitudeField, forty, "Altitude: \"" + forty + "\" is not a number from -1000 to 100000"},
        {altitudeField, forty + "7", "Altitude: \"" + forty + ellipsis + "\" is not a number from -1000 to 100000"},
        {altitudeField, wxString(wxT('9'), 400), "Altitude: \"" + wxString(wxT('9'), 40) + ellipsis +
                                                     "\" is not a number from -1000 to 100000"},
        {anyField, "fast", "LM1: \"fast\" is not a number"},
        {zoneField, "54.6", "Zone: \"54.6\" is not a whole number"},
        {minuteField, "59.5", "Minute: \"59.5\" is not a whole number from 0 to 59"},
    };
    // The names run parallel to the cases by index, and RefusalOf puts the given name at the head
    // of its message.
    const char* names[] = {"Altitude", "Altitude", "Altitude", "Altitude", "LM1", "Zone", "Minute"};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        cases[i].field->ChangeValue(cases[i].typed);
        EXPECT_EQ(NumberValidator::RefusalOf(cases[i].field, names[i]), cases[i].said);
    }
    frame->Destroy();
}
