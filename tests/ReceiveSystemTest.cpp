#include <gtest/gtest.h>

#include <cmath>

#include "NumericHelpers.h"
#include "ReceiveSystem.h"
#include "SunNoiseReference.h"

using SunNoiseReference::kPiExact;
using SunNoiseReference::ReferenceGain;
using SunNoiseReference::ReferenceSunNoise;

TEST(ReceiveSystem, DefaultsGiveTheExpectedGainAndGT)
{
    const ReceiveSystem rs;
    // 1 m at 12 GHz (lambda 25 mm) with 60 % efficiency: (pi / 0.025)^2 * 0.6.
    EXPECT_NEAR(rs.GetGainDbi(), 39.77, 0.005);
    EXPECT_NEAR(rs.GetGainDbi(), 10.0 * std::log10(std::pow(kPiExact / 0.025, 2) * 0.6), 1e-9);

    // A clear sky at 10 degrees at 12 GHz is some 30 K; the G/T is the gain over LNA, extra noise
    // and antenna noise.
    const double antenna = rs.GetAntennaTemperature();
    EXPECT_GT(antenna, 25.0);
    EXPECT_LT(antenna, 40.0);
    EXPECT_NEAR(rs.GetGT(), rs.GetGainDbi() - 10.0 * std::log10(50.0 + 5.0 + antenna), 1e-12);
}

TEST(ReceiveSystem, AntennaTemperatureFollowsSkyAndFeedLoss)
{
    ReceiveSystem rs;
    rs.elevationDeg = 90;
    // At the zenith the sky emits (1 - t) times the ambient temperature, t the transmission of the
    // zenith attenuation, plus 11.8 K. The zenith attenuation at 12 GHz in the standard
    // atmosphere (288.15 K, 7.5 g/m3, 1013.25 hPa) comes from tools/gen_p676_reference.py.
    const double zenithDb = 0.0578130181403;
    EXPECT_NEAR(rs.GetAntennaTemperature(), (1.0 - std::pow(10.0, -zenithDb / 10.0)) * 293.0 + 11.8, 1e-9);

    // Lower elevations look through more air.
    double previous = rs.GetAntennaTemperature();
    for (double el : {45.0, 20.0, 10.0, 5.0})
    {
        rs.elevationDeg = el;
        const double t = rs.GetAntennaTemperature();
        EXPECT_GT(t, previous) << el;
        previous = t;
    }

    // A lossy feed at ambient temperature: T' = T / L + (1 - 1 / L) T_amb (a passive attenuator).
    rs.elevationDeg = 10;
    const double lossless = rs.GetAntennaTemperature();
    for (double lossDb : {0.1, 1.0, 3.0, 20.0})
    {
        rs.feedLossDb = lossDb;
        const double l = std::pow(10.0, lossDb / 10.0);
        EXPECT_NEAR(rs.GetAntennaTemperature(), lossless / l + (1.0 - 1.0 / l) * 293.0, 1e-9) << lossDb;
    }
}

TEST(ReceiveSystem, EnteredGainAndGTReplaceTheComputedOnes)
{
    ReceiveSystem rs;
    const double computedGT = rs.GetGT();
    const double computedGain = rs.GetGainDbi();

    rs.gainEntered = true;
    rs.enteredGain = 45.0;
    EXPECT_DOUBLE_EQ(rs.GetGainDbi(), 45.0);
    EXPECT_NEAR(rs.GetGT(), computedGT + 45.0 - computedGain, 1e-12);

    rs.gtEntered = true;
    rs.enteredGT = 17.5;
    EXPECT_DOUBLE_EQ(rs.GetGT(), 17.5);
    rs.gainEntered = false;
    EXPECT_DOUBLE_EQ(rs.GetGT(), 17.5);
}

TEST(ApertureGain, BoresightGainFollowsTheTaperNotTheEfficiency)
{
    struct Case
    {
        double efficiency;
        double expected; // linear, (D / lambda) = 40
        double expectedDbi;
    };
    // Exactly 60 % still selects the 5/9 taper; the tapers switch just above 0.6 and 0.695.
    const Case cases[] = {
        {0.30, 8772.98, 39.43},   {0.60, 8772.98, 39.43},  {0.61, 10106.48, 40.05},
        {0.695, 10106.48, 40.05}, {0.70, 11843.53, 40.73}, {1.00, 11843.53, 40.73},
    };
    for (const Case& c : cases)
    {
        const double g = ApertureGain(0.0, c.efficiency, 0.025, 1.0);
        EXPECT_NEAR(g, c.expected, 0.01) << c.efficiency;
        EXPECT_NEAR(10.0 * std::log10(g), c.expectedDbi, 0.005) << c.efficiency;
    }

    // Only 0..pi/2 has a gain.
    for (double theta : {-1e-9, -0.1, kPi / 2.0 + 1e-9, 2.0, 4.0})
        EXPECT_EQ(ApertureGain(theta, 0.6, 0.025, 1.0), 0.0) << theta;
    EXPECT_GT(ApertureGain(kPi / 2.0, 0.6, 0.025, 1.0), 0.0);
}

TEST(ApertureGain, FollowsTheBesselPatternAcrossSeriesAndAsymptoticForms)
{
    // u = pi D sin(theta) / lambda runs through the switch points of every form (0.1 for p = 1.5,
    // 8 for p = 1, 10 for p = 2) and out into the far side lobes.
    const double lambda = 0.025;
    const double d = 1.8;
    for (double efficiency : {0.75, 0.64, 0.55})
    {
        const double p = efficiency > 0.695 ? 1.0 : (efficiency > 0.6 ? 1.5 : 2.0);
        const double boresight = ReferenceGain(0.0, p, lambda, d);
        for (double u : {0.0, 0.05, 0.0999, 0.1, 0.1001, 1.0, 3.0, 5.2, 7.999, 8.0, 8.001, 9.999, 10.0, 10.001, 13.3,
                         20.0, 35.7, 60.0, 200.0})
        {
            const double theta = std::asin(u * lambda / (kPiExact * d));
            const double err =
                std::fabs(ApertureGain(theta, efficiency, lambda, d) - ReferenceGain(theta, p, lambda, d));
            EXPECT_LT(err, 5e-6 * boresight) << "p " << p << " u " << u;
        }
    }
}

TEST(ArcCosRad, ClampsAndHitsTheExactPoints)
{
    EXPECT_EQ(ArcCosRad(1.0), 0.0);
    EXPECT_EQ(ArcCosRad(1.5), 0.0);
    EXPECT_EQ(ArcCosRad(-1.0), kPi);
    EXPECT_EQ(ArcCosRad(-7.0), kPi);
    EXPECT_EQ(ArcCosRad(0.0), kPi / 2.0);
    EXPECT_NEAR(ArcCosRad(0.5), kPiExact / 3.0, 1e-15);
    EXPECT_NEAR(ArcCosRad(-0.5), 2.0 * kPiExact / 3.0, 1e-15);
}

TEST(SunNoise, MatchesAnIndependentIntegrationOverTheDisk)
{
    // 12 GHz, 1 m, 60 %: 681 K with the sun on the boresight, 369 K at 1 degree, 43.5 K at 2.
    const ReceiveSystem rs;
    EXPECT_NEAR(rs.SunNoise(18005.0, 0.0), 681.0, 0.5);
    EXPECT_NEAR(rs.SunNoise(18005.0, 1.0), 369.5, 0.5);
    EXPECT_NEAR(rs.SunNoise(18005.0, 2.0), 43.5, 0.05);

    struct Case
    {
        double efficiencyPct, freqGHz, diameterM;
    };
    const Case antennas[] = {{60, 12, 1}, {65, 4, 2.4}, {72, 20, 0.6}, {60, 12, 3.7}};
    for (const Case& a : antennas)
    {
        ReceiveSystem r;
        r.efficiencyPct = a.efficiencyPct;
        r.freqGHz = a.freqGHz;
        r.diameterM = a.diameterM;
        const double p = a.efficiencyPct / 100.0 > 0.695 ? 1.0 : (a.efficiencyPct / 100.0 > 0.6 ? 1.5 : 2.0);
        const double lambda = r.WavelengthM();
        const double onAxis = ReferenceSunNoise(10000.0, 0.0, p, lambda, a.diameterM);
        // Inside the disk, at its edge, on the beam's flank and in the side lobes.
        for (double off : {0.0, 0.1, 0.24, 0.3, 0.7, 1.0, 2.0, 3.3})
        {
            const double expected = ReferenceSunNoise(10000.0, off, p, lambda, a.diameterM);
            EXPECT_NEAR(r.SunNoise(10000.0, off), expected, 2e-3 * expected + 1e-6 * onAxis)
                << a.diameterM << " m, " << a.freqGHz << " GHz, " << off << " deg";
        }
        // Only the distance from the boresight matters.
        EXPECT_DOUBLE_EQ(r.SunNoise(10000.0, -0.7), r.SunNoise(10000.0, 0.7));
    }
}
