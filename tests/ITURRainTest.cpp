#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

#include "ITURClimate.h"
#include "ITURGridTestSupport.h"
#include "ITURPropagation.h"
#include "TestSupport.h"

namespace
{

// Tolerances (relative). Where the model and the sheet share the method and the inputs, only
// the order of floating-point operations differs (1e-14 seen); 1e-9 still catches a changed
// digit in any coefficient.
constexpr double kSameMethodTolerance = 1e-9;
// The cloud formula fed with the sheet's liquid water through a grid of floats: the stored
// value carries the float's 6e-8 relative rounding.
constexpr double kFloatGridTolerance = 2e-7;
// Rain attenuation through the shipped grids: their R0.01 is held to 0.1 % of the ITU-R
// examples' and their isotherm height to 0.5 m (0.034 % and 0 seen, see the climate tests).
// A0.01 grows a little faster than R0.01, and the percentage scaling passes the difference on
// through -0.045 ln A0.01, so 0.2 % covers both.
constexpr double kRainGridTolerance = 2e-3;
// Cloud attenuation through the shipped grid: its liquid water is held to 1e-6 kg/m2 of the
// examples', whose smallest value here is 0.73 kg/m2.
constexpr double kCloudGridTolerance = 2e-5;

double SinDeg(double degrees)
{
    return std::sin(degrees * std::numbers::pi / 180.0);
}

struct WorstCase
{
    const char* what;
    double relative = 0.0;
    int row = -1;
    void Note(double actual, double expected, int at)
    {
        const double e = expected == 0.0 ? std::abs(actual) : std::abs(actual / expected - 1.0);
        if (e > relative)
        {
            relative = e;
            row = at;
        }
    }
    ~WorstCase() { std::printf("[ worst    ] %s: %.3g relative (row %d)\n", what, relative, row); }
};

// The numeric rows of a sheet: rows whose first `count` fields are all numbers.
std::vector<std::vector<double>> NumericRows(const wxString& name, std::size_t count)
{
    std::vector<std::vector<double>> rows;
    for (const auto& fields : ReadSheetRows("SG3", name))
    {
        std::vector<double> row(count);
        bool numeric = true;
        for (std::size_t i = 0; i < count && numeric; ++i)
            numeric = NumberAt(fields, i, row[i]);
        if (numeric)
            rows.push_back(row);
    }
    return rows;
}

// A climate object whose cloud liquid water is `liquidWater` everywhere and at every level.
std::unique_ptr<ITURClimate> UniformCloud(double liquidWater)
{
    auto climate = std::make_unique<ITURClimate>();
    climate->vapourData.reset(new float[ITURClimate::kVapourGrids * ITURClimate::kVapourGridValues]());
    float* cloud = climate->vapourData.get() + 36 * ITURClimate::kVapourGridValues;
    std::fill(cloud, cloud + 18 * ITURClimate::kVapourGridValues, static_cast<float>(liquidWater));
    climate->vapourLoaded = true;
    return climate;
}

} // namespace

TEST(ITURFreeSpace, Loss)
{
    struct Case
    {
        double distance, f, expected, tolerance;
    };
    // The first to its three printed decimals; the others from an independent computation of
    // 20 log10(4 pi d f / c) with c = 3e8 m/s.
    const Case cases[] = {
        {36000.0, 12.0, 205.151, 5e-4},
        {1.0, 1.0, 92.44177218604868, 1e-12},
        {38000.0, 20.0, 210.0580440316645, 1e-12},
        {35786.0, 4.0, 195.5572351645315, 1e-12},
    };
    const ITURPropagation model;
    for (const auto& c : cases)
        EXPECT_NEAR(model.FreeSpaceLoss(c.distance, c.f), c.expected, c.tolerance) << c.distance << " km";
    EXPECT_NEAR(model.FreeSpaceLoss(72000.0, 12.0) - model.FreeSpaceLoss(36000.0, 12.0), 20.0 * std::log10(2.0),
                1e-12);
}

// ITU-R SG3 validation examples for P.838-3: 14.25 and 29 GHz, tilt 0 and 90 degrees, at the
// elevations of eight sites. kH and alphaH are k and alpha of a horizontal path with
// horizontal polarisation, kV and alphaV the same with vertical polarisation; k is the
// attenuation at 1 mm/h and alpha follows from the ratio at 10 mm/h.
TEST(ITURRain, SpecificAttenuationMatchesValidationExamples)
{
    // Columns: lat, lon, sat lon, elevation, f, R0.01, tilt, kH, kV, alphaH, alphaV, k, alpha, gamma.
    const auto rows = NumericRows("P838-3_Sp.Att.csv", 14);
    ASSERT_EQ(rows.size(), 64u);
    const ITURPropagation model;
    WorstCase worstK{"P.838-3 kH, kV, k"}, worstAlpha{"P.838-3 alphaH, alphaV, alpha"};
    WorstCase worstGamma{"SpecAttenuationRain"};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& r = rows[i];
        const double elevation = r[3], f = r[4], R = r[5], tilt = r[6];
        const int row = int(i);
        const auto check = [&](double actual, double expected, WorstCase& worst, const char* what) {
            EXPECT_NEAR(actual, expected, kSameMethodTolerance * expected) << what << ", row " << i;
            worst.Note(actual, expected, row);
        };
        const double kH = model.SpecAttenuationRain(1.0, 0.0, 0.0, f);
        const double kV = model.SpecAttenuationRain(1.0, 0.0, 90.0, f);
        const double k = model.SpecAttenuationRain(1.0, elevation, tilt, f);
        check(kH, r[7], worstK, "kH");
        check(kV, r[8], worstK, "kV");
        check(k, r[11], worstK, "k");
        check(std::log10(model.SpecAttenuationRain(10.0, 0.0, 0.0, f) / kH), r[9], worstAlpha, "alphaH");
        check(std::log10(model.SpecAttenuationRain(10.0, 0.0, 90.0, f) / kV), r[10], worstAlpha, "alphaV");
        check(std::log10(model.SpecAttenuationRain(10.0, elevation, tilt, f) / k), r[12], worstAlpha, "alpha");
        check(model.SpecAttenuationRain(R, elevation, tilt, f), r[13], worstGamma, "gamma");
    }
}

// The fits over the whole band, including the narrow alphaV terms near 6 GHz, against an
// independent implementation of P.838-3 (its results agree with the Recommendation's printed
// table of coefficients to all printed digits).
TEST(ITURRain, CoefficientsAcrossTheBand)
{
    struct Case
    {
        double f, kH, alphaH, kV, alphaV;
    };
    const Case cases[] = {
        {1.0, 2.589270527644309e-05, 0.9690744378841153, 3.079736065391437e-05, 0.8592205268700089},
        {6.0, 0.0007055867083983185, 1.5900456689607312, 0.0004878245075566981, 1.5727560730055417},
        {12.0, 0.023857792667533177, 1.1824725581739837, 0.024548329644704082, 1.121594292626979},
        {30.0, 0.24030818502048867, 0.9484573169043007, 0.22909032291620413, 0.9129232276383378},
        {100.0, 1.3671082691187344, 0.6814500103328671, 1.3680473062690655, 0.6765405201985153},
        {400.0, 1.586024187703373, 0.6262219772002394, 1.5820232377032957, 0.6255907274928649},
        {1000.0, 1.3795128467010922, 0.6396185056881267, 1.382153329222034, 0.6364858206505488},
    };
    const ITURPropagation model;
    for (const auto& c : cases)
    {
        const double kH = model.SpecAttenuationRain(1.0, 0.0, 0.0, c.f);
        const double kV = model.SpecAttenuationRain(1.0, 0.0, 90.0, c.f);
        EXPECT_NEAR(kH, c.kH, kSameMethodTolerance * c.kH) << c.f << " GHz";
        EXPECT_NEAR(kV, c.kV, kSameMethodTolerance * c.kV) << c.f << " GHz";
        EXPECT_NEAR(std::log10(model.SpecAttenuationRain(10.0, 0.0, 0.0, c.f) / kH), c.alphaH, 1e-12) << c.f;
        EXPECT_NEAR(std::log10(model.SpecAttenuationRain(10.0, 0.0, 90.0, c.f) / kV), c.alphaV, 1e-12) << c.f;
    }
}

// A tilt of 45 degrees makes the polarisation term vanish: k and alpha are the means of the
// horizontal and vertical ones (alpha weighted by k) at every elevation.
TEST(ITURRain, CircularTiltAveragesBothPolarisations)
{
    const ITURPropagation model;
    for (double f : {4.0, 14.25, 29.0, 80.0})
    {
        const double kH = model.SpecAttenuationRain(1.0, 0.0, 0.0, f);
        const double kV = model.SpecAttenuationRain(1.0, 0.0, 90.0, f);
        const double alphaH = std::log10(model.SpecAttenuationRain(10.0, 0.0, 0.0, f) / kH);
        const double alphaV = std::log10(model.SpecAttenuationRain(10.0, 0.0, 90.0, f) / kV);
        const double k = (kH + kV) / 2.0;
        const double alpha = (kH * alphaH + kV * alphaV) / (kH + kV);
        for (double elevation : {0.0, 30.0, 60.0, 89.0})
            EXPECT_NEAR(model.SpecAttenuationRain(42.0, elevation, 45.0, f), k * std::pow(42.0, alpha),
                        1e-12 * k * std::pow(42.0, alpha))
                << f << " GHz, " << elevation << " degrees";
    }
}

TEST(ITURRain, SpecificAttenuationEndsAt1000GHzSilently)
{
    const ITURPropagation model;
    LogCapture log;
    EXPECT_GT(model.SpecAttenuationRain(50.0, 30.0, 0.0, 1000.0), 0.0);
    EXPECT_EQ(model.SpecAttenuationRain(50.0, 30.0, 0.0, 1001.0), 0.0);
    EXPECT_EQ(model.RainAttenuation(10.0, 0.0, 0.0, 1001.0, 30.0, 0.0, 0.1, 50.0, 4.0), 0.0);
    EXPECT_EQ(model.SpecAttenuationRain(0.0, 30.0, 0.0, 12.0), 0.0);
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}

// ITU-R SG3 validation examples for P.618-13 rain attenuation (eight sites, 14.25 and 29 GHz,
// p = 0.001 to 1 %), computed from the sheet's own R0.01 and rain height.
TEST(ITURRain, AttenuationMatchesValidationExamples)
{
    // Columns: lat, lon, sat lon, hs, f, elevation, tilt, p, hR, R0.01, Ls, LG, gamma, r, nu,
    // LE, A0.01, beta, Ap.
    const auto rows = NumericRows("P618-13_A_Rain.csv", 19);
    ASSERT_EQ(rows.size(), 64u);
    const ITURPropagation model;
    WorstCase worst{"RainAttenuation, sheet inputs"};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& r = rows[i];
        const double lat = r[0], lon = r[1], hs = r[3], f = r[4], elevation = r[5], tilt = r[6], p = r[7];
        const double hR = r[8], R001 = r[9];
        EXPECT_NEAR(model.SpecAttenuationRain(R001, elevation, tilt, f), r[12], kSameMethodTolerance * r[12])
            << "row " << i;
        const double A = model.RainAttenuation(lat, lon, hs, f, elevation, tilt, p, R001, hR);
        EXPECT_NEAR(A, r[18], kSameMethodTolerance * r[18]) << "row " << i << ", p = " << p;
        const double A001 = model.RainAttenuation(lat, lon, hs, f, elevation, tilt, 0.01, R001, hR);
        EXPECT_NEAR(A001, r[16], kSameMethodTolerance * r[16]) << "row " << i << ", A0.01";
        worst.Note(A, r[18], int(i));
    }
}

// Paths the sheet does not reach: the curved-earth slant length below 5 degrees, beta at low
// elevation and beyond 36 degrees latitude, p of 1 % and more, southern latitudes, and p just
// off 0.01. Expected values from tools/gen_p618_reference.py, which computes P.838-3 and the
// P.618-13 steps from the Recommendations apart from this code.
TEST(ITURRain, AttenuationOffTheValidationSites)
{
    struct Case
    {
        double lat, hs, f, elevation, tilt, p, R001, hR, expected;
    };
    const Case cases[] = {
        {20.0, 0.1, 20.0, 30.0, 90.0, 0.1, 50.0, 5.0, 11.781682833225114},  // beta = 0.08
        {-20.0, 0.1, 20.0, 30.0, 90.0, 0.1, 50.0, 5.0, 11.781682833225114}, // |latitude|
        {20.0, 0.1, 20.0, 20.0, 90.0, 0.1, 50.0, 5.0, 18.61099618725769},   // beta below 25 degrees
        {40.0, 0.1, 20.0, 30.0, 90.0, 0.1, 50.0, 3.0, 7.236997053727861},   // beta = 0
        {40.0, 0.1, 20.0, 30.0, 90.0, 0.001, 50.0, 3.0, 39.3992237457187},
        {10.0, 0.0, 12.0, 4.9, 0.0, 0.01, 60.0, 4.8, 49.79787705526558}, // curved earth
        {10.0, 0.0, 12.0, 5.0, 0.0, 0.01, 60.0, 4.8, 50.22682572195285}, // flat layer
        {10.0, 0.0, 12.0, 2.0, 0.0, 0.5, 60.0, 4.8, 15.705892646151954},
        {10.0, 0.0, 12.0, 5.0, 0.0, 2.0, 60.0, 4.8, 3.521048715288267}, // p >= 1: beta = 0
        {-33.87, 0.05, 12.0, 50.0, 45.0, 0.01, 42.0, 4.3, 7.261042775928141},
        {-33.87, 0.05, 12.0, 50.0, 45.0, 0.0100001, 42.0, 4.3, 7.2610133152260135},
        {60.0, 1.2, 30.0, 15.0, 20.0, 0.05, 25.0, 2.3, 10.075117225624878},
    };
    const ITURPropagation model;
    LogCapture log;
    for (const auto& c : cases)
        EXPECT_NEAR(model.RainAttenuation(c.lat, 123.0, c.hs, c.f, c.elevation, c.tilt, c.p, c.R001, c.hR),
                    c.expected, kSameMethodTolerance * c.expected)
            << c.lat << ", " << c.elevation << " degrees, p = " << c.p;
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}

// No rain above the rain height, no rain without a rain rate: 0 dB at every percentage and
// without a message.
TEST(ITURRain, NoAttenuationOutsideTheRain)
{
    struct Case
    {
        const char* what;
        double hs, R001, hR;
    };
    const Case cases[] = {
        {"site at the rain height", 3.0, 50.0, 3.0},
        {"site above the rain height", 3.5, 50.0, 3.0},
        {"no rain height", -0.5, 50.0, 0.0},
        {"negative rain height", -1.0, 50.0, -0.5},
        {"no rain rate", 0.0, 0.0, 3.0},
        {"negative rain rate", 0.0, -1.0, 3.0},
    };
    const ITURPropagation model;
    LogCapture log;
    for (const auto& c : cases)
        for (double p : {0.001, 0.01, 0.1, 1.0, 5.0})
            EXPECT_EQ(model.RainAttenuation(45.0, 0.0, c.hs, 14.25, 35.0, 0.0, p, c.R001, c.hR), 0.0)
                << c.what << ", p = " << p;
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}

// ITU-R SG3 validation examples for P.618-13 total attenuation: below 1 % the gas and cloud
// parts are taken at 1 %, as the Recommendation says and the callers do.
TEST(ITURRain, TotalAttenuationMatchesValidationExamples)
{
    // Columns: lat, lon, hs, sat lon, f, elevation, D, efficiency, tilt, p, AG(p), AG(1%),
    // AC(p), AC(1%), AR(p), AS(p), AT(p); AG(p) and AC(p) read "Not Defined" below 0.1 %.
    const ITURPropagation model;
    WorstCase worst{"TotalAttenuation"};
    int n = 0;
    for (const auto& row : ReadSheetRows("SG3", "P618-13_Att_Tot.csv"))
    {
        double p, gas1, cloud1, rain, scintillation, expected;
        if (!NumberAt(row, 9, p) || !NumberAt(row, 11, gas1) || !NumberAt(row, 13, cloud1) ||
            !NumberAt(row, 14, rain) || !NumberAt(row, 15, scintillation) || !NumberAt(row, 16, expected))
            continue;
        double gas = gas1, cloud = cloud1;
        if (p >= 1.0)
        {
            ASSERT_TRUE(NumberAt(row, 10, gas) && NumberAt(row, 12, cloud)) << "row " << n;
        }
        const double total = model.TotalAttenuation(gas, rain, cloud, scintillation);
        EXPECT_NEAR(total, expected, kSameMethodTolerance * expected) << "row " << n;
        worst.Note(total, expected, n);
        ++n;
    }
    EXPECT_EQ(n, 64);
}

TEST(ITURCloud, CoefficientMatchesValidationExamples)
{
    // Columns: hs, sat lon, lat, lon, f, elevation, p, eps', eps'', eta, Kl, Lred, Ac.
    const auto rows = NumericRows("P840-7_A_Clouds.csv", 13);
    ASSERT_EQ(rows.size(), 64u);
    const ITURPropagation model;
    WorstCase worst{"SpecificAttenuationCoefficient"};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const double Kl = model.SpecificAttenuationCoefficient(rows[i][4], 273.15);
        EXPECT_NEAR(Kl, rows[i][10], kSameMethodTolerance * rows[i][10]) << "row " << i;
        worst.Note(Kl, rows[i][10], int(i));
    }
}

// Other temperatures and frequencies up to the model's 200 GHz, against an independent
// implementation of the double-Debye model.
TEST(ITURCloud, CoefficientAcrossTemperatureAndFrequency)
{
    struct Case
    {
        double f, T, expected;
    };
    const Case cases[] = {
        {12.0, 273.15, 0.1326785335926417},
        {30.0, 283.15, 0.5924763692656734},
        {100.0, 263.15, 4.861417266181548},
        {200.0, 273.15, 9.821174505540313},
    };
    const ITURPropagation model;
    LogCapture log;
    for (const auto& c : cases)
        EXPECT_NEAR(model.SpecificAttenuationCoefficient(c.f, c.T), c.expected, kSameMethodTolerance * c.expected)
            << c.f << " GHz, " << c.T << " K";
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}

// The cloud attenuation of the SG3 examples (P.840-7) from the sheet's own liquid water, put in
// as a uniform grid. P.840-8 kept P.840-7's formula, coefficient and reduced liquid-water maps,
// so the examples hold for it unchanged.
TEST(ITURCloud, AttenuationFromTheSheetsLiquidWater)
{
    const auto rows = NumericRows("P840-7_A_Clouds.csv", 13);
    ASSERT_EQ(rows.size(), 64u);
    const ITURPropagation model;
    WorstCase worst{"CloudAttenuation, sheet liquid water"};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& r = rows[i];
        const auto climate = UniformCloud(r[11]);
        const double A = model.CloudAttenuation(r[2], r[3], r[4], r[5], r[6], climate.get());
        EXPECT_NEAR(A, r[12], kFloatGridTolerance * r[12]) << "row " << i;
        worst.Note(A, r[12], int(i));
    }
}

TEST(ITURCloud, ElevationIsHeldBetween5And90Degrees)
{
    const wxString warning = "Warning: Current CloudAttenuation calculation is not valid below 5deg elevation.\n\n"
                             "Reference Rec. P.840-8 (2019) Annex 1\nYour elevation: %s deg\n";
    struct Case
    {
        double elevation, sameAs;
        const char* shown; // nullptr: no warning
    };
    const Case cases[] = {
        {3.0, 5.0, "3.00"}, {-2.5, 5.0, "-2.50"}, {4.999, 5.0, "4.999"}, {4.9999999, 5.0, "4.9999999"}, {5.0, 5.0, nullptr},
        {95.0, 90.0, nullptr}, {180.0, 90.0, nullptr}, {30.0, 30.0, nullptr},
    };
    const ITURPropagation model;
    const auto climate = UniformCloud(0.8);
    const double Kl = model.SpecificAttenuationCoefficient(20.0, 273.15);
    for (const auto& c : cases)
    {
        LogCapture log;
        const double A = model.CloudAttenuation(40.0, 10.0, 20.0, c.elevation, 1.0, climate.get());
        EXPECT_NEAR(A, 0.8 * Kl / SinDeg(c.sameAs), 1e-6 * A) << c.elevation << " degrees";
        if (!c.shown)
            EXPECT_TRUE(log.entries.empty()) << log.AllText();
        else
        {
            ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
            EXPECT_EQ(log.entries[0].level, wxLOG_Error);
            EXPECT_EQ(log.entries[0].text, wxString::Format(warning, c.shown));
        }
    }
}

TEST(ITURCloud, WarnsAbove200GHzAndComputesAllTheSame)
{
    const ITURPropagation model;
    LogCapture log;
    EXPECT_NEAR(model.SpecificAttenuationCoefficient(250.0, 273.15), 12.102218334762266, 1e-9 * 12.1);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].level, wxLOG_Error);
    EXPECT_EQ(log.entries[0].text, "Warning:\nRayleigh scattering model for cloud liquid water specific attenuation "
                                   "coefficient\nfrom P.840-8, is only valid up to 200 GHz.\nFunction was called "
                                   "for frequency 250.0 GHz.");

    const auto climate = UniformCloud(1.0);
    EXPECT_GT(model.CloudAttenuation(10.0, 10.0, 300.0, 2.0, 1.0, climate.get()), 0.0);
    std::vector<wxString> errors;
    for (const auto& e : log.entries)
        if (e.level == wxLOG_Error)
            errors.push_back(e.text);
    ASSERT_EQ(errors.size(), 3u) << log.AllText();
    EXPECT_TRUE(errors[1].EndsWith("frequency 300.0 GHz.")) << errors[1];
    EXPECT_TRUE(errors[2].EndsWith("Your elevation: 2.00 deg\n")) << errors[2];

    // Named with the decimals that keep it beyond the limit, never as the limit itself.
    LogCapture near;
    model.SpecificAttenuationCoefficient(200.04, 273.15);
    ASSERT_EQ(near.entries.size(), 1u);
    EXPECT_TRUE(near.entries[0].text.EndsWith("frequency 200.04 GHz.")) << near.entries[0].text;
}

TEST(ITURCloud, NoClimateNoAttenuation)
{
    const ITURPropagation model;
    const ITURClimate unloaded;
    LogCapture log;
    EXPECT_EQ(model.CloudAttenuation(40.0, 10.0, 20.0, 30.0, 1.0, nullptr), 0.0);
    EXPECT_EQ(model.CloudAttenuation(40.0, 10.0, 20.0, 30.0, 1.0, &unloaded), 0.0);
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
}

// End to end through the shipped grids, the way the rain report and the path-loss estimator
// call the models: R0.01 and the isotherm height (plus 0.36 km) from the climate file, the
// cloud liquid water from the water-vapour file.
class ITURRainGrids : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        climate_ = new ITURClimate;
        if (HaveResource("Climate2018.dat"))
            climate_->LoadClimate();
        if (HaveResource("WVapour2017.dat"))
            climate_->LoadVapour();
    }
    static void TearDownTestSuite()
    {
        delete climate_;
        climate_ = nullptr;
    }
    static ITURClimate* climate_;
};

ITURClimate* ITURRainGrids::climate_ = nullptr;

TEST_F(ITURRainGrids, RainAttenuationMatchesValidationExamples)
{
    if (!GridPrerequisite(climate_->climateLoaded, "Climate2018.dat"))
        return;
    const auto rows = NumericRows("P618-13_A_Rain.csv", 19);
    ASSERT_EQ(rows.size(), 64u);
    const ITURPropagation model;
    WorstCase worst{"RainAttenuation, shipped grids"};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& r = rows[i];
        const double lat = r[0], lon = r[1];
        const double hR = climate_->IsothermHeight(lat, lon) + 0.36;
        const double R001 = climate_->RainRate001(lat, lon);
        const double A = model.RainAttenuation(lat, lon, r[3], r[4], r[5], r[6], r[7], R001, hR);
        EXPECT_NEAR(A, r[18], kRainGridTolerance * r[18]) << "row " << i << ": " << lat << ", " << lon;
        worst.Note(A, r[18], int(i));
    }
}

TEST_F(ITURRainGrids, CloudAttenuationMatchesValidationExamples)
{
    if (!GridPrerequisite(climate_->vapourLoaded, "WVapour2017.dat"))
        return;
    const auto rows = NumericRows("P840-7_A_Clouds.csv", 13);
    ASSERT_EQ(rows.size(), 64u);
    const ITURPropagation model;
    WorstCase worst{"CloudAttenuation, shipped grids"};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const auto& r = rows[i];
        const double A = model.CloudAttenuation(r[2], r[3], r[4], r[5], r[6], climate_);
        EXPECT_NEAR(A, r[12], kCloudGridTolerance * r[12]) << "row " << i << ": " << r[2] << ", " << r[3];
        worst.Note(A, r[12], int(i));
    }
}
