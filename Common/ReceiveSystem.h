#pragma once
// The receive chain of one earth-station antenna: clear-sky G/T, antenna noise temperature and
// the antenna temperature that the sun's disk adds near the boresight.
//
// The sky noise takes the zenith gaseous attenuation of a standard atmosphere (ITU-R P.676-12,
// see ITURPropagation.h) scaled to the elevation, plus 11.8 K of cosmic and ground pick-up. The
// aperture is a circular one with the illumination (1 - r^2)^p (Silver, "Microwave Antenna
// Theory and Design", ch. 6), p chosen by the antenna's efficiency; the sun is a uniformly bright
// disk of 0.24 degrees radius whose noise is the gain integrated over the disk.
//
// Tested accuracy: ApertureGain follows the Bessel-function pattern (std::cyl_bessel_j) to
// 4e-6 of the boresight gain; SunNoise (Simpson's rule over 100 rings) agrees with an independent
// two-dimensional integration of that pattern over the disk to 0.05 % in the main beam and
// 0.2 % in the side lobes.
//
// Units: kelvin, dB, dB/K, dBi, GHz, metres, degrees; the wavelength is 3e8 / f.

// Linear gain of the circular aperture at offAxisRad from the boresight (0 outside 0..pi/2).
// efficiency (a fraction) only selects the taper: above 0.695 p = 1 (efficiency 0.75), above 0.6
// p = 1.5 (0.64), else p = 2 (5/9).
double ApertureGain(double offAxisRad, double efficiency, double wavelengthM, double diameterM);

// Arc cosine in radians, 0..pi, of x clamped to [-1, 1].
double ArcCosRad(double x);

struct ReceiveSystem
{
    double extraNoiseK = 5;     // further noise added to the system temperature
    double marginDb = 3;        // the outage threshold lies this far below the clear-sky G/T
    double lnaK = 50;           // LNA noise temperature
    double efficiencyPct = 60;  // aperture efficiency
    double feedLossDb = 0;      // loss between feed and LNA
    double ambientK = 293;      // physical temperature of the surroundings and of the feed
    double freqGHz = 12;        // receive frequency
    double diameterM = 1;       // antenna diameter
    double elevationDeg = 10;   // elevation used for the sky noise; callers keep it above 0
    double enteredGT = 0;       // dB/K, replaces the computed G/T when gtEntered
    double enteredGain = 0;     // dBi, replaces the computed gain when gainEntered
    bool gainEntered = false;
    bool gtEntered = false;

    double WavelengthM() const { return 3e8 / (freqGHz * 1e9); }

    // Antenna gain in dBi: the entered one, or that of the aperture at efficiencyPct.
    double GetGainDbi() const;

    // G/T in dB/K: the entered one, or the gain over LNA, extra and antenna noise.
    double GetGT() const;

    // Antenna noise temperature in K at elevationDeg, feed loss included.
    double GetAntennaTemperature() const;

    // Antenna temperature in K added by the sun's disk (brightness sunTempK) whose centre lies
    // offAxisDeg from the boresight.
    double SunNoise(double sunTempK, double offAxisDeg) const;
};
