#include <gtest/gtest.h>

#include "ResourceImages.h"

TEST(ResourceImages, BitmapsByName)
{
    struct Case
    {
        const char* name;
        int minWidth, minHeight, maxWidth, maxHeight;
    };
    // The about box asks for at least 32 x 32 for the icon picture and 60 x 62 for the emblem.
    const Case cases[] = {
        {"programiconbmp", 32, 32, 64, 64},
        {"programicon", 32, 32, 64, 64},
        {"emblempic", 60, 62, 90, 93},
        {"aboutback", 160, 120, 1024, 768},
        {"AboutBack", 160, 120, 1024, 768}, // resource names ignore case
    };
    for (const auto& c : cases)
    {
        const wxBitmap bitmap = ResourceBitmap(c.name);
        ASSERT_TRUE(bitmap.IsOk()) << c.name;
        EXPECT_GE(bitmap.GetWidth(), c.minWidth) << c.name;
        EXPECT_GE(bitmap.GetHeight(), c.minHeight) << c.name;
        EXPECT_LE(bitmap.GetWidth(), c.maxWidth) << c.name;
        EXPECT_LE(bitmap.GetHeight(), c.maxHeight) << c.name;
    }
    // The icon picture has transparent corners.
    EXPECT_TRUE(ResourceBitmap("programiconbmp").HasAlpha());
}

TEST(ResourceImages, ProgramIcon)
{
    const wxIcon icon = ResourceIcon("programicon");
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetWidth(), icon.GetHeight());
    EXPECT_GE(icon.GetWidth(), 32);
}

TEST(ResourceImages, UnknownNameGivesInvalidPicture)
{
    EXPECT_FALSE(ResourceBitmap("nosuchpicture").IsOk());
    EXPECT_FALSE(ResourceBitmap("").IsOk());
    EXPECT_FALSE(ResourceIcon("nosuchicon").IsOk());
}
