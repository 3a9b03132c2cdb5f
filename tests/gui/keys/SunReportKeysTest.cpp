// The sun report dialog's Report Year as a user enters it, through simulated X input: the year
// typed key by key or pasted over the one shown, Tab to leave the field, OK clicked. The year the field
// shows when OK is clicked decides; a refusal names what was typed, and then a second OK takes
// the nearest year that the field has put in its place.
#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "SunReportDlg.h"

namespace
{
// How the user puts a year in the field: over the year shown, all of it selected, typed key by
// key (deleted for an empty text) or pasted; then Tab to leave the field, or not.
struct Entry
{
    const char* text;
    bool pasted = false;
    bool leave = true;
};

// changes counts the field's text changes.
bool EnterYear(wxSpinCtrl& spin, const Entry& entry, int& changes)
{
    const wxString text = entry.text;
    if (entry.pasted && wxTheClipboard->Open())
    {
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    wxUIActionSimulator keys;
    return KeyUntil(
        spin,
        [&] {
            changes = 0;
            spin.SetSelection(-1, -1);
            if (entry.pasted)
                keys.Char('v', wxMOD_CONTROL);
            else if (text.empty())
                keys.Char(WXK_DELETE);
            else
                keys.Text(text.utf8_str());
        },
        [&] {
            const int least = entry.pasted ? 1 : std::max(1, static_cast<int>(text.length()));
            return changes >= least && spin.GetTextValue() == text;
        });
}

bool LeaveWithTab(wxSpinCtrl& spin)
{
    wxUIActionSimulator keys;
    return KeyUntil(spin, [&] { keys.Char(WXK_TAB); }, [&] { return wxWindow::FindFocus() != &spin; });
}

// A real click on the dialog's OK, until done says it was taken.
bool ClickOK(wxDialog& dialog, const std::function<bool()>& done)
{
    wxUIActionSimulator mouse;
    return KeyUntil(*dialog.FindWindow(wxID_OK), [&] { mouse.MouseClick(); }, done);
}
} // namespace

TEST(SunReportKeys, TheYearShownWhenOKIsClickedDecides)
{
    struct Row
    {
        const char* name;
        std::vector<Entry> entries; // in turn, then OK clicked
        const char* refusal;        // what the first OK says; empty: it takes the year
        int year;                   // the year taken, after a refusal by a second OK
    } rows[] = {
        {"1900 typed key by key", {{"1900", false, false}}, "", 1900},
        {"3001 left, then 3000 typed and left", {{"3001"}, {"3000"}}, "", 3000},
        {"3001 left, then 3000 pasted and left", {{"3001"}, {"3000", true}}, "", 3000},
        {"emptied and left, then 1900", {{""}, {"1900"}}, "", 1900},
        {"1899 left, then 1900", {{"1899"}, {"1900"}}, "", 1900},
        {"3001 left", {{"3001"}}, "Report Year: \"3001\" is not a whole number from 1900 to 3000.", 3000},
        {"1899, OK clicked", {{"1899", false, false}},
         "Report Year: \"1899\" is not a whole number from 1900 to 3000.", 1900},
        {"emptied and left", {{""}}, "Report Year: \"\" is not a whole number from 1900 to 3000.", 1900},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        int changes = 0;
        SunReportDlg dialog(nullptr, wxID_ANY, "Sun Interference Report Generator");
        dialog.answerWarning = [](const wxString&) { return wxID_OK; };
        dialog.yearSpin->Bind(wxEVT_TEXT, [&](wxCommandEvent& event) {
            ++changes;
            event.Skip();
        });
        LogCapture log;
        bool keysTaken = true, stayedOpen = true;
        WhenModal act([&](wxDialog&) {
            for (const Entry& entry : row.entries)
            {
                keysTaken = keysTaken && EnterYear(*dialog.yearSpin, entry, changes);
                if (entry.leave)
                    keysTaken = keysTaken && LeaveWithTab(*dialog.yearSpin);
            }
            if (*row.refusal)
            {
                keysTaken = keysTaken && ClickOK(dialog, [&] { return log.ErrorCount() > 0; });
                stayedOpen = dialog.IsModal();
            }
            keysTaken = keysTaken && ClickOK(dialog, [&] { return !dialog.IsModal(); });
            EndIfStillOpen(dialog);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        ProcessQueuedEvents();
        EXPECT_TRUE(keysTaken);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(dialog.reportYear, row.year);
        if (*row.refusal)
        {
            ASSERT_EQ(log.ErrorCount(), 1u) << log.AllText();
            EXPECT_EQ(log.entries[0].text, row.refusal);
        }
        else
            EXPECT_EQ(log.ErrorCount(), 0u) << log.AllText();
    }
}
