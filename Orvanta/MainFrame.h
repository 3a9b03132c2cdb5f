#pragma once
// The main window: a fixed-size frame that takes the site and the satellite, recalculates every
// pointing output on each change and shows them in its boxes and results notebook, keeps its
// folders in the preferences file and opens the help book and the about box.
//
// The working state and the recalculation itself are PointingState's; this class adds the
// windows, the folders, the help topic and the notifier. Every field is bound to a member by a
// validator; TransferDataFromWindow and TransferDataToWindow move all of them at once.

#include <functional>
#include <vector>

#include <wx/frame.h>

#include "FieldCheck.h"
#include "PointingState.h"
#include "ReceiveSystem.h"

class GeoArcDlg;
class GeoMapDlg;
class MapList;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChildFocusEvent;
class wxCloseEvent;
class wxKeyEvent;
class wxMenu;
class wxMenuBar;
class wxNotebook;
class wxNotificationMessage;
class wxPanel;
class wxRadioButton;
class wxShowEvent;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
struct TLEData;

class MainFrame : public wxFrame, public PointingState
{
public:
    // The window on the application's models.
    MainFrame();
    // The window on the given models (loaded when it is first shown), which outlive it.
    explicit MainFrame(SiteModels& models);
    ~MainFrame() override;

    bool CreateFrame();
    void CreateControls();
    wxMenuBar* CreateMenuBar();
    wxMenu* CreateFileMenu();
    wxMenu* CreateToolsMenu();
    wxMenu* CreateHelpMenu();

    // Recalculates from the members (it reads no control) and shows the results.
    void Recalculate();
    void UpdateControls(bool setRadios);
    void UpdateBoxTitles();
    // Selects the hemisphere buttons of siteNorth, siteEast and satEast.
    void ShowHemispheres();
    // The signed site into the degree, minute and second fields, shown at once.
    void SiteToDMS();

    void LoadPreferences();
    void SavePreferences();
    void MigrateRegistrySettings();
    void DoNotify(wxString message);

    // Every field of the window at once, through the panels, boxes and notebook pages. A field
    // that holds no acceptable value keeps its member, is reported, and does not stop the
    // fields after it; a member the field itself would refuse gives way to the nearest value
    // the field takes, and a site beyond the pole or a full turn to its previous value, or to 90
    // or 360 degrees where that is beyond too.
    bool TransferDataFromWindow() override;
    bool TransferDataToWindow() override;

    void OnShow(wxShowEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnHelpContext(wxCommandEvent& event);
    void OnLicence(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnRecalculate(wxCommandEvent& event);
    void OnChildFocus(wxChildFocusEvent& event);
    void OnHemisphereRadio(wxCommandEvent& event);
    void OnInclinedCheck(wxCommandEvent& event);

    // Tool launchers: each copies the fields in, recalculates and opens its window.
    void OnGeoArc(wxCommandEvent& event);
    // The estimators (Tools/EstimatorLaunchers.cpp); each refuses while the satellite is below
    // the horizon.
    void OnGTCalc(wxCommandEvent& event);
    void OnPathCalc(wxCommandEvent& event);
    void OnStability(wxCommandEvent& event);
    // Copies the fields in and recalculates; false, with the user told, when the satellite is
    // not above the horizon.
    bool SatelliteAboveHorizon();
    // False, with the user told, when the climate or water-vapour grid is not loaded: the rain
    // values would be zeros shown as if computed.
    bool RainDataLoaded() const;

    // Reports (MainFrameReports.cpp). The Save functions write the current state to path, the
    // writer chosen by its extension, and open the result; a failed write empties path or
    // returns false.
    void OnRainReport(wxCommandEvent& event);
    void OnSaveSummary(wxCommandEvent& event);
    bool SaveRainReport(const wxString& path);
    void OnSunReport(wxCommandEvent& event);
    // The sun report of the geometry as the command left it, for the year.
    void SaveSunReport(wxString& path, int year);
    void WriteSummaryHTML(wxString& path);
    void WriteSummaryPDF(wxString& path);

    // Az/el lists (MainFrameAzElLists.cpp): the inclination when the orbit is inclined, else 0.
    void OnListAll(wxCommandEvent& event);
    void OnListFileByLocation(wxCommandEvent& event);
    void OnListFileByName(wxCommandEvent& event);
    void ListFile(bool byName);
    double ListDrift() const;

    // Batch site report (MainFrameBatch.cpp). WriteBatchReport writes the report of sites to
    // path by its extension and empties path when nothing was written (also when stopped).
    void OnBatchReport(wxCommandEvent& event);
    void WriteBatchReport(wxString& path, const MapList& sites, const wxString& inputName);
    // "BatchGEOReport-" and the site list's name without its extensions: sites.maplist.txt
    // gives BatchGEOReport-sites.
    static wxString BatchReportName(const wxString& inputName);
    // When set, told the batch's progress instead of the progress dialog; false stops the run.
    std::function<bool(size_t done, size_t total)> batchProgress;

    // Web requests (MainFrameDownloads.cpp).
    void OnCheckUpdate(wxCommandEvent& event);
    void OnDownloadTLE(wxCommandEvent& event);

    // Site and satellite pickers (MainFrameSitePickers.cpp, MainFrameSatPickers.cpp).
    void OnMajorCity(wxCommandEvent& event);
    void OnUserSite(wxCommandEvent& event);
    void OnITUAltitude(wxCommandEvent& event);
    void OnAMGEntry(wxCommandEvent& event);
    // The "Map..." button: the world map, where a click picks the site.
    void OnWorldMap(wxCommandEvent& event);
    // Offers the terrain height of the site as its altitude, the question led by prefix. At sea
    // there is nothing to offer and the altitude is 0 m: a prefix that names an altitude the
    // user gave (named) is then said all the same, so that the value is not lost without a word.
    void GetITUTopo(const wxString& prefix, bool named = false);
    void OnSelSatList(wxCommandEvent& event);
    void OnSelSatTLE(wxCommandEvent& event);
    void OnSelSatEphemeris(wxCommandEvent& event);
    void OnSortTLE(wxCommandEvent& event);
    // Sets the satellite from an element set that stays within a degree over a day; a set the
    // propagator refuses or a drifting one is reported and changes nothing.
    bool SetSatelliteFromTLE(const TLEData& set);
    // When set, answers the window's Yes/No questions (wxYES or wxNO) instead of a message box.
    std::function<int(const wxString& question)> answerQuestion;
    // When set, sees the world map dialog filled in, just before it is shown (tests).
    std::function<void(GeoMapDlg& dialog)> showWorldMap;

    // Controls that other code reads or changes.
    wxPanel* mainPanel = nullptr;
    wxStaticBoxSizer* siteBoxSizer = nullptr;
    wxStaticBoxSizer* pointingBoxSizer = nullptr;
    wxStaticBoxSizer* satBoxSizer = nullptr;
    wxRadioButton* northRadio = nullptr;
    wxRadioButton* southRadio = nullptr;
    wxRadioButton* eastRadio = nullptr;
    wxRadioButton* westRadio = nullptr;
    wxRadioButton* satEastRadio = nullptr;
    wxRadioButton* satWestRadio = nullptr;
    wxStaticText* elevationLabel = nullptr;
    wxStaticText* horizonLabel = nullptr;
    wxStaticText* azimuthRangeToLabel = nullptr;
    wxTextCtrl* elevationPlusCtrl = nullptr;
    wxTextCtrl* elevationMinusCtrl = nullptr;
    wxStaticText* inclinationLabel = nullptr;
    wxTextCtrl* inclinationCtrl = nullptr;
    wxStaticText* inclinationUnitLabel = nullptr;
    wxNotebook* resultsNotebook = nullptr;

    wxTextCtrl* latDegCtrl = nullptr;
    wxTextCtrl* latMinCtrl = nullptr;
    wxTextCtrl* latSecCtrl = nullptr;
    wxTextCtrl* lonDegCtrl = nullptr;
    wxTextCtrl* lonMinCtrl = nullptr;
    wxTextCtrl* lonSecCtrl = nullptr;
    wxTextCtrl* altitudeCtrl = nullptr;
    wxButton* mapButton = nullptr;
    wxTextCtrl* elevationCtrl = nullptr;
    wxTextCtrl* azimuthCtrl = nullptr;
    wxTextCtrl* azimuthMagneticCtrl = nullptr;
    wxStaticText* magneticNote = nullptr;
    wxTextCtrl* magneticVariationCtrl = nullptr;
    wxTextCtrl* satLongitudeCtrl = nullptr;
    wxCheckBox* inclinedCheck = nullptr;
    wxButton* recalculateButton = nullptr;
    wxButton* geoArcButton = nullptr;
    wxButton* sunReportButton = nullptr;
    wxButton* exitButton = nullptr;

    wxTextCtrl* sunSpringCtrl = nullptr;
    wxTextCtrl* sunAutumnCtrl = nullptr;
    wxTextCtrl* vPolCtrl = nullptr;
    wxTextCtrl* hPolCtrl = nullptr;
    wxTextCtrl* rangeCtrl = nullptr;
    wxTextCtrl* loopDelayCtrl = nullptr;
    wxTextCtrl* azimuthPlusCtrl = nullptr;
    wxTextCtrl* azimuthMinusCtrl = nullptr;
    wxTextCtrl* hourAngleCtrl = nullptr;
    wxTextCtrl* hourAnglePlusCtrl = nullptr;
    wxTextCtrl* hourAngleMinusCtrl = nullptr;
    wxTextCtrl* declinationCtrl = nullptr;
    wxTextCtrl* declinationPlusCtrl = nullptr;
    wxTextCtrl* declinationMinusCtrl = nullptr;
    wxTextCtrl* trackingAzimuthCtrl = nullptr;
    wxTextCtrl* trackingElevationCtrl = nullptr;
    wxTextCtrl* trackingHourAngleCtrl = nullptr;
    wxTextCtrl* trackingDeclinationCtrl = nullptr;
    wxTextCtrl* temperatureCtrl = nullptr;
    wxTextCtrl* rainHeightCtrl = nullptr;
    wxTextCtrl* waterVapourCtrl = nullptr;
    wxTextCtrl* rainRateCtrl = nullptr;
    wxTextCtrl* pressureCtrl = nullptr;

    wxString lastPath;  // reports and general files; INIT/LAST_PATH
    wxString pointPath; // site and map point lists; INIT/POINT_PATH
    wxString satPath;   // satellite lists and TLE files; INIT/SAT_PATH
    // The bundled list of major cities (a test may point it elsewhere).
    wxString majorCitiesPath;
    // The world map's check boxes between openings: grid, elevation contours, azimuth contours.
    bool mapShowFlags[3] = {false, false, false};
    // Help topic of the modal dialog now open: 0 none, -1 the topic travels with the command.
    int helpContext = 0;
    wxNotificationMessage* notification = nullptr; // owned
    wxString siteBoxTitle;
    wxString satBoxTitle;
    // The window's own receive system, for the G/T estimator.
    ReceiveSystem receiveSystem;
    // Made by the first "GEO Arc" command and kept; a child window, it goes with this one.
    GeoArcDlg* geoArcWindow = nullptr;

private:
    // Builds the seven results pages into resultsNotebook with the widths already measured.
    void CreateResultsPages(int outputWidth, int signedWidth, int minuteWidth, int wideWidth, int trackingWidth);
    // Opens topic 0 (contents) or 1..23; any other topic is reported.
    void ShowHelpTopic(int topic);
    void QueueRecalculate();
    // A picked site and its name, into the fields and box title.
    void SetPickedSite(double latitude, double longitude, const wxString& name);
    void ShowPickedSatellite();
    int AskYesNo(const wxString& question, const wxString& title);

    // The editable numeric fields with the names their errors give them, in creation order.
    NamedFields entryFields_;
    SiteModels& siteModels_;
    bool shownOnce_ = false;
    bool notificationShown_ = false; // the library refuses to close one never shown

    wxDECLARE_EVENT_TABLE();
};
