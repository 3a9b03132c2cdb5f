// The four files of an az/el list: PDF, HTML, CSV and plain text, with the same content (title,
// generator line, site, magnetic declination, common inclination, one row per entry).
#include <vector>

#include <wx/log.h>

#include "CMagneticDeclination.h"
#include "FileCommon.h"
#include "GeoAzElList.h"
#include "GeoReports.h"
#include "HTMLReportFile.h"
#include "NumericHelpers.h"
#include "PDFReportFile.h"
#include "Platform.h"
#include "ReportFileOutcome.h"
#include "ReportOutputFile.h"

// The same four formats as ReportWildcard in GeoReports.cpp. WriteFile picks the writer from the
// chosen path's extension, not from the filter that was selected.
const wxString AzElListWildcard{
    "PDF Format (*.pdf)|*.pdf|HTML Format (*.htm)|*.htm|Comma Separated (*.csv)|*.csv|Plain Text (*.txt)|*.txt||"};

namespace
{
const wxString kTitle{"GEOSTATIONARY SATELLITE POINTING ANGLES"};
const wxString kNoSatellites{"Found no satellites to list!"};
// The text file writes this note as it is, and the HTML and PDF writers put it in a "note"
// paragraph. The CSV writer writes its own quoted copy of the sentence instead.
const wxString kTrueNorthNote{"Note all azimuth values given below are relative to True North.\n"};
const wxString kDeviationText{"Approximate local magnetic deviation relative to True North: "};
// The PDF table measures a name word by word to fit it to its column: a name of megabytes (one
// line of a satellite list) would take minutes. No satellite's name comes near this length.
constexpr size_t kMaxPDFNameChars = 200;
// Rows between two questions to the progress; rows of a PDF table laid out (and let go) at once.
constexpr size_t kProgressRows = 1000;
// Before row 256, row 512 and so on, SatPDFFile calls ContinueTable. Rows 0..255 make up the first
// block.
constexpr size_t kPDFBlockRows = 256;

// Declination at the site for MagneticEpoch's year. E0000 also fills dip, intensity and grid
// variation, which are dropped here. maxDegree is passed by pointer, but it is a local, so every
// call starts from 12. Each writer calls this once per file.
double MagneticDeclination(double latDeg, double lonDeg, double heightKm)
{
    int maxDegree = 12;
    double declination = 0, dip = 0, intensity = 0, gridVariation = 0;
    CMagneticDeclination::E0000(1, &maxDegree, heightKm, latDeg, lonDeg, GeoReports::MagneticEpoch(), &declination,
                                &dip, &intensity, &gridVariation);
    return declination;
}

// format must take a string and then an int: the model's name and MagneticEpoch's year, which is
// capped at the model's last valid year.
wxString EpochText(const char* format)
{
    return wxString::Format(format, CMagneticDeclination::ModelName(), GeoReports::MagneticEpoch());
}

// Shared by the text, HTML and PDF writers. CSV puts the same value in a cell of its own, using
// InclinationText with 3 instead of 4.
wxString InclinationHeading(double drift)
{
    return "Satellite Orbit Inclination (Drift) : " + InclinationText(drift, 4) + DegreeSign + "\n";
}

// An entry's azimuths as every file prints them, with one decimal: one that would read 360.0
// reads 0.0.
struct Azimuths
{
    double nominal, plus, minus;
};

// Every azimuth goes through the same one-decimal PrintedAzimuth, so the nominal and both drift
// azimuths round alike. For example, 359.97 prints as 0.0, not 360.0.
Azimuths PrintedAzimuths(const GeoAzElPoint& p)
{
    return {PrintedAzimuth(p.azimuth, 1), PrintedAzimuth(p.azimuthPlus, 1), PrintedAzimuth(p.azimuthMinus, 1)};
}

// The cells of one entry in the HTML and PDF tables. An entry too little inclined to show at a
// tenth of a degree gets dashes rather than drift angles that repeat the nominal ones.
wxString TableRowText(const GeoAzElPoint& p, double drift)
{
    // Cells are tab-separated for TabbedRow. A negative drift gives four leading cells (longitude,
    // the entry's own inclination, azimuth, elevation); otherwise there are three.
    const Azimuths a = PrintedAzimuths(p);
    wxString text = drift < 0 ? wxString::Format("%5.1f\t%3.1f\t%5.1f\t%5.1f", p.longitudeEast, p.inclination,
                                                 a.nominal, p.elevation)
                              : wxString::Format("%5.1f\t%5.1f\t%5.1f", p.longitudeEast, a.nominal, p.elevation);
    // Any nonzero drift adds four cells. The dash test uses the entry's inclination, not drift:
    // 0.04 rounds to 0.0 and gives dashes, while 0.05 rounds to 0.1 and gives numbers. The CSV and
    // text writers have no dash case.
    if (drift != 0)
    {
        if (RoundHalfUp(p.inclination, 1) != 0)
            text += wxString::Format("\t%5.1f\t%5.1f\t%5.1f\t%5.1f", a.plus, p.elevationPlus, a.minus,
                                     p.elevationMinus);
        else
            text += "\t--\t--\t--\t--";
    }
    return text;
}

// The first header row's cells of the HTML and PDF tables.
struct HeaderCell
{
    wxString text;
    int columns, rows;
    wxString htmlClass;
};

// The first header row. Cells with rows 2 span both header rows. Each cell with columns 2 covers
// one Azimuth/Elevation pair of the second row, so their count equals PointingGroups(drift). The
// name cell comes first because the row writers put the name ahead of TableRowText's cells. pdf
// breaks headings with newlines instead of <BR>.
std::vector<HeaderCell> HeaderCells(bool nameColumn, double drift, bool pdf)
{
    std::vector<HeaderCell> cells;
    if (nameColumn)
        cells.push_back({"Satellite Name\n", 1, 2, "mid"});
    cells.push_back({(pdf ? "Satellite\nLocation\n" : "Satellite <BR>Location ") + DegreeSign + "E\n", 1, 2, ""});
    if (drift < 0)
        cells.push_back({pdf ? "Satellite\nInclination\n" : "Satellite <BR>Inclination\n", 1, 2, "mid"});
    cells.push_back({"Nominal Pointing\n", 2, 1, "mid"});
    if (drift != 0)
    {
        cells.push_back({"+Drift Pointing\n", 2, 1, "mid"});
        cells.push_back({"-Drift Pointing\n", 2, 1, "mid"});
    }
    return cells;
}

// An empty list is said once and leaves no file; an empty path is a cancelled save.
bool ReadyToWrite(const std::list<GeoAzElPoint>& entries, wxString& path)
{
    // Emptiness is tested before the path, so an empty list is reported even when the save was
    // cancelled. The check runs before any file is opened, so no file is created.
    if (entries.empty())
    {
        wxLogMessage(kNoSatellites);
        path.clear();
        return false;
    }
    return !path.empty();
}

// Column pairs under the headings: nominal only, or nominal, +drift and -drift.
int PointingGroups(double drift)
{
    return drift != 0 ? 3 : 1;
}

// Asks progress, every kProgressRows rows, whether to go on; a stopped write leaves an empty path.
bool GoOn(const std::function<bool(size_t, size_t)>& progress, size_t done, size_t total, wxString& path)
{
    // done counts the rows already written, so progress is asked before rows 0, 1000, 2000 and so
    // on. With 2500 rows it hears (0,2500), (1000,2500) and (2000,2500), and never done == total.
    // Without a progress callback, the write never stops.
    if (!progress || done % kProgressRows != 0 || progress(done, total))
        return true;
    path.clear();
    return false;
}
} // namespace

wxString GeoAzElList::ProposedFileName(const wxString& siteName)
{
    // An empty site passes "GEOAzElList-". A named site "Dish A" passes "GEOAzElList-Dish A-", and
    // MakeSafeFileName shapes either one into the proposed name.
    return MakeSafeFileName("GEOAzElList-" + (siteName.empty() ? wxString() : siteName + "-"));
}

void GeoAzElList::WriteFile(wxString& path, const wxString& siteName, double latDeg, double lonDeg, double heightKm,
                            double drift) const
{
    // Picks the format from path's extension. Every writer treats an empty path as a cancelled
    // save, so a cleared path here and there tells the caller that nothing was written.
    switch (FileFormatOf(path))
    {
    case FileFormat::kPDF: SatPDFFile(path, siteName, latDeg, lonDeg, heightKm, drift); break;
    case FileFormat::kCSV: SatCSVFile(path, siteName, latDeg, lonDeg, heightKm, drift); break;
    case FileFormat::kHTML: SatHTMLFile(path, siteName, latDeg, lonDeg, heightKm, drift); break;
    case FileFormat::kText: SatTextFile(path, siteName, latDeg, lonDeg, heightKm, drift); break;
    default:
        UnsupportedFormatMessage(path, ReportFileEndings);
        path.clear();
    }
}

void GeoAzElList::SatCSVFile(wxString& path, const wxString& siteName, double latDeg, double lonDeg,
                             double heightKm, double drift) const
{
    // Runs before the file is opened, so an empty list or a cancelled save creates no file.
    if (!ReadyToWrite(entries, path))
        return;
    ReportOutputFile file(path);
    // A file that fails to open returns with path empty, as the header promises for failures.
    if (!OpenedOrCleared(file, path))
        return;
    // This governs only the heading. Rows add a name cell whenever the entry has a name, whatever
    // nameColumn is.
    const bool nameColumn = !labelsFile.empty() || drift < 0;
    const wxString quotedDegree = "\"" + DegreeSign + "\"";
    // The byte-order mark goes first, as raw bytes, ahead of any text.
    file.WriteBytes(Utf8ByteOrderMark);
    file.Write("\"" + kTitle + ".\"\n");
    file.Write(CSVTextCell(generatorText) + "\n\n");
    if (!siteName.empty())
        file.Write("\"Site Name:\"," + CSVTextCell(siteName) + "\n");
    file.Write(wxString::Format("\"LATITUDE :\",%3.1f\n", latDeg));
    file.Write(wxString::Format("\"LONGITUDE :\",%3.1f\n", lonDeg));
    // Kilometres to whole metres: 0.1234 km prints 123.
    file.Write(wxString::Format("\"ALTITUDE :\",%1.0f,\"m\"\n", heightKm * 1000.0));
    file.Write("\"Note all azimuth values given below are relative to True North.\"\n");
    file.Write("\"Approximate local magnetic deviation relative to True North:\"," +
               wxString::Format("%3.1f,", MagneticDeclination(latDeg, lonDeg, heightKm)) + quotedDegree + "\n");
    file.Write("\"" + EpochText("(%s, Epoch: %i)") + "\"\n\n");
    // Only a positive drift is one common inclination. A negative drift puts each entry's
    // inclination in its own column.
    if (drift > 0)
        file.Write("\"Satellite Orbit Inclination (Drift):\"," + InclinationText(drift, 3) + "," + quotedDegree +
                   "\n\n");

    // As many headings as the rows have fields: a comma at the end would open an empty column.
    wxString header = "\"Satellite Longitude " + DegreeSign + "E\"";
    if (drift < 0)
        header += ",\"Inclination " + DegreeSign + "\"";
    header += ",\"Nominal Azimuth\",\"Nominal Elevation\"";
    if (drift != 0)
        header += ",\"Drift+ Azimuth\",\"Drift+ Elevation\",\"Drift- Azimuth\",\"Drift- Elevation\"";
    if (nameColumn)
        header += ",\"Satellite Name\"";
    file.Write(header + "\n");

    size_t done = 0;
    for (const GeoAzElPoint& p : entries)
    {
        // After a write error no more rows are written; FinishTextFile then settles the outcome.
        if (file.HasError())
            break;
        // A stop returns at once, with path already cleared by GoOn and without FinishTextFile.
        if (!GoOn(progress, done++, entries.size(), path))
            return;
        const Azimuths a = PrintedAzimuths(p);
        // The field order follows the heading built above: longitude, optional inclination,
        // nominal pair, drift pairs, name.
        wxString row = drift < 0 ? wxString::Format("%3.1f,%3.1f,%3.1f,%3.1f", p.longitudeEast, p.inclination,
                                                    a.nominal, p.elevation)
                                 : wxString::Format("%3.1f,%3.1f,%3.1f", p.longitudeEast, a.nominal, p.elevation);
        if (drift != 0)
            row += wxString::Format(",%3.1f,%3.1f,%3.1f,%3.1f", a.plus, p.elevationPlus, a.minus,
                                    p.elevationMinus);
        if (!p.name.empty())
            row += "," + CSVTextCell(p.name);
        file.Write(row + "\n");
    }
    FinishTextFile(file, path);
}

void GeoAzElList::SatTextFile(wxString& path, const wxString& siteName, double latDeg, double lonDeg,
                              double heightKm, double drift) const
{
    if (!ReadyToWrite(entries, path))
        return;
    ReportOutputFile file(path);
    if (!OpenedOrCleared(file, path))
        return;
    const bool nameColumn = !labelsFile.empty() || drift < 0;
    file.WriteBytes(Utf8ByteOrderMark);
    file.Write(kTitle + ".\n");
    file.Write(generatorText + "\n\n");
    if (!siteName.empty())
        file.Write("Site Name: " + TextOnOneLine(siteName) + "\n");
    // Degrees, minutes and seconds here, where the CSV file prints one-decimal degrees.
    file.Write("LATITUDE : " + FormatLatitudeDMS(latDeg) + "\n");
    file.Write("LONGITUDE : " + FormatLongitudeDMS(lonDeg) + "\n");
    file.Write("ALTITUDE : " + FormatThousands(heightKm * 1000.0, 1, 0) + " m\n");
    file.Write(kTrueNorthNote);
    file.Write(kDeviationText +
               wxString::Format("%5.1f%s\n", MagneticDeclination(latDeg, lonDeg, heightKm), DegreeSign));
    file.Write(EpochText("(%s, Epoch: %i)\n"));
    if (drift > 0)
        file.Write(InclinationHeading(drift));

    // Two heading lines, each starting a new line. Every pointing group is labelled Azimuth and
    // Elevation alike, so adding the nominal pair after the drift pairs still lines up with the
    // three groups in each row.
    wxString header1 = "\nSatellite\t\tNominal Pointing\t";
    if (drift != 0)
        header1 += "\t+Drift Pointing\t\t-Drift Pointing\t";
    if (nameColumn)
        header1 += "\tSatellite Name";
    wxString header2 = "\nLongitude " + DegreeSign + "E\t";
    if (drift < 0)
        header2 += "Inclination " + DegreeSign;
    if (drift != 0)
        header2 += "\tAzimuth\tElevation\tAzimuth\tElevation";
    header2 += "\tAzimuth\tElevation\n";
    file.Write(header1 + header2);

    size_t done = 0;
    for (const GeoAzElPoint& p : entries)
    {
        if (file.HasError())
            break;
        if (!GoOn(progress, done++, entries.size(), path))
            return;
        const Azimuths a = PrintedAzimuths(p);
        wxString row = drift < 0 ? wxString::Format("%5.1f\t  %3.1f\t  %5.1f\t  %5.1f", p.longitudeEast,
                                                    p.inclination, a.nominal, p.elevation)
                                 : wxString::Format("%5.1f\t\t  %5.1f\t  %5.1f", p.longitudeEast, a.nominal,
                                                    p.elevation);
        if (drift != 0)
            row += wxString::Format("\t  %5.1f\t  %5.1f\t  %5.1f\t  %5.1f", a.plus, p.elevationPlus,
                                    a.minus, p.elevationMinus);
        // The name cell is always written, even when empty. TextOnOneLine keeps a name that
        // contains line breaks on its own row.
        file.Write(row + "\t" + TextOnOneLine(p.name) + "\n");
    }
    FinishTextFile(file, path);
}

// An outer borderless table holds a cell with a heading and an inner table of latitude, longitude
// and altitude. The two EndTable calls close the inner table, then the outer one.
void GeoAzElList::WriteHTMLSiteBlock(HTMLReportFile& html, double latDeg, double lonDeg, double heightKm,
                                     double declinationDeg, double drift) const
{
    html.StartTable("nofrill");
    html.StartRow("nofrill");
    html.StartCell(1, 1, "nofrill");
    html.Heading("Earth Station Location:", 3);
    html.StartTable("");
    const wxString rows[3][2] = {{"Latitude : \n", FormatLatitudeDMS(latDeg)},
                                 {"Longitude : \n", FormatLongitudeDMS(lonDeg)},
                                 {"Altitude : \n", wxString::Format("%1.0f m\n", heightKm * 1000.0)}};
    for (const auto& row : rows)
    {
        html.StartRow("");
        html.Cell(row[0], false, "", 1, 1);
        html.Cell(row[1], false, "", 1, 1);
    }
    html.EndTable();
    html.EndTable();
    html.StartParagraph("ver");
    html.WriteText(kDeviationText, false);
    // The declination arrives from the caller, which computes it once per file.
    html.WriteText(wxString::Format("%5.1f%s ", declinationDeg, DegreeSign), false);
    html.WriteText(EpochText("&nbsp;&nbsp;(%s, Epoch: %i)"), false);
    html.EndParagraph();
    if (drift > 0)
        html.Heading(InclinationHeading(drift), 3);
}

// The header row cells come from HeaderCells, and each entry row is the escaped name cell (when
// shown) followed by TableRowText's cells. The closing parts are written only while no error has
// occurred.
void GeoAzElList::SatHTMLFile(wxString& path, const wxString& siteName, double latDeg, double lonDeg,
                              double heightKm, double drift) const
{
    if (!ReadyToWrite(entries, path))
        return;
    HTMLReportFile html(path);
    if (!OpenedOrCleared(html, path))
        return;
    const bool nameColumn = !labelsFile.empty() || drift < 0;
    html.SetGenerator(generatorText);
    html.SetTitle(kTitle);
    html.WriteHead("#e0ffff");
    if (!siteName.empty())
        html.Heading(HTMLEscape("Site Name: " + siteName), 2);
    WriteHTMLSiteBlock(html, latDeg, lonDeg, heightKm, MagneticDeclination(latDeg, lonDeg, heightKm), drift);
    html.StartParagraph("note");
    html.WriteText(kTrueNorthNote, false);
    html.LineBreak(1);
    html.Heading("Antenna Pointing Angles:", 3);
    html.StartTable("");
    html.StartRow("");
    for (const HeaderCell& cell : HeaderCells(nameColumn, drift, false))
        html.Cell(cell.text, false, cell.htmlClass, cell.columns, cell.rows);
    html.StartRow("");
    // The second header row: one Azimuth/Elevation pair under each two-column heading.
    for (int i = 0; i < PointingGroups(drift); ++i)
    {
        html.Cell("Azimuth\n", false, "", 1, 1);
        html.Cell("Elevation\n", false, "", 1, 1);
    }
    size_t done = 0;
    for (const GeoAzElPoint& p : entries)
    {
        if (html.HasError())
            break;
        // path has already been cleared by GoOn, so the caller sees the write as stopped.
        if (!GoOn(progress, done++, entries.size(), path))
            return;
        html.StartRow("");
        if (nameColumn)
            html.Cell(HTMLEscape(p.name), false, "", 1, 1);
        // TabbedRow splits TableRowText on tabs into the remaining cells of the row.
        html.TabbedRow(TableRowText(p, drift), false, "mid", false);
        html.EndRow();
    }
    if (!html.HasError())
    {
        html.EndTable();
        if (!labelsFile.empty())
        {
            html.StartParagraph("note");
            html.WriteText(HTMLEscape("Satellite labels from file : " + labelsFile + "\n"), false);
        }
        html.EndDocument();
    }
    // Because of &&, Close is skipped once an error has occurred. path survives only when nothing
    // failed and Close succeeded.
    KeepOrClear(!html.HasError() && html.Close(), path);
}

// The same content as the HTML block, without the outer borderless table. The true-north note is
// written here, while the HTML file writes it after its site block.
void GeoAzElList::WritePDFSiteBlock(PDFReportFile& pdf, double latDeg, double lonDeg, double heightKm,
                                    double declinationDeg, double drift) const
{
    pdf.Heading("Earth Station Location:", 3);
    const std::vector<double> widths{40, 40};
    pdf.StartTable("", &widths);
    const wxString rows[3][2] = {{"Latitude : \n", FormatLatitudeDMS(latDeg)},
                                 {"Longitude : \n", FormatLongitudeDMS(lonDeg)},
                                 {"Altitude : \n", wxString::Format("%1.0f m\n", heightKm * 1000.0)}};
    for (const auto& row : rows)
    {
        pdf.StartRow("");
        pdf.StartCell(1, 1, "");
        pdf.StartParagraph("");
        // PDFReportFile takes markup text, so every cell's text is escaped, including fixed
        // labels.
        pdf.Write(HTMLEscape(row[0]));
        pdf.StartCell(1, 1, "");
        pdf.StartParagraph("mid");
        pdf.Write(HTMLEscape(row[1]));
    }
    pdf.EndTable(true);
    pdf.Write(wxString());
    pdf.StartParagraph("note");
    pdf.Write(kDeviationText);
    pdf.Write(wxString::Format("%5.1f%s ", declinationDeg, DegreeSign));
    pdf.Write(EpochText("  (%s, Epoch: %i)"));
    pdf.EndParagraph();
    pdf.StartParagraph("note");
    pdf.Write(kTrueNorthNote);
    pdf.EndParagraph();
    pdf.LineBreak(1);
    if (drift > 0)
    {
        pdf.Heading(InclinationHeading(drift), 3);
        pdf.LineBreak(1);
    }
}

void GeoAzElList::SatPDFFile(wxString& path, const wxString& siteName, double latDeg, double lonDeg,
                             double heightKm, double drift) const
{
    if (!ReadyToWrite(entries, path))
        return;
    const bool nameColumn = !labelsFile.empty() || drift < 0;
    // Landscape is used when names sit beside drift columns, or when each entry has its own
    // inclination column. The constructor's second argument is 2 for landscape and 1 otherwise.
    const bool landscape = (!labelsFile.empty() && drift != 0) || drift < 0;
    // Drawn as it comes, a block of rows at a time: a list of a million satellites is never held
    // as one table.
    PDFReportFile pdf(path, landscape ? 2 : 1, true);
    if (!OpenedOrCleared(pdf, path))
        return;
    pdf.subtitle = HTMLEscape(generatorText);
    pdf.title = HTMLEscape(kTitle);
    pdf.WriteTitle();
    if (!siteName.empty())
    {
        pdf.Heading(HTMLEscape("Site Name: " + siteName), 2);
        pdf.LineBreak(1);
    }
    WritePDFSiteBlock(pdf, latDeg, lonDeg, heightKm, MagneticDeclination(latDeg, lonDeg, heightKm), drift);
    pdf.Heading("Antenna Pointing Angles:", 3);
    std::vector<double> widths;
    if (nameColumn)
        widths = drift < 0 ? std::vector<double>{40, 21, 21} : std::vector<double>{40};
    pdf.StartTable("", widths.empty() ? nullptr : &widths);
    pdf.StartRow("");
    for (const HeaderCell& cell : HeaderCells(nameColumn, drift, true))
    {
        pdf.StartCell(cell.columns, cell.rows, "");
        pdf.StartParagraph("mid");
        pdf.Write(cell.text);
    }
    pdf.StartRow("");
    for (int i = 0; i < PointingGroups(drift); ++i)
    {
        for (const char* text : {"Azimuth\n", "Elevation\n"})
        {
            pdf.StartCell(1, 1, "");
            pdf.StartParagraph("mid");
            pdf.Write(text);
        }
    }
    // Ends the two header rows. The entry rows that follow are laid out in blocks.
    pdf.EndTableHead();
    size_t done = 0;
    for (const GeoAzElPoint& p : entries)
    {
        // done is the count before this row. A stop discards the partly written PDF, and GoOn has
        // already cleared path.
        if (!GoOn(progress, done, entries.size(), path))
        {
            pdf.Discard();
            return;
        }
        // done > 0 skips the first row. Before row 256 the first block of 256 rows is laid out and
        // let go.
        if (done > 0 && done % kPDFBlockRows == 0)
            pdf.ContinueTable();
        ++done;
        pdf.StartRow("");
        if (nameColumn)
        {
            pdf.StartCell(1, 1, "");
            pdf.StartParagraph("");
            // QuotedExcerpt caps the name at kMaxPDFNameChars before the PDF measures it word by
            // word.
            pdf.Write(HTMLEscape(QuotedExcerpt(p.name, kMaxPDFNameChars)));
        }
        pdf.TabbedRow(TableRowText(p, drift), false, "mid", false);
        pdf.EndParagraph();
        pdf.EndRow();
    }
    pdf.EndTable(true);
    if (!labelsFile.empty())
    {
        pdf.StartParagraph("note");
        pdf.Write(HTMLEscape("Satellite labels from file : " + labelsFile + "\n"));
    }
    // Open tables are closed before Close. Unlike the HTML writer, the outcome here rests on Close
    // alone.
    pdf.CloseTables();
    KeepOrClear(pdf.Close(), path);
}
