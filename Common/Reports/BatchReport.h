#pragma once
// The batch site report: for one satellite and every site of a map list, one row of pointing
// and climate values (position, altitude, elevation, true and magnetic azimuth, polarisation
// tilt, temperature, water vapour density, rain rate, rain height, pressure and the two peak
// sun-interference dates), written as HTML, CSV or a landscape PDF in two tables.
//
// Each site is recalculated on a copy of the main window's state, so the window and its
// site, name included, are untouched by a run, and the copy computes exactly what the window
// would show for that site. A site without an altitude above sea level gets the terrain height
// (never below 0) when the terrain grid is loaded, else 0.

#include <functional>
#include <vector>

#include <wx/string.h>

#include "PointingState.h"

class HTMLReportFile;
class MapList;
struct MapPoint;
class PDFReportFile;
class ReportOutputFile;

class BatchReport
{
public:
    // start: the state whose satellite, receive system and models every row uses.
    BatchReport(const PointingState& start, const wxString& inputName);

    // A plotted point (not a line, break or circle) on the globe.
    static bool IsSite(const MapPoint& point);
    // Puts the site into state as the main window's fields would hold it and recalculates.
    static void SetSite(PointingState& state, const MapPoint& point);

    // Asked at the first site where the satellite is below the horizon: true includes such
    // sites, false leaves them out. Unset: they are included.
    std::function<bool()> includeBelowHorizon;
    // Told how many sites of how many are done; false stops the run.
    std::function<bool(size_t done, size_t total)> progress;
    // Told while the PDF form is laid out and written, how much of how much is done; false stops
    // the writing, which then writes nothing and reports nothing.
    std::function<bool(size_t done, size_t total)> writeProgress;

    // Computes the rows of the sites of list; false when progress stopped the run.
    bool Compute(const MapList& list);

    // Write the computed rows; false (reported with the file module's messages) when the file
    // could not be written whole, which then does not appear under path.
    bool WriteHTML(const wxString& path) const;
    bool WriteCSV(const wxString& path) const;
    bool WritePDF(const wxString& path) const;
    // By the extension, in any letter case: pdf, htm or html, csv, and txt or none as CSV.
    bool Write(const wxString& path) const;
    // True when path has one of those extensions; otherwise says that the report cannot be
    // written under that name.
    static bool AcceptsFormat(const wxString& path);

    struct Row
    {
        wxString label;
        bool aboveHorizon;
        double latitude, longitude, altitude, elevation;
        double azimuth;         // for printing with one decimal: north as 0.0, never 360.0
        double azimuthMagnetic; // as shown, one decimal, 0..360
        double vPolTilt;
        double temperatureK, waterVapour, rainRate, rainHeightKm, pressureHPa;
        wxString springText, autumnText;         // report form (HTML, PDF)
        wxString springDateTime, autumnDateTime; // CSV form
    };
    std::vector<Row> rows;
    // 0 not asked, 1 below-horizon sites included, -1 left out.
    int answer = 0;

private:
    void WriteHTMLRow(HTMLReportFile& html, const Row& row) const;
    void WriteCSVRow(ReportOutputFile& file, const Row& row) const;
    void WritePDFRow(PDFReportFile& pdf, const Row& row, int table) const;

    PointingState state_;
    wxString inputName_;
    double satLongitude_;
};
