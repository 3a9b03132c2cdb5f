#pragma once
// The styles of one KML file, kept while it is read so that a Placemark can take its colours
// from a Style or StyleMap by id, also from one defined further down the file.

#include <list>

#include <wx/colour.h>
#include <wx/string.h>

// One Style or StyleMap element as read.
struct KMLStyle
{
    wxString id;       // only styles with an id are kept
    wxString styleUrl; // a StyleMap's "normal" style, without its '#'; empty for a Style
    wxColour lineColour{255, 0, 0};
    wxColour labelColour{255, 0, 0};
    wxColour polyColour{255, 255, 255};
};

class KMLStyleList : public std::list<KMLStyle>
{
public:
    virtual ~KMLStyleList() = default;

    // Copies the first style whose id is id (with case) into style, following StyleMap
    // references to the Style they end at. False, with style unusable, when id or a reference
    // on the way is missing, or the references run in a cycle.
    bool Find(const wxString& id, KMLStyle& style) const;

private:
    const KMLStyle* FindId(const wxString& id) const;
};
