#pragma once
// The GEO-arc window: a resizable frame run modally over the main window that plots the part of
// the geostationary arc visible from the main window's site on a PlotPanel. The main window
// creates it once, keeps it, copies the site, inclination, folders, terrain model and notifier
// in before each showing and reads the folders back after it. All plot state lies in public
// members that the drawing, commands, preferences and options read and write; the drawing goes
// to the canvas's off-screen buffer, so it runs without the window on screen.
//
// Split by concern: GeoArcDlg.cpp (construction, menus, show, close, help), GeoArcPreferences.cpp
// (fonts, colours, background, the preferences file), GeoArcRecompute.cpp (lists, default axes,
// redraw, background), GeoArcPlots.cpp (the standard and full-sky plots), GeoArcCommands.cpp
// (plot switch, view options), GeoArcTracks.cpp (orbit tracks), GeoArcExports.cpp (image and
// list saves), GeoArcBatch.cpp (batch plots).

#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "AzElTrack.h"
#include "EphemList.h"
#include "GeoArcCalc.h"
#include "GeoAzElList.h"
#include "HorizonList.h"
#include "MapList.h"
#include "SatList.h"
#include "TLEList.h"
#include "wxModalWindow.h"

class BusyCursorScope;
class ITURTopo;
class OptionsDlg;
class PDFReportFile;
class wxGenericProgressDialog;
class wxIdleEvent;
class PlotPanel;
struct KeptLayer;
class wxCloseEvent;
class wxKeyEvent;
class wxMenu;
class wxNotificationMessage;
class wxShowEvent;
class wxSizeEvent;
class wxUpdateUIEvent;

class GeoArcDlg : public wxModalWindow
{
public:
    // Built hidden; id is not used (the frame takes any id).
    GeoArcDlg(wxWindow* parent, wxWindowID id, const wxString& title);
    ~GeoArcDlg() override;

    wxMenuBar* CreateMenuBar();

    // Preferences (GeoArcPreferences.cpp).
    void SavePreferences();
    bool LoadPreferences();
    void SetDefaultFonts();
    void SetDefaultColours();
    void ApplyFontSizes();
    void LoadBackBitmap();
    void DoNotify(const wxString& message, int iconFlags);

    // Recompute and redraw (GeoArcRecompute.cpp).
    void SetDefaultAxes();
    // The azimuth axis the window chooses for a site at this latitude.
    static void DefaultAzimuthLimits(double siteLatDeg, double& left, double& right);
    void Recompute();
    void Redraw();
    void DrawBackground();

    // The plots (GeoArcPlots.cpp).
    void DrawStandardPlot();
    void DrawFullSkyPlot();

    // The orbit tracks over either plot (GeoArcTracks.cpp).
    void DrawTracks();

    // How the menu rules decide an entry: 1 enabled, 0 disabled, -1 no rule (left enabled).
    // Commands whose features are not in the program yet are greyed out whatever the rule.
    int MenuRule(int id) const;
    static bool IsPendingCommand(int id);

    void OnRefresh(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnDefaultAxes(wxCommandEvent& event);
    void OnSavePreferences(wxCommandEvent& event);
    void OnLoadFonts(wxCommandEvent& event);
    void OnDefFonts(wxCommandEvent& event);
    void OnDefColours(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnHelpContext(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnShow(wxShowEvent& event);

    wxString lastPath;  // images, lists, background, horizon and label files, batch output
    wxString pointPath; // site lists of batch plots
    wxString satPath;   // satellite lists, TLE, ephemeris and label files
    const ITURTopo* topo = nullptr;             // the application's terrain model
    wxNotificationMessage* notifier = nullptr; // the main window's
    wxString siteName;
    bool labels180 = false;
    double siteLon = 0;
    double siteLat = 0;
    double siteHeightKm = 0;
    bool inclined = false;
    double inclination = 0;
    int backLocation = 1; // 0 whole canvas, 1 chart area only
    int backType = 1;     // 0 none, 1 sky picture, 2 image file, 3 vertical gradient
    wxString title;
    double fhArc = 1.25, fhSats = 1.2, fhCompass = 0.8, fhAxes = 1.2, fhNotes = 1.0, fhLabels = 2.0, fhInfo = 1.3,
           fhTitle = 2.5, fhHorLab = 0.6;
    wxFont fontArc, fontSats, fontCompass, fontAxes, fontNotes, fontLabels, fontInfo, fontTitle, fontHorLab;
    wxFont fontInfoPolar, fontCompassPolar, fontAxesPolar, fontArcPolar, fontSatsPolar, fontHorLabPolar;
    wxColour colourNum, colourHor, colourHorLab, colourSat, colourArc, colourFore, colourBack, colourBackPolar,
        colourLimits, colourTrack;
    wxMenu* menuFile = nullptr;
    wxMenu* menuView = nullptr;
    wxMenu* menuTrack = nullptr;
    wxBitmap* skyBitmap = nullptr; // owned
    wxString backFilename;
    wxBitmap* backBitmap = nullptr; // owned
    wxColour colourBackTop, colourBackBottom;
    PlotPanel* panel = nullptr;
    GeoAzElList labelList;
    GeoAzElList arcList;
    double azMax = 280, azMin = 80, elMax = 90, elMin = 0;
    bool showLimits = false;
    double limitElMax = 90, limitElMin = 0, limitAzTo = 0, limitAzFrom = 0;
    int optionsPage = 0;     // the options page of the last OK, where the dialog opens
    int optionsPageOnce = -1; // a page the next opening only shows instead, or -1
    wxString horizonFile;
    bool horizonOnTop = true;
    bool showHorizon = false;
    bool showHorizonLabels = false;
    bool hideFullArc = false;
    SatList labelSats;
    HorizonList horizon;
    wxString labelFile;
    bool labelsFromFile = false;
    GeoArcCalc arcCalc;
    wxString baseTitle;
    EphemList ephemList;
    TLEList tleList;
    bool axesFitted = false;
    bool hasTracks = false;
    int helpTopic = 15;
    wxString magneticEpochText;
    wxString labelFilter;
    bool fullSky = false;
    wxString versionText;
    bool firstShow = true;
    bool batchRunning = false;

    // The plots' own drawing: the arc, its labels and drift (GeoArcArc.cpp); the horizon and
    // antenna limits (GeoArcHorizon.cpp).
    void DrawArc();
    void DrawDrift(const GeoAzElPoint* point);
    void DrawSatLabel(double azimuth, double elevation, wxString name);
    void DrawSatLabels(const GeoAzElList* list);
    // Fits the standard plot's axes to a track lying wholly above the horizon.
    void FitAxesToTrack(const AzElTrack& track);
    // A southern site's azimuths above 180 are drawn as negative ones.
    double PlotAzimuth(double azimuth) const { return siteLat < 0 && azimuth > 180 ? azimuth - 360 : azimuth; }
    // Inside the standard plot's azimuth range; a position on either limit is on the chart's edge
    // and so inside it.
    bool AzimuthInChart(double plotAzimuth) const { return plotAzimuth >= azMin && plotAzimuth <= azMax; }
    // Inside the standard plot's elevation range, either limit included.
    bool ElevationInChart(double elevation) const { return elevation >= elMin && elevation <= elMax; }
    // Above the horizon and inside the standard plot's azimuth range.
    bool InArcFilter(double plotAzimuth, double elevation) const
    {
        return elevation > 0 && AzimuthInChart(plotAzimuth);
    }
    // Whether a point's name (its arc number, satellite or track label) is drawn: its point is
    // shown on the plot.
    bool LabelPointShown(double plotAzimuth, double elevation) const;
    void DrawHorizon();
    // The horizon and the antenna limits that go under the arc, or those over it when onTop.
    void DrawMasks(bool onTop);
    void DrawHorizonLabels();
    void DrawAntennaLimits();
    void DrawLimitRect(double x1, double x2, double y1, double y2, wxColour colour);
    void DrawLimitCap(double elevation, wxColour colour);
    void DrawLimitSector(double az1, double az2, double el1, double el2, wxColour colour);
    // Labels turned to any angle are drawn at the nearest 5 degrees: the text engine loads a
    // font for every angle it meets and keeps only a few, so a plot of labels each at its own
    // angle took many times the redraw budget; 5 degrees keeps them within a few dozen.
    static int LabelAngle(int tenths);
    // Texts of the plots: an arc number (GeoArcArc.cpp); the site's position and altitude
    // lines and the limits line (GeoArcPlots.cpp).
    static wxString ArcNumberText(int longitude, bool labels180);
    static wxString PositionText(double lat, double lon);
    static wxString AltitudeText(double heightKm, bool inclined, double inclination);
    wxString LimitsText() const;
    // A line of the texts above the plot: its text, its font and the pixel at the left end of
    // its base.
    struct HeadLine
    {
        wxString text;
        wxFont font;
        int x = 0, y = 0;
    };
    // The title and the site lines of the current plot as they are drawn, each fitted to the
    // picture's width and, on the full-sky plot, kept clear of the disc: a smaller font down to
    // a floor first, then the site name cut with an ellipsis. The coordinates are never cut.
    std::vector<HeadLine> HeadLines();
    // The legend's lines from the bottom up: one for each north mark the plot shows.
    std::vector<wxString> LegendLines();
    // Most points a horizon profile may have; a longer one is refused, so a drawing stays quick.
    static constexpr size_t kMaxHorizonPoints = 1000000;
    // The horizon and limits as last drawn, laid over again while nothing they depend on has
    // changed (see DrawMasks): they cost a good part of a redraw.
    std::unique_ptr<KeptLayer> masksLayer;

    // View commands and the options exchange (GeoArcCommands.cpp), orbit tracks
    // (GeoArcTracks.cpp), exports (GeoArcExports.cpp) and batch plots (GeoArcBatch.cpp).
    // Fitted axes give way to the defaults when the plot kind changes.
    void SwitchPlot(bool toFullSky);
    void OnStandardPlot(wxCommandEvent& event);
    void OnFullSkyPlot(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnLabelsFromFile(wxCommandEvent& event);
    void CopyOptionsTo(OptionsDlg& options) const;
    void TakeOptionsFrom(const OptionsDlg& options);
    // Elevation axis limits in order, within 0..90 and apart (0..90 when they meet).
    static void OrderElevationLimits(double& low, double& high);
    // Azimuth axis limits in order and apart (the site's default ones when they meet).
    static void OrderAzimuthLimits(double& left, double& right, double siteLatDeg);

    // A new empty track at the end, or false (logged) when there is no room for another.
    bool StartTrack(bool* aboveHorizon);
    // Fits the axes to a first track and drops the new track when it never rises.
    void FinishTrack(bool fitAxes, bool* aboveHorizon);
    bool AddEphemTrack(EphemDat ephemeris, bool fitAxes, bool* aboveHorizon);
    bool AddTLETrack(TLEData set, bool fitAxes, bool* aboveHorizon);
    // The tracks of every source again, for the current site, without fitting the axes.
    void RebuildTracks();
    void OnEphem(wxCommandEvent& event);
    void OnManualEphem(wxCommandEvent& event);
    void OnTLETrack(wxCommandEvent& event);
    void OnClearTracks(wxCommandEvent& event);
    void OnSaveTLEs(wxCommandEvent& event);
    std::vector<AzElTrack> tracks;
    size_t maxTracks = 100000; // beyond this the track array counts as full

    void OnSaveImage(wxCommandEvent& event);
    void OnListAll(wxCommandEvent& event);
    void OnListFileByLocation(wxCommandEvent& event);
    void OnListFileByName(wxCommandEvent& event);
    void OnListCurrentByLocation(wxCommandEvent& event);
    void OnListCurrentByName(wxCommandEvent& event);
    void OnSaveSatList(wxCommandEvent& event);
    void ListFile(bool byName);
    void ListCurrent(bool byName);
    // The inclination the lists show drift for: the window's when the orbit is inclined, else 0.
    double DriftValue() const;

    void OnBatchARC(wxCommandEvent& event);
    void DoNextBatchArc();
    void OnIdle(wxIdleEvent& event);
    void EndBatch(bool cancelled);
    // The files a batch of one picture per site writes for the name chosen, in the order of the
    // sites; a name that two sites share gets a number for the later one.
    std::vector<wxString> BatchImageNames(const wxString& chosen) const;
    // The canvas of a PDF page's picture (the page box's proportions at a printing
    // resolution), or the window's own again; fonts follow.
    void UsePageCanvas(bool page);
    MapList batchSites;
    MapList::iterator batchNode;
    int batchCount = 0;
    int batchIndex = 0;
    int batchSaved = 0;   // files (or PDF pages) actually written
    bool batchWriteFailed = false; // the output could not be written: the batch stops
    int batchSkipped = 0; // plotted points off the globe
    wxGenericProgressDialog* batchProgress = nullptr; // owned
    wxString batchOutput;
    wxString batchExt;
    wxString batchPdfPath;
    PDFReportFile* batchPdf = nullptr; // owned
    bool batchFirstPage = false;
    bool batchTopoLoaded = false;
    bool batchCancelled = false;
    bool batchInStep = false;                       // a step runs (a progress update may yield)
    std::unique_ptr<BusyCursorScope> batchCursor; // shown from the set-up to the end
    double batchSavedLat = 0, batchSavedLon = 0, batchSavedHeightKm = 0;
    wxString batchSavedTitle, batchSavedName;
    std::vector<wxString> batchNames; // of the pictures, one per site

private:
    // The stored outer size of the window, kept within the screen; -1 keeps the sizer's.
    void RestoreSize();

    wxDECLARE_EVENT_TABLE();
};
