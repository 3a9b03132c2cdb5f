#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "CityList.h"
#include "MapList.h"
#include "Platform.h"
#include "TestSupport.h"

namespace
{

MapPoint Labelled(double lat, double lon, const wxString& label, double altitude = -9999, int mode = 0)
{
    MapPoint p;
    p.latitude = lat;
    p.longitude = lon;
    p.label = label;
    p.altitude = altitude;
    p.altitudeMode = mode;
    return p;
}

std::vector<CityPoint> ToVector(const CityList& list)
{
    return std::vector<CityPoint>(list.begin(), list.end());
}

} // namespace

TEST(CityList, SplitsTheLabelAtItsLastComma)
{
    struct Case
    {
        wxString label;
        wxString city, country;
    };
    const Case cases[] = {
        {"Sydney, Australia", "Sydney", "Australia"},
        {"Washington, D.C., USA", "Washington, D.C.", "USA"},
        {"Paris", "Paris", ""},
        {", France", "", "France"},
        {"Rome , Italy  ", "Rome ", "Italy  "}, // blanks before the comma and at the end stay
        {"A,\t, B", "A,\t", "B"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        MapList source;
        source.AddPoint(Labelled(1, 2, c.label));
        CityList cities;
        cities.FillFromMapList(source, true);
        ASSERT_EQ(cities.size(), 1u);
        EXPECT_EQ(cities.front().city, c.city);
        EXPECT_EQ(cities.front().country, c.country);

        CityList locations;
        locations.FillFromMapList(source, false);
        EXPECT_EQ(locations.front().city, c.label);
        EXPECT_TRUE(locations.front().country.empty());
    }
}

TEST(CityList, TakesLabelledPointsOnly)
{
    MapList source;
    source.AddPoint(Labelled(-90, 0, "South Pole"));
    source.AddPoint(Labelled(-90.0001, 0, "Below"));
    source.AddPoint(Labelled(std::nan(""), 0, "Nowhere"));
    source.AddPoint(Labelled(10, 20, ""));
    source.AddBreak();
    source.AddPoint(Labelled(1, 2, "Sea", 58, 0));
    source.AddPoint(Labelled(3, 4, "Ground", 100, 1)); // above ground says nothing about the sea
    MapPoint run = Labelled(5, 6, "Run");
    run.type = 0;
    source.AddPoint(run);

    CityList cities;
    cities.FillFromMapList(source, true);
    const auto v = ToVector(cities);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].city, "South Pole");
    EXPECT_EQ(v[0].altitude, -9999.0);
    EXPECT_EQ(v[1].city, "Sea");
    EXPECT_EQ(v[1].altitude, 58.0);
    EXPECT_EQ(v[1].latitude, 1.0);
    EXPECT_EQ(v[1].longitude, 2.0);
    EXPECT_EQ(v[2].altitude, -9999.0);
    EXPECT_EQ(v[3].city, "Run");

    // The list is not emptied first.
    cities.FillFromMapList(source, true);
    EXPECT_EQ(cities.size(), 8u);
}

TEST(CityList, LabelledCircleGivesOneEntryAtItsCentre)
{
    MapList source;
    source.AddCircle(-35.28, 149.13, 5, wxColour(0, 0, 0), "Canberra, Australia", 571, 0);
    source.AddPoint(Labelled(-33.87, 151.21, "Sydney, Australia"));
    source.AddCircle(1, 2, 5, wxColour(0, 0, 0), "", -9999, 0); // unlabelled: nothing
    source.AddPoint(Labelled(51.5, -0.13, "London, UK"));
    CityList cities;
    cities.FillFromMapList(source, true);
    const auto v = ToVector(cities);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].city, "Canberra");
    EXPECT_EQ(v[0].latitude, -35.28);
    EXPECT_EQ(v[0].altitude, 571.0);
    EXPECT_EQ(v[1].city, "Sydney");
    EXPECT_EQ(v[2].city, "London");
}

TEST(CityList, SortsByCityWithoutCaseAndDropsNeighbouringRepeats)
{
    const auto entry = [](const wxString& city, const wxString& country, double alt = 10, double lat = 1) {
        CityPoint c;
        c.latitude = lat;
        c.longitude = 2;
        c.altitude = alt;
        c.city = city;
        c.country = country;
        return c;
    };
    struct Case
    {
        const char* name;
        std::vector<CityPoint> in;
        std::vector<wxString> cities; // city|country|altitude|latitude after SortUnique
    };
    const Case cases[] = {
        {"order", {entry("b", "X"), entry("A", "X"), entry("c", "X")}, {"A|X|10|1", "b|X|10|1", "c|X|10|1"}},
        {"identical collapse", {entry("Paris", "F"), entry("Paris", "F")}, {"Paris|F|10|1"}},
        {"other altitude, country or capitals stay",
         {entry("Paris", "F"), entry("Paris", "F", 11), entry("Paris", "USA"), entry("PARIS", "F")},
         {"Paris|F|10|1", "Paris|F|11|1", "Paris|USA|10|1", "PARIS|F|10|1"}},
        {"only neighbours count",
         {entry("Paris", "F"), entry("paris", "F"), entry("Paris", "F")},
         {"Paris|F|10|1", "paris|F|10|1", "Paris|F|10|1"}},
        {"another place between",
         {entry("Paris", "F"), entry("Paris", "F", 10, 5), entry("Paris", "F")},
         {"Paris|F|10|1", "Paris|F|10|5", "Paris|F|10|1"}},
        {"equal cities keep their order", {entry("london", "B"), entry("London", "A"), entry("LONDON", "C")},
         {"london|B|10|1", "London|A|10|1", "LONDON|C|10|1"}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CityList list;
        list.insert(list.end(), c.in.begin(), c.in.end());
        list.SortUnique();
        std::vector<wxString> got;
        for (const auto& p : list)
            got.push_back(wxString::Format("%s|%s|%g|%g", p.city, p.country, p.altitude, p.latitude));
        EXPECT_EQ(got, c.cities);
    }
}

// The city file shipped in the resources folder, read as the picker reads it.
TEST(CityList, ShippedCityFileLoadsEveryCity)
{
    MapList source;
    LogCapture log;
    ASSERT_TRUE(source.LoadFile(ResourceFile("majorcities.txt"))) << log.AllText();
    EXPECT_TRUE(log.entries.empty()) << log.AllText();
    CityList cities;
    cities.FillFromMapList(source, true);
    cities.SortUnique();

    // 1,455 rows in the GeoNames table it is made from; no two entries alike.
    EXPECT_EQ(cities.size(), 1455u);
    std::set<std::tuple<double, double, double, wxString, wxString>> distinct;
    for (const auto& c : cities)
    {
        distinct.insert({c.latitude, c.longitude, c.altitude, c.city, c.country});
        EXPECT_FALSE(c.city.empty());
        EXPECT_FALSE(c.country.empty());
        EXPECT_GT(c.altitude, -100.0) << c.city;
    }
    EXPECT_EQ(distinct.size(), cities.size());
    for (auto it = cities.begin(); std::next(it) != cities.end(); ++it)
        EXPECT_FALSE(LessByCity(*std::next(it), *it)) << it->city;

    const auto find = [&](const wxString& city, const wxString& country) -> const CityPoint* {
        for (const auto& c : cities)
            if (c.city == city && c.country == country)
                return &c;
        return nullptr;
    };
    // The data's own spot rows.
    const CityPoint* sydney = find("Sydney", "Australia");
    ASSERT_NE(sydney, nullptr);
    EXPECT_EQ(sydney->latitude, -33.86785);
    EXPECT_EQ(sydney->longitude, 151.20732);
    EXPECT_EQ(sydney->altitude, 58.0);
    const CityPoint* london = find("London", "Britain (UK)");
    ASSERT_NE(london, nullptr);
    EXPECT_EQ(london->latitude, 51.50853);
    EXPECT_EQ(london->longitude, -0.12574);
    EXPECT_EQ(london->altitude, 25.0);
    ASSERT_NE(find("London", "Canada"), nullptr);
    // The one name with a comma of its own.
    const CityPoint* washington = find("Washington, D.C.", "United States");
    ASSERT_NE(washington, nullptr);
    EXPECT_NEAR(washington->latitude, 38.9, 0.01);
    EXPECT_NEAR(washington->longitude, -77.04, 0.01);
}
