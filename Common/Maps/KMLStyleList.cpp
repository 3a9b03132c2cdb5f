#include "KMLStyleList.h"

const KMLStyle* KMLStyleList::FindId(const wxString& id) const
{
    for (const KMLStyle& style : *this)
        if (style.id == id)
            return &style;
    return nullptr;
}

bool KMLStyleList::Find(const wxString& id, KMLStyle& style) const
{
    const KMLStyle* found = FindId(id);
    if (!found)
        return false;
    style = *found;
    // A chain longer than the list has met some style twice: a StyleMap that refers to itself,
    // or two that refer to each other. It counts as not found instead of going round for ever.
    size_t hops = 0;
    while (!found->styleUrl.empty())
    {
        if (++hops > size())
            return false;
        found = FindId(found->styleUrl);
        if (!found)
            return false;
    }
    style = *found;
    return true;
}
