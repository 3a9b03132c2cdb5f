#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"
#include "PickerListCtrl.h"
#include "SatSelectDlg.h"

namespace
{
// Element lines only need the outline here: the picker shows the name and the designator.
TLEData Set(const wxString& name, const wxString& designator)
{
    const wxString line1 = "1 28358U " + designator + "   26234.62254682 -.00000013  00000+0  00000+0 0  9999";
    return {name, line1, "2 28358   0.0587 269.0190 0000182 217.2572  67.7670  1.00271678 81220"};
}

std::vector<wxString> Column(const SatSelectDlg& dialog, long column)
{
    std::vector<wxString> texts;
    for (long row = 0; row < dialog.listCtrl->GetItemCount(); ++row)
        texts.push_back(dialog.listCtrl->GetItemText(row, column));
    return texts;
}

bool OKEnabled(SatSelectDlg& dialog)
{
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return dialog.okButton->IsEnabled();
}

void Select(SatSelectDlg& dialog, long row)
{
    dialog.listCtrl->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void PressOK(SatSelectDlg& dialog)
{
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    dialog.ProcessWindowEvent(ok);
}

struct Sources
{
    TLEList tles;
    SatList sats;
    Sources()
    {
        tles.name = "/data/geo.tle";
        tles.Add(Set("INTELSAT 901", "01024A  "));
        tles.Add(Set("Astra 1KR", "06012A  "));
        tles.Add(Set("intelsat 902", "01039A  "));
        sats.Add({156.009, "Optus B"});
        sats.Add({100.0, "AsiaSat 7"});
        sats.Add({156.004, "optus c"});
        sats.Add({-0.004, "Intelsat 901"});
        sats.Add({0.004, "Amos 3"});
        sats.Add({156.0, "OPTUS D"});
    }
};
} // namespace

// The filter compares without regard to case on both sides: the names as written used to be
// compared with the filter in capitals, so a name in lower or mixed case was never found.
TEST(SatSelectDlg, FilterFindsNamesInAnyLetterCase)
{
    Sources sources;
    struct Case
    {
        bool tleSource;
        wxString filter;
        std::vector<wxString> shown;
    };
    const Case cases[] = {
        {true, "sat", {"INTELSAT 901", "intelsat 902"}},
        {true, "SAT 90", {"INTELSAT 901", "intelsat 902"}},
        {true, "Astra", {"Astra 1KR"}},
        {true, "", {"INTELSAT 901", "Astra 1KR", "intelsat 902"}},
        {false, "sat", {"AsiaSat 7", "Intelsat 901"}},
        {false, "OPTUS", {"Optus B", "optus c", "OPTUS D"}},
    };
    for (const Case& c : cases)
    {
        SatSelectDlg dialog(nullptr, "Select Satellite:");
        dialog.sourceTLEs = c.tleSource ? &sources.tles : nullptr;
        dialog.sourceSats = c.tleSource ? nullptr : &sources.sats;
        dialog.InitDialog();
        dialog.filterText->SetValue(c.filter);
        EXPECT_EQ(Column(dialog, 0), c.shown) << c.filter;
    }
}

TEST(SatSelectDlg, AFilterThatMatchesNothingDisablesOKAndClearingItBringsEveryRowBack)
{
    Sources sources;
    SatSelectDlg dialog(nullptr, "Select Satellite:");
    dialog.sourceTLEs = &sources.tles;
    dialog.InitDialog();
    EXPECT_EQ(dialog.listCtrl->GetColumnCount(), 2);
    EXPECT_EQ(Column(dialog, 1), (std::vector<wxString>{"2001-024A", "2006-012A", "2001-039A"}));
    dialog.SortByColumn(0);
    Select(dialog, 0);
    EXPECT_TRUE(OKEnabled(dialog));

    dialog.filterText->SetValue("zz");
    EXPECT_EQ(dialog.listCtrl->GetItemCount(), 0);
    EXPECT_FALSE(OKEnabled(dialog));
    dialog.filterText->SetValue("");
    // Source order, not the sort; nothing selected.
    EXPECT_EQ(Column(dialog, 0), (std::vector<wxString>{"INTELSAT 901", "Astra 1KR", "intelsat 902"}));
    EXPECT_FALSE(OKEnabled(dialog));
}

TEST(SatSelectDlg, LongitudeColumnSortsByWholeHundredthsAndNamesWithoutCase)
{
    Sources sources;
    SatSelectDlg dialog(nullptr, "Select Satellite:");
    dialog.sourceSats = &sources.sats;
    dialog.InitDialog();
    EXPECT_EQ(Column(dialog, 1), (std::vector<wxString>{"156.009000", "100.000000", "156.004000", "-0.004000",
                                                        "0.004000", "156.000000"}));
    // -0.004 and 0.004 both truncate to 0; 156.009, 156.004 and 156 to 15600 hundredths: equal
    // keys keep the order they had.
    dialog.SortByColumn(1);
    EXPECT_EQ(Column(dialog, 0), (std::vector<wxString>{"Intelsat 901", "Amos 3", "AsiaSat 7", "Optus B",
                                                        "optus c", "OPTUS D"}));
    dialog.SortByColumn(0);
    EXPECT_EQ(Column(dialog, 0), (std::vector<wxString>{"Amos 3", "AsiaSat 7", "Intelsat 901", "Optus B",
                                                        "optus c", "OPTUS D"}));

    EXPECT_LT(CompareSatNames({0, "abc"}, {0, "ABD"}), 0);
    EXPECT_EQ(CompareSatNames({0, "Optus"}, {0, "OPTUS"}), 0);
    EXPECT_EQ(CompareSatLongitudes({156.004, ""}, {156.009, ""}), 0);
    EXPECT_EQ(CompareSatLongitudes({-0.004, ""}, {0.004, ""}), 0);
    EXPECT_GT(CompareSatLongitudes({156.01, ""}, {156.009, ""}), 0);
}

TEST(SatSelectDlg, OKReturnsTheSelectedEntriesInDisplayOrder)
{
    Sources sources;
    {
        SatSelectDlg dialog(nullptr, "Select Satellite:");
        dialog.sourceTLEs = &sources.tles;
        dialog.InitDialog();
        dialog.filterText->SetValue("a"); // all three
        dialog.SortByColumn(1);           // 2001-024A, 2001-039A, 2006-012A
        Select(dialog, 2);
        Select(dialog, 0);
        PressOK(dialog);
        ASSERT_EQ(dialog.resultTLEs.size(), 2u);
        EXPECT_EQ(dialog.resultTLEs.front().name, "INTELSAT 901");
        EXPECT_EQ(dialog.resultTLEs.back().name, "Astra 1KR");
        EXPECT_EQ(dialog.resultTLEs.back().line1, sources.tles.begin()->line1.Left(9) + "06012A  " +
                                                      sources.tles.begin()->line1.Mid(17));
        EXPECT_EQ(dialog.resultTLEs.name, "/data/geo.tle");
        EXPECT_TRUE(dialog.resultSats.empty());
    }
    {
        SatSelectDlg dialog(nullptr, "Select Satellite:");
        dialog.sourceSats = &sources.sats;
        dialog.singleSelection = true;
        dialog.InitDialog();
        dialog.filterText->SetValue("optus");
        dialog.SortByColumn(0);
        Select(dialog, 1);
        PressOK(dialog);
        ASSERT_EQ(dialog.resultSats.size(), 1u);
        EXPECT_EQ(dialog.resultSats.front().name, "optus c");
        EXPECT_DOUBLE_EQ(dialog.resultSats.front().longitude, 156.004);
        EXPECT_TRUE(dialog.resultSats.name.empty());
    }
}

// A dialog ends once: OKs queued before it closed (a double click on a row, then Enter) used
// to run the OK handler each, taking every entry again. The same holds for the other pickers,
// the ephemeris entry and the estimators that end on OK.
TEST(SatSelectDlg, OKsQueuedBeforeItClosesTakeTheEntriesOnce)
{
    Sources sources;
    SatSelectDlg dialog(nullptr, "Select Satellite:");
    dialog.sourceTLEs = &sources.tles;
    WhenModal act([&](wxDialog&) {
        Select(dialog, 0);
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, dialog.listCtrl->GetId());
        dialog.listCtrl->GetEventHandler()->ProcessEvent(activated);
        PressButton(dialog, wxID_OK);
        PressButton(dialog, wxID_OK);
        EndIfStillOpen(dialog);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    ProcessQueuedEvents();
    ASSERT_TRUE(act.Fired());
    EXPECT_EQ(dialog.resultTLEs.size(), 1u);
}

TEST(SatSelectDlg, ADoubleClickInMultipleSelectionReturnsEverySelectedRow)
{
    Sources sources;
    SatSelectDlg dialog(nullptr, "Select Satellite:");
    dialog.sourceSats = &sources.sats;
    dialog.InitDialog();
    Select(dialog, 0);
    Select(dialog, 3);
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, dialog.listCtrl->GetId());
    activated.SetEventObject(dialog.listCtrl);
    dialog.listCtrl->ProcessWindowEvent(activated);
    ProcessQueuedEvents();
    ASSERT_EQ(dialog.resultSats.size(), 2u);
    EXPECT_EQ(dialog.resultSats.front().name, "Optus B");
    EXPECT_EQ(dialog.resultSats.back().name, "Intelsat 901");
}

// Ctrl+A in the list selects every row only where several may be chosen.
TEST(SatSelectDlg, ControlASelectsEveryRowOnlyInMultipleSelection)
{
    Sources sources;
    for (bool single : {false, true})
    {
        SatSelectDlg dialog(nullptr, "Select Satellite:");
        dialog.sourceSats = &sources.sats;
        dialog.singleSelection = single;
        dialog.InitDialog();
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = 'A';
        key.m_controlDown = true;
        dialog.ProcessWindowEvent(key);
        EXPECT_EQ(dialog.listCtrl->GetSelectedItemCount(), single ? 0 : 6) << single;
    }
}

// A name of a megabyte (one line of a satellite list) is shown cut in its cell: measured and
// drawn whole, it held the picker up for many seconds. Choosing it still gives the whole name.
TEST(SatSelectDlg, ANameOfAMegabyteIsShownCutAndChosenWhole)
{
    SatList sats;
    const wxString name = "Relay" + wxString(1 << 20, 'x');
    sats.Add({10.0, name});
    sats.Add({20.0, "Short"});
    SatSelectDlg dialog(nullptr, "Select Satellite:");
    dialog.sourceSats = &sats;
    dialog.singleSelection = true;
    dialog.InitDialog();
    const std::vector<wxString> names = Column(dialog, 0);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], name.Left(PickerListCtrl::kMaxCellChars) + wxString::FromUTF8("\u2026"));
    EXPECT_EQ(names[1], "Short");
    EXPECT_LT(dialog.listCtrl->GetColumnWidth(0), 3000);
    Select(dialog, 0);
    PressOK(dialog);
    ASSERT_EQ(dialog.resultSats.size(), 1u);
    EXPECT_EQ(dialog.resultSats.front().name, name);
}
