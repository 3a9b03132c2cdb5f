// Reading the screen for the window pictures, straight from the X server.
#include "WindowPicture.h"

#include <algorithm>
#include <iterator>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

void SyncWithDisplay(wxWindow& window)
{
    if (GtkWidget* widget = window.GetHandle())
        gdk_display_sync(gtk_widget_get_display(widget));
}

bool CoveredByOthers(GdkDisplay* gdkDisplay, const std::vector<Window>& stack, Window own, const wxRect& watched)
{
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    // Bottom to top: the windows after this one lie over it.
    const auto ownAt = std::find(stack.begin(), stack.end(), own);
    for (auto it = ownAt == stack.end() ? ownAt : std::next(ownAt); it != stack.end(); ++it)
    {
        if (gdk_x11_window_lookup_for_display(gdkDisplay, *it))
            continue;
        // Another program's window goes with its program, grab or no grab: asked about after
        // that, it gives BadWindow, which GDK's own handler would end this program for.
        gdk_x11_display_error_trap_push(gdkDisplay);
        XWindowAttributes seen;
        const Status asked = XGetWindowAttributes(display, *it, &seen);
        if (gdk_x11_display_error_trap_pop(gdkDisplay) != 0 || !asked || seen.map_state != IsViewable)
            continue;
        if (wxRect(seen.x, seen.y, seen.width + 2 * seen.border_width, seen.height + 2 * seen.border_width)
                .Intersects(watched))
            return true;
    }
    return false;
}

// The server is grabbed for the look at the windows and the read, so that no window moves between.
wxImage ReadScreenUncovered(wxWindow& top, const wxRect& area, const wxRect& watched, bool& covered)
{
    covered = false;
    GtkWidget* widget = top.GetHandle();
    GdkWindow* gdkTop = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkTop || !GDK_IS_X11_WINDOW(gdkTop))
        return wxImage();
    GdkDisplay* gdkDisplay = gdk_window_get_display(gdkTop);
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    const Window rootWindow = DefaultRootWindow(display);
    wxImage picture;
    gdk_x11_display_grab(gdkDisplay);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, rootWindow, &root, &parent, &children, &count))
    {
        covered = CoveredByOthers(gdkDisplay, std::vector<Window>(children, children + count),
                                  GDK_WINDOW_XID(gdkTop), watched);
        if (children)
            XFree(children);
    }
    XWindowAttributes screen;
    const wxRect inside = XGetWindowAttributes(display, rootWindow, &screen)
                              ? area.Intersect(wxRect(0, 0, screen.width, screen.height))
                              : wxRect();
    XImage* image = covered || inside.IsEmpty() ? nullptr
                                                : XGetImage(display, rootWindow, inside.x, inside.y, inside.width,
                                                            inside.height, AllPlanes, ZPixmap);
    gdk_x11_display_ungrab(gdkDisplay);
    if (!image)
        return picture;
    // A true-colour screen: each colour has its mask in the pixel.
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        if (mask == 0)
            return static_cast<unsigned char>(0);
        while ((mask & 1) == 0)
            mask >>= 1, pixel >>= 1;
        return static_cast<unsigned char>((pixel & mask) * 255 / mask);
    };
    picture.Create(inside.width, inside.height, false);
    for (int y = 0; y < inside.height; ++y)
        for (int x = 0; x < inside.width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.SetRGB(x, y, channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                           channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return picture;
}
