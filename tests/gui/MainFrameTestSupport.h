#pragma once
// A main window built with HOME in a fresh temporary folder, so its preferences file is the
// test's own; destroyed with everything it queued.

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "MainFrame.h"
#include "TestSupport.h"

// HOME points at a folder for as long as this lives.
class ScopedHome
{
public:
    explicit ScopedHome(const wxString& path)
    {
        if (const char* old = std::getenv("HOME"))
            old_ = old, hadOld_ = true;
        setenv("HOME", path.utf8_str(), 1);
    }
    ~ScopedHome()
    {
        if (hadOld_)
            setenv("HOME", old_.c_str(), 1);
        else
            unsetenv("HOME");
    }

private:
    std::string old_;
    bool hadOld_ = false;
};

// Lets the queued events and idle work run, then deletes what was destroyed.
inline void ProcessQueuedEvents()
{
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

// Types a site into the main window's fields (degrees, minutes, seconds), clicks its hemisphere
// buttons and recalculates, as a user does.
inline void TypeSite(MainFrame* frame, const std::array<const char*, 3>& lat, bool north,
                     const std::array<const char*, 3>& lon, bool east)
{
    wxTextCtrl* fields[] = {frame->latDegCtrl, frame->latMinCtrl, frame->latSecCtrl,
                            frame->lonDegCtrl, frame->lonMinCtrl, frame->lonSecCtrl};
    for (size_t i = 0; i < 3; ++i)
    {
        fields[i]->ChangeValue(lat[i]);
        fields[i + 3]->ChangeValue(lon[i]);
    }
    for (wxRadioButton* radio :
         {north ? frame->northRadio : frame->southRadio, east ? frame->eastRadio : frame->westRadio})
    {
        radio->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
        click.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(click);
    }
    ProcessQueuedEvents();
    frame->TransferDataFromWindow();
    frame->Recalculate();
}

class MainFrameTest : public ::testing::Test
{
protected:
    // The window as the program builds it; Show runs the first-show work (grids, first
    // recalculation) when asked. With ownModels it works on models of the test's own, which a
    // test may unload without touching the application's.
    MainFrame* MakeFrame(bool show = true, bool ownModels = false)
    {
        if (ownModels)
        {
            models = std::make_unique<SiteModels>();
            frame = new MainFrame(*models);
        }
        else
            frame = new MainFrame;
        if (show)
        {
            frame->Show();
            ProcessQueuedEvents();
        }
        return frame;
    }

    void TearDown() override
    {
        if (frame)
        {
            frame->Destroy();
            frame = nullptr;
        }
        ProcessQueuedEvents();
    }

    // Copies the fields into the members and recalculates, as "Re-Calculate" does.
    void Recalculate()
    {
        frame->TransferDataFromWindow();
        frame->Recalculate();
    }

    TempFolder home;
    ScopedHome scopedHome{home.Path()};
    std::unique_ptr<SiteModels> models; // outlives frame, which TearDown destroys
    MainFrame* frame = nullptr;
};
