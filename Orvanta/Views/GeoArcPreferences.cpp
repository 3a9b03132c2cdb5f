// The GEO-arc window's fonts, colours and background: defaults, the preferences file, scaling
// the fonts to the canvas, the user's background picture and the window's notices.

#include <iterator>
#include <memory>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/filefn.h>
#include <wx/fontutil.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/notifmsg.h>

#include "FileCommon.h"
#include "GeoArcDlg.h"
#include "GeoArcPreferenceValues.h"
#include "GuardedLoad.h"
#include "Platform.h"
#include "PlotPanel.h"
#include "PreferencesFile.h"
#include "StandardPalette.h"

#ifdef __WXGTK__
#include <pango/pango.h>
#endif

namespace
{
wxFont DefaultFont(bool bold)
{
    return wxFont(wxSize(0, 16), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                  bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, "Arial", wxFONTENCODING_DEFAULT);
}

// A stored font description as the font it describes; false when it describes none. Reading a
// description, the library swaps a face that is no installed family for the desktop's default
// face, while a font made with that face name (as the defaults are, "Arial") is drawn in the
// face's metric clone: the face is put back as the description names it, so the font draws as
// it did when it was saved.
bool FontFromDescription(const wxString& description, wxFont& font)
{
    wxFont read;
    if (description.empty() || !read.SetNativeFontInfo(description) || !read.IsOk())
        return false;
#ifdef __WXGTK__
    // The library's own words before the Pango description.
    wxString pango = description;
    pango.StartsWith("underlined ", &pango);
    pango.StartsWith("strikethrough ", &pango);
    PangoFontDescription* parsed = pango_font_description_from_string(pango.utf8_str());
    const char* family = parsed ? pango_font_description_get_family(parsed) : nullptr;
    if (family && *family && wxString::FromUTF8(family) != read.GetFaceName())
    {
        wxNativeFontInfo info(*read.GetNativeFontInfo());
        pango_font_description_set_family(info.description, family);
        read.SetNativeFontInfo(info);
    }
    if (parsed)
        pango_font_description_free(parsed);
#endif
    font = read;
    return font.IsOk();
}

// red + 256 green + 65536 blue
long ColourInteger(const wxColour& colour)
{
    return colour.Red() + 256L * colour.Green() + 65536L * colour.Blue();
}

wxColour ColourFromInteger(long value)
{
    return wxColour(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF, 255);
}

// The members of each key of GeoArcPreferenceValues.h, in the same order.
constexpr wxFont GeoArcDlg::*kFonts[] = {
    &GeoArcDlg::fontArc,   &GeoArcDlg::fontAxes, &GeoArcDlg::fontLabels, &GeoArcDlg::fontSats,
    &GeoArcDlg::fontTitle, &GeoArcDlg::fontInfo, &GeoArcDlg::fontHorLab,
};
constexpr double GeoArcDlg::*kFactors[] = {
    &GeoArcDlg::fhArc,   &GeoArcDlg::fhAxes, &GeoArcDlg::fhLabels, &GeoArcDlg::fhSats,
    &GeoArcDlg::fhTitle, &GeoArcDlg::fhInfo, &GeoArcDlg::fhHorLab,
};
constexpr wxColour GeoArcDlg::*kColours[] = {
    &GeoArcDlg::colourNum,       &GeoArcDlg::colourHor,     &GeoArcDlg::colourHorLab,     &GeoArcDlg::colourSat,
    &GeoArcDlg::colourArc,       &GeoArcDlg::colourFore,    &GeoArcDlg::colourBack,       &GeoArcDlg::colourTrack,
    &GeoArcDlg::colourBackPolar, &GeoArcDlg::colourBackTop, &GeoArcDlg::colourBackBottom,
};
static_assert(std::size(kFonts) == kGeoArcFontKeys.size() && std::size(kFactors) == kGeoArcFactorKeys.size() &&
              std::size(kColours) == kGeoArcColourKeys.size());
} // namespace

void GeoArcDlg::SetDefaultFonts()
{
    fhTitle = 2.5;
    fontTitle = DefaultFont(true);
    fhInfo = 1.3;
    fontInfo = DefaultFont(false);
    fhLabels = 2.0;
    fontLabels = DefaultFont(true);
    fhNotes = 1.0;
    fontNotes = DefaultFont(false);
    fhAxes = 1.2;
    fontAxes = DefaultFont(false);
    fhCompass = 0.8;
    fontCompass = DefaultFont(false);
    fhSats = 1.2;
    fontSats = DefaultFont(true);
    fhHorLab = 0.6;
    fontHorLab = DefaultFont(true);
    fhArc = 1.25;
    fontArc = DefaultFont(false);
    fontInfoPolar = fontInfo;
    fontCompassPolar = DefaultFont(true);
    fontAxesPolar = fontAxes;
    fontArcPolar = DefaultFont(true);
    fontSatsPolar = fontSats;
    fontHorLabPolar = fontHorLab;
    ApplyFontSizes();
}

void GeoArcDlg::SetDefaultColours()
{
    colourBack = StandardPalette[16];
    colourBackPolar = StandardPalette[29];
    colourFore = StandardPalette[0];
    colourArc = StandardPalette[1];
    colourTrack = StandardPalette[1];
    colourSat = StandardPalette[0];
    colourNum = StandardPalette[0];
    colourHor = StandardPalette[20];
    colourHorLab = StandardPalette[5];
    colourLimits = StandardPalette[22];
    colourBackTop = StandardPalette[16];
    colourBackBottom = StandardPalette[16];
}

void GeoArcDlg::ApplyFontSizes()
{
    if (!panel)
        return;
    const struct
    {
        wxFont& font;
        double factor;
    } sizes[] = {
        {fontTitle, fhTitle},
        {fontLabels, fhLabels},
        {fontAxes, fhAxes},
        {fontArc, fhArc},
        {fontSats, fhSats},
        {fontHorLab, fhHorLab},
        {fontCompass, fhCompass},
        {fontNotes, fhNotes},
        {fontInfo, fhInfo},
        {fontInfoPolar, fhInfo * 1.3},
        {fontCompassPolar, fhCompass * 1.2},
        {fontAxesPolar, fhAxes * 0.8},
        {fontArcPolar, fhArc * 0.8},
        {fontSatsPolar, fhSats * 0.83},
        {fontHorLabPolar, fhHorLab * 0.83},
    };
    for (const auto& entry : sizes)
        panel->ScaleFont(entry.font, entry.factor);
}

void GeoArcDlg::SavePreferences()
{
    std::unique_ptr<wxFileConfig> config = OpenPreferences();
    if (const int failure = PreparePreferencesSave(config.get(), PreferencesFileName()))
    {
        DoNotify(PreferencesSaveFailure(failure), wxICON_WARNING);
        return;
    }
    FileWriteResult written = FileWriteResult::kComplete;
    bool flushed = false;
    {
        // The notice is the report; the library's own messages would only repeat it.
        wxLogNull quiet;
        if (!config->Write("Font/Arc", fontArc.GetNativeFontInfoDesc()))
        {
            config->DisableAutoSave();
            config.reset();
        }
        else
        {
            for (size_t i = 0; i < kGeoArcFontKeys.size(); ++i)
                config->Write(kGeoArcFontKeys[i], (this->*kFonts[i]).GetNativeFontInfoDesc());
            for (size_t i = 0; i < kGeoArcFactorKeys.size(); ++i)
                config->Write(kGeoArcFactorKeys[i], this->*kFactors[i]);
            for (size_t i = 0; i < kGeoArcColourKeys.size(); ++i)
                config->Write(kGeoArcColourKeys[i], ColourInteger(this->*kColours[i]));
            config->Write("Background/Back-Type", static_cast<long>(backType));
            config->Write("Background/Back-Location", static_cast<long>(backLocation));
            config->Write("Background/Back-Filename", backFilename);
            written = WritePreferences(*config);
            flushed = written == FileWriteResult::kComplete;
            // A file that cannot be written would only fail again when the object goes.
            if (!flushed)
                config->DisableAutoSave();
            config.reset();
        }
    }
    // A file that was not written has not saved anything.
    if (flushed)
        DoNotify("Saved Preferences", wxICON_INFORMATION);
    else
    {
        DoNotify(PreferencesSaveFailure(1), wxICON_WARNING);
        ReportPreferencesWrite(written);
    }
}

bool GeoArcDlg::LoadPreferences()
{
    std::unique_ptr<wxFileConfig> config = OpenPreferences();
    if (!config)
        return false;
    GeoArcPreferenceValues values;
    for (size_t i = 0; i < values.factors.size(); ++i)
        values.factors[i] = this->*kFactors[i];
    for (size_t i = 0; i < values.colours.size(); ++i)
        values.colours[i] = ColourInteger(this->*kColours[i]);
    values.backType = backType;
    values.backLocation = backLocation;
    values.backFilename = backFilename;
    if (!ReadGeoArcPreferenceValues(*config, values))
        return false;
    for (size_t i = 0; i < values.fonts.size(); ++i)
    {
        wxFont font;
        if (FontFromDescription(values.fonts[i], font))
            this->*kFonts[i] = font;
    }
    fontInfoPolar = fontInfo;
    fontCompassPolar = fontCompass;
    fontAxesPolar = fontAxes;
    fontArcPolar = fontArc;
    fontSatsPolar = fontSats;
    fontHorLabPolar = fontHorLab;
    for (size_t i = 0; i < values.factors.size(); ++i)
        this->*kFactors[i] = values.factors[i];
    for (size_t i = 0; i < values.colours.size(); ++i)
        this->*kColours[i] = ColourFromInteger(values.colours[i]);
    backType = values.backType;
    backLocation = values.backLocation;
    backFilename = values.backFilename;
    if (backType == 2)
    {
        if (backFilename.empty())
            backType = 0;
        else if (!wxFileExists(backFilename))
        {
            FileNotFoundMessage(backFilename);
            backType = 0;
            backFilename.clear();
        }
        else
            LoadBackBitmap();
    }
    else
        backFilename.clear();
    DoNotify("Loaded Preferences", wxICON_INFORMATION);
    ApplyFontSizes();
    Refresh(true);
    return true;
}

void GeoArcDlg::LoadBackBitmap()
{
    delete backBitmap;
    backBitmap = nullptr;
    if (backFilename.empty())
        return;
    if (!wxFileName::Exists(backFilename))
    {
        FileNotFoundMessage(backFilename);
        return;
    }
    // A pipe or device is not read (it may never end), nor a file over the size any list may have.
    ReadableFile check;
    if (!CheckFileRead(check.Open(backFilename), backFilename))
    {
        backType = 1;
        return;
    }
    const wxBitmapType type = PlotPanel::ImageReadTypeFromExt(backFilename);
    if (type == wxBITMAP_TYPE_INVALID)
    {
        wxLogError("Unsupported image file\n%s\n", backFilename);
        // Rather than a blank background, the default one.
        backType = 1;
        return;
    }
    wxImage image;
    bool said = false; // a load that threw has had its message
    const bool loaded = GuardedLoad(
        backFilename,
        [&] {
            wxLogNull quiet; // the message below says it in the program's words
            return image.LoadFile(backFilename, type) && image.IsOk();
        },
        [&] {
            image.Destroy();
            said = true;
        });
    if (!loaded)
    {
        if (!said)
            wxLogError("The background image could not be read:\n%s\nThe sky picture is shown instead.", backFilename);
        backType = 1;
        return;
    }
    backBitmap = new wxBitmap(image);
}

void GeoArcDlg::DoNotify(const wxString& message, int iconFlags)
{
    if (notifier)
    {
        notifier->SetMessage(message);
        notifier->SetFlags(iconFlags);
        if (notifier->Show(5))
            return;
        // Without a notification service the desktop shows nothing: a warning goes to the log.
    }
    if (iconFlags & wxICON_WARNING)
        wxLogWarning("%s", message);
}

void GeoArcDlg::OnSavePreferences(wxCommandEvent&)
{
    SavePreferences();
}

void GeoArcDlg::OnLoadFonts(wxCommandEvent&)
{
    if (LoadPreferences())
        Redraw();
    else
        wxLogMessage("Saved Preferences not found!");
}

void GeoArcDlg::OnDefFonts(wxCommandEvent&)
{
    SetDefaultFonts();
    Redraw();
}

void GeoArcDlg::OnDefColours(wxCommandEvent&)
{
    SetDefaultColours();
    Redraw();
}
