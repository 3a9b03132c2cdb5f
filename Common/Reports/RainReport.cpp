// The rain attenuation report: clear-sky path loss and rain fade margin for 21 frequencies and
// five availabilities, by ITU-R P.618-13 (rain), P.676 (gases) and P.840 (clouds).
#include <array>
#include <vector>

#include "FileCommon.h"
#include "GeoReports.h"
#include "HTMLReportFile.h"
#include "ITURClimate.h"
#include "ITURPropagation.h"
#include "ITURTopo.h"
#include "PDFReportFile.h"
#include "ReportOutputFile.h"
#include "WarningsOnce.h"

namespace
{
// Used as the HTML page title and the PDF title; the CSV report writes its own shorter heading
// instead.
const wxString kRainTitle{"GEOSTATIONARY SATELLITE - RAIN ATTENUATION REPORT"};

// The site's climate, read once per report and shared by the climate section and every table row;
// vapour1 and vapour50 are the water vapour densities at 1 % and 50 %.
struct RainClimate
{
    double temperature, vapour1, vapour50, rainRate, rainHeight, pressure;
};

RainClimate SiteClimate(const ITURClimate& climate, const ITURTopo* topo, double latitude, double longitude,
                        double altitudeKm)
{
    RainClimate c{};
    c.temperature = climate.SurfaceTemperature(latitude, longitude);
    c.vapour1 = climate.WaterVapourDensity(latitude, longitude, 1.0, altitudeKm, topo);
    c.vapour50 = climate.WaterVapourDensity(latitude, longitude, 50.0, altitudeKm, topo);
    c.rainRate = climate.RainRate001(latitude, longitude);
    // Without loaded climate data IsothermHeight is not called and the rain height stays 0; with
    // it, 0.36 is added to the isotherm height, so an isotherm at 4.64 gives 5.00.
    c.rainHeight = climate.climateLoaded && climate.climateData ? climate.IsothermHeight(latitude, longitude) + 0.36 : 0;
    c.pressure = climate.AtmosphericPressure(latitude, altitudeKm);
    return c;
}

// One table line: a frequency, its clear-sky path loss and one fade margin per entry of
// RainReportAvailabilities, in that order.
struct RainRow
{
    double frequency;
    double clearSky;
    std::array<double, 5> margins;
};

// Builds the row for frequency f: the clear-sky loss uses the median vapour density, while each
// margin is the faded loss minus that clear-sky loss, so it is the extra dB to allow at that
// availability.
RainRow ComputeRow(const ITURClimate& climate, const RainClimate& c, double f, double latitude, double longitude,
                   double altitudeKm, double elevation, double rangeKm)
{
    const ITURPropagation model;
    RainRow row{f, 0, {}};
    const double freeSpace = model.FreeSpaceLoss(rangeKm, f);
    // gas50 feeds only the clear-sky figure; gas1, at the density for 1 % of the time, feeds only
    // the faded totals below.
    const double gas50 = model.GasAttenuation(c.temperature, f, c.vapour50, elevation, c.pressure);
    const double gas1 = model.GasAttenuation(c.temperature, f, c.vapour1, elevation, c.pressure);
    row.clearSky = freeSpace + gas50;
    // Every p of the table is 1 % or less, so clouds and gases are taken at 1 %.
    const double cloud = model.CloudAttenuation(latitude, longitude, f, elevation, 1.0, &climate);
    for (size_t i = 0; i < 5; ++i)
    {
        // p is the percentage of time the availability is not met: an availability of 99.9 gives p
        // = 0.1.
        const double p = 100.0 - RainReportAvailabilities[i];
        const double rain = model.RainAttenuation(latitude, longitude, altitudeKm, f, elevation, 90.0, p, c.rainRate,
                                                  c.rainHeight);
        // The free-space term cancels against clearSky, so the margin is the total attenuation
        // minus gas50: with free space 205.0, gas50 0.3 and a total of 6.2, the margin is 205.0 +
        // 6.2 - 205.3 = 5.9.
        row.margins[i] = freeSpace + model.TotalAttenuation(gas1, rain, cloud, 0) - row.clearSky;
    }
    return row;
}

std::vector<RainRow> ComputeRows(const ITURClimate& climate, const RainClimate& c, double latitude, double longitude,
                                 double altitudeKm, double elevation, double rangeKm)
{
    std::vector<RainRow> rows;
    // Every row asks the models at the same elevation: a warning about it is said once.
    WarningsOnce once;
    once.Run([&] {
        for (double f : RainReportFrequencies)
            rows.push_back(ComputeRow(climate, c, f, latitude, longitude, altitudeKm, elevation, rangeKm));
    });
    return rows;
}

// Each line ends in \n; the HTML report adds <br> to each, the PDF report turns &nbsp; into a
// space, and the CSV report writes its own copy of the words.
const wxString kNotes[3] = {
    "This method provides an estimate of the long-term statistics of attenuation due to rain using the methods "
    "described\n",
    "in Recommendation ITU-R P.618-13. &nbsp;When comparing measured statistics with the prediction, allowance "
    "should be\n",
    "given for the rather large year-to-year variability in rainfall rate statistics (see Recommendation ITU-R "
    "P.678).\n"};

// Writes the heading, a two-row header and one row per frequency through either writer; the table
// is left open so each caller ends it in its own format's way.
template <typename Writer>
void RainTable(Writer& w, const std::vector<RainRow>& rows)
{
    w.Heading("Rain Attenuation Path Loss Summary:", 3);
    w.StartTable("");
    w.StartRow("");
    // Cell takes columns then rows: the first two header cells span two rows and the margin header
    // five columns, so the second header row holds only the five availability labels.
    w.Cell("Frequency (GHz)\n", true, "", 1, 2);
    w.Cell("Clear Sky Path Loss (dB)\n", true, "mid", 1, 2);
    w.Cell("Rain Fade Margin (dB)\n", true, "mid", 5, 1);
    w.StartRow("");
    for (double a : RainReportAvailabilities)
        w.Cell(wxString::Format("%5.2f%%\n", a), false, "mid", 1, 1);
    for (const RainRow& row : rows)
    {
        w.StartRow("");
        w.Cell(wxString::Format("%4.1f\n", row.frequency), false, "mid", 1, 1);
        w.Cell(wxString::Format("%5.1f\n", row.clearSky), false, "mid", 1, 1);
        for (double m : row.margins)
            w.Cell(wxString::Format("%5.1f\n", m), false, "mid", 1, 1);
    }
}
} // namespace

// Returns false with no message when climate is null; an open or write failure is reported with
// the file module's message and also returns false.
bool GeoReports::RainHTMLFile(const wxString& path, wxString siteName, double latitude, double longitude,
                              double altitude, double magneticVariation, double satelliteLongitude, double azimuth,
                              double elevation, double rangeKm, const ITURClimate* climate,
                              const ITURTopo* topo) const
{
    if (!climate)
        return false;
    HTMLReportFile html(path);
    if (!html.IsOpen())
    {
        OpenFailedMessage(path);
        return false;
    }
    html.SetGenerator(generator);
    html.SetTitle(kRainTitle);
    html.WriteHead("#e0ffff");
    if (!siteName.empty())
        html.Heading(HTMLEscape("Site Name: " + siteName), 2);
    SiteHTMLSection(html, latitude, longitude, altitude, magneticVariation, 0, satelliteLongitude, azimuth, elevation);
    // altitude arrives in metres; the climate and propagation models are given kilometres.
    const double altitudeKm = altitude / 1000.0;
    const RainClimate c = SiteClimate(*climate, topo, latitude, longitude, altitudeKm);
    ClimateHTMLSection(html, c.temperature, c.vapour1, c.vapour50, c.rainHeight, c.rainRate, c.pressure);
    RainTable(html, ComputeRows(*climate, c, latitude, longitude, altitudeKm, elevation, rangeKm));
    // RainTable leaves its table open, so it is ended here before the notes.
    html.EndTable();
    html.StartParagraph("ver");
    for (const wxString& note : kNotes)
        html.WriteText(note + "<br>\n", false);
    html.EndParagraph();
    html.EndDocument();
    // Close is reached only when no write has failed so far; either failure gives the write-error
    // message.
    if (html.HasError() || !html.Close())
    {
        FileWriteErrorMessage(path);
        return false;
    }
    return true;
}

// Same content as the HTML report, with line breaks between sections and the title set as fields
// before WriteTitle.
bool GeoReports::RainPDFFile(const wxString& path, wxString siteName, double latitude, double longitude,
                             double altitude, double magneticVariation, double satelliteLongitude, double azimuth,
                             double elevation, double rangeKm, const ITURClimate* climate, const ITURTopo* topo) const
{
    if (!climate)
        return false;
    PDFReportFile pdf(path, 1);
    if (!pdf.IsOpen())
    {
        OpenFailedMessage(path);
        return false;
    }
    pdf.subtitle = HTMLEscape(generator);
    pdf.title = HTMLEscape(kRainTitle);
    pdf.WriteTitle();
    if (!siteName.empty())
    {
        pdf.Heading(HTMLEscape("Site Name: " + siteName), 2);
        pdf.LineBreak(1);
    }
    SitePDFSection(pdf, latitude, longitude, altitude, magneticVariation, 0, satelliteLongitude, azimuth, elevation);
    pdf.LineBreak(1);
    const double altitudeKm = altitude / 1000.0;
    const RainClimate c = SiteClimate(*climate, topo, latitude, longitude, altitudeKm);
    ClimatePDFSection(pdf, c.temperature, c.vapour1, c.vapour50, c.rainHeight, c.rainRate, c.pressure);
    pdf.LineBreak(1);
    RainTable(pdf, ComputeRows(*climate, c, latitude, longitude, altitudeKm, elevation, rangeKm));
    pdf.EndTable(true);
    pdf.StartParagraph("ver");
    // note is a copy, so &nbsp; can be replaced for the PDF without changing kNotes.
    for (wxString note : kNotes)
    {
        note.Replace("&nbsp;", " ");
        pdf.WriteText(note, false);
        pdf.LineBreak(1);
    }
    pdf.EndParagraph();
    pdf.CloseTables();
    if (!pdf.Close())
    {
        FileWriteErrorMessage(path);
        return false;
    }
    return true;
}

// Writes the same tables as comma-separated lines; nothing reaches path until Commit, which fails
// if any write failed.
bool GeoReports::RainCSVFile(const wxString& path, wxString siteName, double latitude, double longitude,
                             double altitude, double magneticVariation, double satelliteLongitude, double azimuth,
                             double elevation, double rangeKm, const ITURClimate* climate, const ITURTopo* topo) const
{
    if (!climate)
        return false;
    ReportOutputFile file(path);
    if (!file.IsOpen())
    {
        OpenFailedMessage(path);
        return false;
    }
    file.WriteBytes("\xEF\xBB\xBF");
    file.Write("\"RAIN ATTENUATION REPORT\"\n");
    file.Write(CSVTextCell(generator) + "\n\n");
    if (!siteName.empty())
        file.Write("\"Site Name:\"," + CSVTextCell(siteName) + "\n");
    SiteCSVSection(file, latitude, longitude, altitude, magneticVariation, 0, satelliteLongitude, azimuth, elevation);
    const double altitudeKm = altitude / 1000.0;
    const RainClimate c = SiteClimate(*climate, topo, latitude, longitude, altitudeKm);
    ClimateCSVSection(file, c.temperature, c.vapour1, c.vapour50, c.rainHeight, c.rainRate, c.pressure);
    file.Write("\n\"Rain Attenuation Path Loss Summary:\"\n");
    file.Write("\"Frequency (GHz)\",\"Clear Sky Path Loss (dB)\",\"Rain Fade Margin (dB)\"\n");
    // The leading " ," and the comma before each label put the first availability in the third
    // column, under the "Rain Fade Margin (dB)" header.
    file.Write(" ,");
    for (double a : RainReportAvailabilities)
        file.Write(wxString::Format(",%4.2f%%", a));
    file.Write("\n");
    for (const RainRow& row : ComputeRows(*climate, c, latitude, longitude, altitudeKm, elevation, rangeKm))
    {
        // Frequency and clear-sky loss, then the five margins, each with one decimal and no units,
        // those being in the header line.
        file.Write(wxString::Format("%3.1f,", row.frequency) + wxString::Format("%3.1f", row.clearSky));
        for (double m : row.margins)
            file.Write(wxString::Format(",%3.1f", m));
        file.Write("\n");
    }
    file.Write("\"This method provides an estimate of the long-term statistics of attenuation due to rain using the "
               "methods described\"\n");
    file.Write("\"in Recommendation ITU-R P.618-13.  When comparing measured statistics with the prediction, "
               "allowance should be\"\n");
    file.Write("\"given for the rather large year-to-year variability in rainfall rate statistics (see Recommendation "
               "ITU-R P.678).\"\n");
    if (file.HasError() || !file.Commit())
    {
        FileWriteErrorMessage(path);
        return false;
    }
    return true;
}
