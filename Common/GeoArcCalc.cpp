#include "GeoArcCalc.h"

#include <algorithm>
#include <cmath>

#include "NumericHelpers.h"

namespace
{
// WGS-84: semi-major axis in km, first eccentricity squared and its complement.
constexpr double kWgs84AKm = 6378.137;
constexpr double kWgs84E2 = 0.0066943799901413165;
constexpr double kWgs84OneMinusE2 = 0.9933056200098587;

// ITU-R P.834 covers sites up to this height.
constexpr double kRefractionMaxHeightKm = 3.0;
} // namespace

GeoArcCalc::GeoArcCalc()
{
    SetSite(0, 0, 0);
}

void GeoArcCalc::SetSite(double latDeg, double lonDeg, double heightKm)
{
    siteLat = latDeg;
    siteLon = lonDeg;
    siteHeightKm = heightKm;

    const double lat = Radians(latDeg);
    sinSiteLat = std::sin(lat);
    cosSiteLat = std::cos(lat);

    const double n = kWgs84AKm / std::sqrt(1.0 - kWgs84E2 * sinSiteLat * sinSiteLat);
    siteAxisKm = (n + heightKm) * cosSiteLat;
    siteZKm = (n * kWgs84OneMinusE2 + heightKm) * sinSiteLat;

    PrepareRefraction();
}

void GeoArcCalc::PrepareRefraction()
{
    refractionForHeightKm_ = siteHeightKm;
    // A site below the ellipsoid is refracted as one on it; its position keeps the true height.
    const double h = std::max(0.0, siteHeightKm);
    refractionHeightKm_ = h;
    refractionApplies_ = h <= kRefractionMaxHeightKm;

    // Lowest true elevation still visible from the site: the free-space horizon dip theta_m less
    // the bending of a ray leaving at that angle.
    const double thetaM = -0.875 * std::sqrt(h);
    const double tauM = 1.0 / (1.314 + 0.6437 * thetaM + 0.02869 * thetaM * thetaM +
                               h * (0.2305 + 0.09428 * thetaM + 0.01096 * thetaM * thetaM) +
                               0.008583 * h * h);
    refractionLimitDeg_ = thetaM - tauM;
}

double GeoArcCalc::CalcAzEl(double* az, double* el)
{
    // A holder may have written siteHeightKm directly since the last SetSite.
    if (siteHeightKm != refractionForHeightKm_)
        PrepareRefraction();

    // Same as Radians(): fmod returns an angle within one turn unchanged, so only larger ones
    // pay for the call.
    const double dLonDeg = satLon - siteLon;
    const double dLon = (std::fabs(dLonDeg) < 360.0 ? dLonDeg : std::fmod(dLonDeg, 360.0)) * kDegToRad;

    // Earth-centred axes turned to the site's meridian: x outwards at the site's longitude, y east.
    const double x = satRadiusKm * cosSatLat * std::cos(dLon) - siteAxisKm;
    const double y = satRadiusKm * cosSatLat * std::sin(dLon);
    const double z = satRadiusKm * sinSatLat - siteZKm;
    slantRangeKm = std::sqrt(x * x + y * y + z * z);

    const double north = cosSiteLat * z - sinSiteLat * x;
    const double up = sinSiteLat * z + cosSiteLat * x;
    const double east = y;

    const double azimuth = ArcTan2Full(east, north) * kRadToDeg;
    double elevation = ArcTan2Full(up, std::sqrt(north * north + east * east)) * kRadToDeg;
    if (elevation > 90.0)
        elevation -= 360.0;

    if (refractionApplies_ && elevation >= refractionLimitDeg_)
    {
        const double h = refractionHeightKm_;
        const double t = elevation;
        elevation += 1.0 / (1.728 + 0.5411 * t + 0.03723 * t * t +
                            h * (0.1815 + 0.06272 * t + 0.0138 * t * t) + h * h * (0.01727 + 0.008288 * t));
    }

    azDeg = azimuth;
    elDeg = elevation;
    if (az)
        *az = azimuth;
    if (el)
        *el = elevation;
    return elevation;
}

void GeoArcCalc::CalcPolarMount(double* hourAngleDeg, double* declinationDeg)
{
    double az = 0;
    double el = 0;
    CalcAzEl(&az, &el);

    const double sinAz = std::sin(Radians(az));
    const double cosAz = std::cos(Radians(az));
    const double sinEl = std::sin(Radians(el));
    const double cosEl = std::cos(Radians(el));

    double ha = ArcTan2Full(-sinAz * cosEl, sinEl * cosSiteLat - cosAz * cosEl * sinSiteLat) * kRadToDeg;
    if (ha > 180.0)
        ha -= 360.0;
    const double dec = ArcSinDeg(sinEl * sinSiteLat + cosAz * cosEl * cosSiteLat);

    if (hourAngleDeg)
        *hourAngleDeg = ha;
    if (declinationDeg)
        *declinationDeg = dec;
}
