// The window pictures share one X server with other test programs, whose windows come and go.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>

#include <wx/frame.h>

#include "WindowPicture.h"

namespace
{

// Whether the server still lists window among the screen's top windows.
bool Listed(Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    const bool found = std::find(children, children + count, window) != children + count;
    if (children)
        XFree(children);
    return found;
}

} // namespace

// Another program's window listed over ours may be gone (its program ended) before it is asked
// about: it then covers nothing, and this program goes on.
TEST(WindowPicture, AListedWindowThatIsGoneCoversNothing)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Picture", wxPoint(40, 40), wxSize(240, 160));
    frame->Show();
    ASSERT_TRUE(WaitForPaint(*frame));
    GdkDisplay* gdkDisplay = gtk_widget_get_display(frame->GetHandle());
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    const Window own = GDK_WINDOW_XID(gtk_widget_get_window(frame->GetHandle()));
    const wxRect watched = frame->GetScreenRect();

    // The other program: its own connection, with a window over the whole screen.
    Display* other = XOpenDisplay(DisplayString(display));
    ASSERT_NE(other, nullptr);
    const Window cover = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1600, 1200, 0, 0, 0);
    XMapRaised(other, cover);
    XSync(other, False);
    const std::vector<XWindowId> stack{own, cover};
    EXPECT_TRUE(CoveredByOthers(gdkDisplay, stack, own, watched));

    // The program ends: its window goes with its connection, while the listing still holds it.
    XCloseDisplay(other);
    for (int wait = 0; wait < 500 && Listed(display, cover); ++wait)
        wxMilliSleep(10);
    ASSERT_FALSE(Listed(display, cover));
    EXPECT_FALSE(CoveredByOthers(gdkDisplay, stack, own, watched));
    frame->Destroy();
}
