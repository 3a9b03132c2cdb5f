#pragma once
// Pointing angles of geostationary positions seen from one site: every whole-degree longitude
// of the visible arc, the satellites of a list, the element sets that stay put over a day, or
// eleven-parameter ephemerides, each with its nominal azimuth and elevation and those with the
// satellite displaced north and south by the orbit inclination. The geometry is GeoArcCalc's
// (WGS-84 site, ITU-R P.834 refraction); this decides which positions are listed and in which
// order, and writes the list as PDF, HTML, CSV or plain text (GeoAzElListFiles.cpp).

#include <cstddef>
#include <functional>
#include <list>

#include <wx/string.h>

class EphemList;
class HTMLReportFile;
class PDFReportFile;
class SatList;
class TLEList;
class wxWindow;

struct GeoAzElPoint
{
    double longitudeEast = 0;
    double inclination = 0;
    double azimuth = 0;   // nominal, 0..360 from true north
    double elevation = 0; // nominal
    double azimuthPlus = 0;
    double azimuthMinus = 0;
    double elevationPlus = 0;
    double elevationMinus = 0;
    wxString name;
};

// Orderings for the (stable) list sort: by name without regard to letter case, by longitude.
bool LessByName(const GeoAzElPoint& a, const GeoAzElPoint& b);
bool LessByLongitude(const GeoAzElPoint& a, const GeoAzElPoint& b);

// The save dialog's filter of the az/el lists.
extern const wxString AzElListWildcard;

class GeoAzElList
{
public:
    // Every whole longitude 0..359 east whose satellite is above the horizon, in that order.
    void BuildArc(double latDeg, double lonDeg, double heightKm, double inclinationDeg);
    // The satellites of list whose lower-cased name contains filter (pass it in lower case;
    // empty for all) and that are above the horizon; true when any was added. labelsFile
    // becomes the list's name unless the list is null or empty.
    bool BuildFromSatList(const SatList* list, const wxString& filter, double latDeg, double lonDeg,
                          double heightKm, double inclinationDeg);
    // The element sets whose sub-satellite longitude spreads over at most 1 degree in the day
    // after their epoch (taken on the circle, so an object over 0 degrees counts as steady), at
    // their mean longitude (0.1 degree) with their largest latitude (0.001 degree) as
    // inclination; true when any was added.
    bool BuildFromTLEList(const TLEList& sets, double latDeg, double lonDeg, double heightKm);
    // The valid ephemerides at their nominal longitude (0.1 degree), with the largest latitude
    // of their hourly track as inclination; true when any was added.
    bool BuildFromEphemList(const EphemList& ephemerides, double latDeg, double lonDeg, double heightKm);
    // One position, appended only when its nominal elevation is above 0.
    bool AddSatellite(double satLonDeg, double inclinationDeg, const wxString& name, double latDeg, double lonDeg,
                      double heightKm);
    void Add(const GeoAzElPoint& point);
    // Appends the other list's entries; a merged list names no labels file.
    void Append(GeoAzElList other); // by value: a list may be appended to itself
    // Empties the entries and labelsFile; generatorText stays.
    void Clear();

    // Asks for the output file (proposing "GEOAzElList-" and the site name) and writes the
    // list with WriteFile. The path written, or empty when nothing was (an empty list is
    // reported as "Found no satellites to list!" and asks nothing). Defined in the GUI library.
    wxString ChooseAndSaveFile(wxWindow* parent, wxString& folder, const wxString& siteName, double latDeg,
                               double lonDeg, double heightKm, double drift, const wxString& generator);

    // The name the save dialog proposes: "GEOAzElList-" and the site name, made safe for a file
    // name, so an unnamed site gives "GEOAzElList".
    static wxString ProposedFileName(const wxString& siteName);

    // Writes the list to path in the format its extension names (pdf, htm or html, csv, txt or
    // none, any letter case; any other is refused with a message and an empty path). drift selects the layout: 0 nominal angles only,
    // above 0 one inclination for all entries with its drift columns, below 0 each entry's own
    // inclination with the drift and name columns. Failures are reported with the file
    // module's messages and empty path.
    void WriteFile(wxString& path, const wxString& siteName, double latDeg, double lonDeg, double heightKm,
                   double drift) const;
    void SatPDFFile(wxString& path, const wxString& siteName, double latDeg, double lonDeg, double heightKm,
                    double drift) const;
    void SatHTMLFile(wxString& path, const wxString& siteName, double latDeg, double lonDeg, double heightKm,
                     double drift) const;
    void SatCSVFile(wxString& path, const wxString& siteName, double latDeg, double lonDeg, double heightKm,
                    double drift) const;
    void SatTextFile(wxString& path, const wxString& siteName, double latDeg, double lonDeg, double heightKm,
                     double drift) const;
    void WriteHTMLSiteBlock(HTMLReportFile& html, double latDeg, double lonDeg, double heightKm,
                            double declinationDeg, double drift) const;
    void WritePDFSiteBlock(PDFReportFile& pdf, double latDeg, double lonDeg, double heightKm, double declinationDeg,
                           double drift) const;

    // Told while a file is written: how many of the entries are written; false stops the write,
    // which then leaves no file (and an empty path) and says nothing.
    std::function<bool(size_t done, size_t total)> progress;

    std::list<GeoAzElPoint> entries;
    wxString labelsFile;    // name of the satellite list the entries came from
    wxString generatorText; // generator line of the written files
};
