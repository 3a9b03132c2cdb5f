// The GEO-arc window's fonts, colours and background: defaults, the preferences file, scaling
// the fonts to the canvas, the user's background picture and the window's notices.

#include <memory>

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/notifmsg.h>

#include "FileCommon.h"
#include "GeoArcDlg.h"
#include "PlotPanel.h"
#include "PreferencesFile.h"
#include "StandardPalette.h"

namespace
{
wxFont DefaultFont(bool bold)
{
    return wxFont(wxSize(0, 16), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                  bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, false, "Arial", wxFONTENCODING_DEFAULT);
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

struct FontKey
{
    const char* key;
    wxFont GeoArcDlg::*font;
};
constexpr FontKey kFontKeys[] = {
    {"Font/Arc", &GeoArcDlg::fontArc},     {"Font/Axes", &GeoArcDlg::fontAxes}, {"Font/Labels", &GeoArcDlg::fontLabels},
    {"Font/Sats", &GeoArcDlg::fontSats},   {"Font/Title", &GeoArcDlg::fontTitle}, {"Font/Info", &GeoArcDlg::fontInfo},
    {"Font/HorLab", &GeoArcDlg::fontHorLab},
};

struct FactorKey
{
    const char* key;
    double GeoArcDlg::*factor;
};
constexpr FactorKey kFactorKeys[] = {
    {"Font/FHArc", &GeoArcDlg::fhArc},     {"Font/FHAxes", &GeoArcDlg::fhAxes}, {"Font/FHLabels", &GeoArcDlg::fhLabels},
    {"Font/FHSats", &GeoArcDlg::fhSats},   {"Font/FHTitle", &GeoArcDlg::fhTitle}, {"Font/FHInfo", &GeoArcDlg::fhInfo},
    {"Font/FHHorLab", &GeoArcDlg::fhHorLab},
};

struct ColourKey
{
    const char* key;
    wxColour GeoArcDlg::*colour;
};
constexpr ColourKey kColourKeys[] = {
    {"Colours/Num", &GeoArcDlg::colourNum},
    {"Colours/Hor", &GeoArcDlg::colourHor},
    {"Colours/HorLab", &GeoArcDlg::colourHorLab},
    {"Colours/Sat", &GeoArcDlg::colourSat},
    {"Colours/Arc", &GeoArcDlg::colourArc},
    {"Colours/Fore", &GeoArcDlg::colourFore},
    {"Colours/Back", &GeoArcDlg::colourBack},
    {"Colours/Track", &GeoArcDlg::colourTrack},
    {"Colours/BackPolar", &GeoArcDlg::colourBackPolar},
    {"Background/Back-Top", &GeoArcDlg::colourBackTop},
    {"Background/Back-Bottom", &GeoArcDlg::colourBackBottom},
};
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
            for (const FontKey& key : kFontKeys)
                config->Write(key.key, (this->*key.font).GetNativeFontInfoDesc());
            for (const FactorKey& key : kFactorKeys)
                config->Write(key.key, this->*key.factor);
            for (const ColourKey& key : kColourKeys)
                config->Write(key.key, ColourInteger(this->*key.colour));
            config->Write("Background/Back-Type", static_cast<long>(backType));
            config->Write("Background/Back-Location", static_cast<long>(backLocation));
            config->Write("Background/Back-Filename", backFilename);
            flushed = config->Flush();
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
        DoNotify(PreferencesSaveFailure(1), wxICON_WARNING);
}

bool GeoArcDlg::LoadPreferences()
{
    std::unique_ptr<wxFileConfig> config = OpenPreferences();
    if (!config)
        return false;
    wxString text;
    config->Read("Font/Arc", &text, wxString());
    if (text.empty())
        return false;
    for (const FontKey& key : kFontKeys)
    {
        config->Read(key.key, &text, wxString());
        wxFont font;
        if (!text.empty() && font.SetNativeFontInfo(text) && font.IsOk())
            this->*key.font = font;
    }
    fontInfoPolar = fontInfo;
    fontCompassPolar = fontCompass;
    fontAxesPolar = fontAxes;
    fontArcPolar = fontArc;
    fontSatsPolar = fontSats;
    fontHorLabPolar = fontHorLab;
    for (const FactorKey& key : kFactorKeys)
    {
        double value = this->*key.factor;
        config->Read(key.key, &value, value);
        this->*key.factor = value;
    }
    for (const ColourKey& key : kColourKeys)
    {
        long value = ColourInteger(this->*key.colour);
        config->Read(key.key, &value, value);
        this->*key.colour = ColourFromInteger(value);
    }
    long type = backType, location = backLocation;
    config->Read("Background/Back-Type", &type, type);
    config->Read("Background/Back-Location", &location, location);
    config->Read("Background/Back-Filename", &backFilename, backFilename);
    // The file may say anything: a kind or area the window does not know is the default.
    backType = (type >= 0 && type <= 3) ? static_cast<int>(type) : 1;
    backLocation = (location == 0 || location == 1) ? static_cast<int>(location) : 1;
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
    if (!wxFileExists(backFilename))
    {
        FileNotFoundMessage(backFilename);
        return;
    }
    const wxBitmapType type = PlotPanel::ImageTypeFromExt(backFilename);
    if (type == wxBITMAP_TYPE_INVALID)
    {
        wxLogError("Unsupported image file\n%s\n", backFilename);
        // Rather than a blank background, the default one.
        backType = 1;
        return;
    }
    wxImage image;
    {
        wxLogNull quiet; // the message below says it in the program's words
        image.LoadFile(backFilename, type);
    }
    if (!image.IsOk())
    {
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
