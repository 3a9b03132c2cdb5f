// What a new user types into the main window: numbers the fields must not silently change,
// sites beyond the pole, altitudes the models cannot take, a warning that must not come back
// for ever, and results that must all be in sight.

#include <cmath>
#include <array>
#include <functional>

#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "MainFrameTestSupport.h"
#include "NumberValidator.h"

namespace
{
// A focus change inside the window, as closing a message box causes: it queues a recalculation.
void FocusReturnsTo(MainFrame* frame, wxWindow* field)
{
    wxChildFocusEvent focus(field);
    frame->GetEventHandler()->ProcessEvent(focus);
    ProcessQueuedEvents();
}

std::vector<wxTextCtrl*> AllTextFields(wxWindow* parent)
{
    std::vector<wxTextCtrl*> out;
    for (wxWindow* child : parent->GetChildren())
    {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            out.push_back(text);
        for (wxTextCtrl* inner : AllTextFields(child))
            out.push_back(inner);
    }
    return out;
}
} // namespace

TEST_F(MainFrameTest, PressureWarningIsShownOnceForAnAltitude)
{
    MakeFrame();
    LogCapture log;
    frame->altitudeCtrl->ChangeValue("12000");
    Recalculate();
    ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_NE(log.AllText().Find("altitudes<10km"), wxNOT_FOUND) << log.AllText();
    // Closing the warning gives the focus back, which recalculates: no second warning.
    for (int i = 0; i < 3; ++i)
        FocusReturnsTo(frame, frame->altitudeCtrl);
    EXPECT_EQ(log.ErrorCount(), 1u) << log.AllText();
    EXPECT_DOUBLE_EQ(frame->siteAltitudeKm, 12.0);

    // Another altitude beyond the model's range is worth its own warning.
    frame->altitudeCtrl->ChangeValue("15000");
    Recalculate();
    EXPECT_EQ(log.ErrorCount(), 2u);
    // And so is each change back to one: the warning comes whenever the field changes to it.
    frame->altitudeCtrl->ChangeValue("12000");
    Recalculate();
    EXPECT_EQ(log.ErrorCount(), 3u);
}

TEST_F(MainFrameTest, AltitudesTheModelsCannotTakeAreRefused)
{
    MakeFrame();
    struct Case
    {
        wxString typed;
        bool taken;
    };
    const Case cases[] = {
        {wxString('9', 400), false}, {"100001", false}, {"-1001", false}, {"1e999", false},
        {"-430", true},              {"8848", true},    {"100000", true},
    };
    for (const Case& c : cases)
    {
        frame->altitudeCtrl->ChangeValue("250");
        Recalculate();
        LogCapture log;
        frame->altitudeCtrl->ChangeValue(c.typed);
        EXPECT_EQ(frame->TransferDataFromWindow(), c.taken) << c.typed.Left(12);
        frame->Recalculate();
        if (c.taken)
            continue;
        EXPECT_EQ(frame->siteAltitude, 250.0) << c.typed.Left(12);
        // What was typed is quoted, cut short when long: 400 digits made a box 3,282 pixels wide.
        const wxString quoted = c.typed.length() > 40 ? c.typed.Left(40) + wxString::FromUTF8("\u2026") : c.typed;
        EXPECT_NE(log.AllText().Find("Altitude: \"" + quoted + "\" is not a number from -1000 to 100000; the "
                                     "previous value is kept."),
                  wxNOT_FOUND)
            << log.AllText().Left(200);
        EXPECT_EQ(frame->altitudeCtrl->GetValue(), "250");
    }
    // Nothing shown anywhere is "nan" or "inf".
    frame->altitudeCtrl->ChangeValue("100000");
    {
        LogCapture quiet;
        Recalculate();
    }
    for (wxTextCtrl* field : AllTextFields(frame))
    {
        EXPECT_EQ(field->GetValue().Lower().Find("nan"), wxNOT_FOUND) << field->GetValue();
        EXPECT_EQ(field->GetValue().Lower().Find("inf"), wxNOT_FOUND) << field->GetValue();
    }
    EXPECT_TRUE(std::isfinite(frame->azimuthMagnetic));
}

TEST_F(MainFrameTest, TypedNumbersKeepTheirMeaning)
{
    MakeFrame();
    // A minus in a longitude or latitude selects the other hemisphere.
    LogCapture log;
    frame->satLongitudeCtrl->ChangeValue("-30");
    frame->lonDegCtrl->ChangeValue("-151");
    frame->latDegCtrl->ChangeValue("-34"); // from the south: north
    frame->altitudeCtrl->ChangeValue("51,5");
    EXPECT_TRUE(frame->TransferDataFromWindow()) << log.AllText();
    frame->Recalculate();
    EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
    EXPECT_EQ(frame->satLongitude, 30.0);
    EXPECT_FALSE(frame->satEast);
    EXPECT_TRUE(frame->satWestRadio->GetValue());
    EXPECT_DOUBLE_EQ(frame->siteLongitude, -151.0);
    EXPECT_TRUE(frame->westRadio->GetValue());
    EXPECT_DOUBLE_EQ(frame->siteLatitude, 34.0);
    EXPECT_TRUE(frame->northRadio->GetValue());
    EXPECT_EQ(frame->siteAltitude, 51.5);
    EXPECT_EQ(frame->satLongitudeCtrl->GetValue(), "30");
    EXPECT_EQ(frame->altitudeCtrl->GetValue(), "51.5");

    // Minutes, seconds and the inclination have no sign to take.
    frame->latMinCtrl->ChangeValue("-5");
    EXPECT_FALSE(frame->TransferDataFromWindow());
    EXPECT_EQ(frame->latMin, 0.0);
}

TEST_F(MainFrameTest, SitesBeyondThePoleOrAFullTurnAreRefused)
{
    MakeFrame();
    struct Case
    {
        const char *deg, *min, *sec;
        bool latitude;
        bool taken;
    };
    const Case cases[] = {
        {"90", "60", "0", true, false},   {"90", "0", "1", true, false},  {"89", "59", "60", true, true},
        {"90", "0", "0", true, true},     {"360", "0", "1", false, false}, {"359", "60", "0", false, true},
        {"359.5", "45", "0", false, true}, // fractional degrees override the minutes
    };
    for (const Case& c : cases)
    {
        frame->latDegCtrl->ChangeValue("34");
        frame->latMinCtrl->ChangeValue("0");
        frame->latSecCtrl->ChangeValue("0");
        frame->lonDegCtrl->ChangeValue("151");
        frame->lonMinCtrl->ChangeValue("0");
        frame->lonSecCtrl->ChangeValue("0");
        Recalculate();
        (c.latitude ? frame->latDegCtrl : frame->lonDegCtrl)->ChangeValue(c.deg);
        (c.latitude ? frame->latMinCtrl : frame->lonMinCtrl)->ChangeValue(c.min);
        (c.latitude ? frame->latSecCtrl : frame->lonSecCtrl)->ChangeValue(c.sec);
        LogCapture log;
        EXPECT_EQ(frame->TransferDataFromWindow(), c.taken) << c.deg << " " << c.min << " " << c.sec;
        frame->Recalculate();
        if (c.taken)
            continue;
        const wxString expected = wxString::Format("%s: %s deg. %s min. %s sec. is beyond %s degrees; the previous "
                                                   "value is kept.",
                                                   c.latitude ? "Latitude" : "Longitude", c.deg, c.min, c.sec,
                                                   c.latitude ? "90" : "360");
        EXPECT_NE(log.AllText().Find(expected), wxNOT_FOUND) << log.AllText();
        EXPECT_DOUBLE_EQ(frame->siteLatitude, -34.0);
        EXPECT_DOUBLE_EQ(frame->siteLongitude, 151.0);
        EXPECT_EQ(frame->latDegCtrl->GetValue(), "34");
        EXPECT_EQ(frame->lonDegCtrl->GetValue(), "151");
    }
}

// A value the fields would refuse can reach the members without being typed (a file read by a
// picker, a computation). Refused when the fields are read, it cannot be kept: the field shows it
// again and the next focus change, such as the closing of the message box, refuses it again,
// for ever. It gives way once to the nearest value the field takes, and the window takes input.
TEST_F(MainFrameTest, AValueTheFieldRefusesIsReplacedOnceNotRefusedForEver)
{
    MakeFrame();
    struct Case
    {
        const char* what;
        std::function<void()> put;
        wxString message;
        std::function<bool()> replaced;
    };
    const Case cases[] = {
        {"altitude above the range", [&] { frame->siteAltitude = 100001; },
         "Altitude: \"100001\" is not a number from -1000 to 100000; 100000 takes its place.",
         [&] { return frame->siteAltitude == 100000 && frame->altitudeCtrl->GetValue() == "100000"; }},
        {"altitude below the range", [&] { frame->siteAltitude = -1000.5; },
         "Altitude: \"-1000.5\" is not a number from -1000 to 100000; -1000 takes its place.",
         [&] { return frame->siteAltitude == -1000 && frame->altitudeCtrl->GetValue() == "-1000"; }},
        {"altitude that is no number", [&] { frame->siteAltitude = std::nan(""); },
         "Altitude: \"N/A\" is not a number from -1000 to 100000; 0 takes its place.",
         [&] { return frame->siteAltitude == 0 && frame->altitudeCtrl->GetValue() == "0"; }},
        {"inclination beyond the pole",
         [&] {
             frame->inclinedOrbit = true;
             frame->inclination = 120.066;
         },
         "Inclination angle: \"120.066\" is not a number from 0 to 90; 90 takes its place.",
         [&] { return frame->inclination == 90 && frame->inclinationCtrl->GetValue() == "90"; }},
        {"latitude beyond the pole",
         [&] {
             frame->latDeg = 90;
             frame->latMin = 30;
         },
         "Latitude: 90 deg. 30 min. 0 sec. is beyond 90 degrees; 90 deg. 0 min. 0 sec. takes its place.",
         [&] { return frame->latDegCtrl->GetValue() == "90" && frame->latMinCtrl->GetValue() == "0"; }},
        {"longitude beyond a full turn",
         [&] {
             frame->lonDeg = 360;
             frame->lonMin = 30;
         },
         "Longitude: 360 deg. 30 min. 0 sec. is beyond 360 degrees; 360 deg. 0 min. 0 sec. takes its place.",
         [&] { return frame->lonDegCtrl->GetValue() == "360" && frame->lonMinCtrl->GetValue() == "0"; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TypeSite(frame, {"34", "0", "0"}, false, {"151", "0", "0"}, true);
        frame->altitudeCtrl->ChangeValue("250");
        Recalculate();
        c.put();
        frame->TransferDataToWindow();
        LogCapture log;
        // The pressure model's warning of a high altitude is its own, shown once.
        const auto refusals = [&log] {
            size_t n = 0;
            for (const auto& entry : log.entries)
                n += entry.text.Contains("is not a number") || entry.text.Contains("is beyond");
            return n;
        };
        for (int round = 0; round < 5; ++round)
            FocusReturnsTo(frame, frame->altitudeCtrl);
        ASSERT_EQ(refusals(), 1u) << log.AllText();
        EXPECT_NE(log.AllText().Find(c.message), wxNOT_FOUND) << log.AllText();
        EXPECT_TRUE(c.replaced());
        // The window takes what is typed next.
        frame->altitudeCtrl->ChangeValue("42");
        FocusReturnsTo(frame, frame->altitudeCtrl);
        EXPECT_EQ(refusals(), 1u) << log.AllText();
        EXPECT_EQ(frame->siteAltitude, 42.0);
    }
}

// A site typed just beyond the pole or a full turn is named with the decimals that keep it
// beyond, not as the limit it is refused against.
TEST_F(MainFrameTest, AnAngleJustBeyondItsLimitIsNamedBeyondIt)
{
    MakeFrame();
    struct Case
    {
        std::array<const char*, 3> lat, lon;
        const char* message;
    } const cases[] = {
        {{"89.000000005", "60", "0"}, {"151", "0", "0"}, "Latitude: 89.00000001 deg. 60 min. 0 sec. is beyond 90 degrees"},
        {{"34", "0", "0"}, {"359", "59.000000005", "60"}, "Longitude: 359 deg. 59.000000005 min. 60 sec. is beyond 360 degrees"},
        {{"90", "30", "0"}, {"151", "0", "0"}, "Latitude: 90 deg. 30 min. 0 sec. is beyond 90 degrees"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        TypeSite(frame, {"34", "0", "0"}, false, {"151", "0", "0"}, true);
        LogCapture log;
        TypeSite(frame, c.lat, false, c.lon, true);
        EXPECT_NE(log.AllText().Find(c.message), wxNOT_FOUND) << log.AllText();
    }
}

TEST_F(MainFrameTest, EveryResultsTabIsInSight)
{
    MakeFrame();
    wxNotebook* book = frame->resultsNotebook;
    // Scan the tab row: each title must be hit somewhere across the notebook's width.
    std::vector<bool> seen(book->GetPageCount(), false);
    for (int y = 2; y < 40; y += 4)
        for (int x = 0; x < book->GetSize().x; ++x)
        {
            const int tab = book->HitTest(wxPoint(x, y));
            if (tab >= 0)
                seen[tab] = true;
        }
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_TRUE(seen[i]) << book->GetPageText(i) << " is behind the scroll arrows";
}

TEST_F(MainFrameTest, SignedResultsFitTheirFields)
{
    MakeFrame();
    for (wxTextCtrl* field : {frame->azimuthMagneticCtrl, frame->magneticVariationCtrl, frame->hourAngleCtrl,
                              frame->hourAnglePlusCtrl, frame->hourAngleMinusCtrl})
    {
        const int needed = field->GetSizeFromTextSize(field->GetTextExtent("-147.91").x).x;
        EXPECT_GE(field->GetSize().x, needed);
    }
}

// A site file's altitude (the site picker, the batch report, the batch plot) is judged as the
// Altitude field judges what it shows, to its six decimals: an altitude the field would take
// back is taken, and one the picker calls outside the range is one the field refuses.
TEST_F(MainFrameTest, SiteFileAltitudesAreJudgedAsTheAltitudeFieldJudgesThem)
{
    MakeFrame();
    auto* validator = dynamic_cast<NumberValidator*>(frame->altitudeCtrl->GetValidator());
    ASSERT_NE(validator, nullptr);
    const struct
    {
        double metres;
        bool taken;
    } cases[] = {
        {100000, true},          {100000.0000004, true},  {100000.0000006, false}, {100001, false},
        {-1000, true},           {-1000.0000004, true},   {-1000.0000006, false},  {-1001, false},
        {-9999, false},          {-12000, false},         {1e300, false},          {std::nan(""), false},
        {HUGE_VAL, false},       {0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.metres);
        EXPECT_EQ(PointingState::SiteAltitudeTaken(c.metres), c.taken);
        frame->siteAltitude = c.metres;
        EXPECT_EQ(validator->ReplaceUntakenMember(), !c.taken);
    }
}
