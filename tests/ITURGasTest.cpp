#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "ITURPropagation.h"
#include "TestSupport.h"

namespace
{

// One number of a validation sheet with the half unit of its last printed digit, so that a
// value printed to three digits (5.09E-05) is not held to more than it says.
struct SheetValue
{
    double value = 0.0;
    double halfUnit = 0.0;
};

SheetValue ParseSheetValue(const std::string& text)
{
    SheetValue v;
    v.value = std::stod(text);
    const auto exponentAt = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, exponentAt);
    const auto point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    const int exponent = exponentAt == std::string::npos ? 0 : std::stoi(text.substr(exponentAt + 1));
    v.halfUnit = 0.5 * std::pow(10.0, exponent - decimals);
    return v;
}

// The rows of a validation sheet below its two heading lines (names, units).
std::vector<std::vector<SheetValue>> ReadSheet(const wxString& name)
{
    wxFileName path = wxFileName::DirName(TestDataFile("itur-validation"));
    path.AppendDir("P676-12");
    path.SetFullName(name);
    std::ifstream in(path.GetFullPath().ToStdString());
    std::vector<std::vector<SheetValue>> rows;
    std::string line;
    for (int lineNo = 0; std::getline(in, line); ++lineNo)
    {
        if (lineNo < 2 || line.empty())
            continue;
        std::vector<SheetValue> row;
        std::stringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ','))
            row.push_back(ParseSheetValue(cell));
        rows.push_back(row);
    }
    return rows;
}

// The sheets give the dry-air pressure p; the model takes the total pressure p + e.
double TotalPressure(double dryPressure, double T, double rho)
{
    return dryPressure + rho * T / 216.7;
}

double SinDeg(double degrees)
{
    return std::sin(degrees * std::numbers::pi / 180.0);
}

struct WorstError
{
    const char* what;
    double relative = 0.0;
    double at = 0.0;
    void Note(double actual, double expected, double where)
    {
        const double e = std::abs(actual / expected - 1.0);
        if (e > relative)
        {
            relative = e;
            at = where;
        }
    }
    ~WorstError() { std::printf("[ worst    ] %s: %.3g relative (at %g)\n", what, relative, at); }
};

} // namespace

// ITU-R validation examples, P.676-12 Annex 1, 1 to 350 GHz at p = 1013.25 hPa (dry),
// 288.15 K, 7.5 g/m3. The dry-air tolerance covers only the left-out Zeeman width term
// (below 3e-6 at ground level). The water-vapour tolerance covers the left-out Doppler
// adjustment, which makes every line 0.08 % wider at ground level.
TEST(ITURGas, SpecificAttenuationMatchesValidationExamples)
{
    const auto rows = ReadSheet("ITURP676-12_gamma.csv");
    ASSERT_EQ(rows.size(), 355u);
    const ITURPropagation model;
    WorstError worstDry{"SpecAttenuationDryAir"};
    WorstError worstVapour{"SpecAttenuationWaterVapour"};
    for (const auto& r : rows)
    {
        ASSERT_EQ(r.size(), 7u);
        const double f = r[0].value, T = r[2].value, rho = r[3].value;
        const double P = TotalPressure(r[1].value, T, rho);
        const SheetValue dry = r[4], vapour = r[5];

        const double gammaDry = model.SpecAttenuationDryAir(T, P, f, rho);
        EXPECT_NEAR(gammaDry, dry.value, 1e-5 * dry.value + dry.halfUnit) << f << " GHz";
        worstDry.Note(gammaDry, dry.value, f);

        const double gammaVapour = model.SpecAttenuationWaterVapour(T, P, f, rho);
        EXPECT_NEAR(gammaVapour, vapour.value, 1e-3 * vapour.value + vapour.halfUnit) << f << " GHz";
        worstVapour.Note(gammaVapour, vapour.value, f);
    }
}

// ITU-R validation examples, slant path, P.676-12 Annex 2: eight sites at 14.25 and 29 GHz,
// 743 to 1013 hPa. The sheet takes its water-vapour part from the total water-vapour content
// (the zenith sheet, same rows), a method the model does not use; so that part is removed from
// both sides and the dry-air slant attenuation, gamma_o h_o / sin(elevation), is compared. The
// tolerance covers the left-out Zeeman width term (below 1e-6 here).
TEST(ITURGas, DryAirSlantPathMatchesValidationExamples)
{
    const auto slant = ReadSheet("ITURP676-12_A_gas.csv");
    const auto zenithVapour = ReadSheet("ITURP676-12_zenith_attenuation.csv");
    ASSERT_EQ(slant.size(), 64u);
    ASSERT_EQ(zenithVapour.size(), slant.size());
    const ITURPropagation model;
    WorstError worst{"GasAttenuation, dry-air part"};
    for (size_t i = 0; i < slant.size(); ++i)
    {
        const auto& r = slant[i];
        ASSERT_EQ(r.size(), 8u);
        ASSERT_EQ(zenithVapour[i][4].value, r[5].value) << "rows " << i << " do not pair up";
        const double elevation = r[0].value, f = r[1].value, rho = r[2].value, T = r[3].value;
        const double P = TotalPressure(r[4].value, T, rho);
        const double sinEl = SinDeg(elevation);

        const double expected = r[7].value - zenithVapour[i][6].value / sinEl;
        const double modelVapour =
            model.SpecAttenuationWaterVapour(T, P, f, rho) * model.EquivHeightWaterVapour(T, P, f, rho);
        const double actual = model.GasAttenuation(T, f, rho, elevation, P) - modelVapour / sinEl;
        EXPECT_NEAR(actual, expected, 1e-5 * expected) << "row " << i;
        worst.Note(actual, expected, double(i));
    }
}

// ITU-R validation examples, zenith water-vapour attenuation from the total content V_t
// (P.676-12 Annex 2 sec. 2.3). That method scales 0.0176 V_t by the ratio of the specific
// attenuations at f and at 20.6 GHz under reference conditions derived from V_t (845 hPa dry air,
// 5 to 16 g/m3, 269 to 285 K), so it checks the temperature and pressure dependence of the
// water-vapour attenuation, which the specific-attenuation sheet holds at one condition only.
// Tolerance: the left-out Doppler adjustment, as above, shifts the ratio by up to 0.1 %.
TEST(ITURGas, WaterVapourAttenuationScalesAsValidationExamples)
{
    const auto rows = ReadSheet("ITURP676-12_zenith_attenuation.csv");
    ASSERT_EQ(rows.size(), 64u);
    const ITURPropagation model;
    WorstError worst{"SpecAttenuationWaterVapour, reference conditions"};
    for (const auto& r : rows)
    {
        ASSERT_EQ(r.size(), 7u);
        const double f = r[3].value, content = r[4].value, siteHeight = r[5].value;
        const double rhoRef = content / 2.38;
        const double TRef = 14.0 * std::log(0.22 * content / 2.38) + 3.0 + 273.15;
        const double PRef = TotalPressure(845.0, TRef, rhoRef);
        double expected = 0.0176 * content * model.SpecAttenuationWaterVapour(TRef, PRef, f, rhoRef) /
                          model.SpecAttenuationWaterVapour(TRef, PRef, 20.6, rhoRef);
        if (f >= 20.0)
        {
            const double a = 0.2048 * std::exp(-std::pow((f - 22.43) / 3.097, 2)) +
                             0.2326 * std::exp(-std::pow((f - 183.5) / 4.096, 2)) +
                             0.2073 * std::exp(-std::pow((f - 325.0) / 3.651, 2)) - 0.1113;
            const double b = 8.741e4 * std::exp(-0.587 * f) + 312.2 * std::pow(f, -2.38) + 0.723;
            expected *= a * std::pow(std::clamp(siteHeight, 0.0, 4.0), b) + 1.0;
        }
        EXPECT_NEAR(expected, r[6].value, 1.5e-3 * r[6].value) << f << " GHz, V_t " << content;
        worst.Note(expected, r[6].value, content);
    }
}

TEST(ITURGas, EquivalentHeights)
{
    struct Case
    {
        double T, P, f, rho;
        double dry, vapour, tolerance;
    };
    // The water-vapour heights of the first two are worked examples to three decimals; every
    // other value comes from tools/gen_p676_reference.py, which computes P.676-12 Annex 2 from
    // the Recommendation's equations and tables, apart from this code: the 60 GHz cap, the
    // oxygen band's wings below the cap, the 118.75 GHz line at low pressure, the 183 and
    // 325 GHz water lines.
    const Case cases[] = {
        {288.15, 1013.25, 12.0, 7.5, 4.88482745411, 1.709, 5e-4},
        {288.15, 1013.25, 22.235, 7.5, 4.8590324611, 2.359, 5e-4},
        {288.15, 800.0, 60.0, 7.5, 9.96771908649, 1.69434751248, 1e-9},
        {288.15, 1013.25, 65.0, 7.5, 5.72336846232, 1.69434985887, 1e-9},
        {260.0, 500.0, 55.0, 1.0, 4.39807933982, 2.53020946903, 1e-9},
        {250.0, 600.0, 118.75, 1.0, 20.9536466537, 2.94753926435, 1e-9},
        {273.15, 900.0, 183.31, 3.0, 4.77213522414, 2.97158865273, 1e-9},
        {300.0, 1013.25, 325.0, 20.0, 6.00135026058, 2.49281278328, 1e-9},
    };
    const ITURPropagation model;
    for (const auto& c : cases)
    {
        EXPECT_NEAR(model.EquivHeightDryAir(c.T, c.P, c.f), c.dry, 1e-9 * c.dry) << c.f << " GHz";
        EXPECT_NEAR(model.EquivHeightWaterVapour(c.T, c.P, c.f, c.rho), c.vapour, c.tolerance) << c.f << " GHz";
    }
}

// Below 70 GHz the dry-air height is capped at 10.7 r_p^0.3. Near 70 GHz the cap only bites
// at implausible temperatures, which is what it takes to see where it stops.
TEST(ITURGas, DryAirHeightCapEndsAt70GHz)
{
    const ITURPropagation model;
    const double cap = 10.7 * std::pow(800.0 / 1013.25, 0.3);
    EXPECT_DOUBLE_EQ(model.EquivHeightDryAir(450.0, 800.0, 69.9), cap);
    // From tools/gen_p676_reference.py.
    EXPECT_NEAR(model.EquivHeightDryAir(450.0, 800.0, 70.0), 10.9589097829164, 1e-9);
}

// A gas only absorbs: over the path loss estimator's whole Ambient Temperature range, 100 to
// 400 K, with dry air and humid, from 1 GHz to 1000, no equivalent height and no attenuation
// is below 0. The heights' linear fits in temperature would give one below 0 at either end.
TEST(ITURGas, NoAttenuationBelowZeroOverTheAmbientTemperaturesTaken)
{
    const ITURPropagation model;
    LogCapture warnings; // above 350 GHz the heights warn that they are out of their range
    for (double rho : {0.0, 7.5, 30.0})
        for (double f : {1.0, 4.0, 14.0, 22.235, 30.0, 60.0, 118.75, 183.31, 350.0, 1000.0})
            for (double T = 100.0; T <= 400.0; T += 10.0)
            {
                SCOPED_TRACE(testing::Message() << T << " K, " << f << " GHz, " << rho << " g/m3");
                EXPECT_GE(model.EquivHeightDryAir(T, 1013.25, f), 0.0);
                EXPECT_GE(model.EquivHeightWaterVapour(T, 1013.25, f, rho), 0.0);
                for (double elevation : {5.0, 40.0, 90.0})
                    EXPECT_GE(model.GasAttenuation(T, f, rho, elevation, 1013.25), 0.0) << elevation << " degrees";
            }
}

TEST(ITURGas, SlantPathAttenuation)
{
    struct Case
    {
        double T, f, rho, elevation, P, expected;
    };
    // From tools/gen_p676_reference.py (Annex 1 and 2 computed apart from this code, with the
    // line widths as this code takes them: no Zeeman or Doppler widening).
    const Case cases[] = {
        {288.15, 12.0, 7.5, 90.0, 1013.25, 0.0578130181403},
        {288.15, 22.235, 7.5, 90.0, 1013.25, 0.488944769764},
        {293.15, 30.0, 12.0, 20.0, 1000.0, 0.876130019101},
        {270.0, 60.0, 2.0, 45.0, 850.0, 211.555881904},
        {288.15, 400.0, 7.5, 2.0, 1013.25, 383.348453021},
    };
    const ITURPropagation model;
    LogCapture log;
    for (const auto& c : cases)
        EXPECT_NEAR(model.GasAttenuation(c.T, c.f, c.rho, c.elevation, c.P), c.expected, 1e-9 * c.expected)
            << c.f << " GHz";
}

TEST(ITURGas, ElevationMapping)
{
    const ITURPropagation model;
    const double T = 288.15, f = 20.0, rho = 7.5, P = 1013.25;
    const double zenith = model.SpecAttenuationDryAir(T, P, f, rho) * model.EquivHeightDryAir(T, P, f) +
                          model.SpecAttenuationWaterVapour(T, P, f, rho) *
                              model.EquivHeightWaterVapour(T, P, f, rho);
    struct Case
    {
        double elevation, factor;
    };
    const double atFive = 1.0 / std::sin(5.0 * std::numbers::pi / 180.0);
    const Case cases[] = {
        {90.0, 1.0}, {30.0, 2.0}, {5.0, atFive}, {2.0, atFive}, {0.0, atFive}, {-10.0, atFive}, {150.0, 2.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(model.GasAttenuation(T, f, rho, c.elevation, P), zenith * c.factor, 1e-12 * zenith)
            << c.elevation << " degrees";
    EXPECT_EQ(model.GasAttenuation(T, f, rho, 90.0, P), zenith);
}

TEST(ITURGas, DryAirHasNoWaterVapourAttenuation)
{
    const ITURPropagation model;
    LogCapture log;
    for (double f : {1.0, 22.235, 183.31, 1780.0})
        EXPECT_EQ(model.SpecAttenuationWaterVapour(288.15, 1013.25, f, 0.0), 0.0) << f << " GHz";
}

// Shape factors of single lines, at and off their centres, with and without water vapour, from
// tools/gen_p676_reference.py (P.676-12 Annex 1 eq. (5) and the widths of Tables 1 and 2,
// computed apart from this code).
TEST(ITURGas, LineShapeOfSingleLines)
{
    struct Case
    {
        bool oxygen;
        int line;
        double f, T, p, e, shape;
    };
    const Case cases[] = {
        {true, 0, 50.474214, 300.0, 1013.25, 0.0, 1.46583744132},
        {true, 19, 60.0, 288.15, 1000.0, 10.0, 0.729698598639},
        {true, 37, 118.750334, 250.0, 600.0, 1.0, 0.864144564089},
        {false, 0, 22.23508, 300.0, 1013.25, 0.0, 0.375464746048},
        {false, 0, 12.0, 288.15, 1003.2, 10.05, 0.0150164120981},
        {false, 3, 183.31, 273.15, 896.2, 3.78, 0.349784302231},
    };
    const ITURPropagation model;
    for (const auto& c : cases)
        EXPECT_NEAR(model.LineShape(c.line, c.f, c.T, c.p, c.e, c.oxygen), c.shape, 1e-9 * c.shape)
            << (c.oxygen ? "oxygen " : "water ") << c.line << " at " << c.f << " GHz";

    const double p = 1013.25;
    for (int line : {-1, 44, 1000})
        EXPECT_EQ(model.LineShape(line, 60.0, 288.15, p, 10.0, true), 0.0) << line;
    for (int line : {-1, 35})
        EXPECT_EQ(model.LineShape(line, 60.0, 288.15, p, 10.0, false), 0.0) << line;
    EXPECT_GT(model.LineShape(43, 834.0, 288.15, p, 10.0, true), 0.0);
    EXPECT_GT(model.LineShape(34, 1780.0, 288.15, p, 10.0, false), 0.0);
}

// Beyond 350 GHz the equivalent heights, beyond 1000 GHz also the specific attenuations, are
// outside the Recommendation: each is logged once per call and computed all the same.
TEST(ITURGas, WarnsBeyondTheRecommendationsRange)
{
    const wxString dryHeight = "Warning: Current EquivHeightDryAir calculation is not valid above 350GHz.\n\n"
                               "Reference Rec. P.676-12 Annex 2\nYour frequency: %s GHz\n";
    const wxString vapourHeight = "Warning: Current EquivHeightWaterVapour calculation is not valid above 350GHz.\n\n"
                                  "Reference Rec. P.676-12 Annex 2\nYour frequency: %s GHz\n";
    const wxString dryGamma = "Warning: Current SpecAttenuationDryAir calculation is not valid above 1000GHz.\n\n"
                              "Reference Rec. P.676-12 (2019) Annex 1\nYour frequency: %s GHz\n";
    const wxString vapourGamma = "Warning: Current SpecAttenuationWaterVapour calculation is not valid above 1000GHz.\n\n"
                                 "Reference Rec. P.676-12 (2019) Annex 1\nYour frequency: %s GHz\n";
    struct Case
    {
        double f;
        std::vector<wxString> messages;
    };
    const Case cases[] = {
        {350.0, {}},
        // Named with the decimals that keep it beyond the limit, never as the limit itself.
        {350.04, {wxString::Format(dryHeight, "350.04"), wxString::Format(vapourHeight, "350.04")}},
        {400.0, {wxString::Format(dryHeight, "400.0"), wxString::Format(vapourHeight, "400.0")}},
        {1000.0, {wxString::Format(dryHeight, "1000.0"), wxString::Format(vapourHeight, "1000.0")}},
        {1001.0,
         {wxString::Format(dryGamma, "1001.0"), wxString::Format(dryHeight, "1001.0"),
          wxString::Format(vapourGamma, "1001.0"), wxString::Format(vapourHeight, "1001.0")}},
        {1000.000001,
         {wxString::Format(dryGamma, "1000.000001"), wxString::Format(dryHeight, "1000.0"),
          wxString::Format(vapourGamma, "1000.000001"), wxString::Format(vapourHeight, "1000.0")}},
    };
    const ITURPropagation model;
    for (const auto& c : cases)
    {
        LogCapture log;
        const double result = model.GasAttenuation(288.15, c.f, 7.5, 30.0, 1013.25);
        EXPECT_TRUE(std::isfinite(result) && result > 0.0) << c.f << " GHz";
        ASSERT_EQ(log.entries.size(), c.messages.size()) << c.f << " GHz:\n" << log.AllText();
        for (size_t i = 0; i < c.messages.size(); ++i)
        {
            EXPECT_EQ(log.entries[i].level, wxLOG_Error);
            EXPECT_EQ(log.entries[i].text, c.messages[i]);
        }
    }
}
