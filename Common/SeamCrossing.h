#pragma once
// Lines of directions (longitudes, azimuths) across the seam of a turn: where neighbouring
// points lie half a turn or more apart, the line between them goes the short way, leaving on
// one side of the seam and coming back on the other. The world map, the GEO-arc plot's tracks
// and the GeoJSON writer cut their lines there alike.

#include <cmath>
#include <utility>
#include <vector>

// Where a line between two directions half a turn or more apart goes the short way, across the
// seam of a turn in x whose upper end is top (top - 360 being the same direction): y at the
// seam, linear in x between the point on the upper side and the one on the lower side. Two
// points both on the seam (one at top, the other at top - 360) have no run between them in x:
// the upper point's y is taken.
inline double SeamCrossingY(double xUpper, double yUpper, double xLower, double yLower, double top)
{
    if (xUpper == top && xLower == top - 360.0)
        return yUpper;
    return yUpper + (top - xUpper) / (xLower + 360.0 - xUpper) * (yLower - yUpper);
}

// Whether the step from x1 to x2 crosses the seam: they lie half a turn or more apart.
inline bool CrossesSeam(double x1, double x2)
{
    return std::fabs(x2 - x1) >= 180.0;
}

// How a step that crosses the seam is cut: the run from the first point ends on the seam at
// endX, the next run starts at startX, and a value given at both points (a latitude, an
// altitude) takes At(first, second) there.
struct SeamCut
{
    double endX = 0, startX = 0;
    double x1 = 0, x2 = 0, top = 0;

    double At(double first, double second) const
    {
        return x1 >= x2 ? SeamCrossingY(x1, first, x2, second, top) : SeamCrossingY(x2, second, x1, first, top);
    }
};

inline SeamCut CutAtSeam(double x1, double x2, double top)
{
    const bool firstUpper = x1 >= x2;
    return {firstUpper ? top : top - 360.0, firstUpper ? top - 360.0 : top, x1, x2, top};
}

// A polyline of (x, y) world points whose x are directions from top - 360 to top, as the runs
// to draw: a point with a non-finite coordinate ends a run, and where neighbours cross the seam
// the line ends its run on the seam and starts the next on the seam's other side. Joined as
// given, such a line would run back across the whole chart.
inline std::vector<std::vector<std::pair<double, double>>> RunsAcrossSeam(
    const std::vector<std::pair<double, double>>& points, double top)
{
    std::vector<std::vector<std::pair<double, double>>> runs;
    bool open = false;
    for (const auto& [x, y] : points)
    {
        if (!std::isfinite(x) || !std::isfinite(y))
        {
            open = false;
            continue;
        }
        if (open)
        {
            const auto [lastX, lastY] = runs.back().back();
            if (CrossesSeam(lastX, x))
            {
                const SeamCut cut = CutAtSeam(lastX, x, top);
                const double seamY = cut.At(lastY, y);
                runs.back().emplace_back(cut.endX, seamY);
                runs.push_back({{cut.startX, seamY}});
            }
        }
        else
            runs.emplace_back();
        runs.back().emplace_back(x, y);
        open = true;
    }
    return runs;
}
