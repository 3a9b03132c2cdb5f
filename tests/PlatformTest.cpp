/*
 * Checks that resource paths sit in a resources folder beside the executable, and that DecodeText
 * turns raw bytes into text. DecodeText handles UTF-8 with or without a byte order mark, UTF-16
 * with either byte order mark, and otherwise code page 1252. Also checks that AppendUtf8 refuses
 * text that has no UTF-8 form. Finally checks that BusyCursorScope pairs each begin hook with its
 * end hook through nested scopes and early returns.
 */
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "Platform.h"

TEST(Platform, ResourcesFolderLiesBesideTheExecutable)
{
    wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    EXPECT_EQ(ResourcesFolder(), exe.GetPath() + "/resources");
    EXPECT_EQ(ResourceFile("WVapour2017.dat"), exe.GetPath() + "/resources/WVapour2017.dat");
}

TEST(Platform, DecodeTextTakesUtf8AndFallsBackToCodePage1252)
{
    struct Case
    {
        std::string bytes;
        wxString text;
    };
    // The UTF-16 cases are built with an explicit length because their bytes contain zeros;
    // DecodeText is given the size and never looks for a terminator.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBF" "BOM dropped", "BOM dropped"},
        {"\xC2\xB0 UTF-8", wxString::FromUTF8("\xC2\xB0 UTF-8")},
        {"\xB0 1252", wxString(wxUniChar(0xB0)) + " 1252"},
        {"\x80 euro", wxString(wxUniChar(0x20AC)) + " euro"},
        {"", ""},
        {std::string("\xFF\xFE" "A\0\xB0\0", 6), wxString("A") + wxUniChar(0xB0)}, // UTF-16 LE
        {std::string("\xFE\xFF" "\0A", 4), "A"},                                   // UTF-16 BE
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeText(c.bytes.data(), c.bytes.size()), c.text) << c.bytes;
}

TEST(Platform, AppendUtf8RefusesTextWithoutAUtf8Form)
{
    struct Case
    {
        wxString text;
        bool converted;
        std::string bytes; // appended to "<"
    };
    // Every refused case expects the buffer to stay "<", so a failed conversion appends nothing,
    // not even the valid "A" before the bad character.
    const Case cases[] = {
        {"", true, "<"},
        {wxString(wxUniChar(0xB0)) + "E", true, "<\xC2\xB0" "E"},
        {"A" + wxString(wxUniChar(0x110000)) + "B", false, "<"}, // beyond Unicode
        {wxString(wxUniChar(0x7FFFFFFF)), false, "<"},
    };
    // wx asserts on such text as well; that report is not this test's concern.
    wxAssertHandler_t assertHandler = wxSetAssertHandler(nullptr);
    for (const auto& c : cases)
    {
        std::string bytes = "<";
        EXPECT_EQ(AppendUtf8(bytes, c.text), c.converted) << bytes;
        EXPECT_EQ(bytes, c.bytes);
    }
    wxSetAssertHandler(assertHandler);
}

namespace
{
// busyDepth counts the scopes still open, while busyBegins counts every begin, so nesting can be
// told apart from repeated calls.
int busyDepth = 0;
int busyBegins = 0;
void BeginBusy()
{
    ++busyDepth;
    ++busyBegins;
}
void EndBusy()
{
    --busyDepth;
}
} // namespace

TEST(Platform, BusyCursorScopeCallsTheRegisteredHooksOnEveryWayOut)
{
    {
        BusyCursorScope quiet; // nothing registered: nothing happens
    }
    SetBusyCursorHooks(&BeginBusy, &EndBusy);
    auto work = [](bool early) {
        BusyCursorScope busy;
        EXPECT_EQ(busyDepth, 1);
        if (early)
            return;
        BusyCursorScope nested;
        EXPECT_EQ(busyDepth, 2);
    };
    // The early return opens one scope and the full run opens two, hence three begins, and a depth
    // back at zero shows that every exit ended its scope.
    work(true);
    work(false);
    EXPECT_EQ(busyDepth, 0);
    EXPECT_EQ(busyBegins, 3);

    // A scope ends with the hook it began with, even when the hooks were taken away meanwhile.
    {
        // Clearing the hooks while this scope is open must still let its destructor call the
        // EndBusy it captured, which brings the depth back to zero.
        BusyCursorScope busy;
        SetBusyCursorHooks(nullptr, nullptr);
    }
    EXPECT_EQ(busyDepth, 0);
}
