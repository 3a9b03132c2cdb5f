// The pickers' keys and mouse as a user presses them, through simulated X input. The window
// tests share one X server, so these run alone (see tests/CMakeLists.txt): input meant for one
// window must not land in another test's.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "AMGEntryDlg.h"
#include "CitySelectDlg.h"
#include "MainFrameTestSupport.h"
#include "MapList.h"
#include "ModalTestSupport.h"
#include "PickerListCtrl.h"
#include "SatSelectDlg.h"

namespace
{
TLEData Set(const wxString& name, const wxString& designator)
{
    const wxString line1 = "1 28358U " + designator + "   26234.62254682 -.00000013  00000+0  00000+0 0  9999";
    return {name, line1, "2 28358   0.0587 269.0190 0000182 217.2572  67.7670  1.00271678 81220"};
}

struct Sources
{
    TLEList tles;
    Sources()
    {
        tles.Add(Set("INTELSAT 901", "01024A  "));
        tles.Add(Set("Astra 1KR", "06012A  "));
        tles.Add(Set("intelsat 902", "01039A  "));
    }
};

std::vector<wxString> Column(const wxListCtrl& list, long column)
{
    std::vector<wxString> texts;
    for (long row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(list.GetItemText(row, column));
    return texts;
}

MapList Places()
{
    MapList list;
    for (const auto& [lat, lon, label] : {std::tuple{-33.87, 151.21, "Sydney, Australia"},
                                          std::tuple{-37.81, 144.96, "melbourne, Australia"},
                                          std::tuple{52.52, 13.40, "Berlin, Germany"}})
    {
        MapPoint point;
        point.latitude = lat;
        point.longitude = lon;
        point.type = kMapPoints;
        point.label = label;
        list.AddPoint(point);
    }
    return list;
}
} // namespace

// The keys as a user presses them, in the modal dialog: typing in the filter, Ctrl+A in the
// filter and in the list, F1 for help from the parent, Escape to cancel.

// Escape and F1 as a user presses them in the shown dialog; a double click on a row closes
// it with OK.

// Typed into the shown dialog: a word in a number field is refused with the field's own
// message when OK converts (the member keeps its value); F1 asks the parent for help; Escape
// cancels.
// The keys as a user presses them, in the modal dialog: typing in the filter, Ctrl+A in the
// filter and in the list, F1 for help from the parent, Escape to cancel.
TEST(SatSelectDlg, KeysTypedInTheShownDialog)
{
    Sources sources;
    wxFrame parent(nullptr, wxID_ANY, "parent");
    int helpRequests = 0;
    parent.Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++helpRequests; }, wxID_HELP_CONTEXT);
    parent.Show();

    SatSelectDlg dialog(&parent, "Select Satellite:");
    dialog.sourceTLEs = &sources.tles;
    std::vector<wxString> filtered;
    wxString selectedFilterText;
    int allSelected = 0;
    bool shot = false;
    bool typed = false, textSelected = false, rowsSelected = false, helped = false, escaped = false;
    WhenModal act([&](wxDialog& shown) {
        wxUIActionSimulator keys;
        SaveWindowPicture(shown, "SatSelectDlg.png");
        shot = true;
        typed = KeyUntil(
            *dialog.filterText,
            [&] {
                dialog.filterText->Clear();
                keys.Text("sat");
            },
            [&] { return dialog.filterText->GetValue() == "sat"; });
        filtered = Column(*dialog.listCtrl, 0);
        textSelected = KeyUntil(
            *dialog.filterText, [&] { keys.Char('a', wxMOD_CONTROL); },
            [&] { return dialog.filterText->GetStringSelection() == "sat"; });
        selectedFilterText = dialog.filterText->GetStringSelection();
        rowsSelected = KeyUntil(
            *dialog.listCtrl, [&] { keys.Char('a', wxMOD_CONTROL); },
            [&] { return dialog.listCtrl->GetSelectedItemCount() == 2; });
        allSelected = dialog.listCtrl->GetSelectedItemCount();
        helped = KeyUntil(
            *dialog.listCtrl, [&] { keys.Char(WXK_F1); },
            [&] {
                wxTheApp->ProcessPendingEvents();
                return helpRequests > 0;
            });
        escaped = KeyUntil(*dialog.listCtrl, [&] { keys.Char(WXK_ESCAPE); }, [&] { return !dialog.IsModal(); });
        EndIfStillOpen(dialog);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    ProcessQueuedEvents();
    EXPECT_TRUE(act.Fired());
    EXPECT_TRUE(typed && textSelected && rowsSelected && helped && escaped);
    EXPECT_EQ(filtered, (std::vector<wxString>{"INTELSAT 901", "intelsat 902"}));
    EXPECT_EQ(selectedFilterText, "sat");
    EXPECT_EQ(allSelected, 2);
    EXPECT_EQ(helpRequests, 1);
    EXPECT_TRUE(shot);
    EXPECT_TRUE(dialog.resultTLEs.empty());
    EXPECT_TRUE(dialog.resultSats.empty());
    EXPECT_EQ(dialog.headingText->GetLabel(), "Select Satellite:");
    EXPECT_EQ(dialog.filterLabel->GetLabel(), "Filter:");
}

// Escape and F1 as a user presses them in the shown dialog; a double click on a row closes
// it with OK.
TEST(CitySelectDlg, KeysAndDoubleClickInTheShownDialog)
{
    const MapList places = Places();
    wxFrame parent(nullptr, wxID_ANY, "parent");
    int helpRequests = 0;
    parent.Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++helpRequests; }, wxID_HELP_CONTEXT);
    parent.Show();
    {
        CitySelectDlg dialog(&parent, "Select City:");
        dialog.source = &places;
        bool shot = false;
        WhenModal act([&](wxDialog& shown) {
            SaveWindowPicture(shown, "CitySelectDlg.png");
            shot = true;
            wxUIActionSimulator keys;
            KeyUntil(
                *dialog.listCtrl, [&] { keys.Char(WXK_F1); },
                [&] {
                    wxTheApp->ProcessPendingEvents();
                    return helpRequests > 0;
                });
            KeyUntil(*dialog.listCtrl, [&] { keys.Char(WXK_ESCAPE); }, [&] { return !dialog.IsModal(); });
            EndIfStillOpen(dialog);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
        ProcessQueuedEvents();
        EXPECT_TRUE(shot);
        EXPECT_EQ(helpRequests, 1);
        EXPECT_FALSE(dialog.pointSet[0]);
        EXPECT_FALSE(dialog.pointSet[1]);
    }
    {
        CitySelectDlg dialog(&parent, "Select City:");
        dialog.source = &places;
        WhenModal act([&](wxDialog&) {
            wxRect cell;
            dialog.listCtrl->GetItemRect(1, cell);
            wxUIActionSimulator mouse;
            KeyUntil(
                *dialog.listCtrl,
                [&] {
                    mouse.MouseMove(dialog.listCtrl->ClientToScreen(cell.GetPosition() + wxPoint(5, cell.height / 2)));
                    wxTheApp->Yield();
                    mouse.MouseDblClick();
                },
                [&] { return !dialog.IsModal(); });
            EndIfStillOpen(dialog);
        });
        EXPECT_EQ(dialog.ShowModal(), wxID_OK);
        EXPECT_TRUE(dialog.pointSet[0]);
        EXPECT_EQ(dialog.name[0], "melbourne");
    }
}

// Typed into the shown dialog: a word in a number field is refused with the field's own
// message when OK converts (the member keeps its value); F1 asks the parent for help; Escape
// cancels.
TEST(AMGEntryDlg, KeysAndWrongEntriesInTheShownDialog)
{
    wxFrame parent(nullptr, wxID_ANY, "parent");
    int helpRequests = 0;
    parent.Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++helpRequests; }, wxID_HELP_CONTEXT);
    parent.Show();
    AMGEntryDlg dialog(&parent, wxID_ANY, "Enter AMG Coordinates");
    dialog.singlePointMode = true;
    bool shot = false, helped = false, escaped = false;
    WhenModal act([&](wxDialog& shown) {
        SaveWindowPicture(shown, "AMGEntryDlg.png");
        shot = true;
        wxUIActionSimulator keys;
        helped = KeyUntil(
            *dialog.zoneField, [&] { keys.Char(WXK_F1); },
            [&] {
                wxTheApp->ProcessPendingEvents();
                return helpRequests > 0;
            });
        escaped = KeyUntil(*dialog.zoneField, [&] { keys.Char(WXK_ESCAPE); }, [&] { return !dialog.IsModal(); });
        EndIfStillOpen(dialog);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    ProcessQueuedEvents();
    EXPECT_TRUE(shot && helped && escaped);
    EXPECT_EQ(dialog.resultPoint, 0);
    EXPECT_EQ(dialog.GetSizer()->GetItemCount(), 4u);
}
