/*
 * Tests for CitySelectDlg that never run it modally: each builds a five-entry MapList, points the
 * dialog's source at it, calls InitDialog, then selects rows and sends button or activation events
 * straight to the dialog. Results are read from the public arrays pointSet, name, latitude,
 * longitude and altitude, where index 0 is point one and index 1 is point two. A fresh dialog is
 * made for each check, so no selection or result carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "CitySelectDlg.h"
#include "MainFrameTestSupport.h"
#include "MapList.h"
#include "ModalTestSupport.h"
#include "PickerListCtrl.h"

namespace
{
// The entries cover the edge cases the tests depend on: a label beginning with a comma, a city
// that itself holds a comma, a lowercase name to test ordering, and two altitudes of -9999.
MapList Places()
{
    MapList list;
    auto add = [&](double lat, double lon, double alt, const wxString& label) {
        MapPoint point;
        point.latitude = lat;
        point.longitude = lon;
        point.altitude = alt;
        point.type = kMapPoints;
        point.label = label;
        list.AddPoint(point);
    };
    add(-33.87, 151.21, 58, "Sydney, Australia");
    add(38.90, -77.04, 7, "Washington, D.C., USA");
    add(48.85, 2.35, -9999, ", France");
    add(-37.81, 144.96, -9999, "melbourne, Australia");
    add(52.52, 13.40, 34, "Berlin, Germany");
    return list;
}

std::vector<wxString> Column(const CitySelectDlg& dialog, long column)
{
    std::vector<wxString> texts;
    // Rows are read in displayed order, so after SortByColumn the vector follows the new order.
    for (long row = 0; row < dialog.listCtrl->GetItemCount(); ++row)
        texts.push_back(dialog.listCtrl->GetItemText(row, column));
    return texts;
}

void Select(CitySelectDlg& dialog, long row)
{
    // The selection is set directly rather than by a click, and the dialog is expected to read the
    // selected state when a button is handled.
    dialog.listCtrl->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void Press(CitySelectDlg& dialog, int id)
{
    wxCommandEvent press(wxEVT_BUTTON, id);
    // ProcessWindowEvent runs the handler at once, so the results can be checked as soon as this
    // returns.
    dialog.ProcessWindowEvent(press);
}
} // namespace

TEST(CitySelectDlg, CityModeSplitsAtTheLastCommaAndEveryRowReturnsItsEntryAfterSorting)
{
    const MapList places = Places();
    // A value of -1 skips SortByColumn and keeps the order that InitDialog produced.
    for (int sortColumn : {-1, 0, 1})
    {
        // This dialog only reads the expected order of rows; every row is then checked on its own
        // fresh dialog, because OK ends a dialog.
        CitySelectDlg probe(nullptr, "Select City:");
        probe.source = &places;
        probe.InitDialog();
        if (sortColumn >= 0)
            probe.SortByColumn(sortColumn);
        const std::vector<wxString> cities = Column(probe, 0);
        const std::vector<wxString> countries = Column(probe, 1);
        // The label that begins with a comma has no city and gets no row.
        ASSERT_EQ(cities.size(), 4u);
        if (sortColumn == -1)
        {
            // "Washington, D.C., USA" splits at its last comma into "Washington, D.C." and "USA",
            // and "melbourne" sorts before "Sydney", so the initial order ignores case.
            EXPECT_EQ(cities, (std::vector<wxString>{"Berlin", "melbourne", "Sydney", "Washington, D.C."}));
            EXPECT_EQ(countries, (std::vector<wxString>{"Germany", "Australia", "Australia", "USA"}));
        }
        if (sortColumn == 1)
        {
            EXPECT_EQ(countries, (std::vector<wxString>{"Australia", "Australia", "Germany", "USA"}));
        }
        for (long row = 0; row < static_cast<long>(cities.size()); ++row)
        {
            CitySelectDlg dialog(nullptr, "Select City:");
            dialog.source = &places;
            dialog.InitDialog();
            if (sortColumn >= 0)
                dialog.SortByColumn(sortColumn);
            Select(dialog, row);
            Press(dialog, wxID_OK);
            ASSERT_TRUE(dialog.pointSet[0]);
            EXPECT_FALSE(dialog.pointSet[1]);
            // The name must match the displayed city for every row and sort, so a row still maps
            // to its own entry after sorting.
            EXPECT_EQ(dialog.name[0], cities[static_cast<size_t>(row)]);
            if (dialog.name[0] == "Washington, D.C.")
            {
                EXPECT_DOUBLE_EQ(dialog.latitude[0], 38.90);
                EXPECT_DOUBLE_EQ(dialog.longitude[0], -77.04);
                EXPECT_DOUBLE_EQ(dialog.altitude[0], 7);
            }
            if (dialog.name[0] == "melbourne")
            {
                EXPECT_DOUBLE_EQ(dialog.altitude[0], -9999);
            }
        }
    }
}

TEST(CitySelectDlg, TitlesHeadingAndColumnsByMode)
{
    const MapList places = Places();
    struct Case
    {
        bool cityMode;
        wxString sourceName;
        wxString title;
        int columns;
    };
    // In city mode the title passed to the constructor is kept; otherwise " : " and the source
    // name are appended, or nothing when the name is empty.
    const Case cases[] = {
        {true, "majorcities.txt", "Select City:", 2},
        {false, "sites.maplist", "Select Location : sites.maplist", 1},
        {false, "", "Select Location", 1},
    };
    for (const Case& c : cases)
    {
        CitySelectDlg dialog(nullptr, "Select City:");
        dialog.source = &places;
        dialog.cityMode = c.cityMode;
        dialog.sourceName = c.sourceName;
        dialog.InitDialog();
        EXPECT_EQ(dialog.GetTitle(), c.title);
        EXPECT_EQ(dialog.headingText->GetLabel(), "Select Location:");
        EXPECT_EQ(dialog.listCtrl->GetColumnCount(), c.columns);
        if (!c.cityMode)
        {
            // Location mode keeps every label whole, so ", France" also gets a row and there are
            // five rows.
            EXPECT_EQ(Column(dialog, 0)[4], "Washington, D.C., USA"); // whole labels, ", France" too
        }
    }
}

TEST(CitySelectDlg, SinglePointModeEnablesOKOnlyWithARowAndADoubleClickTakesPointOne)
{
    const MapList places = Places();
    CitySelectDlg dialog(nullptr, "Select City:");
    dialog.source = &places;
    dialog.InitDialog();
    // UpdateWindowUI runs the update-UI handlers now, so the OK button's enabled state reflects
    // the current selection.
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(dialog.okButton->IsEnabled());
    EXPECT_FALSE(dialog.point1Button->IsShown());
    Select(dialog, 2);
    dialog.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(dialog.okButton->IsEnabled());
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, dialog.listCtrl->GetId());
    activated.SetEventObject(dialog.listCtrl);
    dialog.listCtrl->ProcessWindowEvent(activated);
    // Events queued while the activation is handled are flushed before the results are checked.
    ProcessQueuedEvents();
    EXPECT_TRUE(dialog.pointSet[0]);
    // Row 2 in the initial order is Sydney.
    EXPECT_EQ(dialog.name[0], "Sydney");
}

TEST(CitySelectDlg, TwoPointModeTakesTheChosenPointOnly)
{
    const MapList places = Places();
    CitySelectDlg dialog(nullptr, "Select City:");
    dialog.source = &places;
    dialog.twoPointMode = true;
    dialog.InitDialog();
    EXPECT_FALSE(dialog.okButton->IsShown());
    EXPECT_TRUE(dialog.point1Button->IsShown());
    // Set Point 1 without a row keeps the dialog open and sets nothing.
    Press(dialog, dialog.point1Button->GetId());
    ProcessQueuedEvents();
    EXPECT_FALSE(dialog.pointSet[0]);
    EXPECT_EQ(dialog.selectedIndex, -1);
    Select(dialog, 0);
    // A double click does nothing in this mode.
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, dialog.listCtrl->GetId());
    dialog.listCtrl->ProcessWindowEvent(activated);
    ProcessQueuedEvents();
    EXPECT_FALSE(dialog.pointSet[0]);
    EXPECT_FALSE(dialog.pointSet[1]);

    // Row 0 is Berlin; Point 2 fills index 1 only, so point one keeps its unset values.
    Press(dialog, dialog.point2Button->GetId());
    EXPECT_FALSE(dialog.pointSet[0]);
    EXPECT_TRUE(dialog.pointSet[1]);
    EXPECT_EQ(dialog.name[1], "Berlin");
    EXPECT_DOUBLE_EQ(dialog.latitude[0], -999);
    EXPECT_DOUBLE_EQ(dialog.longitude[0], -999);
    EXPECT_DOUBLE_EQ(dialog.altitude[0], -9999);
}
