#include "ResourceImages.h"

#include <wx/image.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "EmbeddedImages.h"

namespace
{

// Resource names that share one picture: the icon and its bitmap are the same drawing.
wxString PictureName(const wxString& name)
{
    const wxString lower = name.Lower();
    if (lower == "programiconbmp")
        return "programicon";
    return lower;
}

wxImage LoadPicture(const wxString& name)
{
    const wxString picture = PictureName(name);
    for (size_t i = 0; i < EmbeddedImageCount; ++i)
    {
        if (picture != EmbeddedImages[i].name)
            continue;
        // The application registers every handler at start-up; a test or tool may not have.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::AddHandler(new wxJPEGHandler);
        // Photographs are stored as JPEG (they start with FF D8), drawings as PNG.
        const bool jpeg = EmbeddedImages[i].size > 2 && EmbeddedImages[i].bytes[0] == 0xFF &&
                          EmbeddedImages[i].bytes[1] == 0xD8;
        wxMemoryInputStream stream(EmbeddedImages[i].bytes, EmbeddedImages[i].size);
        wxImage image;
        if (image.LoadFile(stream, jpeg ? wxBITMAP_TYPE_JPEG : wxBITMAP_TYPE_PNG))
            return image;
        return wxImage();
    }
    return wxImage();
}

} // namespace

wxBitmap ResourceBitmap(const wxString& name)
{
    const wxImage image = LoadPicture(name);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxIcon ResourceIcon(const wxString& name)
{
    wxIcon icon;
    const wxBitmap bitmap = ResourceBitmap(name);
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}
