// The main window's estimator commands: each copies the fields in and recalculates, refuses
// while the satellite is below the horizon (the path loss estimator also without the climate
// grids its rain values come from), hands the estimator the site, pointing and climate
// values, and takes back what it returns (the receive system, the report folder).

#include <wx/log.h>

#include "AntCalcDlg.h"
#include "MainFrame.h"
#include "NumericHelpers.h"
#include "PathCalcDlg.h"
#include "StabilityDlg.h"

namespace
{
// A climate value rounded as the estimators take it, or the standard value when none is known.
double ClimateOr(double value, int decimals, double standard)
{
    return value > 0 ? RoundHalfUp(value, decimals) : standard;
}

constexpr double kStandardTemperatureK = 288.15;
constexpr double kStandardWaterVapour = 7.5;
} // namespace

bool MainFrame::SatelliteAboveHorizon()
{
    TransferDataFromWindow();
    Recalculate();
    if (elevation > 0)
        return true;
    wxLogMessage("The specified satellite is below the horizon at this location!");
    return false;
}

void MainFrame::OnGTCalc(wxCommandEvent&)
{
    if (!SatelliteAboveHorizon())
        return;
    AntCalcDlg dialog(this, -1, "Antenna G/T Estimator");
    receiveSystem.ambientK = ClimateOr(surfaceTemperatureK, 1, kStandardTemperatureK);
    receiveSystem.elevationDeg = elevation;
    receiveSystem.efficiencyPct = receiveSystem.diameterM <= 7.5 ? 60 : 70;
    receiveSystem.gtEntered = false;
    receiveSystem.enteredGT = 0;
    dialog.receive = receiveSystem;
    helpContext = 6;
    dialog.ShowModal();
    receiveSystem = dialog.receive;
    helpContext = 0;
}

void MainFrame::OnPathCalc(wxCommandEvent&)
{
    if (!SatelliteAboveHorizon() || !RainDataLoaded())
        return;
    PathCalcDlg dialog(this, -1, "Path Loss Estimator");
    dialog.siteLatitude = siteLatitude;
    dialog.siteLongitude = siteLongitude;
    dialog.siteAltitudeKm = siteAltitudeKm;
    dialog.siteName = siteName;
    dialog.satLongitude = SignedSatLongitude();
    dialog.azimuth = azimuth;
    dialog.elevation = elevation;
    dialog.rangeKm = RoundHalfUp(rangeKm, 1);
    dialog.pressureHPa = pressureHPa;
    dialog.rainHeightKm = RoundHalfUp(rainHeightKm, 3);
    dialog.rainRate001 = RoundHalfUp(rainRate001, 1);
    dialog.ambientTemperature = ClimateOr(surfaceTemperatureK, 1, kStandardTemperatureK);
    dialog.siteTemperatureK = surfaceTemperatureK;
    // The densities as the model gives them: rounded to a tenth first, the report listed them
    // as 11.70 and 19.10 g/m3 where this window and every other report show 11.66 and 19.05.
    dialog.waterVapourMean = waterVapour50 > 0 ? waterVapour50 : kStandardWaterVapour;
    dialog.waterVapour1 = waterVapour1 > 0 ? waterVapour1 : kStandardWaterVapour;
    dialog.climate = &climate;
    dialog.polTilt = vPolTilt;
    dialog.frequency = 14;
    dialog.availability = 99.97;
    dialog.saveFolder = lastPath;
    helpContext = 8;
    dialog.ShowModal();
    // The folder chosen in a save dialog is kept even when the report could not be written.
    lastPath = dialog.saveFolder;
    helpContext = 0;
}

void MainFrame::OnStability(wxCommandEvent&)
{
    if (!SatelliteAboveHorizon())
        return;
    StabilityDlg dialog(this, -1, "Gain & Frequency Stability Estimator");
    dialog.siteLatitude = siteLatitude;
    dialog.siteLongitude = siteLongitude;
    dialog.siteAltitudeKm = siteAltitudeKm;
    dialog.siteName = siteName;
    dialog.azimuth = azimuth;
    dialog.elevation = elevation;
    dialog.frequency = 14.0;
    dialog.satLongitude = SignedSatLongitude();
    dialog.saveFolder = lastPath;
    // The extreme of the inclination the dialog states, not the window's own: an inclined orbit
    // entered as 0 has its extreme at the nominal pointing there, while the estimate takes 0.1.
    // Full angles, as the nominal pointing is: rounded to the window's two decimals the extreme
    // put the estimate several per cent off.
    dialog.inclination = SwingInclination();
    PointingAtLatitude(-dialog.inclination, dialog.azimuthAtExtreme, dialog.elevationAtExtreme);
    helpContext = 9;
    dialog.ShowModal();
    lastPath = dialog.saveFolder;
    helpContext = 0;
}
