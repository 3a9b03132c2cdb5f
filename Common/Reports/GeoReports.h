#pragma once
// The report sections that several reports share (the site with its nominal pointing, and the
// site's ITU-R climate), each as HTML, PDF and CSV, and the rain attenuation report. Stateless:
// callers use an empty local instance. Angles in degrees (north and east positive, the
// satellite longitude signed), altitude in metres, climate values as the models give them
// (0 or less: not loaded, printed "N/A").

#include <vector>

#include <wx/string.h>

class GeoArcCalc;
class HTMLReportFile;
class ITURClimate;
class ITURTopo;
class PDFReportFile;
class ReportOutputFile;
struct SunOutageEvent;
class wxWindow;

// The shared texts of the report save dialogs.
extern const wxString ReportDialogTitle;
extern const wxString ReportWildcard;
extern const wxString ReportDefaultExt;
// The endings a report is written under, as the refusal of another names them: reports of all
// four forms, and those of PDF and HTML only (the summary and the estimators' reports).
extern const wxString ReportFileEndings;
extern const wxString PageReportFileEndings;
// Whether a report is written under path's type: of all four forms, or of PDF and HTML only. The
// save dialogs take them, so that a name of another type is refused before anything is asked.
bool WritesReport(const wxString& path);
bool WritesPageReport(const wxString& path);

// The rain report's table: frequencies (GHz) and availabilities (% of an average year).
inline constexpr double RainReportFrequencies[21] = {1.0,  1.5,  2.0,  2.5,  3.0,  4.0,  5.0,
                                                     6.0,  7.0,  8.0,  9.0,  10.0, 12.0, 14.5,
                                                     20.0, 25.0, 30.0, 35.0, 40.0, 45.0, 50.0};
inline constexpr double RainReportAvailabilities[5] = {99.0, 99.5, 99.9, 99.95, 99.98};

class GeoReports
{
public:
    // satelliteLongitude -900 or less: no satellite. inclination 0: no inclination line.
    void SiteHTMLSection(HTMLReportFile& html, double latitude, double longitude, double altitude,
                         double magneticDeviation, double inclination, double satelliteLongitude, double azimuth,
                         double elevation) const;
    void SitePDFSection(PDFReportFile& pdf, double latitude, double longitude, double altitude,
                        double magneticDeviation, double inclination, double satelliteLongitude, double azimuth,
                        double elevation) const;
    void SiteCSVSection(ReportOutputFile& file, double latitude, double longitude, double altitude,
                        double magneticDeviation, double inclination, double satelliteLongitude, double azimuth,
                        double elevation) const;

    // temperature K, water vapour g/m3 (1 % and mean), rain height km, rain rate mm/h, pressure hPa.
    void ClimateHTMLSection(HTMLReportFile& html, double temperature, double waterVapour1, double waterVapourMean,
                            double rainHeight, double rainRate, double pressure) const;
    void ClimatePDFSection(PDFReportFile& pdf, double temperature, double waterVapour1, double waterVapourMean,
                           double rainHeight, double rainRate, double pressure) const;
    void ClimateCSVSection(ReportOutputFile& file, double temperature, double waterVapour1, double waterVapourMean,
                           double rainHeight, double rainRate, double pressure) const;

    // The rain attenuation report for a site (altitude m) and satellite seen at azimuth and
    // elevation over the slant range (km). True when the file was written whole; a failure is
    // reported to the user with the file module's messages.
    bool RainHTMLFile(const wxString& path, wxString siteName, double latitude, double longitude, double altitude,
                      double magneticVariation, double satelliteLongitude, double azimuth, double elevation,
                      double rangeKm, const ITURClimate* climate, const ITURTopo* topo) const;
    bool RainPDFFile(const wxString& path, wxString siteName, double latitude, double longitude, double altitude,
                     double magneticVariation, double satelliteLongitude, double azimuth, double elevation,
                     double rangeKm, const ITURClimate* climate, const ITURTopo* topo) const;
    bool RainCSVFile(const wxString& path, wxString siteName, double latitude, double longitude, double altitude,
                     double magneticVariation, double satelliteLongitude, double azimuth, double elevation,
                     double rangeKm, const ITURClimate* climate, const ITURTopo* topo) const;

    // The sun interference report of geometry's site and satellite (satellite latitude 0) for
    // the year, with its receive system and report title; the form by function. Runs the
    // geometry's pointing and sun-outage prediction. An empty path writes nothing; a failure is
    // reported with the file module's messages and empties path, and leaves no file behind.
    void SunTextFile(wxString& path, GeoArcCalc& geometry, int year) const;
    void SunCSVFile(wxString& path, GeoArcCalc& geometry, int year) const;
    void SunHTMLFile(wxString& path, GeoArcCalc& geometry, int year) const;
    void SunPDFFile(wxString& path, GeoArcCalc& geometry, int year) const;

    // One row per outage day of events, in its order; the forms that total them get the sum of
    // the days' durations in minutes back.
    double SunEventsText(ReportOutputFile& file, const std::vector<SunOutageEvent>& events, int year) const;
    void SunEventsCSV(ReportOutputFile& file, const std::vector<SunOutageEvent>& events, int year) const;
    double SunEventsHTML(HTMLReportFile& html, const std::vector<SunOutageEvent>& events, int year) const;
    double SunEventsPDF(PDFReportFile& pdf, const std::vector<SunOutageEvent>& events, int year) const;

    // The heads and column titles of the batch site report (BatchReport.cpp); satLongitude
    // signed, east positive; table 1 (pointing) or 2 (climate) of the PDF form.
    void BatchHTMLHeader(HTMLReportFile& html, const wxString& inputName, double satLongitude) const;
    void BatchCSVHeader(ReportOutputFile& file, const wxString& inputName, double satLongitude) const;
    void BatchPDFHeader(PDFReportFile& pdf, const wxString& inputName, double satLongitude, int table) const;

    // Lists the satellites of a file seen from the site: element sets ("tle" or "txt" files
    // holding them) with each object's own inclination, any other file as a satellite list with
    // drift; sorted by name or by longitude, saved through the list's save dialog and opened in
    // the default viewer. The path written, or empty. Defined in the GUI library.
    wxString ListSatFileAzEl(wxWindow* parent, bool byName, wxString& folder, const wxString& inputPath,
                             const wxString& inputExt, const wxString& siteName, double latDeg, double lonDeg,
                             double heightKm, double drift) const;

    // The year of the magnetic model's epoch line: the calendar year, at most the model's last.
    static int MagneticEpoch();
    // The calendar year; replaceable so that the epoch line can be checked.
    static int (*calendarYear)();
    // The generator line of every report (the application's version title).
    static wxString generator;
};

// A text cell for CSV from users' text: on one line as a name is read (TextOnOneLine), quoted, and
// a leading "=", "+", "-" or "@" behind a single quote so that a spreadsheet shows it as text,
// not as a formula.
wxString CSVTextCell(const wxString& text);
