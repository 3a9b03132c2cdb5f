#pragma once
// A site's horizon profile: the elevation of the obstructions around it over azimuth, read from
// a text file of "azimuth, elevation[, label]" lines that the GEO-arc window draws under the arc.
// Empty lines interrupt the profile; the reader closes and reopens it at elevation 0 there.

#include <list>

#include <wx/string.h>

struct HorizonPoint
{
    double azimuth = 0.0;   // degrees from true north, clockwise, as written in the file
    double elevation = 0.0; // degrees above the horizontal
    wxString label;
};

// File-dialog strings of horizon files.
extern const wxString HorizonDefaultExt;
extern const wxString HorizonWildcard;
extern const wxString HorizonInputTitle;

// The profile in file order. After LoadFile azimuths never decrease from one point to the next.
class HorizonList : public std::list<HorizonPoint>
{
public:
    // Replaces the profile with the one in the file at path. Problems are logged: a missing file,
    // one that cannot be opened or read, one that is no regular file, the first line that does
    // not hold two numbers or goes back in azimuth ("Horizon File format error: Line %i", every
    // line counted, logged last so that it heads the log box), and a file that gives no point;
    // the points before a bad line are kept. True when the profile holds a point.
    bool LoadFile(const wxString& path);
};
