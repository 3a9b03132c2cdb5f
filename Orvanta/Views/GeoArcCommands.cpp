// The GEO-arc window's view commands: standard or full-sky plot, and the exchange with the view
// options dialog (what goes in, what comes back after OK, and what the window redoes).

#include <algorithm>
#include <utility>

#include <wx/menu.h>
#include <wx/notebook.h>

#include "GeoArcDlg.h"
#include "GeoArcIds.h"
#include "GuardedLoad.h"
#include "OptionsDlg.h"
#include "Platform.h"
#include "PlotPanel.h"

void GeoArcDlg::SwitchPlot(bool toFullSky)
{
    if (axesFitted)
        SetDefaultAxes();
    fullSky = toFullSky;
    if (wxMenuBar* bar = GetMenuBar())
        bar->Check(toFullSky ? ID_GEO_FULL_SKY_PLOT : ID_GEO_STANDARD_PLOT, true);
    Redraw();
}

void GeoArcDlg::OnStandardPlot(wxCommandEvent&)
{
    SwitchPlot(false);
}

void GeoArcDlg::OnFullSkyPlot(wxCommandEvent&)
{
    SwitchPlot(true);
}

void GeoArcDlg::OnLabelsFromFile(wxCommandEvent&)
{
    // For this opening only: the next one opens where the last OK left the dialog.
    optionsPageOnce = OptionsDlg::kLabelsPage;
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, ID_GEO_OPTIONS));
}

void GeoArcDlg::OrderElevationLimits(double& low, double& high)
{
    if (low > high)
        std::swap(low, high);
    high = std::clamp(high, 0.0, 90.0);
    low = std::clamp(low, 0.0, 90.0);
    if (low == high)
    {
        low = 0;
        high = 90;
    }
}

void GeoArcDlg::OrderAzimuthLimits(double& left, double& right, double siteLatDeg)
{
    // The plot runs from the smaller azimuth on the left; an axis without width has no scale.
    if (left > right)
        std::swap(left, right);
    if (left == right)
        DefaultAzimuthLimits(siteLatDeg, left, right);
}

void GeoArcDlg::CopyOptionsTo(OptionsDlg& options) const
{
    options.lastPath = lastPath;
    options.satPath = satPath;
    options.title = arcCalc.title;
    options.azMin = azMin;
    options.azMax = azMax;
    options.elMin = elMin;
    options.elMax = elMax;
    options.backLocation = backLocation;
    options.backType = backType;
    options.colourBackBottom = colourBackBottom;
    options.colourBackTop = colourBackTop;
    options.backFilename = backFilename;
    options.fontArc = fontArc;
    options.fontAxes = fontAxes;
    options.fontLabels = fontLabels;
    options.fontSats = fontSats;
    options.fontTitle = fontTitle;
    options.fontInfo = fontInfo;
    options.fontHorLab = fontHorLab;
    options.labelsFromFile = labelsFromFile;
    options.labelFile = labelFile;
    options.useLabelFilter = !labelFilter.empty();
    options.labelFilter = labelFilter;
    options.showFullArc = !hideFullArc;
    options.labels180 = labels180;
    options.horizonFile = horizonFile;
    options.showHorizon = showHorizon;
    options.horizonOnTop = horizonOnTop;
    options.showHorizonLabels = showHorizonLabels;
    options.showLimits = showLimits;
    options.limitAzTo = limitAzTo;
    options.limitAzFrom = limitAzFrom;
    options.limitElMin = limitElMin;
    options.limitElMax = limitElMax;
    options.colourFore = colourFore;
    options.colourArc = colourArc;
    options.colourSat = colourSat;
    options.colourNum = colourNum;
    options.colourHor = colourHor;
    options.colourHorLab = colourHorLab;
    options.colourTrack = colourTrack;
    options.colourBack = fullSky ? colourBackPolar : colourBack;
}

void GeoArcDlg::TakeOptionsFrom(const OptionsDlg& options)
{
    lastPath = options.lastPath;
    satPath = options.satPath;
    title = options.title;
    arcCalc.title = title;
    if (options.scaleChanged)
    {
        axesFitted = false;
        azMin = options.azMin;
        azMax = options.azMax;
        elMin = options.elMin;
        elMax = options.elMax;
        OrderElevationLimits(elMin, elMax);
        OrderAzimuthLimits(azMin, azMax, siteLat);
    }
    backLocation = options.backLocation;
    backType = options.backType;
    colourBackBottom = options.colourBackBottom;
    colourBackTop = options.colourBackTop;
    if (backType == 2)
    {
        backFilename = options.backFilename;
        LoadBackBitmap();
        if (backFilename.empty() || !backBitmap)
            backType = 1;
    }
    else
    {
        backFilename.clear();
        delete backBitmap;
        backBitmap = nullptr;
    }
    if (options.fontsChanged)
    {
        fontArc = options.fontArc;
        fontAxes = options.fontAxes;
        fontLabels = options.fontLabels;
        fontSats = options.fontSats;
        fontTitle = options.fontTitle;
        fontInfo = options.fontInfo;
        fontHorLab = options.fontHorLab;
        // The factors keep the chosen size at this canvas height and scale it with the window.
        const double height = panel ? panel->bufferMaxY : 0;
        const struct
        {
            const wxFont& font;
            double& factor;
        } factors[] = {{fontArc, fhArc},     {fontAxes, fhAxes}, {fontLabels, fhLabels}, {fontSats, fhSats},
                       {fontTitle, fhTitle}, {fontInfo, fhInfo}, {fontHorLab, fhHorLab}};
        if (height > 0)
            for (const auto& entry : factors)
                if (entry.font.IsOk())
                    entry.factor = entry.font.GetPixelSize().y * 50.0 / height;
        ApplyFontSizes();
    }
    labelsFromFile = options.labelsFromFile;
    labelFile = options.labelFile;
    labelFilter = options.useLabelFilter ? options.labelFilter.Lower() : wxString();
    hideFullArc = !options.showFullArc;
    labels180 = options.labels180;
    if (labelsFromFile && !labelFile.empty())
    {
        labelList.Clear();
        if (GuardedLoad(labelFile, [&] { return labelSats.LoadFile(labelFile, labelFilter); },
                        [this] { labelSats.clear(); }))
            labelList.BuildFromSatList(&labelSats, labelFilter, siteLat, siteLon, siteHeightKm, inclination);
        else
        {
            labelsFromFile = false;
            labelFile.clear();
        }
    }
    else
    {
        labelsFromFile = false;
        labelFile.clear();
        labelList.Clear();
    }
    // Whether obstructions mask the arc is the user's choice, kept while no horizon is shown so
    // that a horizon added later masks as before (it also places the antenna limits).
    horizonOnTop = options.horizonOnTop;
    if (options.showHorizon && !options.horizonFile.empty())
    {
        // A file that gives no point (missing, a pipe, empty, no text) leaves the horizon drawn
        // before, and the file named under the plot, as they were.
        HorizonList read;
        if (GuardedLoad(options.horizonFile, [&] { return read.LoadFile(options.horizonFile); },
                        [&read] { read.clear(); }))
        {
            horizon.swap(read);
            showHorizon = true;
            horizonFile = options.horizonFile;
            showHorizonLabels = options.showHorizonLabels;
        }
    }
    else
    {
        showHorizon = false;
        showHorizonLabels = false;
        horizonFile.clear();
    }
    showLimits = options.showLimits;
    if (showLimits)
    {
        limitAzTo = options.limitAzTo;
        limitAzFrom = options.limitAzFrom;
        limitElMin = options.limitElMin;
        limitElMax = options.limitElMax;
        // Given the wrong way round they are swapped, as the axis limits are.
        if (limitElMin > limitElMax)
            std::swap(limitElMin, limitElMax);
    }
    colourFore = options.colourFore;
    colourArc = options.colourArc;
    colourSat = options.colourSat;
    colourNum = options.colourNum;
    colourHor = options.colourHor;
    colourHorLab = options.colourHorLab;
    colourTrack = options.colourTrack;
    (fullSky ? colourBackPolar : colourBack) = options.colourBack;
}

void GeoArcDlg::OnOptions(wxCommandEvent&)
{
    helpTopic = -1;
    OptionsDlg options(this, -1, _("GEOArc View Options"));
    CopyOptionsTo(options);
    const int page = optionsPageOnce >= 0 ? optionsPageOnce : optionsPage;
    optionsPageOnce = -1;
    options.notebook->SetSelection(static_cast<size_t>(std::clamp(page, 0, OptionsDlg::kPageCount - 1)));
    if (options.ShowModal() == wxID_OK)
    {
        BusyCursorScope busy;
        optionsPage = options.notebook->GetSelection();
        TakeOptionsFrom(options);
    }
    helpTopic = 15;
    Redraw();
}
