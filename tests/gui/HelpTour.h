#pragma once
// Opens every window that has a help topic the way the user does (the main window's commands,
// then the GEO-arc window's), for the site 34 S 151 E at 0 m and the satellite at 156 E, and
// shows each one, while it is up, to a visitor; then closes it unchanged. The help-page test
// reads the windows' labels through it and the screenshot tool takes the pictures of the help.

#include <functional>
#include <set>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "MainFrame.h"
#include "OptionsDlg.h"

namespace HelpTour
{
// The topic a window's page has, and the window, while it is shown.
using Visit = std::function<void(int topic, wxTopLevelWindow& window)>;

// The modal window that open shows is given to visit and then cancelled; open returns once it
// is closed. False when no window came up (the command refused).
inline bool VisitModal(const std::function<void()>& open, const std::function<void(wxTopLevelWindow&)>& visit)
{
    auto isModal = [](wxWindow* window) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        auto* frame = dynamic_cast<wxModalWindow*>(window);
        return (dialog && dialog->IsModal()) || (frame && frame->IsModal());
    };
    // Windows already modal belong to the callers (the GEO-arc window under its dialogs).
    std::set<wxWindow*> before;
    for (wxWindow* window : wxTopLevelWindows)
        if (isModal(window))
            before.insert(window);
    // The window's own loop must be running before it can be ended: a dialog that yields while
    // it is being set up is already modal, but its loop is still to start.
    wxEventLoopBase* outer = wxEventLoopBase::GetActive();
    bool fired = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (wxEventLoopBase::GetActive() == outer)
            return;
        for (wxWindow* window : wxTopLevelWindows)
        {
            if (!isModal(window) || !window->IsShown() || before.count(window))
                continue;
            auto* dialog = dynamic_cast<wxDialog*>(window);
            auto* frame = dynamic_cast<wxModalWindow*>(window);
            timer.Stop();
            fired = true;
            visit(*static_cast<wxTopLevelWindow*>(window));
            if (dialog)
                dialog->EndModal(wxID_CANCEL);
            else
                frame->EndModal(wxID_CANCEL);
            return;
        }
    });
    timer.Start(50);
    open();
    timer.Stop();
    return fired;
}

// Lets a window that just came up lay itself out and paint.
inline void Settle()
{
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

// Every window with a help topic of its own, in topic order where one opens another. dataDir
// holds the sample files the pickers are given (tests/data).
inline void TourWindows(MainFrame& frame, const wxString& dataDir, const Visit& visit)
{
    frame.satLongitude = 156;
    frame.satEast = true;
    frame.TransferDataToWindow();
    frame.UpdateControls(true);
    frame.Recalculate();
    Settle();
    visit(1, frame);

    wxCommandEvent command;
    auto modal = [&](int topic, void (MainFrame::*handler)(wxCommandEvent&)) {
        VisitModal([&] { (frame.*handler)(command); },
                   [&](wxTopLevelWindow& window) {
                       Settle();
                       visit(topic, window);
                   });
    };
    // The world map with its elevation contours, as it is mostly used.
    frame.mapShowFlags[1] = true;
    modal(4, &MainFrame::OnWorldMap);
    modal(5, &MainFrame::OnSunReport);
    modal(6, &MainFrame::OnGTCalc);
    modal(8, &MainFrame::OnPathCalc);
    modal(9, &MainFrame::OnStability);
    modal(11, &MainFrame::OnMajorCity);
    modal(14, &MainFrame::OnAMGEntry);
    {
        // The file dialogs before the pickers are answered with the samples.
        SetFileDialogAnswer([&](const wxString&) { return wxFileName(dataDir + "/maps/harbour.kml").GetFullPath(); });
        modal(12, &MainFrame::OnUserSite);
        SetFileDialogAnswer([&](const wxString&) { return wxFileName(dataDir + "/geoarc/labels.csv").GetFullPath(); });
        modal(13, &MainFrame::OnSelSatList);
        SetFileDialogAnswer(nullptr);
    }

    VisitModal([&] { frame.OnGeoArc(command); },
               [&](wxTopLevelWindow& window) {
                   auto& arc = static_cast<GeoArcDlg&>(window);
                   arc.SetSize(720, 540);
                   Settle();
                   visit(15, arc);
                   auto nested = [&](int id, const std::function<void(wxTopLevelWindow&)>& inside) {
                       VisitModal(
                           [&] {
                               wxCommandEvent menu(wxEVT_MENU, id);
                               arc.ProcessWindowEvent(menu);
                           },
                           inside);
                   };
                   nested(ID_GEO_EPHEMERIS_MANUAL, [&](wxTopLevelWindow& dialog) {
                       Settle();
                       visit(16, dialog);
                   });
                   nested(ID_GEO_OPTIONS, [&](wxTopLevelWindow& dialog) {
                       auto& options = static_cast<OptionsDlg&>(dialog);
                       for (int page = 0; page < OptionsDlg::kPageCount; ++page)
                       {
                           options.notebook->SetSelection(static_cast<size_t>(page));
                           Settle();
                           visit(18 + page, options);
                       }
                   });
               });
}

// A label as pages quote it, from its text without mnemonics: no trailing colon or dots.
inline wxString NormalLabel(wxString label)
{
    label.Trim().Trim(false);
    while (label.EndsWith(":") || label.EndsWith("."))
        label.RemoveLast().Trim();
    return label;
}

inline void AddMenuLabels(const wxMenu& menu, std::set<wxString>& out)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        out.insert(NormalLabel(item->GetItemLabelText()));
        if (item->GetSubMenu())
            AddMenuLabels(*item->GetSubMenu(), out);
    }
}

// Every text the user reads on a window as a name: captions of fields, buttons, boxes, check
// boxes and pages, column headings, choices, and the menus of a frame.
inline void CollectLabels(wxWindow& window, std::set<wxString>& out)
{
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(&window))
        out.insert(NormalLabel(top->GetTitle()));
    if (auto* frame = dynamic_cast<wxFrame*>(&window); frame && frame->GetMenuBar())
    {
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        {
            out.insert(NormalLabel(bar->GetMenuLabelText(i)));
            AddMenuLabels(*bar->GetMenu(i), out);
        }
    }
    if (dynamic_cast<wxStaticText*>(&window) || dynamic_cast<wxButton*>(&window) ||
        dynamic_cast<wxCheckBox*>(&window) || dynamic_cast<wxRadioButton*>(&window) ||
        dynamic_cast<wxStaticBox*>(&window))
        out.insert(NormalLabel(static_cast<wxControl&>(window).GetLabelText()));
    if (auto* book = dynamic_cast<wxNotebook*>(&window))
        for (size_t i = 0; i < book->GetPageCount(); ++i)
        {
            // Toolkits differ in whether the page text still holds its mnemonic marks.
            out.insert(NormalLabel(book->GetPageText(i)));
            out.insert(NormalLabel(wxStripMenuCodes(book->GetPageText(i), wxStrip_Mnemonics)));
        }
    if (auto* box = dynamic_cast<wxRadioBox*>(&window))
    {
        out.insert(NormalLabel(box->GetLabelText()));
        for (unsigned i = 0; i < box->GetCount(); ++i)
            out.insert(NormalLabel(box->GetString(i)));
    }
    if (auto* choice = dynamic_cast<wxItemContainer*>(&window))
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            out.insert(NormalLabel(choice->GetString(i)));
    if (auto* list = dynamic_cast<wxListCtrl*>(&window); list && list->InReportView())
        for (int i = 0; i < list->GetColumnCount(); ++i)
        {
            wxListItem column;
            column.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(i, column);
            out.insert(NormalLabel(column.GetText()));
        }
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel())
            CollectLabels(*child, out);
}
} // namespace HelpTour
