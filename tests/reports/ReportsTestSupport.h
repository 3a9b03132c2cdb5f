#pragma once
// Shared pieces of the report tests: the models loaded from the resources folder once, a state
// for a site, and a check that texts come in a given order.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PointingState.h"
#include "SiteModels.h"

inline const SiteModels& LoadedModels()
{
    static const auto models = [] {
        auto m = std::make_unique<SiteModels>();
        m->LoadGrids();
        return m;
    }();
    return *models;
}

inline void SetSite(PointingState& s, double latDeg, bool north, double lonDeg, bool east, double altitudeM,
                    double satLongitude, bool satEast)
{
    s.latDeg = latDeg;
    s.latMin = s.latSec = 0;
    s.siteNorth = north;
    s.lonDeg = lonDeg;
    s.lonMin = s.lonSec = 0;
    s.siteEast = east;
    s.siteAltitude = altitudeM;
    s.satLongitude = satLongitude;
    s.satEast = satEast;
    s.RecalculateValues();
}

// Each piece occurs in text after the one before it.
inline ::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& pieces)
{
    size_t at = 0;
    for (const std::string& piece : pieces)
    {
        const size_t found = text.find(piece, at);
        if (found == std::string::npos)
            return ::testing::AssertionFailure() << "missing or out of order: \"" << piece << "\"";
        at = found + piece.size();
    }
    return ::testing::AssertionSuccess();
}

inline size_t Count(const std::string& text, const std::string& piece)
{
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}
