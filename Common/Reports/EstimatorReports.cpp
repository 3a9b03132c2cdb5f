/*
 * Writes the path loss and the EIRP and frequency stability reports, each as HTML or PDF. One body
 * template per report serves both writers, and IsPDF picks at compile time the steps that differ:
 * line breaks, ending tables and note text. Both bodies open with SiteSection, which works out the
 * site's magnetic declination and hands the site to the shared GeoReports section. The four public
 * functions pair a title and a body instantiation with WriteHTML or WritePDF, which open the file,
 * write the head, run the body and close, reporting any failure.
 */
#include "EstimatorReports.h"

#include <type_traits>

#include "CMagneticDeclination.h"
#include "FileCommon.h"
#include "GeoReports.h"
#include "HTMLReportFile.h"
#include "NumericHelpers.h"
#include "PDFReportFile.h"
#include "ReportFileOutcome.h"

namespace
{
const wxString kPathLossTitle{"GEOSTATIONARY SATELLITE - PATH LOSS CALCULATION"};
const wxString kStabilityTitle{"GEOSTATIONARY SATELLITE - EIRP AND FREQUENCY STABILITY ESTIMATE"};

// True only for PDFReportFile, so every other writer takes the HTML branches.
template <typename Writer>
constexpr bool IsPDF = std::is_same_v<Writer, PDFReportFile>;

// Only the declination is used, and the dip, intensity and grid variation outputs are discarded.
// The site altitude goes in as km, as it is stored.
double SiteDeclination(const EstimatorSite& site)
{
    CMagneticDeclination model; // (re)loads the built-in coefficients
    int maxDegree = 12;
    double declination = 0, dip = 0, intensity = 0, gridVariation = 0;
    CMagneticDeclination::E0000(1, &maxDegree, site.altitudeKm, site.latitude, site.longitude,
                                GeoReports::MagneticEpoch(), &declination, &dip, &intensity, &gridVariation);
    return declination;
}

// The site name heading and the shared site section, without an inclination line of its own.
template <typename Writer>
void SiteSection(Writer& w, const EstimatorSite& site)
{
    // Without a name there is no heading, so the section starts with the site data.
    if (!site.name.empty())
    {
        w.Heading("Site Name: " + HTMLEscape(site.name), 2);
        if constexpr (IsPDF<Writer>)
            w.LineBreak(1);
    }
    // Both writers get the same arguments, with the altitude turned into metres: 0.25 km becomes
    // 250 m.
    const double declination = SiteDeclination(site);
    const GeoReports reports;
    if constexpr (IsPDF<Writer>)
        reports.SitePDFSection(w, site.latitude, site.longitude, site.altitudeKm * 1000.0, declination, 0,
                               site.satLongitude, site.azimuth, site.elevation);
    else
        reports.SiteHTMLSection(w, site.latitude, site.longitude, site.altitudeKm * 1000.0, declination, 0,
                                site.satLongitude, site.azimuth, site.elevation);
}

// Two cells: the label plain and the value centred with "mid".
template <typename Writer>
void LabelValueRow(Writer& w, const wxString& label, const wxString& value)
{
    w.StartRow("");
    w.Cell(label, false, "", 1, 1);
    w.Cell(value, false, "mid", 1, 1);
}

// Hides that PDFReportFile::EndTable takes an argument and the HTML one does not.
template <typename Writer>
void EndTable(Writer& w)
{
    if constexpr (IsPDF<Writer>)
        w.EndTable(true);
    else
        w.EndTable();
}

// The third FormatHalfUp argument is the number of decimals, as the dB helper below names it.
template <typename Writer>
void PathLossBody(Writer& w, const PathLossReportValues& v)
{
    constexpr bool pdf = IsPDF<Writer>;
    // Each number is rounded once, half up, from the value handed in: the dialog shows some of
    // them rounded to fewer decimals.
    SiteSection(w, v.site);

    w.Heading("Input Parameters:", 3);
    w.StartTable("");
    LabelValueRow(w, "Frequency :\n", FormatHalfUp(v.frequency, 4, 1) + " GHz\n");
    LabelValueRow(w, "Polarisation Tilt Angle :\n", FormatHalfUp(v.polTilt, 4, 1) + DegreeSign + "\n");
    LabelValueRow(w, "Ambient Temperature :\n", KelvinCelsiusText(v.ambientTemperature));
    const wxString density = " g/m<sup>3</sup>\n";
    LabelValueRow(w, "Mean Surface Water Vapour Density :\n", FormatHalfUp(v.waterVapourMean, 5, 2) + density);
    LabelValueRow(w, "Surface Water Vapour Density 1% :\n", FormatHalfUp(v.waterVapour1, 5, 2) + density);
    LabelValueRow(w, "Mean Rain Height (hR) :\n", FormatHalfUp(v.rainHeightKm, 5, 3) + " km\n");
    LabelValueRow(w, "Rain Rate exceeded for 0.01% :\n", FormatHalfUp(v.rainRate001, 5, 1) + " mm/h\n");
    LabelValueRow(w, "Required Link Availability (annual):\n", FormatHalfUp(v.availability, 4, 2) + " %\n");
    LabelValueRow(w, "Equivalent Worst Month Availability:\n",
                  FormatHalfUp(v.worstMonthAvailability, 4, 2) + " %\n");
    EndTable(w);
    if constexpr (pdf)
        w.LineBreak(1);

    w.Heading("Path Loss Calculation:", 3);
    w.StartTable("");
    auto row = [&](const wxString& label, const wxString& clear, const wxString& rain, bool bold) {
        w.StartRow("");
        w.Cell(label, bold, "", 1, 1);
        w.Cell(clear, bold, "mid", 1, 1);
        w.Cell(rain, bold, "mid", 1, 1);
    };
    // Free space and total losses print with one decimal, while gas and cloud losses print with
    // two.
    auto dB = [](double loss, int decimals) { return FormatHalfUp(loss, 5, decimals) + " dB\n"; };
    // The empty corner cell needs visible content. HTML gets an entity, PDF a plain space.
    row(pdf ? " \n" : "&nbsp;\n", "Clear Sky\n", "Rain Fade\n", false);
    row("Free Space Attenuation :\n", dB(v.freeSpaceLoss, 1), dB(v.freeSpaceLossRain, 1), false);
    row("Atmospheric Attenuation :\n", dB(v.gasLossClear, 2), dB(v.gasLossRain, 2), false);
    // Cloud and rain losses apply only in rain, so their clear-sky cell shows "--".
    row("Cloud Attenuation :\n", "--\n", dB(v.cloudLoss, 2), false);
    // The label shows the outage share: an availability of 99.99 prints as "Rain Attenuation
    // (0.01%)".
    row("Rain Attenuation (" + FormatHalfUp(100.0 - v.availability, 4, 2) + "%) :\n", "--\n", dB(v.rainLoss, 1),
        false);
    row("TOTAL PATH LOSS :\n", dB(v.totalClear, 1), dB(v.totalRain, 1), true);
    EndTable(w);
}

// The note texts and the Doppler format, kept once per output form because the HTML strings use
// entities that the PDF text does not.
struct StabilityNotes
{
    wxString variation;
    wxString shift1;
    wxString shift2;
    wxString dopplerFormat;
};

const StabilityNotes kHTMLStabilityNotes{
    "Note:&nbsp; This is the daily variation in signal level seen per link due to movement of the satellite across "
    "the antenna beam.&nbsp; This estimate is only accurate up to 3dB.&nbsp; Does not include variations due to "
    "movements in satellite beam coverage.\n",
    "Note:&nbsp; This is the daily shift in signal frequency seen per link due to movement of the satellite.&nbsp; "
    "For total path frequency shift, need to combine figures for uplink and downlink.&nbsp; Does not include ",
    "frequency drift due to stability of satellite onboard oscillators or frequency converters.\n",
    "&plusmn; %5.3f kHz\n"};

const StabilityNotes kPDFStabilityNotes{
    "Note:  This is the daily variation in signal level seen per link due to movement of the satellite across the "
    "antenna beam.  This estimate is only accurate up to 3dB.  Does not include variations due to movements in "
    "satellite beam coverage.\n",
    "Note:  This is the daily shift in signal frequency seen per link due to movement of the satellite.  For total "
    "path frequency shift, need to combine figures for uplink and downlink.  Does not include ",
    "frequency drift due to stability of satellite onboard oscillators or frequency converters.\n",
    wxString::FromUTF8("\xC2\xB1 %5.3f kHz\n")};

// Unlike the path loss body, the frequency here is printed with plain Format, not FormatHalfUp.
template <typename Writer>
void StabilityBody(Writer& w, const StabilityReportValues& v)
{
    constexpr bool pdf = IsPDF<Writer>;
    const StabilityNotes& notes = pdf ? kPDFStabilityNotes : kHTMLStabilityNotes;
    SiteSection(w, v.site);

    w.Heading("Input Parameters:", 3);
    w.StartTable("");
    LabelValueRow(w, "Frequency :\n", wxString::Format("%4.1f GHz\n", v.frequency));
    // Below 1 m the diameter gets two decimals, so 0.75 prints as "0.75 m" and 1.2 as " 1.2 m".
    LabelValueRow(w, "Antenna Diameter :\n",
                  wxString::Format(v.diameter < 1 ? "%4.2f m\n" : "%4.1f m\n", v.diameter));
    LabelValueRow(w, "Satellite Inclination :\n", InclinationText(v.inclination, 4) + DegreeSign + "\n");
    EndTable(w);
    if constexpr (pdf)
        w.LineBreak(1);

    w.Heading("EIRP Stability Estimates:", 3);
    w.StartTable("");
    // "> ±3dB" holds a markup character, and its unit already.
    auto inDecibels = [](const wxString& text) { return HTMLEscape(text) + (text.EndsWith("dB") ? "\n" : " dB\n"); };
    LabelValueRow(w, "Non-tracking Antenna :\n", inDecibels(v.nonTrackingLossText));
    LabelValueRow(w, "Single-axis (el) Tracking :\n", inDecibels(v.singleAxisLossText));
    EndTable(w);
    w.StartParagraph("note");
    w.WriteText(notes.variation, false);
    // Only the PDF closes the note paragraph and adds space before the next heading.
    if constexpr (pdf)
    {
        w.EndParagraph();
        w.LineBreak(1);
    }

    w.Heading("Frequency Stability Estimate:", 3);
    w.StartTable("");
    // The format comes from the notes, so each form uses its own way of writing the sign in front
    // of the value.
    LabelValueRow(w, "Doppler Shift :\n", wxString::Format(notes.dopplerFormat, v.dopplerKHz));
    EndTable(w);
    w.StartParagraph("note");
    // The note is split over two writes. The first part ends mid-sentence and the second completes
    // it.
    w.WriteText(notes.shift1, false);
    w.WriteText(notes.shift2, false);
}

// Opens or reports, writes the head, hands the file to body and ends the document. Close is
// attempted only while no error is pending.
template <typename Body, typename Values>
bool WriteHTML(const wxString& path, const wxString& title, Body body, const Values& values)
{
    HTMLReportFile html(path);
    if (!OpenedOrReported(html, path))
        return false;
    html.SetGenerator(GeoReports::generator);
    html.SetTitle(title);
    html.WriteHead("#e0ffff");
    body(html, values);
    html.EndDocument();
    return WrittenOrReported(!html.HasError() && html.Close(), path);
}

// Title and subtitle are escaped before WriteTitle uses them, and CloseTables must run before
// Close.
template <typename Body, typename Values>
bool WritePDF(const wxString& path, const wxString& title, Body body, const Values& values)
{
    PDFReportFile pdf(path, 1);
    if (!OpenedOrReported(pdf, path))
        return false;
    pdf.title = HTMLEscape(title);
    pdf.subtitle = HTMLEscape(GeoReports::generator);
    pdf.WriteTitle();
    body(pdf, values);
    pdf.CloseTables();
    return WrittenOrReported(pdf.Close(), path);
}
} // namespace

// Each public writer picks the body instantiation that matches its file type.
bool WritePathLossHTMLFile(const wxString& path, const PathLossReportValues& values)
{
    return WriteHTML(path, kPathLossTitle, PathLossBody<HTMLReportFile>, values);
}

bool WritePathLossPDFFile(const wxString& path, const PathLossReportValues& values)
{
    return WritePDF(path, kPathLossTitle, PathLossBody<PDFReportFile>, values);
}

bool WriteStabilityHTMLFile(const wxString& path, const StabilityReportValues& values)
{
    return WriteHTML(path, kStabilityTitle, StabilityBody<HTMLReportFile>, values);
}

bool WriteStabilityPDFFile(const wxString& path, const StabilityReportValues& values)
{
    return WritePDF(path, kStabilityTitle, StabilityBody<PDFReportFile>, values);
}
