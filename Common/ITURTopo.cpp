#include "ITURTopo.h"

#include <algorithm>
#include <cmath>

#include <wx/log.h>
#include <wx/string.h>

#include "GridFile.h"
#include "NumericHelpers.h"
#include "Platform.h"

double BicubicWeight(double x)
{
    const double u = std::fabs(x);
    if (u <= 1.0)
        return 1.5 * u * u * u - 2.5 * u * u + 1.0;
    if (u <= 2.0)
        return -0.5 * u * u * u + 2.5 * u * u - 4.0 * u + 2.0;
    return 0.0;
}

ITURTopo::ITURTopo()
{
    wxLogDebug("ITURTopo()");
}

bool ITURTopo::LoadTopo()
{
    return LoadTopoFrom(ResourceFile("ITURTopo2019.dat"));
}

bool ITURTopo::LoadTopoFrom(const wxString& path)
{
    wxLogDebug("LoadTopo()");
    loaded = false;
    if (!heights)
        heights = std::make_unique_for_overwrite<Row[]>(kRows);
    if (ReadGridFile(path, heights.get(), kFileSize))
    {
        LittleEndianToHost16(heights.get(), std::size_t(kRows) * kCols);
        loaded = true;
    }
    return loaded;
}

double ITURTopo::Height(double latitude, double longitude) const
{
    return RoundHalfUp(UnroundedHeight(latitude, longitude), 3);
}

double ITURTopo::UnroundedHeight(double latitude, double longitude) const
{
    if (!loaded || !heights || !std::isfinite(latitude) || !std::isfinite(longitude))
        return 0.0;

    // With the latitude within +-90 and the longitude within +-180 the 4 x 4 neighbourhood
    // always lies inside the grid's margin: rows 0..2163, columns 0..4323.
    latitude = std::clamp(latitude, -90.0, 90.0);
    longitude = std::remainder(longitude, 360.0);

    const double y = 1081.5 - 12.0 * latitude;
    const double x = 12.0 * longitude + 2161.5;
    const int r0 = static_cast<int>(y);
    const int c0 = static_cast<int>(x);
    const double fy = y - std::floor(y);
    const double fx = x - std::floor(x);

    const double rowWeight[4] = {BicubicWeight(fy + 1.0), BicubicWeight(fy), BicubicWeight(fy - 1.0),
                                 BicubicWeight(fy - 2.0)};
    const double colWeight[4] = {BicubicWeight(fx + 1.0), BicubicWeight(fx), BicubicWeight(fx - 1.0),
                                 BicubicWeight(fx - 2.0)};

    double h = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        const Row& row = heights[r0 - 1 + i];
        for (int j = 0; j < 4; ++j)
            h += rowWeight[i] * colWeight[j] * (row[c0 - 1 + j] / 1000.0);
    }
    return h;
}
