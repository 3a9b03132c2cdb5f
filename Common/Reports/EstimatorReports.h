#pragma once
// The reports of the path loss and the gain and frequency stability estimators, each as HTML or
// PDF with the shared site section. They take the values as the estimator holds them; a value
// the estimator shows with fewer decimals than the report prints (the site's pointing, the cloud
// attenuation) comes unrounded, and the report rounds it once. The magnetic declination of the
// site comes from the built-in World Magnetic Model for the report's epoch year
// (GeoReports::MagneticEpoch).
//
// Each writer returns true when the file was written whole; otherwise the file module's message
// ("Error - Failed to open file", "Error Writing to File") has been logged and no partial file
// is left under the path.

#include <wx/string.h>

// The site and pointing that both reports start with. Angles in degrees, north and east
// positive, the satellite longitude signed; altitude in km.
struct EstimatorSite
{
    wxString name;
    double latitude = 0;
    double longitude = 0;
    double altitudeKm = 0;
    double satLongitude = 0;
    double azimuth = 0;
    double elevation = 0;
};

struct PathLossReportValues
{
    EstimatorSite site;
    double frequency = 0;        // GHz
    double polTilt = 0;          // degrees
    double ambientTemperature = 0; // K
    double waterVapourMean = 0;  // g/m3
    double waterVapour1 = 0;     // g/m3, exceeded for 1 % of the time
    double rainHeightKm = 0;
    double rainRate001 = 0;      // mm/h
    double availability = 0;     // % of an average year
    double worstMonthAvailability = 0;
    double freeSpaceLoss = 0;    // dB, the clear-sky and rain-fade columns
    double freeSpaceLossRain = 0;
    double gasLossClear = 0;
    double gasLossRain = 0;
    double cloudLoss = 0; // unrounded: printed with two decimals, shown with one
    double rainLoss = 0;
    double totalClear = 0;
    double totalRain = 0;
};

struct StabilityReportValues
{
    EstimatorSite site;
    double frequency = 0;   // GHz
    double diameter = 0;    // m
    double inclination = 0; // degrees
    wxString nonTrackingLossText; // as the estimator shows them, "± 0.23" or "> ±3dB"
    wxString singleAxisLossText;
    double dopplerKHz = 0;
};

bool WritePathLossHTMLFile(const wxString& path, const PathLossReportValues& values);
bool WritePathLossPDFFile(const wxString& path, const PathLossReportValues& values);
bool WriteStabilityHTMLFile(const wxString& path, const StabilityReportValues& values);
bool WriteStabilityPDFFile(const wxString& path, const StabilityReportValues& values);
