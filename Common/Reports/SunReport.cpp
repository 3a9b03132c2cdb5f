// The sun interference prediction report: for one site, satellite, receive system and year, the
// peak dates, every day on which the sun's noise pulls the G/T below the threshold (clear-sky
// G/T minus the downlink margin), and the year's availability. The days come from the
// geometry's own sun-outage prediction (GeoArcCalc::PredictSunOutages); this file only lays
// them out as text, CSV, HTML or PDF.
#include <algorithm>
#include <type_traits>

#include "CMagneticDeclination.h"
#include "FileCommon.h"
#include "GeoArcCalc.h"
#include "GeoReports.h"
#include "HTMLReportFile.h"
#include "NumericHelpers.h"
#include "PDFReportFile.h"
#include "ReportFileOutcome.h"
#include "ReportOutputFile.h"

namespace
{
// Title for the HTML and PDF reports; the text and CSV reports write "SUN INTERFERENCE PREDICTION"
// instead.
const wxString kSunTitle{"GEOSTATIONARY SATELLITE - SUN INTERFERENCE PREDICTION"};
// Written by all four formats, in place of everything after the site details, when the nominal
// elevation is below 0.
const wxString kNotVisible{"WARNING - THE SPECIFIED SATELLITE IS NOT VISIBLE AT THIS LOCATION."};

// Minutes in an average year (365.25 days) and in a 30-day month.
constexpr double kYearMinutes = 525960.0;
// 30 × 1440 = 43200 minutes, as 365.25 × 1440 gives the 525960 above.
constexpr double kMonthMinutes = 43200.0;
// Availabilities are never claimed above this.
constexpr double kAvailabilityCap = 99.99;

// A season's count of outage days: "1 day", "9 days".
wxString DaysText(int days)
{
    return Quantity(wxString::Format("%i", days), "day", "days");
}

// The text report writes these lines as they are, and the HTML and PDF reports put them in one
// note paragraph; the CSV report leaves them out.
const wxString kThresholdNote[4] = {
    "Note: For the purposes of this report, a \"Sun outage\" is considered to have occurred when, \n",
    "taking into account interference noise from the Sun, the effective G/T of the receive system \n",
    "drops below the specified Threshold.  The Threshold G/T is defined as the nominal system G/T \n",
    "minus the link budget Receive Margin.\n"};

// The text report writes all eight lines; the HTML, PDF and CSV reports write the first seven and
// then their own last line, with "outage" quoted (single quotes in the CSV).
const wxString kStartTimeNote[8] = {
    "Note: These start times are estimates based on the nominal satellite position and antenna \n",
    "pointing.  The actual start time and duration will vary slightly depending upon satellite \n",
    "stationkeeping, antenna tracking accuracy, antenna beamwidth, and downlink receive margin.\n",
    "An \"outage\" is considered to start when the sun-generated noise causes the effective G/T \n",
    "to drop below the specified threshold level, and the outage ends when the effective G/T \n",
    "rises back above the threshold.  Sun interference which does not cause the effective G/T to \n",
    "fall below the threshold may still result in service degradation, but is not defined as an\n",
    "outage for this report.\n"};

// The nominal pointing and the magnetic deviation at the geometry's site.
struct SunPointing
{
    // deviation is the magnetic declination from CMagneticDeclination::E0000, in degrees as
    // printed; altitudeM is the geometry's height in kilometres times 1000.
    double deviation = 0;
    double azimuth = 0;
    double elevation = 0;
    double altitudeM = 0;
};

// Takes the magnetic deviation at the site for GeoReports::MagneticEpoch and the nominal azimuth
// and elevation from the geometry's CalcAzEl.
SunPointing PointingOf(GeoArcCalc& g)
{
    SunPointing p;
    const CMagneticDeclination model; // makes sure the coefficients are loaded
    int maxDegree = 12;
    double dip = 0, intensity = 0, gridVariation = 0;
    CMagneticDeclination::E0000(1, &maxDegree, g.siteHeightKm, g.siteLat, g.siteLon, GeoReports::MagneticEpoch(),
                                &p.deviation, &dip, &intensity, &gridVariation);
    g.CalcAzEl(&p.azimuth, &p.elevation);
    p.altitudeM = g.siteHeightKm * 1000.0;
    return p;
}

// The two peaks named by the site's seasons: the crossing near the March equinox is spring in
// the north (the equator counting as north) and autumn in the south. The outage lists go local
// autumn first.
struct Seasons
{
    SunOutagePeak spring;
    SunOutagePeak autumn;
    int springDays = 0;
    int autumnDays = 0;
    const std::vector<SunOutageEvent>* firstList = nullptr;
    const std::vector<SunOutageEvent>* secondList = nullptr;
};

// Runs the geometry's prediction for year and names its two crossings by the site's seasons: at
// latitude 0 or above the summary's names stand, and south of the equator they swap, so at
// latitude -34 the report's spring peak is the summary's autumnPeak and its day count
// autumnEventCount.
Seasons Predict(GeoArcCalc& g, int year)
{
    SunOutageSummary summary;
    g.PredictSunOutages(&summary, year);
    Seasons s;
    if (g.siteLat >= 0)
    {
        s.spring = summary.springPeak;
        s.autumn = summary.autumnPeak;
        s.springDays = summary.springEventCount;
        s.autumnDays = summary.autumnEventCount;
        s.firstList = summary.autumnEvents;
        s.secondList = summary.springEvents;
    }
    else
    {
        s.spring = summary.autumnPeak;
        s.autumn = summary.springPeak;
        s.springDays = summary.autumnEventCount;
        s.autumnDays = summary.springEventCount;
        s.firstList = summary.springEvents;
        s.secondList = summary.autumnEvents;
    }
    return s;
}

wxString PeakText(const SunOutagePeak& peak, int year)
{
    // The peak as DayTimeString gives the day of year and UT hours for that year, with " UTC"
    // after it.
    return DayTimeString(peak.dayOfYear, peak.hoursUT, year) + " UTC";
}

double AnnualAvailability(double outageMinutes)
{
    // Percentage of the average year free of outage, capped at 99.99: 30 minutes gives (525960 -
    // 30) / 525960 × 100 ≈ 99.9943, shown as 99.99, and 0 minutes gives 100, also capped.
    return std::min(kAvailabilityCap, (kYearMinutes - outageMinutes) / kYearMinutes * 100.0);
}

double WorstMonthAvailability(double outageMinutes)
{
    // Half of the year's outage minutes are charged to a single 30-day month: 60 minutes gives
    // (43200 - 30) / 43200 × 100 ≈ 99.93, again capped at 99.99.
    return std::min(kAvailabilityCap, (kMonthMinutes - outageMinutes * 0.5) / kMonthMinutes * 100.0);
}

double DurationMinutes(const SunOutageEvent& e)
{
    // Start and end are in hours UT, so 0.125 hours between them gives 7.5 minutes.
    return (e.endHoursUT - e.startHoursUT) * 60.0;
}

// The start of an outage day as the rows show it: "21 March 2024" and "12:34:57 UTC".
void StartTexts(const SunOutageEvent& e, int year, wxString& date, wxString& time)
{
    wxString t = DayTimeString(e.dayOfYear, e.startHoursUT, year) + " UTC";
    // NextCSVField returns the text before the first comma as the date; what follows, with its
    // leading blanks trimmed, is the time.
    date = NextCSVField(t, ',');
    TrimLeftChars(t, " ");
    time = t;
}

size_t DayCount(const Seasons& s)
{
    // Days affected are the number of events in both lists, not springDays plus autumnDays.
    return s.firstList->size() + s.secondList->size();
}

// Everything after the site section, the same through either report writer.
template <typename Writer>
void SunBody(const GeoReports& reports, Writer& w, GeoArcCalc& g, int year, const SunPointing& p)
{
    // Chosen at compile time; the PDF branches add line breaks, column widths and the "mid" class
    // that the HTML layout does without.
    constexpr bool pdf = std::is_same_v<Writer, PDFReportFile>;
    auto endTable = [&] {
        if constexpr (pdf)
            w.EndTable(true);
        else
            w.EndTable();
    };
    // Below the horizon the body is only the warning heading; the caller still ends the document.
    if (p.elevation < 0)
    {
        w.Heading(kNotVisible, 2);
        return;
    }
    const ReceiveSystem& rs = g.receive;
    // The threshold row shows G/T minus the downlink margin: 18.5 dB/K and a 3.0 dB margin give
    // 15.5 dB/K.
    const double gt = rs.GetGT();
    if constexpr (pdf)
        w.LineBreak(1);
    w.Heading("Antenna Characteristics:", 3);
    w.StartTable("");
    // Label and value pairs, written as two-cell rows in order; each value text carries its unit.
    const wxString antenna[5][2] = {
        {"Antenna Diameter : \n", wxString::Format("%4.2f m\n", rs.diameterM)},
        {"Receive Frequency : \n", wxString::Format("%5.3f GHz\n", rs.freqGHz)},
        {"Antenna G/T :      \n", wxString::Format("%3.1f dB/K\n", gt)},
        {"Downlink Margin : \n", wxString::Format("%3.1f dB\n", rs.marginDb)},
        {"Threshold G/T : \n", wxString::Format("%3.1f dB/K = (Antenna G/T - Margin) \n", gt - rs.marginDb)}};
    for (const auto& row : antenna)
    {
        w.StartRow("");
        w.Cell(row[0], false, "", 1, 1);
        w.Cell(row[1], false, "", 1, 1);
    }
    endTable();

    // The prediction runs only once the satellite is known to be above the horizon.
    const Seasons s = Predict(g, year);
    if constexpr (pdf)
        w.LineBreak(1);
    w.Heading("Estimated Date &amp; Time of Peak Sun Interference : ", 3);
    w.StartTable("");
    // A header row of three tab-separated cells, escaped as HTML like every heading here.
    w.TabbedRow("Equinox\tPeak Date &amp; Time\tTotal Number of Days with Sun Outages", true, "", true);
    const wxString countClass = pdf ? "mid" : "";
    w.StartRow("");
    w.Cell("Spring : \n", false, "", 1, 1);
    w.Cell(PeakText(s.spring, year), false, "", 1, 1);
    w.Cell(DaysText(s.springDays) + "\n", false, countClass, 1, 1);
    w.StartRow("");
    w.Cell("Autumn : \n", false, "", 1, 1);
    w.Cell(PeakText(s.autumn, year), false, "", 1, 1);
    w.Cell(DaysText(s.autumnDays) + "\n", false, countClass, 1, 1);
    endTable();

    w.StartParagraph("note");
    for (const wxString& line : kThresholdNote)
        w.WriteText(line, false);
    // The PDF leaves two line breaks after the threshold note, the HTML one.
    w.LineBreak(pdf ? 2 : 1);

    w.Heading("List of Estimated Sun Outage Events: ", 3);
    w.StartTable("");
    w.TabbedRow("Day\tStart Time\tDuration\tWorst-Case G/T", true, "", true);
    // Total outage minutes, the sum of both lists' durations returned by SunEventsPDF or
    // SunEventsHTML, feed the statistics table below.
    double minutes = 0;
    if constexpr (pdf)
    {
        minutes += reports.SunEventsPDF(w, *s.firstList, year);
        // A line break separates the two seasons' rows inside the table.
        w.LineBreak(1);
        minutes += reports.SunEventsPDF(w, *s.secondList, year);
    }
    else
    {
        minutes += reports.SunEventsHTML(w, *s.firstList, year);
        w.LineBreak(1);
        minutes += reports.SunEventsHTML(w, *s.secondList, year);
    }
    endTable();

    w.StartParagraph("note");
    for (size_t i = 0; i < 7; ++i)
        w.WriteText(kStartTimeNote[i], false);
    w.WriteText("\"outage\" for this report.\n\n", false);
    w.LineBreak(1);
    w.Heading("Annual Outage Statistics for Sun Interference: ", 3);
    if constexpr (pdf)
    {
        // Column widths for the two-column statistics table in the PDF; the HTML table takes its
        // default layout.
        const std::vector<double> widths{75, 40};
        w.StartTable("", &widths);
    }
    else
        w.StartTable("");
    const wxString valueClass = pdf ? "mid" : "";
    const wxString stats[4][2] = {
        {"Total Days Effected : \n", wxString::Format("%1i \n", static_cast<int>(DayCount(s)))},
        {"Total Outage Time : \n", wxString::Format("%3.1f minutes \n", minutes)},
        {"Annual Availability (sun outage only): \n", wxString::Format("%5.2f %% \n", AnnualAvailability(minutes))},
        {"Worst Month Availability (sun outage only): \n",
         wxString::Format("%5.2f %% \n", WorstMonthAvailability(minutes))}};
    for (const auto& row : stats)
    {
        w.StartRow("");
        w.Cell(row[0], false, "", 1, 1);
        w.Cell(row[1], false, valueClass, 1, 1);
    }
    endTable();
}

// One four-cell row per event: the start date and time from StartTexts, the duration in minutes
// and the worst G/T; returns the minutes summed over the list so the caller can total both
// seasons.
template <typename Writer> double EventRows(Writer& w, const std::vector<SunOutageEvent>& events, int year)
{
    double sum = 0;
    for (const SunOutageEvent& e : events)
    {
        wxString date, time;
        StartTexts(e, year, date, time);
        const double minutes = DurationMinutes(e);
        sum += minutes;
        w.StartRow("");
        w.Cell(date + "\n", false, "mid", 1, 1);
        w.Cell(time + "\n", false, "mid", 1, 1);
        w.Cell(wxString::Format("%3.1f mins\n", minutes), false, "mid", 1, 1);
        w.Cell(wxString::Format("%4.1f dB/K\n", e.minGT), false, "mid", 1, 1);
    }
    return sum;
}
} // namespace

// Same fields as EventRows as a tab-separated line; %17s right-aligns the date in 17 characters,
// the width of the header's Day cell, so the dates line up.
double GeoReports::SunEventsText(ReportOutputFile& file, const std::vector<SunOutageEvent>& events, int year) const
{
    double sum = 0;
    for (const SunOutageEvent& e : events)
    {
        wxString date, time;
        StartTexts(e, year, date, time);
        const double minutes = DurationMinutes(e);
        sum += minutes;
        file.Write(wxString::Format("\t%17s \t%s \t%3.1f mins \t%4.1f dB/K\n", date, time, minutes, e.minGT));
    }
    return sum;
}

// One line per event: the date part of DayTimeString, DayOfYearToDateTime's text for the start,
// then duration and worst G/T with one decimal, the units being in the header. No total is
// returned, as the CSV has no statistics.
void GeoReports::SunEventsCSV(ReportOutputFile& file, const std::vector<SunOutageEvent>& events, int year) const
{
    for (const SunOutageEvent& e : events)
    {
        wxString t = DayTimeString(e.dayOfYear, e.startHoursUT, year);
        const wxString date = NextCSVField(t, ',');
        file.Write(wxString::Format("%s,%s,%3.1f,%3.1f\n", date,
                                    DayOfYearToDateTime(e.dayOfYear, e.startHoursUT, year),
                                    DurationMinutes(e), e.minGT));
    }
}

double GeoReports::SunEventsHTML(HTMLReportFile& html, const std::vector<SunOutageEvent>& events, int year) const
{
    return EventRows(html, events, year);
}

double GeoReports::SunEventsPDF(PDFReportFile& pdf, const std::vector<SunOutageEvent>& events, int year) const
{
    return EventRows(pdf, events, year);
}

// An empty path returns at once with nothing written; when the file fails to open or to be
// written, path is cleared.
void GeoReports::SunTextFile(wxString& path, GeoArcCalc& g, int year) const
{
    if (path.empty())
        return;
    ReportOutputFile file(path);
    if (!OpenedOrCleared(file, path))
        return;
    // The pointing is needed for the site lines even when the satellite turns out to be below the
    // horizon.
    const SunPointing p = PointingOf(g);
    file.Write("SUN INTERFERENCE PREDICTION\n");
    file.Write(generator + "\n\n");
    if (!g.title.empty())
        file.Write(TextOnOneLine(g.title) + "\n\n");
    file.Write("Satellite Location : \t" + FormatLongitude(g.satLon) + "\n\n");
    file.Write("Earth Station Location:\n\tLatitude : \t" + FormatLatitudeDMS(g.siteLat) + "\n");
    file.Write("\tLongitude : \t" + FormatLongitudeDMS(g.siteLon) + "\n");
    file.Write("\tAltitude : \t" + wxString::Format("%1.0f m\n\n", p.altitudeM));
    file.Write("Nominal Antenna Pointing Angles:\n\tElevation : \t" +
               wxString::Format("%3.1f%s \n", p.elevation, DegreeSign));
    file.Write("\tAzimuth : \t" + wxString::Format("%3.1f%s TN\n", PrintedAzimuth(p.azimuth, 1), DegreeSign));
    // The magnetic bearing is the true azimuth minus the deviation, put into compass range by
    // CompassBearing: 150.0 with a deviation of 12.0 gives 138.0.
    file.Write("\tAzimuth : \t" +
               wxString::Format("%3.1f%s magnetic\n", CompassBearing(p.azimuth - p.deviation, 1), DegreeSign));
    file.Write("Approximate local magnetic deviation relative to True North: " +
               wxString::Format("%5.1f%s\n\n", p.deviation, DegreeSign));
    // Below the horizon the file ends after the warning, with no antenna, peak or event sections,
    // and is still committed.
    if (p.elevation < 0)
    {
        file.Write(kNotVisible + "\n\n");
        FinishTextFile(file, path);
        return;
    }
    const ReceiveSystem& rs = g.receive;
    const double gt = rs.GetGT();
    file.Write("Antenna Characteristics:\n\tAntenna Diameter : \t" + wxString::Format("%4.2f m\n", rs.diameterM));
    file.Write("\tReceive Frequency : \t" + wxString::Format("%5.3f GHz\n", rs.freqGHz));
    file.Write("\tAntenna G/T :      \t" + wxString::Format("%3.1f dB/K\n", gt));
    file.Write("\tDownlink Margin : \t" + wxString::Format("%3.1f dB\n", rs.marginDb));
    file.Write("\tThreshold G/T : \t" +
               wxString::Format("%3.1f dB/K = (Antenna G/T - Margin) \n\n", gt - rs.marginDb));

    const Seasons s = Predict(g, year);
    file.Write("Estimated Date & Time of Peak Sun Interference : \n");
    file.Write("\tSpring : \t" + PeakText(s.spring, year) + "\n\tAutumn : \t" + PeakText(s.autumn, year) + "\n\n");
    file.Write("Total Number of Days with Sun Outages : \n");
    file.Write("\tSpring : \t" + DaysText(s.springDays) + "\n\tAutumn : \t" + DaysText(s.autumnDays) + "\n\n");
    for (const wxString& line : kThresholdNote)
        file.Write(line);
    file.Write("\n");
    file.Write("List of Estimated Sun Outage Events: \n");
    file.Write("\t       Day       \t Start Time \tDuration \tWorst-Case G/T \n");
    // The minutes returned for both lists are summed for the statistics section.
    double minutes = SunEventsText(file, *s.firstList, year);
    file.Write("\n");
    minutes += SunEventsText(file, *s.secondList, year);
    file.Write("\n");
    for (const wxString& line : kStartTimeNote)
        file.Write(line);
    file.Write("\n");
    file.Write("Annual Outage Statistics for Sun Interference: \n");
    file.Write(wxString::Format("\tTotal Days Effected : \t%1i \n", static_cast<int>(DayCount(s))));
    file.Write(wxString::Format("\tTotal Outage Time : \t%3.1f minutes \n", minutes));
    file.Write(wxString::Format("\tAnnual Availability (sun outage only):\t%5.2f %% \n", AnnualAvailability(minutes)));
    file.Write(wxString::Format("\tWorst Month Availability (sun outage only):\t%5.2f %% \n\n",
                                WorstMonthAvailability(minutes)));
    FinishTextFile(file, path);
}

// Writes the site section and then the events as CSV; unlike the text report it has no peak or
// statistics lines.
void GeoReports::SunCSVFile(wxString& path, GeoArcCalc& g, int year) const
{
    if (path.empty())
        return;
    ReportOutputFile file(path);
    if (!OpenedOrCleared(file, path))
        return;
    const SunPointing p = PointingOf(g);
    file.WriteBytes("\xEF\xBB\xBF");
    file.Write("\"SUN INTERFERENCE PREDICTION\"\n");
    file.Write(CSVTextCell(generator) + "\n\n");
    if (!g.title.empty())
    {
        const wxString label{"Site Name: "};
        // A title containing "Site Name: " becomes a labelled row with every occurrence of the
        // label removed, so "Site Name: North dish" gives "Site Name:","North dish"; other titles
        // go in one cell.
        if (g.title.Contains(label))
        {
            wxString name = g.title;
            name.Replace(label, wxString());
            file.Write("\"Site Name:\"," + CSVTextCell(name) + "\n");
        }
        else
            file.Write(CSVTextCell(g.title) + "\n");
    }
    // The site section gets the computed deviation and 0 for the inclination.
    SiteCSVSection(file, g.siteLat, g.siteLon, p.altitudeM, p.deviation, 0, g.satLon, p.azimuth, p.elevation);
    if (p.elevation < 0)
    {
        file.Write("\"" + kNotVisible + "\"\n\n");
        FinishTextFile(file, path);
        return;
    }
    const ReceiveSystem& rs = g.receive;
    const double gt = rs.GetGT();
    file.Write("\"Antenna Characteristics:\"\n\"Antenna Diameter :\"," + wxString::Format("%4.2f,\"m\"\n", rs.diameterM));
    file.Write("\"Receive Frequency :\"," + wxString::Format("%5.3f,\"GHz\"\n", rs.freqGHz));
    file.Write("\"Antenna G/T :\"," + wxString::Format("%3.1f,\"dB/K\"\n", gt));
    file.Write("\"Downlink Margin :\"," + wxString::Format("%3.1f,\"dB\"\n", rs.marginDb));
    file.Write("\"Threshold G/T :\"," +
               wxString::Format("%3.1f,\"dB/K = (Antenna G/T - Margin)\"\n\n", gt - rs.marginDb));
    const Seasons s = Predict(g, year);
    file.Write("\"Day\",\"Start Time (UTC)\",\"Duration (mins)\",\"Worst-Case G/T (dB/K)\"\n");
    SunEventsCSV(file, *s.firstList, year);
    file.Write("\n");
    SunEventsCSV(file, *s.secondList, year);
    file.Write("\n");
    // The notes as quoted lines: their inner quotes become single ones and the blanks before
    // the line ends go.
    for (size_t i = 0; i < 7; ++i)
    {
        wxString line = kStartTimeNote[i];
        line.Replace("\"", "'");
        line.Trim();
        file.Write("\"" + line + "\"\n");
    }
    file.Write("\"'outage' for this report.\"\n\n");
    FinishTextFile(file, path);
}

// An empty path returns at once; when the file fails to open or the writes or Close fail, path is
// cleared.
void GeoReports::SunHTMLFile(wxString& path, GeoArcCalc& g, int year) const
{
    if (path.empty())
        return;
    HTMLReportFile html(path);
    if (!OpenedOrCleared(html, path))
        return;
    html.SetGenerator(generator);
    html.SetTitle(kSunTitle);
    html.WriteHead("#e0ffff");
    // The title is escaped before the emptiness check; an empty one writes no heading.
    const wxString title = HTMLEscape(g.title);
    if (!title.empty())
        html.Heading(title, 2);
    const SunPointing p = PointingOf(g);
    SiteHTMLSection(html, g.siteLat, g.siteLon, p.altitudeM, p.deviation, 0, g.satLon, p.azimuth, p.elevation);
    SunBody(*this, html, g, year, p);
    html.EndDocument();
    // Close is reached only when no write failed; KeepOrClear reports the failure and clears path.
    KeepOrClear(!html.HasError() && html.Close(), path);
}

// Same layout as the HTML report through the same SunBody; only Close's result decides success.
void GeoReports::SunPDFFile(wxString& path, GeoArcCalc& g, int year) const
{
    if (path.empty())
        return;
    PDFReportFile pdf(path, 1);
    if (!OpenedOrCleared(pdf, path))
        return;
    pdf.subtitle = HTMLEscape(generator);
    pdf.title = HTMLEscape(kSunTitle);
    pdf.WriteTitle();
    const wxString title = HTMLEscape(g.title);
    if (!title.empty())
    {
        pdf.Heading(title, 2);
        pdf.LineBreak(1);
    }
    const SunPointing p = PointingOf(g);
    SitePDFSection(pdf, g.siteLat, g.siteLon, p.altitudeM, p.deviation, 0, g.satLon, p.azimuth, p.elevation);
    SunBody(*this, pdf, g, year, p);
    // Tables left open by SunBody are closed before the file.
    pdf.CloseTables();
    KeepOrClear(pdf.Close(), path);
}
