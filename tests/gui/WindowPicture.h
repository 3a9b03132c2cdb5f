#pragma once
// Pictures of windows for a person to look at, in the artefacts folder. A window mapped a moment
// ago may not have painted yet (the picture is then black), so each picture waits for a paint of
// the window that comes after the call, and is checked to show more than one flat colour.

#include <set>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "TestSupport.h"

enum class PictureArea
{
    kWindow, // cut to the window
    kScreen  // the whole screen, for what shows over or beside the window
};

// Waits until the window has painted after this call (at most five seconds); false if it did not.
inline bool WaitForPaint(wxWindow& window)
{
    bool painted = false;
    const auto onPaint = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window.Bind(wxEVT_PAINT, onPaint);
    window.Refresh();
    wxStopWatch watch;
    while (!painted && watch.Time() < 5000)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    window.Unbind(wxEVT_PAINT, onPaint);
    // The rest of that frame reaches the X server before another client reads the screen.
    for (int i = 0; i < 3; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return painted;
}

// Saves a picture of the window (or of the screen around it) to the artefacts folder as `name`
// (a .png name), once the window has painted; adds a test failure when it did not paint or the
// picture shows it as one flat colour. False when no picture was taken or it failed the check.
// Window tests share one display, so another test's window may lie over this one when the screen
// is read: the window is raised first, and a flat picture is taken again, up to three times.
inline bool SaveWindowPicture(wxWindow& window, const wxString& name, PictureArea area = PictureArea::kWindow)
{
    if (!ProgramPrerequisite("import"))
        return false;
    const wxString path = ArtefactPath(name);
    bool painted = false;
    std::set<unsigned long> colours;
    for (int attempt = 0; attempt < 3 && colours.size() < 2; ++attempt)
    {
        if (wxWindow* top = wxGetTopLevelParent(&window))
            top->Raise();
        painted = WaitForPaint(window);
        const wxRect rect = window.GetScreenRect();
        wxString command = "import -window root ";
        if (area == PictureArea::kWindow)
            command << wxString::Format("-crop %dx%d+%d+%d +repage ", rect.width, rect.height, rect.x, rect.y);
        command << "\"" << path << "\"";
        if (wxExecute(command, wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0)
        {
            ADD_FAILURE() << "no picture taken: " << command;
            return false;
        }
        wxImage picture;
        if (!picture.LoadFile(path, wxBITMAP_TYPE_PNG))
        {
            ADD_FAILURE() << "the picture cannot be read: " << path;
            return false;
        }
        // The window's part of the picture: a window that has painted shows at least its text.
        const wxRect whole(picture.GetSize());
        const wxRect inPicture = area == PictureArea::kWindow ? whole : rect.Intersect(whole);
        colours.clear();
        for (int y = inPicture.y; y < inPicture.GetBottom() + 1 && colours.size() < 2; y += 2)
            for (int x = inPicture.x; x < inPicture.GetRight() + 1 && colours.size() < 2; x += 2)
                colours.insert((static_cast<unsigned long>(picture.GetRed(x, y)) << 16) |
                               (static_cast<unsigned long>(picture.GetGreen(x, y)) << 8) | picture.GetBlue(x, y));
    }
    EXPECT_TRUE(painted) << name << ": the window did not paint within five seconds";
    EXPECT_GE(colours.size(), 2u) << name << " shows the window as one flat colour";
    return painted && colours.size() >= 2;
}
