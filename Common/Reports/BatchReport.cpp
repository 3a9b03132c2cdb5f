/*
 * Builds the batch site report and writes it out. Compute runs every plotted site of a map list
 * through a private copy of the pointing state and stores one Row per site. A single question
 * decides whether sites below the horizon are kept, and the answer is kept in answer so the notes
 * can mention it. WriteHTML, WriteCSV and WritePDF then format the same rows, using header helpers
 * that GeoReports supplies and one title table shared by all three forms. Compute must run before
 * any writer, because the writers only read rows and answer.
 */
#include "BatchReport.h"

#include <algorithm>

#include "CMagneticDeclination.h"
#include "FileCommon.h"
#include "GeoReports.h"
#include "HTMLReportFile.h"
#include "ITURTopo.h"
#include "MapList.h"
#include "NumericHelpers.h"
#include "PDFReportFile.h"
#include "Platform.h"
#include "ReportFileOutcome.h"
#include "ReportOutputFile.h"

namespace
{
const wxString kBatchTitle{"GEOSTATIONARY SATELLITE - BATCH SITE REPORT"};
const wxString kExcludedNote{"Sites where the satellite is below the horizon have been excluded from this report."};

// Column titles: HTML, CSV and PDF (PDF table 1 holds columns 0..7, table 2 columns 0 and 8..14).
struct ColumnTitle
{
    const char* html;
    const char* csv;
    const char* pdf;
};
// The order of these titles is the column order of every row writer. The HTML and PDF titles end
// in a newline, the PDF ones also break their words onto lines for narrow columns, and the CSV sun
// titles add (UTC) because the CSV rows carry date-times instead of the report text.
const ColumnTitle kTitles[15] = {
    {"Name\n", "Name", "Name\n"},
    {"Latitude\n", "Latitude", "Latitude\n"},
    {"Longitude\n", "Longitude", "Longitude\n"},
    {"Altitude (m)\n", "Altitude (m)", "Altitude\n(m)\n"},
    {"Elevation Angle\n", "Elevation Angle", "Elevation\nAngle\n"},
    {"Azimuth True\n", "Azimuth True", "Azimuth\nTrue\n"},
    {"Azimuth Magnetic\n", "Azimuth Magnetic", "Azimuth\nMagnetic\n"},
    {"Polarisation Tilt\n", "Polarisation Tilt", "Polarisation\nTilt\n"},
    {"Mean Annual Temperature (K)\n", "Mean Annual Temperature (K)", "Mean\nAnnual\nTemperature\n(K)\n"},
    {"Mean Water Vapour Density (g/m3)\n", "Mean Water Vapour Density (g/m3)",
     "Mean\nWater\nVapour\nDensity\n(g/m3)\n"},
    {"Rain Rate exceeded for 0.01% (mm/hr)\n", "Rain Rate exceeded for 0.01% (mm/hr)",
     "Rain Rate\nexceeded\nfor 0.01%\n(mm/hr)\n"},
    {"Mean Rain Height hR (km)\n", "Mean Rain Height hR (km)", "Mean\nRain\nHeight\nhR\n(km)\n"},
    {"Mean Surface Atmospheric Pressure (hPa)\n", "Mean Surface Atmospheric Pressure (hPa)",
     "Mean\nSurface\nAtmospheric\nPressure\n(hPa)\n"},
    {"Sun Peak Interference Spring\n", "Sun Peak Interference Spring (UTC)", "Sun Peak\nInterference\nSpring\n"},
    {"Sun Peak Interference Autumn\n", "Sun Peak Interference Autumn (UTC)", "Sun Peak\nInterference\nAutumn\n"},
};

// Each report form prints this line under its heading so the magnetic azimuth column can be traced
// to a model and epoch.
wxString MagneticModelLine()
{
    return wxString::Format("World Magnetic Model: %s, Epoch: %i", CMagneticDeclination::ModelName(),
                            GeoReports::MagneticEpoch());
}

// How often the progress is told: often enough for a smooth bar, rarely enough to cost nothing.
constexpr size_t kProgressStep = 8;
// How often the rows of the PDF form tell progress while their markup is built.
constexpr size_t kWriteProgressRows = 1024;
} // namespace

// Writes the head and the 15 title cells of the single HTML table. The name column is left plain
// and every other column is centred with "mid", as the rows are.
void GeoReports::BatchHTMLHeader(HTMLReportFile& html, const wxString& inputName, double satLongitude) const
{
    html.SetGenerator(generator);
    html.SetTitle(kBatchTitle);
    html.WriteHead("#e0ffff");
    html.Heading("Batch Input File : \t" + HTMLEscape(inputName), 3);
    html.Heading("Satellite Location : \t" + FormatLongitude(satLongitude), 3);
    html.LineBreak(1);
    html.StartParagraph("note");
    html.WriteText(MagneticModelLine(), false);
    html.LineBreak(2);
    html.StartTable("");
    html.StartRow("");
    for (size_t i = 0; i < 15; ++i)
        html.Cell(kTitles[i].html, true, i == 0 ? "" : "mid", 1, 1);
}

// The byte order mark goes first so spreadsheet programs read the file as UTF-8. The location line
// keeps the number and its unit in separate cells, and the last line is the 15 quoted titles
// joined by commas.
void GeoReports::BatchCSVHeader(ReportOutputFile& file, const wxString& inputName, double satLongitude) const
{
    file.WriteBytes(Utf8ByteOrderMark);
    file.Write("\"BATCH SITE REPORT\"\n");
    file.Write(CSVTextCell(generator) + "\n\n");
    file.Write("\"Batch Input File : \"," + CSVTextCell(inputName) + "\n");
    file.Write(wxString::Format("\"Satellite Location :\",%3.1f,\"%sE\"\n\n", satLongitude, DegreeSign));
    wxString titles;
    for (size_t i = 0; i < 15; ++i)
        titles += wxString(i ? "," : "") + "\"" + kTitles[i].csv + "\"";
    file.Write(titles + "\n");
}

// Table 1 opens the document, with title, headings and magnetic model note, while table 2 only
// adds its own heading below the first table. Both repeat the name column, so table 1 gets columns
// 0 and 1..7 and table 2 gets columns 0 and 8..14, which matches WritePDFRow.
void GeoReports::BatchPDFHeader(PDFReportFile& pdf, const wxString& inputName, double satLongitude,
                                int table) const
{
    if (table == 1)
    {
        pdf.subtitle = HTMLEscape(generator);
        pdf.title = HTMLEscape(kBatchTitle);
        pdf.WriteTitle();
        pdf.Heading("Batch Input File : \t" + HTMLEscape(inputName), 3);
        pdf.Heading("Satellite Location : \t" + FormatLongitude(satLongitude), 3);
        pdf.LineBreak(1);
        pdf.StartParagraph("note");
        pdf.WriteText(MagneticModelLine(), false);
        pdf.LineBreak(2);
        pdf.Heading("TABLE 1: POINTING DATA", 3);
    }
    else
    {
        pdf.LineBreak(2);
        pdf.Heading("TABLE 2: CLIMATE DATA", 3);
    }
    pdf.LineBreak(1);
    pdf.StartTable("");
    pdf.StartRow("");
    pdf.Cell(kTitles[0].pdf, true, "", 1, 1);
    const size_t first = table == 1 ? 1 : 8, last = table == 1 ? 7 : 14;
    for (size_t i = first; i <= last; ++i)
        pdf.Cell(kTitles[i].pdf, true, "mid", 1, 1);
}

// The satellite longitude is read once from the starting state, so the header shows it even though
// state_ is changed site by site.
BatchReport::BatchReport(const PointingState& start, const wxString& inputName)
    : state_(start), inputName_(inputName), satLongitude_(start.SignedSatLongitude())
{
}

// A point whose latitude is below -90 is not counted, even when its type is kMapPoints.
bool BatchReport::IsSite(const MapPoint& point)
{
    return point.type == kMapPoints && point.latitude >= -90.0;
}

// RecalculateValues comes last so it sees the new position, its DMS split and the altitude
// together. The altitude in km is derived from the metres value after BatchSiteAltitude has
// settled it.
void BatchReport::SetSite(PointingState& state, const MapPoint& point)
{
    state.siteLatitude = point.latitude;
    state.siteLongitude = point.longitude;
    state.SplitSiteToDMS();
    // An altitude the Altitude field would refuse counts as none, as in the site picker.
    state.siteAltitude =
        PointingState::BatchSiteAltitude(SeaLevelAltitude(point), point.latitude, point.longitude, &state.topo);
    state.siteAltitudeKm = state.siteAltitude / 1000.0;
    state.RecalculateValues();
}

// Clears earlier results, so a second run starts afresh. Progress is polled before a site when
// done is a multiple of kProgressStep: with 20 sites it is called at 0, 8 and 16, then once more
// as 20 of 20.
bool BatchReport::Compute(const MapList& list)
{
    rows.clear();
    answer = 0;
    // The total counts only sites, so progress reaches total exactly when the loop ends.
    const size_t total = static_cast<size_t>(std::count_if(list.begin(), list.end(), IsSite));
    rows.reserve(total);
    size_t done = 0;
    for (const MapPoint& point : list)
    {
        if (!IsSite(point))
            continue;
        if (progress && done % kProgressStep == 0 && !progress(done, total))
            return false;
        ++done;
        SetSite(state_, point);
        const PointingState& s = state_;
        const bool above = s.elevation > 0;
        // The question is asked at most once per run, because answer is no longer 0 afterwards.
        // With no callback set, the answer is 1.
        if (!above && answer == 0)
            answer = !includeBelowHorizon || includeBelowHorizon() ? 1 : -1;
        // Once the answer is -1, below-horizon sites add no row. Rows of earlier sites, which were
        // all above the horizon, stay.
        if (!above && answer == -1)
            continue;
        // The magnetic azimuth is rounded once, from the full values, as the other reports do.
        rows.push_back({point.label, above, s.siteLatitude, s.siteLongitude, s.siteAltitude, s.elevation,
                        PrintedAzimuth(s.azimuth, 1),
                        CompassBearing(s.azimuth - s.magneticVariationFull, 1), s.vPolTilt, s.surfaceTemperatureK,
                        s.waterVapour50, s.rainRate001, s.rainHeightKm, s.pressureHPa, s.sunSpringText,
                        s.sunAutumnText, s.sunSpringDateTime, s.sunAutumnDateTime});
    }
    // With no progress callback the run always succeeds.
    return !progress || progress(total, total);
}

bool BatchReport::Write(const wxString& path) const
{
    // An unsupported extension is reported by AcceptsFormat and nothing is written.
    if (!AcceptsFormat(path))
        return false;
    switch (FileFormatOf(path))
    {
    case FileFormat::kPDF: return WritePDF(path);
    case FileFormat::kHTML: return WriteHTML(path);
    // Any other accepted ending, meaning csv, txt or none, is written as CSV.
    default: return WriteCSV(path);
    }
}

bool BatchReport::AcceptsFormat(const wxString& path)
{
    if (WritesReport(path))
        return true;
    UnsupportedFormatMessage(path, ReportFileEndings);
    return false;
}

// The name is its own escaped cell and the other 14 values go as one tab-separated line to
// TabbedRow. A below-horizon row is styled "red" instead of "mid".
void BatchReport::WriteHTMLRow(HTMLReportFile& html, const Row& r) const
{
    html.StartRow("");
    html.Cell(HTMLEscape(r.label) + "\n", false, "", 1, 1);
    html.TabbedRow(wxString::Format("%7.4f\t%8.4f\t%3.0f\t%4.1f\t%5.1f\t%5.1f", r.latitude, r.longitude, r.altitude,
                                    r.elevation, r.azimuth, r.azimuthMagnetic) +
                       wxString::Format("\t%4.1f\t%3.0f\t%4.1f\t%4.1f", r.vPolTilt, r.temperatureK, r.waterVapour,
                                        r.rainRate) +
                       wxString::Format("\t%5.3f\t%4.1f", r.rainHeightKm, r.pressureHPa) +
                       "\t" + HTMLEscape(r.springText) + "\t" + HTMLEscape(r.autumnText) + "\n",
                   false, r.aboveHorizon ? "mid" : "red", false);
}

// The numbers here have no padding widths. The sun columns carry the CSV date-time form instead of
// the report text.
void BatchReport::WriteCSVRow(ReportOutputFile& file, const Row& r) const
{
    file.Write(CSVTextCell(r.label) +
               wxString::Format(",%6.4f,%6.4f,%1.0f,%3.1f,%3.1f,%3.1f", r.latitude, r.longitude, r.altitude,
                                r.elevation, r.azimuth, r.azimuthMagnetic) +
               wxString::Format(",%3.1f,%1.0f,%3.1f,%3.1f", r.vPolTilt, r.temperatureK, r.waterVapour, r.rainRate) +
               wxString::Format(",%5.3f,%3.1f", r.rainHeightKm, r.pressureHPa) + "," + r.springDateTime + "," +
               r.autumnDateTime + "\n");
}

// Table 1 holds position, pointing and tilt, while table 2 holds climate and sun values, both
// behind the same escaped name cell. A below-horizon row is styled "midred".
void BatchReport::WritePDFRow(PDFReportFile& pdf, const Row& r, int table) const
{
    pdf.StartRow("");
    pdf.Cell(HTMLEscape(r.label) + "\n", false, "", 1, 1);
    const wxString text =
        table == 1 ? wxString::Format("%7.4f\t%8.4f\t%3.0f\t%4.1f\t%5.1f\t%5.1f\t%4.1f", r.latitude, r.longitude,
                                      r.altitude, r.elevation, r.azimuth, r.azimuthMagnetic, r.vPolTilt)
                   : wxString::Format("%3.0f\t%4.1f\t%4.1f", r.temperatureK, r.waterVapour, r.rainRate) +
                         wxString::Format("\t%5.3f\t%4.1f", r.rainHeightKm, r.pressureHPa) + "\t" +
                         HTMLEscape(r.springText) + "\t" + HTMLEscape(r.autumnText) + "\n";
    pdf.TabbedRow(text, false, r.aboveHorizon ? "mid" : "midred", false);
}

bool BatchReport::WriteHTML(const wxString& path) const
{
    HTMLReportFile html(path);
    if (!OpenedOrReported(html, path))
        return false;
    const GeoReports reports;
    reports.BatchHTMLHeader(html, inputName_, satLongitude_);
    for (const Row& row : rows)
    {
        // After a write error the remaining rows are skipped, but the document is still ended and
        // the error decides the result.
        if (html.HasError())
            break;
        WriteHTMLRow(html, row);
    }
    html.EndTable();
    html.StartParagraph("note");
    html.WriteText(HTMLEscape("Site List from file : " + inputName_ + "\n"), false);
    if (answer == -1)
    {
        html.StartParagraph("note");
        html.WriteText(kExcludedNote, false);
    }
    html.EndDocument();
    // Close runs only when no error is pending. WrittenOrReported reports a failure under path.
    return WrittenOrReported(!html.HasError() && html.Close(), path);
}

bool BatchReport::WriteCSV(const wxString& path) const
{
    ReportOutputFile file(path);
    if (!OpenedOrReported(file, path))
        return false;
    const GeoReports reports;
    reports.BatchCSVHeader(file, inputName_, satLongitude_);
    for (const Row& row : rows)
    {
        if (file.HasError())
            break;
        WriteCSVRow(file, row);
    }
    // Commit is only tried when nothing failed before it.
    return WrittenOrReported(!file.HasError() && file.Commit(), path);
}

bool BatchReport::WritePDF(const wxString& path) const
{
    PDFReportFile pdf(path, 2);
    if (!OpenedOrReported(pdf, path))
        return false;
    // The layout reports its own progress through the same callback as the row loop below.
    pdf.doc->progress = writeProgress;
    const GeoReports reports;
    for (int table = 1; table <= 2; ++table)
    {
        reports.BatchPDFHeader(pdf, inputName_, satLongitude_, table);
        // The markup of thousands of rows takes seconds before the layout tells progress of its own.
        for (size_t i = 0; i < rows.size(); ++i)
        {
            // Polling at i = 0, 1024, 2048 and so on lets a stop during markup return false before
            // anything is written or reported.
            if (i % kWriteProgressRows == 0 && writeProgress && !writeProgress(0, 1))
                return false;
            WritePDFRow(pdf, rows[i], table);
        }
        // Each table gets its own "Site List" note, and its own excluded note when answer is -1.
        pdf.EndTable(true);
        if (writeProgress && !writeProgress(0, 1))
            return false;
        pdf.StartParagraph("note");
        pdf.WriteText(HTMLEscape("Site List from file : " + inputName_) + "\n", false);
        if (answer == -1)
        {
            pdf.StartParagraph("note");
            pdf.WriteText(kExcludedNote, false);
        }
    }
    pdf.CloseTables();
    const bool written = pdf.Close();
    // A stop from writeProgress during the layout returns false without any message, as the header
    // promises.
    return pdf.doc->Stopped() ? false : WrittenOrReported(written, path);
}
