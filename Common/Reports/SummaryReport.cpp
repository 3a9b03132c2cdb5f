/*
 * Writes the summary report as HTML or PDF from one PointingState, both formats sharing the Body
 * template, which picks the PDF or HTML calls at compile time. Each writer function opens its
 * file, writes the title, runs Body and closes the file, reporting an open or write failure with
 * the file module's messages. Body lays out the site section, an inclined-orbit table when there
 * is an inclination, then polar-mount angles, polarisation tilts, range and delay, tracking
 * speeds, sun dates and, with climate data loaded, the climate section. Both writers are handed
 * HTML-style text, so names are escaped and headings spell & as &amp;.
 */
#include "SummaryReport.h"

#include <type_traits>

#include "FileCommon.h"
#include "GeoReports.h"
#include "HTMLReportFile.h"
#include "NumericHelpers.h"
#include "PDFReportFile.h"
#include "PointingState.h"

namespace
{
const wxString kSummaryTitle{"SUMMARY REPORT - ANTENNA POINTING TO GEOSAT"};

// The notes under the tilt, range and sun tables; the range note is split in two, which note()
// writes back to back in one paragraph.
struct Notes
{
    wxString polarisation;
    wxString range1, range2;
    wxString sun;
};

const Notes kHTMLNotes{
    "Note: &nbsp;Polarisation Angles shown here are for the nominal case only. &nbsp;Linear polarisation angle is "
    "subject to unpredictable Faraday rotation effects in the ionosphere. &nbsp;Faraday rotation is negligible above "
    "10GHz and does not impact circular polarisation.\n",
    "Note: &nbsp;Range and delay will vary as a satellite drifts due to orbit inclination. &nbsp;Loop-back delay is "
    "the delay for a signal to propagate to the satellite and return to the same earth station. ",
    "&nbsp;Round trip delay for a signal to travel from one earth station to another, and for a response to return, "
    "will be approximately double the loop-back time.\n",
    "Note: &nbsp;The duration of each interference event and the total number of days effected will depend on "
    "antenna size, receive frequency, receive system noise margin, and satellite orbit inclination.\n"};

// The same words as kHTMLNotes with plain double spaces in place of &nbsp;.
const Notes kPDFNotes{
    "Note: Polarisation Angles shown here are for the nominal case only.  Linear polarisation angle is subject to "
    "unpredictable Faraday rotation effects in the ionosphere.  Faraday rotation is negligible above 10GHz and does "
    "not impact circular polarisation.\n",
    "Note: Range and delay will vary as a satellite drifts due to orbit inclination.  Loop-back delay is the delay "
    "for a signal to propagate to the satellite and return to the same earth station. ",
    " Round trip delay for a signal to travel from one earth station to another, and for a response to return, will "
    "be approximately double the loop-back time.\n",
    "Note: The duration of each interference event and the total number of days effected will depend on antenna "
    "size, receive frequency, receive system noise margin, and satellite orbit inclination."};

template <typename Writer>
void Body(Writer& w, const PointingState& s)
{
    // Fixed at compile time, so each if constexpr branch only has to compile for its own writer.
    constexpr bool pdf = std::is_same_v<Writer, PDFReportFile>;
    const GeoReports reports;
    const Notes& notes = pdf ? kPDFNotes : kHTMLNotes;
    const wxString& deg = DegreeSign;
    // The polar-mount angles and the tilts are printed from their full values, rounded once: the
    // window's are rounded to other decimals.
    const PointingState::Unrounded& full = s.unrounded;
    auto angle = [&](double value, int width, int decimals) { return FormatHalfUp(value, width, decimals) + deg; };
    // Between tables the PDF needs its own line break after the table; the HTML table end needs
    // nothing more.
    auto endTable = [&] {
        if constexpr (pdf)
        {
            w.EndTable(true);
            w.LineBreak(1);
        }
        else
            w.EndTable();
    };
    // A table followed by a note: in the PDF the line break comes after the note.
    auto endTableBeforeNote = [&] {
        if constexpr (pdf)
            w.EndTable(true);
        else
            w.EndTable();
    };
    // b is written only when it is not empty; in the PDF the paragraph is ended and a line break
    // follows the note.
    auto note = [&](const wxString& a, const wxString& b) {
        w.StartParagraph("note");
        w.WriteText(a, false);
        if (!b.empty())
            w.WriteText(b, false);
        if constexpr (pdf)
        {
            w.EndParagraph();
            w.LineBreak(1);
        }
    };
    // Each pair is a cell's text and whether it is a value: values take the "mid" class and labels
    // none.
    auto row = [&](std::initializer_list<std::pair<wxString, bool>> cells) {
        w.StartRow("");
        for (const auto& [text, value] : cells)
            w.Cell(text, false, value ? "mid" : "", 1, 1);
    };

    if (!s.siteName.empty())
    {
        w.Heading("Site Name: " + HTMLEscape(s.siteName), 2);
        if constexpr (pdf)
            w.LineBreak(1);
    }
    // The site section receives the inclination and the unrounded magnetic variation from the
    // state.
    if constexpr (pdf)
        reports.SitePDFSection(w, s.siteLatitude, s.siteLongitude, s.siteAltitude, s.magneticVariationFull,
                               s.inclination, s.SignedSatLongitude(), s.azimuth, s.elevation);
    else
        reports.SiteHTMLSection(w, s.siteLatitude, s.siteLongitude, s.siteAltitude, s.magneticVariationFull,
                                s.inclination, s.SignedSatLongitude(), s.azimuth, s.elevation);

    // Any nonzero inclination, however small, adds this table and the Inclined cells in both
    // polar-mount rows.
    const bool inclined = s.inclination != 0;
    if (inclined)
    {
        w.Heading("Inclined Orbit Pointing Angles:", 3);
        w.StartTable("");
        // Azimuth and elevation ranges run from the plus-inclination value to the minus one, as
        // stored in the state.
        row({{"Azimuth Range (TN):\n", false},
             {wxString::Format("%6.2f%s to %6.2f%s\n", s.azimuthPlusIncl, deg, s.azimuthMinusIncl, deg), true}});
        row({{"Elevation Range :\n", false},
             {wxString::Format("%5.2f%s to %5.2f%s\n", s.elevationPlusIncl, deg, s.elevationMinusIncl, deg), true}});
        endTable();
    }

    w.Heading("Antenna Pointing Angles for Polar Mounts:", 3);
    w.StartTable("");
    w.StartRow("");
    w.Cell("Hour Angle:\n", false, "", 1, 1);
    w.Cell("Nominal:\n", false, "", 1, 1);
    w.Cell(angle(full.hourAngle, 4, 1) + "\n", false, "mid", 1, 1);
    if (inclined)
    {
        w.Cell("Inclined:\n", false, "", 1, 1);
        w.Cell(angle(full.hourAnglePlusIncl, 4, 1) + " to " + angle(full.hourAngleMinusIncl, 4, 1) + "\n", false,
               "mid", 1, 1);
    }
    w.StartRow("");
    w.Cell("Declination :\n", false, "", 1, 1);
    w.Cell("Nominal:\n", false, "", 1, 1);
    // The nominal declination keeps two decimals, while its inclined range and the hour angles
    // show one.
    w.Cell(angle(full.declination, 5, 2) + "\n", false, "mid", 1, 1);
    if (inclined)
    {
        w.Cell("Inclined:\n", false, "", 1, 1);
        w.Cell(angle(full.declinationPlusIncl, 4, 1) + " to " + angle(full.declinationMinusIncl, 4, 1) + "\n", false,
               "mid", 1, 1);
    }
    endTable();

    w.Heading("Linear Polarisation Tilt Angles:", 3);
    w.StartTable("");
    row({{"V-pol :\n", false}, {angle(full.vPolTilt, 4, 1) + "\n", true}});
    row({{"H-pol :\n", false}, {angle(full.hPolTilt, 4, 1) + "\n", true}});
    endTableBeforeNote();
    note(notes.polarisation, wxString());

    w.Heading("Nominal Satellite Range and Propagation Delay:", 3);
    w.StartTable("");
    row({{"Satellite Range :\n", false}, {wxString::Format("%s km\n", FormatThousands(s.rangeKm, 7, 1)), true}});
    row({{"Loop-back Delay :\n", false}, {wxString::Format("%5.1f ms\n", s.loopDelayMs), true}});
    endTableBeforeNote();
    note(notes.range1, notes.range2);

    // The four rates start at 0 and are filled through the pointers; all use one format, six
    // decimals in degrees per minute.
    double azimuthRate = 0, elevationRate = 0, declinationRate = 0, hourAngleRate = 0;
    s.CalcTrackingSpeeds(&azimuthRate, &elevationRate, &declinationRate, &hourAngleRate);
    w.Heading("Required Tracking Speeds:", 3);
    w.StartTable("");
    const wxString rateFormat = "%8.6f deg./min.\n";
    row({{"Azimuth :\n", false}, {wxString::Format(rateFormat, azimuthRate), true}});
    row({{"Elevation :\n", false}, {wxString::Format(rateFormat, elevationRate), true}});
    row({{"Hour Angle :\n", false}, {wxString::Format(rateFormat, hourAngleRate), true}});
    row({{"Declination :\n", false}, {wxString::Format(rateFormat, declinationRate), true}});
    endTable();

    // Written already escaped, since Heading takes HTML text in both writers.
    w.Heading("Date &amp; Time of Peak Sun Interference:", 3);
    w.StartTable("");
    // The sun texts come from the state and are escaped like the site name.
    row({{"Spring :\n", false}, {HTMLEscape(s.sunSpringText) + "\n", true}});
    row({{"Autumn :\n", false}, {HTMLEscape(s.sunAutumnText) + "\n", true}});
    endTableBeforeNote();
    note(notes.sun, wxString());

    // Without loaded climate data the report ends after the sun table, with no climate section.
    if (s.climate.climateLoaded)
    {
        if constexpr (pdf)
            reports.ClimatePDFSection(w, s.surfaceTemperatureK, s.waterVapour1, s.waterVapour50, s.rainHeightKm,
                                      s.rainRate001, s.pressureHPa);
        else
            reports.ClimateHTMLSection(w, s.surfaceTemperatureK, s.waterVapour1, s.waterVapour50, s.rainHeightKm,
                                       s.rainRate001, s.pressureHPa);
    }
}
} // namespace

// Head, body and document end are written in that order; Close is reached only when no earlier
// write failed, and either failure gives the write-error message.
bool WriteSummaryHTMLFile(const wxString& path, const PointingState& state)
{
    HTMLReportFile html(path);
    if (!html.IsOpen())
    {
        OpenFailedMessage(path);
        return false;
    }
    html.SetGenerator(GeoReports::generator);
    html.SetTitle(kSummaryTitle);
    html.WriteHead("#e0ffff");
    Body(html, state);
    html.EndDocument();
    if (html.HasError() || !html.Close())
    {
        FileWriteErrorMessage(path);
        return false;
    }
    return true;
}

// Tables still open are closed before the file; only Close's result decides success, as the PDF
// writer is not asked for HasError.
bool WriteSummaryPDFFile(const wxString& path, const PointingState& state)
{
    PDFReportFile pdf(path, 1);
    if (!pdf.IsOpen())
    {
        OpenFailedMessage(path);
        return false;
    }
    pdf.subtitle = HTMLEscape(GeoReports::generator);
    pdf.title = HTMLEscape(kSummaryTitle);
    pdf.WriteTitle();
    Body(pdf, state);
    pdf.CloseTables();
    if (!pdf.Close())
    {
        FileWriteErrorMessage(path);
        return false;
    }
    return true;
}
