#pragma once
// The eleven-parameter ephemerides the GEO-arc window draws as tracks; entries are appended by
// copy.

#include <list>

#include "EphemDat.h"

class EphemList : public std::list<EphemDat>
{
public:
    virtual ~EphemList();
};
