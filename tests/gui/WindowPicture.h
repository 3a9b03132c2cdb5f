#pragma once
// Pictures of windows for a person to look at, in the artefacts folder. A window mapped a moment
// ago may not have painted yet (the picture is then black), so each picture waits for a paint of
// the window that comes after the call, and is checked to show more than one flat colour.
// Window tests share one X server: another test program's window may lie over this one. The
// screen is read by this program itself while the server serves it alone, only once no other
// program's window covers the window; its own drawing requests went to the server first, so the
// picture holds the paint it waited for.

#include <set>
#include <vector>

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

// Reads area of the screen (an empty image when no screen can be read). covered is set, and
// nothing read, when a window of another program lies over top within watched: the picture
// would show that window.
wxImage ReadScreenUncovered(wxWindow& top, const wxRect& area, const wxRect& watched, bool& covered);

// Whether a window of another program in stack (the screen's top windows, bottom to top, as the
// X server lists them) lies over own within watched. A listed window that no longer exists (its
// program has ended since the listing) covers nothing.
using XWindowId = unsigned long;
struct _GdkDisplay;
bool CoveredByOthers(_GdkDisplay* display, const std::vector<XWindowId>& stack, XWindowId own, const wxRect& watched);

// Returns once the X server has done everything the window's program asked of it so far.
void SyncWithDisplay(wxWindow& window);

// How long a picture waits for its window to paint and to be uncovered: a loaded machine can
// take many seconds to paint a window just shown.
constexpr long kPictureWaitMs = 60000;

// Waits until the window has painted after this call (at most waitMs); false if it did not.
inline bool WaitForPaint(wxWindow& window, long waitMs = kPictureWaitMs)
{
    bool painted = false;
    const auto onPaint = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window.Bind(wxEVT_PAINT, onPaint);
    window.Refresh();
    wxStopWatch watch;
    while (!painted && watch.Time() < waitMs)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    window.Unbind(wxEVT_PAINT, onPaint);
    // The paint handler ran inside GTK's drawing of the frame; the yield that ran it has
    // finished the frame. The server has it all before anyone reads the screen.
    wxTheApp->Yield(true);
    SyncWithDisplay(window);
    return painted;
}

// Saves a picture of the window (or of the screen around it) to the artefacts folder as `name`
// (a .png name), once the window has painted; adds a test failure when it did not paint, stayed
// covered by another program's window, or the picture shows it as one flat colour. False when
// no picture was taken or it failed the check. The window is raised for each look; a covered
// window is looked at again until the wait ends, a flat one three times in all.
inline bool SaveWindowPicture(wxWindow& window, const wxString& name, PictureArea area = PictureArea::kWindow)
{
    const wxString path = ArtefactPath(name);
    wxWindow* top = wxGetTopLevelParent(&window);
    if (!top)
        top = &window;
    bool painted = false, covered = false;
    std::set<unsigned long> colours;
    wxImage picture;
    wxStopWatch watch;
    for (int flat = 0; flat < 3 && colours.size() < 2 && watch.Time() < kPictureWaitMs;)
    {
        top->Raise();
        painted = WaitForPaint(window, kPictureWaitMs - watch.Time());
        if (!painted)
            break;
        const wxRect rect = window.GetScreenRect();
        const wxRect read = area == PictureArea::kWindow ? rect : wxRect(wxPoint(0, 0), wxGetDisplaySize());
        picture = ReadScreenUncovered(*top, read, rect, covered);
        if (covered)
        {
            // Another test's window came up over this one: it goes, or this one is raised again.
            wxMilliSleep(50);
            continue;
        }
        if (!picture.IsOk())
        {
            ADD_FAILURE() << name << ": the screen cannot be read";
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
        if (colours.size() < 2)
            ++flat;
    }
    if (picture.IsOk() && !picture.SaveFile(path, wxBITMAP_TYPE_PNG))
        ADD_FAILURE() << "the picture cannot be written: " << path;
    if (!painted)
        ADD_FAILURE() << name << ": the window did not paint within " << kPictureWaitMs / 1000 << " seconds";
    else if (covered)
        ADD_FAILURE() << name << ": another program's window lay over it for " << kPictureWaitMs / 1000 << " seconds";
    else
        EXPECT_GE(colours.size(), 2u) << name << " shows the window as one flat colour";
    return painted && !covered && colours.size() >= 2;
}
