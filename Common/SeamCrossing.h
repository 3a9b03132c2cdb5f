#pragma once
// Lines of directions (longitudes, azimuths) across the seam of a turn: where neighbouring
// points lie half a turn or more apart, the line between them goes the short way, leaving on
// one side of the seam and coming back on the other. The world map, the GEO-arc plot's tracks
// and the GeoJSON writer cut their lines there alike.

#include <cmath>
#include <utility>
#include <vector>

// x brought into the turn from top - 360 to top by whole turns; a value already inside it, either
// end of the seam included, is kept as it is. A satellite picked as 97 W may be held as 263 E:
// on a map or in a file whose directions end at top, both are the same place.
inline double IntoTurn(double x, double top)
{
    const double bottom = top - 360.0;
    if (x >= bottom && x <= top)
        return x;
    double past = std::fmod(x - bottom, 360.0);
    if (past < 0.0)
        past += 360.0;
    return bottom + past;
}

// Where a line between two directions half a turn or more apart goes the short way, across the
// seam of a turn in x whose upper end is top (top - 360 being the same direction): y at the
// seam, linear in x between the point on the upper side and the one on the lower side, both
// within the turn. Two points both on the seam (one at top, the other at top - 360) have no run
// between them in x: the upper point's y is taken.
inline double SeamCrossingY(double xUpper, double yUpper, double xLower, double yLower, double top)
{
    const double run = xLower + 360.0 - xUpper;
    if (!(run > 0.0))
        return yUpper;
    return yUpper + (top - xUpper) / run * (yLower - yUpper);
}

// Whether the step from x1 to x2 crosses the seam at top: within the turn they lie half a turn
// or more apart. Two values a whole turn apart are one place: brought into the turn they are one
// value and do not cross (10 and 370), except the seam's own two ends (top - 360 and top), which
// the turn keeps as given and which count as crossing, so that a step from one to the other is
// cut at the seam and runs along it rather than back across the whole turn.
inline bool CrossesSeam(double x1, double x2, double top)
{
    return std::fabs(IntoTurn(x2, top) - IntoTurn(x1, top)) >= 180.0;
}

// How a step that crosses the seam is cut: the run from the first point ends on the seam at
// endX, the next run starts at startX, and a value given at both points (a latitude, an
// altitude) takes At(first, second) there. The ends may be given in any turn.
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
    x1 = IntoTurn(x1, top);
    x2 = IntoTurn(x2, top);
    const bool firstUpper = x1 >= x2;
    return {firstUpper ? top : top - 360.0, firstUpper ? top - 360.0 : top, x1, x2, top};
}

// A polyline of (x, y) world points, as the runs to draw with every x brought into the turn
// from top - 360 to top: a point with a non-finite coordinate ends a run, and where neighbours
// cross the seam the line ends its run on the seam and starts the next on the seam's other
// side. Joined as given, such a line would run back across the whole chart.
inline std::vector<std::vector<std::pair<double, double>>> RunsAcrossSeam(
    const std::vector<std::pair<double, double>>& points, double top)
{
    std::vector<std::vector<std::pair<double, double>>> runs;
    bool open = false;
    for (const auto& [givenX, y] : points)
    {
        const double x = IntoTurn(givenX, top);
        if (!std::isfinite(x) || !std::isfinite(y))
        {
            open = false;
            continue;
        }
        if (open)
        {
            const auto [lastX, lastY] = runs.back().back();
            if (CrossesSeam(lastX, x, top))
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
