#pragma once
// A map list seen as (latitude, longitude, kind) triples: enough to compare groups and breaks
// with a table, and printed readably when a comparison fails.

#include <ostream>
#include <vector>

#include "MapList.h"

struct MapShape
{
    double latitude, longitude;
    int type;
    bool operator==(const MapShape&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const MapShape& s)
{
    return out << "{" << s.latitude << ", " << s.longitude << ", " << s.type << "}";
}

inline std::vector<MapShape> ShapeOf(const MapList& list)
{
    std::vector<MapShape> shape;
    for (const auto& p : list)
        shape.push_back({p.latitude, p.longitude, p.type});
    return shape;
}

inline const MapShape kBreakShape{-999, -999, 2};

// The points of a list in order, breaks left out.
inline std::vector<MapPoint> PointsOf(const MapList& list)
{
    std::vector<MapPoint> points;
    for (const auto& p : list)
        if (p.type != kMapBreak)
            points.push_back(p);
    return points;
}
