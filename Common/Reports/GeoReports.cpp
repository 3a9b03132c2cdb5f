/*
 * Pieces shared by the geostationary reports: the save dialog's title, filter and accepted
 * endings, tests of which format a path's extension selects, the magnetic model's epoch year, a
 * CSV cell quoter, and the site and climate sections. Each HTML/PDF section comes from one
 * template instantiated for HTMLReportFile and PDFReportFile, with if constexpr choosing the
 * EndTable each writer takes. The CSV sections write the same labels by hand, with values in cells
 * of their own. Callers pass the magnetic deviation in; only the epoch is looked up here.
 */
#include "GeoReports.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "CMagneticDeclination.h"
#include "FileCommon.h"
#include "HTMLReportFile.h"
#include "ITURClimate.h"
#include "ITURPropagation.h"
#include "NumericHelpers.h"
#include "PDFReportFile.h"
#include "PointingState.h"
#include "ReportOutputFile.h"

const wxString ReportDialogTitle{"Select Report Output File..."};
const wxString ReportWildcard{
    "PDF Format (*.pdf)|*.pdf|HTML Format (*.htm)|*.htm|Comma Separated (*.csv)|*.csv|Plain Text (*.txt)|*.txt||"};
const wxString ReportDefaultExt{"pdf"};
// The lists named in the unsupported-format message. PageReportFileEndings names just the two
// formats WritesPageReport accepts.
const wxString ReportFileEndings{".pdf, .htm, .html, .csv or .txt"};
const wxString PageReportFileEndings{".pdf, .htm or .html"};

// True for pdf and htm/html paths, whose writers lay out pages.
bool WritesPageReport(const wxString& path)
{
    const FileFormat format = FileFormatOf(path);
    return format == FileFormat::kPDF || format == FileFormat::kHTML;
}

// Adds csv and txt. Any other extension, or none, gives false.
bool WritesReport(const wxString& path)
{
    const FileFormat format = FileFormatOf(path);
    return WritesPageReport(path) || format == FileFormat::kCSV || format == FileFormat::kText;
}

// A replaceable function pointer, so the epoch can be taken from a year other than the local
// calendar's.
int (*GeoReports::calendarYear)() = LocalCalendarYear;
wxString GeoReports::generator;

int GeoReports::MagneticEpoch()
{
    // Years past the model's range use its last valid year.
    return std::min(calendarYear(), CMagneticDeclination::LastValidYear());
}

wxString CSVTextCell(const wxString& text)
{
    const wxString cell = TextOnOneLine(text);
    // The cell is flattened to one line first. A leading =, +, - or @ gets an apostrophe so a
    // spreadsheet shows the cell as text instead of evaluating it; for example, "-Sat" becomes
    // "'-Sat", then quoted. An empty cell is quoted as it is.
    if (!cell.empty() && wxString("=+-@").find(cell[0]) != wxString::npos)
        return CSVQuote("'" + cell);
    return CSVQuote(cell);
}

namespace
{
// The site section's rows and headings, the same through either writer.
template <typename Writer>
void SiteSection(Writer& w, bool pdf, double latitude, double longitude, double altitude, double magneticDeviation,
                 double inclination, double satelliteLongitude, double azimuth, double elevation)
{
    // Only a satellite longitude above -900 or a positive elevation adds the satellite's location
    // and the pointing cell.
    const bool pointing = satelliteLongitude > -900 || elevation > 0;
    const bool inclined = inclination != 0;
    const wxString inclinationText =
        "Satellite Orbit Inclination (Drift) : " + InclinationText(inclination, 4) + DegreeSign + "\n";
    // PDFReportFile's EndTable takes a flag, false for an inner table and true for the outer one
    // (below). HTMLReportFile's takes none.
    auto endInnerTable = [&] {
        if constexpr (std::is_same_v<Writer, PDFReportFile>)
            w.EndTable(false);
        else
            w.EndTable();
    };
    if (pointing)
        w.Heading("Satellite Location : \t" + FormatLongitude(satelliteLongitude), 3);
    // The inclination heading goes here above the tables when the satellite is visible, and after
    // the deviation paragraph otherwise. It appears only once.
    if (inclined && elevation > 0)
        w.Heading(inclinationText, 3);

    w.StartTable("nofrill");
    w.StartRow("nofrill");
    w.StartCell(1, 1, "nofrill");
    w.Heading("Earth Station Location:", 3);
    w.StartTable("");
    const wxString rows[3][2] = {{"Latitude : \n", FormatLatitudeDMS(latitude)},
                                 {"Longitude : \n", FormatLongitudeDMS(longitude)},
                                 {"Altitude : \n", wxString::Format("%1.0f m\n", altitude)}};
    for (const auto& row : rows)
    {
        w.StartRow("");
        w.Cell(row[0], false, "", 1, 1);
        w.Cell(row[1], false, "", 1, 1);
    }
    endInnerTable();
    if (pointing)
    {
        w.StartCell(1, 1, "nofrill");
        w.Heading("Nominal Antenna Pointing Angles:", 3);
        w.StartTable("");
        w.StartRow("");
        w.Cell("Elevation : \n", false, "", 1, 1);
        // An elevation at or below 0 gets the "red" class.
        w.Cell(wxString::Format("%3.1f%s \n", elevation, DegreeSign), false, elevation > 0 ? "" : "red", 1, 1);
        w.StartRow("");
        w.Cell("Azimuth : \n", false, "", 1, 1);
        w.Cell(wxString::Format("%3.1f%s TN\n", PrintedAzimuth(azimuth, 1), DegreeSign), false, "", 1, 1);
        w.StartRow("");
        w.Cell("Azimuth : \n", false, "", 1, 1);
        // The true azimuth minus the deviation, handed to CompassBearing. For example, 180.0 with
        // a deviation of 2.5 gives 177.5.
        const double magnetic = CompassBearing(azimuth - magneticDeviation, 1);
        w.Cell(wxString::Format("%3.1f%s magnetic\n", magnetic, DegreeSign), false, "", 1, 1);
        endInnerTable();
    }
    if constexpr (std::is_same_v<Writer, PDFReportFile>)
        w.EndTable(true);
    else
        w.EndTable();

    w.StartParagraph("ver");
    w.WriteText("Approximate local magnetic deviation relative to True North: ", false);
    w.WriteText(wxString::Format("%5.1f%s ", magneticDeviation, DegreeSign), false);
    // PDF spaces the epoch with plain spaces, and HTML with non-breaking entities.
    w.WriteText(wxString::Format(pdf ? "  (%s, Epoch: %i)" : "&nbsp;&nbsp;(%s, Epoch: %i)",
                                 CMagneticDeclination::ModelName(), GeoReports::MagneticEpoch()),
                false);
    w.EndParagraph();
    if (pdf)
        w.LineBreak(1);
    if (inclined && elevation <= 0)
    {
        w.Heading(inclinationText, 3);
        if (pdf)
            w.LineBreak(1);
    }
}

wxString ClimateValue(double value, const wxString& text)
{
    // A value of 0 or below counts as missing.
    return value > 0 ? text : NotAvailableText;
}

template <typename Writer>
void ClimateSection(Writer& w, double temperature, double waterVapour1, double waterVapourMean, double rainHeight,
                    double rainRate, double pressure)
{
    w.Heading("Earth Station Climate Data from ITU-R models:", 3);
    w.StartTable("");
    // Temperature is in kelvin; KelvinCelsiusText formats it.
    const wxString rows[6][2] = {
        {"Mean Annual Surface Temperature :\n",
         ClimateValue(temperature, KelvinCelsiusText(temperature))},
        {"Mean Surface Atmospheric Pressure :\n", ClimateValue(pressure, wxString::Format("%6.1f hPa\n", pressure))},
        {"Mean Surface Water Vapour Density :\n",
         ClimateValue(waterVapourMean, wxString::Format("%5.2f g/m3\n", waterVapourMean))},
        {"Surface Water Vapour Density 1% :\n",
         ClimateValue(waterVapour1, wxString::Format("%5.2f g/m3\n", waterVapour1))},
        {"Mean Rain Height (hR) :\n", ClimateValue(rainHeight, wxString::Format("%5.3f km\n", rainHeight))},
        {"Rain Rate exceeded for 0.01% :\n", ClimateValue(rainRate, wxString::Format("%5.1f mm/h\n", rainRate))},
    };
    for (const auto& row : rows)
    {
        w.StartRow("");
        w.Cell(row[0], false, "", 1, 1);
        w.Cell(row[1], false, "mid", 1, 1);
    }
    if constexpr (std::is_same_v<Writer, PDFReportFile>)
        w.EndTable(true);
    else
        w.EndTable();
}
} // namespace

void GeoReports::SiteHTMLSection(HTMLReportFile& html, double latitude, double longitude, double altitude,
                                 double magneticDeviation, double inclination, double satelliteLongitude,
                                 double azimuth, double elevation) const
{
    SiteSection(html, false, latitude, longitude, altitude, magneticDeviation, inclination, satelliteLongitude,
                azimuth, elevation);
}

void GeoReports::SitePDFSection(PDFReportFile& pdf, double latitude, double longitude, double altitude,
                                double magneticDeviation, double inclination, double satelliteLongitude,
                                double azimuth, double elevation) const
{
    SiteSection(pdf, true, latitude, longitude, altitude, magneticDeviation, inclination, satelliteLongitude, azimuth,
                elevation);
}

void GeoReports::SiteCSVSection(ReportOutputFile& file, double latitude, double longitude, double altitude,
                                double magneticDeviation, double inclination, double satelliteLongitude,
                                double azimuth, double elevation) const
{
    // Uses the same pointing rule as SiteSection. Without a pointing, the file stops after the
    // site rows, so the angles and the deviation row are left out too.
    const bool pointing = satelliteLongitude > -900 || elevation > 0;
    if (pointing)
        file.Write("\"Satellite Location :\"," +
                   wxString::Format("%3.1f,\"%sE\"\n", satelliteLongitude, DegreeSign));
    if (inclination != 0 && elevation > 0)
        file.Write("\"Satellite Orbit Inclination (Drift) :\", " + InclinationText(inclination, 3) + ",\"" + DegreeSign +
                   "\"\n");
    file.Write("\"Earth Station Location:\"\n\"Latitude :\"," +
               wxString::Format("%s,\"%sN\"\n", FormatNumber(latitude, 4), DegreeSign));
    file.Write("\"Longitude :\"," + wxString::Format("%s,\"%sE\"\n", FormatNumber(longitude, 4), DegreeSign));
    file.Write("\"Altitude :\"," + wxString::Format("%1.0f,\"m\"\n\n", altitude));
    if (!pointing)
        return;
    file.Write("\"Nominal Antenna Pointing Angles:\"\n\"Elevation :\"," +
               wxString::Format("%3.1f,\"%s\"\n", elevation, DegreeSign));
    file.Write("\"Azimuth :\"," + wxString::Format("%3.1f,\"%s TN\"\n", PrintedAzimuth(azimuth, 1), DegreeSign));
    const double magnetic = CompassBearing(azimuth - magneticDeviation, 1);
    file.Write("\"Azimuth :\"," + wxString::Format("%3.1f,\"%s magnetic\"\n", magnetic, DegreeSign));
    file.Write("\"Approximate local magnetic deviation relative to True North:\"," +
               wxString::Format("%3.1f,\"%s\"\n\n", magneticDeviation, DegreeSign));
}

void GeoReports::ClimateHTMLSection(HTMLReportFile& html, double temperature, double waterVapour1,
                                    double waterVapourMean, double rainHeight, double rainRate,
                                    double pressure) const
{
    ClimateSection(html, temperature, waterVapour1, waterVapourMean, rainHeight, rainRate, pressure);
}

void GeoReports::ClimatePDFSection(PDFReportFile& pdf, double temperature, double waterVapour1,
                                   double waterVapourMean, double rainHeight, double rainRate, double pressure) const
{
    ClimateSection(pdf, temperature, waterVapour1, waterVapourMean, rainHeight, rainRate, pressure);
}

void GeoReports::ClimateCSVSection(ReportOutputFile& file, double temperature, double waterVapour1,
                                   double waterVapourMean, double rainHeight, double rainRate, double pressure) const
{
    const wxString na = "\"N/A\"\n";
    file.Write("\"Earth Station Climate Data from ITU-R models:\"\n");
    file.Write("\"Mean Annual Surface Temperature :\",");
    // Kelvin and Celsius in four cells: 288.15 gives 288.1 or 288.2 K (as %3.1f rounds it) and
    // 15.0 C. Like the other values, a value of 0 or below reads "N/A".
    file.Write(temperature > 0 ? wxString::Format("%3.1f,\"%sK\",%3.1f,\"%sC\"\n", temperature, DegreeSign,
                                                  temperature - 273.15, DegreeSign)
                               : na);
    file.Write("\"Mean Surface Atmospheric Pressure :\",");
    file.Write(pressure > 0 ? wxString::Format("%3.1f,\"hPa\"\n", pressure) : na);
    file.Write("\"Mean Surface Water Vapour Density :\",");
    file.Write(waterVapourMean > 0 ? wxString::Format("%4.2f,\"g/m3\"\n", waterVapourMean) : na);
    file.Write("\"Surface Water Vapour Density 1%:\",");
    file.Write(waterVapour1 > 0 ? wxString::Format("%4.2f,\"g/m3\"\n", waterVapour1) : na);
    file.Write("\"Mean Rain Height (hR) :\",");
    file.Write(rainHeight > 0 ? wxString::Format("%5.3f,\"km\"\n", rainHeight) : na);
    file.Write("\"Rain Rate exceeded for 0.01% :\",");
    file.Write(rainRate > 0 ? wxString::Format("%3.1f,\"mm/h\"\n", rainRate) : na);
}
