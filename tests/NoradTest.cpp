#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Norad.h"
#include "SatOrbit.h"
#include "TLEList.h"
#include "TestSupport.h"

namespace
{

// Appends the checksum digit to the 68 columns of an element line (digits count their value,
// '-' counts 1), so the cases below can change any column and still pass the checksum.
std::string WithChecksum(std::string columns1to68)
{
    int sum = 0;
    for (char c : columns1to68)
        sum += c >= '0' && c <= '9' ? c - '0' : c == '-';
    return columns1to68 + char('0' + sum % 10);
}

// Element lines built from fields: the columns of each field as printed.
struct Fields
{
    std::string catalog = "11801";
    std::string designator = "80230A  ";
    std::string epoch = "80230.29629788";
    std::string ndot = " .01431103";
    std::string nddot = " 00000-0";
    std::string bstar = " 14311-1";
    std::string incl = " 46.7916";
    std::string node = "230.4354";
    std::string ecc = "7318036";
    std::string argp = " 47.4722";
    std::string anomaly = " 10.4117";
    std::string motion = " 2.28537848";
};

TLEData Set(const Fields& f)
{
    const std::string l1 = "1 " + f.catalog + "U " + f.designator + " " + f.epoch + " " + f.ndot + " " + f.nddot +
                           " " + f.bstar + " 0    1";
    const std::string l2 = "2 " + f.catalog + " " + f.incl + " " + f.node + " " + f.ecc + " " + f.argp + " " +
                           f.anomaly + " " + f.motion + "    1";
    return TLEData{"TEST", WithChecksum(l1), WithChecksum(l2)};
}

struct State
{
    double t, x, y, z, vx, vy, vz;
};

// One run over the times, in km and km/s as the orbit table takes them.
std::vector<State> Propagate(Norad& model, const std::vector<double>& times)
{
    std::vector<State> states;
    int flag = 1;
    for (double t : times)
    {
        if (model.deepSpace)
            model.SDP4(flag, t);
        else
            model.SGP4(flag, t);
        const double v = Norad::xkmper / 60.0;
        states.push_back({t, model.x * Norad::xkmper, model.y * Norad::xkmper, model.z * Norad::xkmper,
                          model.xdot * v, model.ydot * v, model.zdot * v});
    }
    return states;
}

double Distance(double ax, double ay, double az, double bx, double by, double bz)
{
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by) + (az - bz) * (az - bz));
}

struct PublishedCase
{
    std::string model, object, line1, line2;
    std::vector<State> expected;
};

std::vector<PublishedCase> ReadCases(const char* file)
{
    std::ifstream in((TestDataFile("sgp4") + "/" + file).ToStdString());
    std::vector<PublishedCase> cases;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("SGP4", 0) == 0 || line.rfind("SDP4", 0) == 0)
        {
            cases.push_back({line.substr(0, 4), line.substr(5), "", "", {}});
            continue;
        }
        if (cases.empty())
            continue;
        PublishedCase& c = cases.back();
        if (c.line1.empty())
            c.line1 = line;
        else if (c.line2.empty())
            c.line2 = line;
        else
        {
            std::istringstream row(line);
            State s{};
            row >> s.t >> s.x >> s.y >> s.z >> s.vx >> s.vy >> s.vz;
            c.expected.push_back(s);
        }
    }
    return cases;
}

// Greatest differences between two runs of states, in km and km/s, and of the radius in km.
struct Differences
{
    double position = 0, velocity = 0, radius = 0;
};

Differences Compare(const std::vector<State>& got, const std::vector<State>& expected)
{
    Differences d;
    for (size_t i = 0; i < got.size() && i < expected.size(); ++i)
    {
        const State& g = got[i];
        const State& e = expected[i];
        d.position = std::max(d.position, Distance(g.x, g.y, g.z, e.x, e.y, e.z));
        d.velocity = std::max(d.velocity, Distance(g.vx, g.vy, g.vz, e.vx, e.vy, e.vz));
        d.radius = std::max(d.radius, std::fabs(std::hypot(g.x, g.y, g.z) - std::hypot(e.x, e.y, e.z)));
    }
    return d;
}

std::vector<double> Times(const std::vector<State>& states)
{
    std::vector<double> times;
    for (const State& s : states)
        times.push_back(s.t);
    return times;
}

// The independent implementation is python3-sgp4 (Vallado's 2006 revision) with its one choice
// for the lunar-solar periodics at low inclinations (below 0.2 radian, the branch nearly every
// geostationary set takes) switched to the report's form, which this program uses and which
// real element sets favour (tools/gen_sgp4_reference.py). With that, both agree to some tens of
// metres everywhere, so one tolerance holds for every branch.
struct Tolerance
{
    double position, velocity, radius; // km, km/s, km
};

Tolerance IndependentTolerance()
{
    return {0.1, 0.00005, 0.05};
}

} // namespace

TEST(Norad, ReproducesThePublishedTestCasesOfSpacetrackReport3)
{
    // The report printed single-precision results: agreement to about 10 m is all they show.
    // Measured: SGP4 88888 11.0 m and 13 mm/s (at 1440 min), SDP4 11801 6.7 m and 2.2 mm/s.
    const std::vector<PublishedCase> cases = ReadCases("str3-test-cases.txt");
    ASSERT_EQ(cases.size(), 2u);
    for (const PublishedCase& c : cases)
    {
        ASSERT_EQ(c.expected.size(), 5u) << c.object;
        TLEData set{c.object, c.line1, c.line2};
        if (c.object == "88888")
        {
            // As printed in 1980, line 1 has no checksum column and the revolution number of
            // line 2 stands one column too far right: both are refused. The file's header gives
            // the lines as the 2006 verification set carries them.
            Norad asPrinted;
            EXPECT_FALSE(asPrinted.SetTLE(set));
            set.line1 += "7";
            set.line2 = set.line2.substr(0, 63) + "  1058";
        }
        Norad model;
        ASSERT_TRUE(model.SetTLE(set)) << c.object << ": " << model.error;
        EXPECT_EQ(model.deepSpace, c.model == "SDP4" ? 1 : 0);

        const std::vector<State> got = Propagate(model, Times(c.expected));
        for (size_t i = 0; i < got.size(); ++i)
        {
            const Differences d = Compare({got[i]}, {c.expected[i]});
            EXPECT_LT(d.position * 1000.0, 15.0) << c.object << " at " << got[i].t << " min";
            EXPECT_LT(d.velocity * 1e6, 15.0) << c.object << " at " << got[i].t << " min";
        }
        const Differences worst = Compare(got, c.expected);
        std::printf("%s %s: worst position error %.1f m, velocity %.1f mm/s\n", c.model.c_str(), c.object.c_str(),
                    worst.position * 1000.0, worst.velocity * 1e6);
    }
}

TEST(Norad, VeryEccentricOrbitStaysWithTheVerificationSetsPositions)
{
    // WIND, eccentricity 0.973, from the published verification set, whose comment notes that
    // the 1980 Kepler loop fails past about 200 minutes; its positions come from the 2006
    // revision, which differs from the 1980 equations by some 55 to 216 km here. Each position
    // must stay within 1 % of the published one: a loop that lands on another turn of the orbit
    // is hundreds of thousands of km away (or inside the earth).
    const std::vector<PublishedCase> cases = ReadCases("sgp4-ver-23333.txt");
    ASSERT_EQ(cases.size(), 1u);
    const PublishedCase& c = cases[0];
    ASSERT_EQ(c.expected.size(), 15u);
    Norad model;
    ASSERT_TRUE(model.SetTLE({c.object, c.line1, c.line2})) << model.error;
    ASSERT_EQ(model.deepSpace, 1);
    const std::vector<State> got = Propagate(model, Times(c.expected));
    for (size_t i = 0; i < got.size(); ++i)
    {
        const State& e = c.expected[i];
        const double radius = std::hypot(e.x, e.y, e.z);
        const Differences d = Compare({got[i]}, {e});
        EXPECT_LT(d.position, 0.01 * radius) << "at " << e.t << " min: " << d.position << " km off, radius "
                                             << std::hypot(got[i].x, got[i].y, got[i].z) << " km for "
                                             << radius;
    }
}

TEST(Norad, AgreesWithAnIndependentImplementationWhereTheReportHasNoTestCase)
{
    // Circular orbit, full drag equations, perigee below 98 km, zero inclination, 12-hour
    // resonance; forwards and backwards in time.
    const std::vector<PublishedCase> cases = ReadCases("synthetic-python-sgp4.txt");
    ASSERT_EQ(cases.size(), 5u);
    for (const PublishedCase& c : cases)
    {
        Norad model;
        ASSERT_TRUE(model.SetTLE({c.object, c.line1, c.line2})) << c.object << ": " << model.error;
        EXPECT_EQ(model.deepSpace, c.model == "SDP4" ? 1 : 0) << c.object;
        const Differences d = Compare(Propagate(model, Times(c.expected)), c.expected);
        const Tolerance tol = IndependentTolerance();
        EXPECT_LT(d.position, tol.position) << c.object;
        EXPECT_LT(d.velocity, tol.velocity) << c.object;
        EXPECT_LT(d.radius, tol.radius) << c.object;
        std::printf("%s: worst position difference %.1f m, velocity %.1f mm/s\n", c.object.c_str(),
                    d.position * 1000.0, d.velocity * 1e6);
    }
}

TEST(Norad, GeostationaryFileAgreesWithAnIndependentImplementation)
{
    TLEList list;
    ASSERT_TRUE(list.LoadFile(TestDataFile("tle") + "/geo-2026-08.txt", false));
    ASSERT_EQ(list.size(), 568u);
    std::ifstream in((TestDataFile("tle") + "/geo-2026-08-python-sgp4.csv").ToStdString());
    Differences worstDirect, worstLyddane;
    for (const TLEData& set : list)
    {
        Norad model;
        ASSERT_TRUE(model.SetTLE(set)) << set.name << ": " << model.error;
        ASSERT_EQ(model.deepSpace, 1) << set.name;
        std::vector<State> expected(5);
        for (State& e : expected)
        {
            std::string row;
            ASSERT_TRUE(std::getline(in, row));
            std::replace(row.begin(), row.end(), ',', ' ');
            std::istringstream fields(row);
            std::string catalog;
            fields >> catalog >> e.t >> e.x >> e.y >> e.z >> e.vx >> e.vy >> e.vz;
            ASSERT_EQ(catalog, model.catalogNumber.ToStdString());
        }
        const Differences d = Compare(Propagate(model, Times(expected)), expected);
        const Tolerance tol = IndependentTolerance();
        EXPECT_LT(d.position, tol.position) << set.name;
        EXPECT_LT(d.velocity, tol.velocity) << set.name;
        EXPECT_LT(d.radius, tol.radius) << set.name;
        Differences& worst = model.xincl < 0.2 ? worstLyddane : worstDirect;
        worst.position = std::max(worst.position, d.position);
        worst.radius = std::max(worst.radius, d.radius);
    }
    std::printf("inclination 0.2 rad or more: worst %.1f m; below: worst %.1f m, radius %.1f m\n",
                worstDirect.position * 1000.0, worstLyddane.position * 1000.0, worstLyddane.radius * 1000.0);
}

TEST(Norad, CheckLineSumsDigitsAndMinusSignsModulo10)
{
    struct Case
    {
        std::string line;
        bool accepted;
    };
    const std::string real = "1 19548U 88091B   26234.18529962 -.00000296  00000+0  00000+0 0  9998";
    const std::string blank68(68, ' ');
    const Case cases[] = {
        {real, true},
        {real.substr(0, 68) + "7", false},
        {real.substr(0, 68), false},              // 68 characters
        {real + " ", false},                      // 70 with a trailing blank
        {real + "\r", false},                     // 70 with a carriage return
        {blank68 + "0", true},                    // blanks count 0
        {"-" + blank68.substr(1) + "1", true},    // '-' counts 1
        {"+.AZaz" + blank68.substr(6) + "0", true}, // '+', '.' and letters count 0
        {"99999999" + blank68.substr(8) + "2", true},
        {"5-" + blank68.substr(2) + "6", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Norad::CheckLine(c.line), c.accepted) << '"' << c.line << '"';
}

TEST(Norad, ParseTLERefusesInTheOrderOfItsChecksAndKeepsThePreviousSet)
{
    Norad model;
    ASSERT_TRUE(model.SetTLE(Set(Fields{})));
    const double xno = model.xno;
    const TLEData good = Set(Fields{});
    Fields other;
    other.catalog = "11802";
    const TLEData otherCatalog = Set(other);
    std::string badSum1 = good.line1.ToStdString(), badSum2 = good.line2.ToStdString();
    badSum1[68] = badSum1[68] == '9' ? '0' : badSum1[68] + 1;
    badSum2[68] = badSum2[68] == '9' ? '0' : badSum2[68] + 1;

    struct Case
    {
        const char* what;
        wxString line1, line2;
        wxString error;
    };
    const Case cases[] = {
        {"line 1 of 68", good.line1.Left(68), good.line2, "Element lines must be 69 characters long."},
        {"line 2 of 70", good.line1, good.line2 + " ", "Element lines must be 69 characters long."},
        {"lines swapped", good.line2, good.line1, "Element lines must begin with 1 and 2."},
        {"catalogue numbers differ", good.line1, otherCatalog.line2,
         "The catalogue numbers of the two element lines differ."},
        {"checksum of line 1", badSum1, badSum2, "Checksum error in element line 1."},
        {"checksum of line 2", good.line1, badSum2, "Checksum error in element line 2."},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(model.SetTLE({"X", c.line1, c.line2})) << c.what;
        EXPECT_FALSE(model.valid) << c.what;
        EXPECT_EQ(model.error, c.error) << c.what;
        EXPECT_EQ(model.xno, xno) << c.what;
    }
    EXPECT_TRUE(model.SetTLE(good));
    EXPECT_TRUE(model.valid);
    EXPECT_TRUE(model.error.empty());
}

TEST(Norad, ParsesTheFieldsOfTheElementLines)
{
    Norad model;
    ASSERT_TRUE(model.SetTLE(Set(Fields{})));
    const double perMinute = Norad::twopi / 1440.0;
    EXPECT_EQ(model.name, "TEST");
    EXPECT_EQ(model.catalogNumber, "11801");
    EXPECT_EQ(model.designator, "1980-230A");
    EXPECT_DOUBLE_EQ(model.epoch, 80230.29629788);
    EXPECT_DOUBLE_EQ(model.xndt2o, 0.01431103 * perMinute / 1440.0);
    EXPECT_DOUBLE_EQ(model.bstar, 0.14311e-1);
    EXPECT_EQ(model.bstarExponent, -1);
    EXPECT_DOUBLE_EQ(model.xincl, 46.7916 * Norad::de2ra);
    EXPECT_DOUBLE_EQ(model.xnodeo, 230.4354 * Norad::de2ra);
    EXPECT_DOUBLE_EQ(model.eo, 0.7318036);
    EXPECT_DOUBLE_EQ(model.omegao, 47.4722 * Norad::de2ra);
    EXPECT_DOUBLE_EQ(model.xmo, 10.4117 * Norad::de2ra);
    EXPECT_DOUBLE_EQ(model.xno, 2.28537848 * perMinute);

    // A catalogue number keeps its leading blanks and zeros.
    Fields leading;
    leading.catalog = " 0042";
    ASSERT_TRUE(model.SetTLE(Set(leading)));
    EXPECT_EQ(model.catalogNumber, " 0042");
}

TEST(Norad, DragTermAndSecondDerivativeHaveAnImpliedDecimalPoint)
{
    struct Case
    {
        std::string field; // columns 54-61 (B*) or 45-52 (second derivative)
        double mantissa;
        int exponent;
    };
    const Case cases[] = {
        {"-11606-4", -0.11606, -4}, {" 10000-3", 0.1, -3}, {" 00000-0", 0.0, 0},
        {" 00000+0", 0.0, 0},       {"+12345+1", 0.12345, 1}, {"        ", 0.0, 0},
    };
    const double perMinute3 = Norad::twopi / (1440.0 * 1440.0 * 1440.0);
    for (const Case& c : cases)
    {
        Fields f;
        f.bstar = c.field;
        f.nddot = c.field;
        Norad model;
        ASSERT_TRUE(model.SetTLE(Set(f))) << c.field << ": " << model.error;
        const double value = c.mantissa * std::pow(10.0, c.exponent);
        EXPECT_NEAR(model.bstar, value, 1e-15) << c.field;
        EXPECT_EQ(model.bstarExponent, c.exponent) << c.field;
        EXPECT_NEAR(model.xndd6o, value * perMinute3, 1e-25) << c.field;
        EXPECT_EQ(model.nddotExponent, c.exponent) << c.field;
    }
}

TEST(Norad, DesignatorCenturyFollowsTheLaunchYear)
{
    struct Case
    {
        std::string columns10to17;
        wxString designator;
    };
    const Case cases[] = {
        {"98067A  ", "1998-067A"}, {"50001A  ", "2050-001A"}, {"51001A  ", "1951-001A"}, {"        ", "20  -"},
    };
    for (const Case& c : cases)
    {
        Fields f;
        f.designator = c.columns10to17;
        Norad model;
        ASSERT_TRUE(model.SetTLE(Set(f)));
        EXPECT_EQ(model.designator, c.designator) << c.columns10to17;
    }
}

TEST(Norad, ThetaGCountsDaysFrom1950AndTakesYears57To99As1900s)
{
    // Days since 1950 January 0.0 and the IAU 1982 mean sidereal angle, computed independently
    // from calendar dates (the report's linear formula stays within 1e-4 radian of it).
    struct Case
    {
        double epoch, ds50, gmst;
    };
    const Case cases[] = {
        {57001.0, 2558.0, 1.751891321578571},
        {56001.5, 38717.5, 4.9024897197396315},
        {80275.98708465, 11232.98708465, 0.10829014186140723},
        {26234.18529962, 27993.18529962, 0.6493881361753095},
    };
    for (const Case& c : cases)
    {
        Norad model;
        const double theta = model.ThetaG(c.epoch);
        EXPECT_NEAR(model.ds50, c.ds50, 1e-8) << c.epoch;
        EXPECT_NEAR(theta, c.gmst, 1e-4) << c.epoch;
        EXPECT_GE(theta, 0.0);
        EXPECT_LT(theta, Norad::twopi);
    }
}

TEST(Norad, PeriodOf225MinutesOrMoreIsDeepSpace)
{
    // Mean motions either side of a period of 225 minutes after the mean-motion correction,
    // found by bisection of the correction in double precision.
    struct Case
    {
        std::string incl, ecc, motion;
        int deepSpace;
    };
    const Case cases[] = {
        {"  0.0000", "0000000", " 6.40281806", 1}, {"  0.0000", "0000000", " 6.40281807", 0},
        {" 30.0000", "1000000", " 6.40178747", 1}, {" 30.0000", "1000000", " 6.40178748", 0},
        {"  0.0500", "0002000", " 1.00270000", 1}, {" 72.8435", "0086731", "16.05824518", 0},
    };
    for (const Case& c : cases)
    {
        Fields f;
        f.incl = c.incl;
        f.ecc = c.ecc;
        f.motion = c.motion;
        Norad model;
        ASSERT_TRUE(model.SetTLE(Set(f))) << model.error;
        EXPECT_EQ(model.deepSpace, c.deepSpace) << c.motion;
    }
}

TEST(Norad, SetsThatGiveNoPositionAreRefused)
{
    // Propagated, these gave infinities and NaNs.
    struct Case
    {
        const char* what;
        Fields fields;
        wxString error;
    };
    Fields zeroMotion, negativeMotion, eccentricityOne, hugeDrag, epochOutOfRange;
    zeroMotion.motion = " 0.00000000";
    negativeMotion.motion = "-1.00270000";
    eccentricityOne.ecc = "9e9    "; // read as 0.9e9
    hugeDrag.bstar = " 1e999-9";
    epochOutOfRange.epoch = "-1000.00000000";
    const Case cases[] = {
        {"mean motion 0", zeroMotion, "The mean motion must be greater than 0."},
        {"negative mean motion", negativeMotion, "The mean motion must be greater than 0."},
        {"eccentricity of 1 or more", eccentricityOne, "The eccentricity must be less than 1."},
        {"drag term out of range", hugeDrag, "The element set holds a number out of range."},
        {"negative epoch", epochOutOfRange, "The epoch is out of range."},
    };
    for (const Case& c : cases)
    {
        Norad model;
        EXPECT_FALSE(model.SetTLE(Set(c.fields))) << c.what;
        EXPECT_FALSE(model.valid) << c.what;
        EXPECT_EQ(model.error, c.error) << c.what;
    }
}

TEST(Norad, NearlyEquatorialOrbitKeepsItsCourseWhenItsInclinationDriftsBelowZero)
{
    // The secular drift takes this set's inclination (0.0008 degree) below zero about 580
    // minutes after the epoch. Turning the orbit over before the periodics were added used to
    // mirror its track there: z jumped 3 km and climbed instead of falling on.
    Norad model;
    ASSERT_TRUE(model.SetTLE({"DIRECTV 11", "1 32729U 08013A   26234.26780985 -.00000128  00000+0  00000+0 0  9997",
                              "2 32729   0.0008 303.0676 0000391 131.1457 253.5832  1.00272773 46257"}));
    std::vector<double> times;
    for (double t = 0; t <= 1440; t += 10)
        times.push_back(t);
    const std::vector<State> states = Propagate(model, times);
    double worstBend = 0;
    for (size_t i = 2; i < states.size(); ++i)
        worstBend = std::max(worstBend, std::fabs(states[i].z - 2 * states[i - 1].z + states[i - 2].z));
    EXPECT_LT(worstBend, 0.1);
    EXPECT_LT(states[72].z, -5.0); // 720 minutes: south of the equator, as the independent model has it
}

TEST(Norad, NodeJustBelow360DegreesGivesTheTrackOfANodeJustAbove0)
{
    // Lyddane's form compared the node as propagated (just below 2 pi) with the new node from
    // the arc tangent (just above 0): the mean longitude then came out (1 - cos i) 2 pi, here
    // 5.5 degrees or 4000 km, away.
    Fields below, above;
    below.incl = above.incl = " 10.0000";
    below.ecc = above.ecc = "0002000";
    below.motion = above.motion = " 1.00270000";
    below.node = "359.9990";
    above.node = "  0.0010";
    Norad a, b;
    ASSERT_TRUE(a.SetTLE(Set(below)));
    ASSERT_TRUE(b.SetTLE(Set(above)));
    const std::vector<double> times = {0, 60, 360, 720, 1440, 2880};
    // The two nodes are 0.002 degree apart: about 1.5 km at this distance.
    EXPECT_LT(Compare(Propagate(a, times), Propagate(b, times)).position, 3.0);
}

TEST(Norad, CircularAndEquatorialOrbitsGiveFinitePositions)
{
    // An eccentricity of 0 gave 0 times infinity in the drag terms of SGP4, an inclination of 0
    // 0/0 in the lunar and solar node terms of SDP4, and one of 180 degrees a division by 0.
    Fields circular, equatorialGeo, retrograde;
    circular.ecc = "0000000";
    circular.motion = "15.50000000";
    equatorialGeo.incl = "  0.0000";
    equatorialGeo.ecc = "0000000";
    equatorialGeo.motion = " 1.00270000";
    retrograde.incl = "180.0000";
    retrograde.motion = "15.50000000";
    for (const Fields& f : {circular, equatorialGeo, retrograde})
    {
        Norad model;
        ASSERT_TRUE(model.SetTLE(Set(f)));
        for (const State& s : Propagate(model, {0, 60, 720, 1440}))
        {
            EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z)) << f.incl << " at " << s.t;
            EXPECT_TRUE(std::isfinite(s.vx) && std::isfinite(s.vy) && std::isfinite(s.vz)) << f.incl;
        }
    }
}

TEST(Norad, ARunRestartsWithItsFlagAndReturnsToEarlierTimes)
{
    // The resonance integration goes on from its last time: going back, or starting a new run,
    // gives what a fresh model gives (to a centimetre: going back, it integrates backwards).
    Norad model;
    ASSERT_TRUE(model.SetTLE({"DIRECTV 11", "1 32729U 08013A   26234.26780985 -.00000128  00000+0  00000+0 0  9997",
                              "2 32729   0.0008 303.0676 0000391 131.1457 253.5832  1.00272773 46257"}));
    const std::vector<State> forward = Propagate(model, {0, 1440, 4320, 10080});
    const std::vector<State> back = Propagate(model, {10080, 4320, 1440, 0});
    for (size_t i = 0; i < forward.size(); ++i)
        EXPECT_LT(Compare({forward[i]}, {back[forward.size() - 1 - i]}).position, 1e-5) << forward[i].t;
    Norad fresh;
    ASSERT_TRUE(fresh.SetTLE({"DIRECTV 11", model.line1, model.line2}));
    EXPECT_LT(Compare(Propagate(fresh, {4320}), {forward[2]}).position, 1e-6);

    // A time that is not a number gives no position; the integration used to step on forever.
    const std::vector<State> nan = Propagate(model, {1440, std::nan(""), 60});
    EXPECT_TRUE(std::isnan(nan[1].x));
    EXPECT_TRUE(std::isfinite(nan[2].x));
}
