#include "CWorld.h"

#include <cmath>

#include "NumericHelpers.h"

namespace
{
// Sphere of the frame's limb and angular radius.
constexpr double kEarthRadiusM = kWgs84AM;
constexpr double kEarthRadiusSquaredM2 = 40680631590769.0;

// WGS-84 for Vincenty.
constexpr double kWgsF = kWgs84F;
constexpr double kWgsB = kWgs84BM;
constexpr double kWgsSecondEccSquared = 0.006739496742276434;
constexpr double kWgsOneMinusF = 1.0 - kWgs84F;
constexpr int kMaxPasses = 50;
// Vincenty stops at 1e-12 rad (0.006 mm); a stop at 1e-8 leaves centimetres in long lines and
// a 0.3 % error in the east-west part of short ones, because sigma trails lambda by one pass.
constexpr double kConvergenceRad = 1e-12;

// Sphere of the great-circle functions.
constexpr double kSphereRadiusKm = 6371.0;

// Australian National Spheroid (AGD66, AGD84), as the datum shift takes it.
constexpr double kAnsA = 6378160.0;
constexpr double kAnsEccSquared = 0.006694541854587637;
constexpr double kAnsMeridianNumerator = 6335461.140924743; // a (1 - e^2)
// a df + f da towards WGS-84, m.
constexpr double kAnsToWgsFlatteningTerm = 0.594959323392456;

struct VincentySeries
{
    double A, B;
};

VincentySeries SeriesFor(double cosSqAlpha)
{
    const double uSq = cosSqAlpha * kWgsSecondEccSquared;
    return {1.0 + uSq / 16384.0 * (4096.0 + uSq * (-768.0 + uSq * (320.0 - 175.0 * uSq))),
            uSq / 1024.0 * (256.0 + uSq * (-128.0 + uSq * (74.0 - 47.0 * uSq)))};
}

double DeltaSigma(double B, double sinSigma, double cosSigma, double cos2SigmaM)
{
    const double c2 = cos2SigmaM * cos2SigmaM;
    return B * sinSigma *
           (cos2SigmaM + B / 4.0 *
                             (cosSigma * (2.0 * c2 - 1.0) -
                              B / 6.0 * cos2SigmaM * (4.0 * sinSigma * sinSigma - 3.0) * (4.0 * c2 - 3.0)));
}

double VincentyC(double cosSqAlpha)
{
    return kWgsF / 16.0 * cosSqAlpha * (4.0 + kWgsF * (4.0 - 3.0 * cosSqAlpha));
}

// The longitude correction term of both solutions: (1 - C) f sin(alpha) (sigma + ...).
double LongitudeCorrection(double C, double sinAlpha, double sigma, double sinSigma, double cosSigma,
                           double cos2SigmaM)
{
    return (1.0 - C) * kWgsF * sinAlpha *
           (sigma + C * sinSigma * (cos2SigmaM + C * cosSigma * (2.0 * cos2SigmaM * cos2SigmaM - 1.0)));
}
} // namespace

CWorld::CWorld(double latDeg, double lonDeg, double radiusM)
{
    SetPosition(latDeg, lonDeg, radiusM);
}

void CWorld::SetPosition(double latDeg, double lonDeg, double radiusM_)
{
    const double lat = Radians(latDeg), lon = Radians(lonDeg);
    const double cosLat = std::cos(lat), sinLat = std::sin(lat);
    const double cosLon = std::cos(lon), sinLon = std::sin(lon);
    const double R = radiusM_;

    X = R * cosLat * cosLon;
    Y = R * cosLat * sinLon;
    Z = R * sinLat;

    const double w = std::sqrt((sinLon * cosLat) * (sinLon * cosLat) + (cosLon * cosLat) * (cosLon * cosLat));
    if (w > 0.0)
    {
        north = {-cosLat * sinLat * cosLon / w, -cosLat * sinLat * sinLon / w, cosLat * cosLat / w};
        east = {-sinLon * cosLat / w, cosLon * cosLat / w, 0.0};
    }
    else
    {
        // A pole, where w = |cos(lat)| = 0 and the formulas above are 0/0. For |lat| < 90,
        // cos(lat)/w = 1 and north = (-sin(lat) cos(lon), -sin(lat) sin(lon), cos(lat)),
        // east = (-sin(lon), cos(lon), 0): take their limit along the given meridian. (Radians(90)
        // falls short of pi/2, so cos(lat) is 1.6e-15 there and this is only a guard against an
        // exact zero.)
        north = {-sinLat * cosLon, -sinLat * sinLon, 0.0};
        east = {-sinLon, cosLon, 0.0};
    }
    down = {-cosLat * cosLon, -cosLat * sinLon, -sinLat};

    limbDistanceM = std::sqrt(R * R - kEarthRadiusSquaredM2);
    earthAngularRadiusDeg = ArcSinDeg(kEarthRadiusM / R);
    earthAngularRadiusRad = earthAngularRadiusDeg * kDegToRad;
    radiusM = R;
}

double CWorld::NormaliseDMS(double* deg, double* min, double* sec, bool positive)
{
    const double d0 = std::fabs(*deg), m0 = std::fabs(*min), s0 = std::fabs(*sec);
    *deg = d0;
    *min = m0;
    *sec = s0;

    double value;
    bool rewrite = true;
    if (d0 - std::floor(d0) > 1e-8)
        value = d0;
    else if (m0 - std::floor(m0) > 1e-8)
        value = d0 + m0 / 60.0;
    else
    {
        value = d0 + m0 / 60.0 + s0 / 3600.0;
        rewrite = false;
    }

    if (rewrite)
    {
        double d, m, s;
        SplitDegrees(std::fabs(value), 6, d, m, s);
        *deg = d;
        *min = m;
        *sec = s;
    }
    return positive ? value : -value;
}

void CWorld::VincentyInverse(double lat1, double lon1, double lat2, double lon2, double* az12Deg,
                             double* az21Deg, double* distanceKm)
{
    if (lon1 == lon2 && lat1 == lat2)
    {
        // The iteration would divide 0 by 0 here.
        *az12Deg = 0.0;
        *az21Deg = 0.0;
        *distanceKm = 0.0;
        return;
    }
    const bool meridianNorth = lon1 == lon2 && lat1 < lat2;
    const bool meridianSouth = lon1 == lon2 && lat1 > lat2;

    const double L = (lon2 - lon1) * kDegToRad;
    const double U1 = std::atan(kWgsOneMinusF * std::tan(Radians(lat1)));
    const double U2 = std::atan(kWgsOneMinusF * std::tan(Radians(lat2)));
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);

    double lambda = L;
    double sinSigma = 0.0, cosSigma = 0.0, sigma = 0.0, cosSqAlpha = 0.0, cos2SigmaM = 0.0;
    for (int pass = 0; pass < kMaxPasses; ++pass)
    {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        const double p = cosU2 * sinLambda;
        const double q = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(p * p + q * q);
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan(sinSigma / cosSigma);
        if (sigma < 0.0)
            sigma += kPi;
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1.0 - sinAlpha * sinAlpha;
        cos2SigmaM = cosSqAlpha != 0.0 ? cosSigma - 2.0 * sinU1 * sinU2 / cosSqAlpha : 0.0;
        const double C = VincentyC(cosSqAlpha);
        const double previous = lambda;
        lambda = L + LongitudeCorrection(C, sinAlpha, sigma, sinSigma, cosSigma, cos2SigmaM);
        if (std::fabs(lambda - previous) <= kConvergenceRad)
            break;
    }

    const VincentySeries series = SeriesFor(cosSqAlpha);
    const double deltaSigma = DeltaSigma(series.B, sinSigma, cosSigma, cos2SigmaM);
    *distanceKm = std::fabs(kWgsB * series.A * (sigma - deltaSigma)) / 1000.0;

    if (meridianNorth)
    {
        *az12Deg = 0.0;
        *az21Deg = 180.0;
    }
    else if (meridianSouth)
    {
        *az12Deg = 180.0;
        *az21Deg = 0.0;
    }
    else
    {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        *az12Deg = ArcTan2Full(cosU2 * sinLambda, cosU1 * sinU2 - sinU1 * cosU2 * cosLambda) * kRadToDeg;
        double back = ArcTan2Full(cosU1 * sinLambda, cosU1 * sinU2 * cosLambda - sinU1 * cosU2) * kRadToDeg - 180.0;
        if (back < 0.0)
            back += 360.0;
        *az21Deg = back;
    }
}

void CWorld::VincentyDirect(double lat1, double lon1, double az12Deg, double distanceKm, double* lat2,
                            double* lon2, double* az21Deg)
{
    const double az = Radians(az12Deg);
    const double sinAz = std::sin(az), cosAz = std::cos(az);
    const double U1 = std::atan(kWgsOneMinusF * std::tan(Radians(lat1)));
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sigma1 = std::atan2(std::tan(U1), cosAz);
    const double sinAlpha = cosU1 * sinAz;
    const double cosSqAlpha = 1.0 - sinAlpha * sinAlpha;
    const VincentySeries series = SeriesFor(cosSqAlpha);

    const double sigma0 = distanceKm * 1000.0 / (kWgsB * series.A);
    double sigma = sigma0;
    for (int pass = 0; pass < kMaxPasses; ++pass)
    {
        const double cos2SigmaM = std::cos(2.0 * sigma1 + sigma);
        const double next = sigma0 + DeltaSigma(series.B, std::sin(sigma), std::cos(sigma), cos2SigmaM);
        const double change = std::fabs(next - sigma);
        sigma = next;
        if (change <= kConvergenceRad)
            break;
    }

    // Everything below belongs to the last sigma of the iteration.
    const double sinSigma = std::sin(sigma), cosSigma = std::cos(sigma);
    const double cos2SigmaM = std::cos(2.0 * sigma1 + sigma);

    const double t = sinU1 * sinSigma - cosU1 * cosSigma * cosAz;
    *lat2 = std::atan((sinU1 * cosSigma + cosU1 * sinSigma * cosAz) /
                      ((1.0 - kWgsF) * std::sqrt(sinAlpha * sinAlpha + t * t))) *
            kRadToDeg;

    const double lambda = std::atan2(sinSigma * sinAz, cosU1 * cosSigma - sinU1 * sinSigma * cosAz);
    const double C = VincentyC(cosSqAlpha);
    const double L = lambda - LongitudeCorrection(C, sinAlpha, sigma, sinSigma, cosSigma, cos2SigmaM);
    double lon = lon1 + L * kRadToDeg;
    if (lon <= -180.0)
        lon += 360.0;
    else if (lon >= 180.0)
        lon -= 360.0;
    *lon2 = lon;

    *az21Deg = std::atan2(sinAlpha, cosU1 * cosSigma * cosAz - sinU1 * sinSigma) * kRadToDeg + 180.0;
}

void CWorld::GreatCircle(double lat1, double lon1, double lat2, double lon2, double* bearing12Deg,
                         double* bearing21Deg, double* distanceKm) const
{
    const double dLon = lon2 - lon1;
    const double sinHalfLat = std::sin(Radians((lat2 - lat1) / 2.0));
    const double sinHalfLon = std::sin(Radians(dLon / 2.0));
    const double cosLat1 = std::cos(Radians(lat1)), sinLat1 = std::sin(Radians(lat1));
    const double cosLat2 = std::cos(Radians(lat2)), sinLat2 = std::sin(Radians(lat2));
    const double h = sinHalfLat * sinHalfLat + cosLat1 * cosLat2 * sinHalfLon * sinHalfLon;
    *distanceKm = std::fabs(2.0 * std::atan2(std::sqrt(h), std::sqrt(1.0 - h)) * kSphereRadiusKm);

    double b12 = std::atan2(std::sin(Radians(dLon)) * cosLat2,
                            cosLat1 * sinLat2 - sinLat1 * cosLat2 * std::cos(Radians(dLon))) *
                 kRadToDeg;
    double b21 = std::atan2(std::sin(Radians(-dLon)) * cosLat1,
                            cosLat2 * sinLat1 - sinLat2 * cosLat1 * std::cos(Radians(-dLon))) *
                 kRadToDeg;
    if (b12 < 0.0)
        b12 += 360.0;
    if (b21 < 0.0)
        b21 += 360.0;
    *bearing12Deg = b12;
    *bearing21Deg = b21;
}

void CWorld::GreatCircleDestination(double lat1, double lon1, double bearingDeg, double distanceKm, double* lat2,
                                    double* lon2, double* bearing21Deg) const
{
    const double delta = distanceKm / kSphereRadiusKm;
    const double sinLat1 = std::sin(Radians(lat1)), cosLat1 = std::cos(Radians(lat1));
    const double bearing = Radians(bearingDeg);
    const double lat = ArcSinDeg(sinLat1 * std::cos(delta) + cosLat1 * std::sin(delta) * std::cos(bearing));
    const double lon = lon1 + std::atan2(std::sin(bearing) * std::sin(delta) * cosLat1,
                                         std::cos(delta) - sinLat1 * std::sin(Radians(lat))) *
                                  kRadToDeg;
    double b12 = 0.0, distance = 0.0;
    GreatCircle(lat1, lon1, lat, lon, &b12, bearing21Deg, &distance);
    *lat2 = lat;
    *lon2 = lon;
}

void CWorld::GridToGeographic(int zone, double easting, double northing, double* latDeg, double* lonDeg,
                              int datum)
{
    const double a = datum == kGDA94 ? 6378137.0 : 6378160.0;
    const double f = datum == kGDA94 ? 1.0 / 298.257222101 : 1.0 / 298.25;
    const double n = f / (2.0 - f);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    const double e2 = 2.0 * f - f * f;
    constexpr double k0 = 0.9996;
    const double centralMeridian = 6.0 * zone - 183.0;

    const double G = a * (1.0 - n) * (1.0 - n2) * (1.0 + 9.0 / 4.0 * n2 + 225.0 / 64.0 * n4);
    const double mu = ((northing - 10000000.0) / k0) / G;
    const double phi = mu + (3.0 / 2.0 * n - 27.0 / 32.0 * n3) * std::sin(2.0 * mu) +
                       (21.0 / 16.0 * n2 - 55.0 / 32.0 * n4) * std::sin(4.0 * mu) +
                       (151.0 / 96.0 * n3) * std::sin(6.0 * mu) + (1097.0 / 512.0 * n4) * std::sin(8.0 * mu);

    const double sinPhi = std::sin(phi);
    const double w = 1.0 - e2 * sinPhi * sinPhi;
    const double rho = a * (1.0 - e2) / std::pow(w, 1.5);
    const double nu = a / std::sqrt(w);
    const double psi = nu / rho;
    const double t = std::tan(phi);
    const double E = easting - 500000.0;
    const double x = E / (k0 * nu);

    const double psi2 = psi * psi, psi3 = psi2 * psi, psi4 = psi3 * psi;
    const double t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double x3 = x * x * x, x5 = x3 * x * x, x7 = x5 * x * x;
    const double tk = t / (k0 * rho);

    const double lat = phi - tk * (x * E / 2.0) +
                       tk * (E * x3 / 24.0) * (-4.0 * psi2 + 9.0 * psi * (1.0 - t2) + 12.0 * t2) -
                       tk * (E * x5 / 720.0) *
                           (8.0 * psi4 * (11.0 - 24.0 * t2) - 12.0 * psi3 * (21.0 - 71.0 * t2) +
                            15.0 * psi2 * (15.0 - 98.0 * t2 + 15.0 * t4) + 180.0 * psi * (5.0 * t2 - 3.0 * t4) +
                            360.0 * t4) +
                       tk * (E * x7 / 40320.0) * (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6);

    const double lonOffset =
        (x - (x3 / 6.0) * (psi + 2.0 * t2) +
         (x5 / 120.0) * (-4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (9.0 - 68.0 * t2) + 72.0 * psi * t2 + 24.0 * t4) -
         (x7 / 5040.0) * (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6)) /
        std::cos(phi);

    *latDeg = lat * kRadToDeg;
    *lonDeg = centralMeridian + lonOffset * kRadToDeg;
}

void CWorld::DatumShift(double latDeg, double lonDeg, double* latOut, double* lonOut, int datum)
{
    if (datum == kGDA94)
    {
        *latOut = latDeg;
        *lonOut = lonDeg;
        return;
    }
    const double dX = datum == kAGD84 ? -128.5 : -127.8;
    const double dY = datum == kAGD84 ? -53.0 : -52.3;
    const double dZ = datum == kAGD84 ? 153.4 : 152.9;

    const double sinLat = std::sin(Radians(latDeg)), cosLat = std::cos(Radians(latDeg));
    const double sinLon = std::sin(Radians(lonDeg)), cosLon = std::cos(Radians(lonDeg));
    const double w = 1.0 - kAnsEccSquared * sinLat * sinLat;
    const double M = kAnsMeridianNumerator / std::pow(w, 1.5);
    const double Nr = kAnsA / std::sqrt(w);

    const double dLat = (-dX * sinLat * cosLon - dY * sinLat * sinLon + dZ * cosLat -
                         kAnsToWgsFlatteningTerm * std::sin(Radians(2.0 * latDeg))) /
                        M;
    const double dLon = (-dX * sinLon + dY * cosLon) / (Nr * cosLat);

    *latOut = latDeg + dLat * kRadToDeg;
    *lonOut = lonDeg + dLon * kRadToDeg;
}
