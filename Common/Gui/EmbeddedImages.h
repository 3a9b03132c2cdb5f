#pragma once
// The PNG files compiled into the program (the build makes the table from Common/Gui/images;
// see cmake/EmbedImages.cmake). Read them through ResourceBitmap and ResourceIcon.

#include <cstddef>

struct EmbeddedImage
{
    const char* name; // file name without ".png"
    const unsigned char* bytes;
    size_t size;
};

extern const EmbeddedImage EmbeddedImages[];
extern const size_t EmbeddedImageCount;
