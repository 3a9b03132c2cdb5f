#include <gtest/gtest.h>

#include <wx/colour.h>
#include <wx/font.h>

#include "FileCommonGui.h"

TEST(FileCommonGui, FontFromTextSetsFaceStyleAndWeight)
{
    struct Case
    {
        wxString text;
        double size;
        wxString face;
        wxFontStyle style;
        wxFontWeight weight;
    };
    const Case cases[] = {
        {"10 700 1 Liberation Sans,", 10.0, "Liberation Sans", wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD},
        {"8.5 400 0 DejaVu Serif,", 8.5, "DejaVu Serif", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
        {"12 300 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT},
        {"12 1 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT},
        {"12 399 2 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_ITALIC, wxFONTWEIGHT_LIGHT},
        {"12 500 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
        {"12 501 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD},
        {"12 0 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
        {"12 -5 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
    };
    for (const auto& c : cases)
    {
        wxFont font(wxFontInfo(20).Family(wxFONTFAMILY_SWISS).Underlined());
        double size = 0;
        FontFromText(c.text, font, size);
        ASSERT_TRUE(font.IsOk()) << c.text;
        EXPECT_DOUBLE_EQ(size, c.size) << c.text;
        EXPECT_EQ(font.GetFaceName(), c.face) << c.text;
        EXPECT_EQ(font.GetStyle(), c.style) << c.text;
        EXPECT_EQ(font.GetWeight(), c.weight) << c.text;
        // Only handed back: the font keeps its own size and underline.
        EXPECT_EQ(font.GetPointSize(), 20) << c.text;
        EXPECT_TRUE(font.GetUnderlined()) << c.text;
    }
}

TEST(FileCommonGui, FontFromTextKeepsAFaceKnownOnlyByAlias)
{
    // Preferences written elsewhere name "Arial"; here fontconfig maps it to a metric clone.
    // Setting the face must not leave the font unusable.
    wxFont font(wxFontInfo(11));
    double size = 0;
    FontFromText("10 700 1 Arial,", font, size);
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetFaceName(), "Arial");
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_DOUBLE_EQ(size, 10.0);
}

TEST(FileCommonGui, FontFromTextWithoutFaceKeepsTheFontsFace)
{
    wxFont font(wxFontInfo(11).FaceName("DejaVu Sans"));
    double size = 0;
    FontFromText("9 700 0 ,", font, size);
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_DOUBLE_EQ(size, 9.0);
}

TEST(FileCommonGui, ColourToText)
{
    EXPECT_EQ(ColourToText(wxColour(255, 255, 255)), "255,255,255");
    EXPECT_EQ(ColourToText(wxColour(0, 0, 0)), "0,0,0");
    EXPECT_EQ(ColourToText(wxColour(121, 86, 57, 10)), "121,86,57");
    EXPECT_EQ(ColourToText(wxColour("#0A0B0C")), "10,11,12");
}

TEST(FileCommonGui, AppendFilterExtension)
{
    const wxString wildcard = "CSV Files (*.csv)|*.csv|Text Files (*.txt;*.dat)|*.txt;*.dat|"
                              "Map Lists (*.maplist.txt)|*.maplist.txt|All Files (*.*)|*.*";
    struct Case
    {
        wxString path;
        int filter;
        wxString result;
    };
    const Case cases[] = {
        {"/data/report", 0, "/data/report.csv"},
        {"/data/report", 1, "/data/report.txt"},
        {"/data/sites", 2, "/data/sites.maplist.txt"},
        {"/data/report", 3, "/data/report"},
        {"/data/report.pdf", 0, "/data/report.pdf"},
        {"/data/report.", 0, "/data/report."},
        {"/data/report", 7, "/data/report"},
        {"/data/", 0, "/data/"},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppendFilterExtension(c.path, wildcard, c.filter), c.result) << c.path << " " << c.filter;
}
