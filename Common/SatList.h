#pragma once
// The plain list of geostationary satellites, an orbital longitude and a name each, that the
// pickers, the GEO-arc window and the reports work from, and its file: one satellite a line,
// "longitude name" with a blank, tab or comma between (the name CSV-quoted when it begins with
// a double quote). It is also built from a file of two-line element sets, keeping the objects
// whose longitude stays within 1 degree over a day, and from eleven-parameter ephemerides.
//
// Tested accuracy of the element-set lists: on a real file of 568 geostationary sets, the same
// 506 sets are kept as by an independent computation (python3-sgp4 positions, IAU-82 sidereal
// time), whose spreads agree to 0.0003 degree and mean longitudes to 0.008 degree.

#include <list>

#include <wx/string.h>

class wxWindow;
class EphemList;
class TLEList;

// The farthest a satellite longitude can be given east or west, degrees: a list file holds it so,
// and the main window's field takes it so with its East/West choice.
constexpr double kMaxSatLongitudeDeg = 360.0;

struct SatPoint
{
    double longitude = 0; // degrees east; a list file may hold -360 to 360 as written
    wxString name;
};

// File dialog texts, shared with the main window, the GEO-arc window and its options.
inline const wxString SatListOutputWildcard{"Comma Separated (*.csv)|*.csv|Text Files (*.txt)|*.txt||"};
inline const wxString SatListInputWildcard{"Comma Separated (*.csv)|*.csv|Text Files (*.txt)|*.txt|Two Line "
                                           "Elements (*.tle)|*.tle|All Files (*.*)|*.*||"};
inline const wxString SatListDefaultExt{"csv"};
inline const wxString SatListOutputTitle{"Select Satellite List Output File..."};
inline const wxString SatListInputTitle{"Select Satellite List Input File..."};

class SatList : public std::list<SatPoint>
{
public:
    SatList() = default;
    virtual ~SatList() = default;

    // File name with extension (no folder) of the file last loaded; empty for a new list.
    wxString name;

    void Add(SatPoint point);

    // Replaces the contents with the satellites of the file whose lower-cased name contains
    // filter (pass it in lower case; empty for all). A file with the extension tle, or any
    // file holding an element set, is read as element sets, as LoadTLEFile reads them. A last
    // line without a line end is read too. False when the file does not open (logged), on a
    // read error, at a line that does not begin with a number within plus or minus 360, or at
    // element sets without their name lines (both logged); the list is then empty.
    bool LoadFile(const wxString& path, const wxString& filter);

    // Replaces the contents with the geostationary objects of an element-set file.
    bool LoadTLEFile(const wxString& path, const wxString& filter);

    // Adds, in list order, each set whose name contains filter (any letter case) and whose
    // longitude, sampled hourly over the day after its epoch, spreads over at most 1.0 degree
    // on the circle, at its mean longitude (0 to 360). Sets the propagator refuses are
    // dropped. The list is cleared first unless append is true.
    void AddFromTLEList(const TLEList* sets, bool append, wxString filter);

    // Appends the nominal longitude of each valid ephemeris whose name contains filter (any
    // letter case).
    void AddFromEphemList(const EphemList* list, wxString filter);

    // Writes the list in its own order as UTF-8 behind a byte-order mark: "longitude,name"
    // with the name CSV-quoted when the file's extension is csv (any letter case), else
    // "longitude<tab>name"; longitudes rounded half up to two decimals; an empty line closes
    // the file. False, logged, when the file does not open or any write, the flush or the
    // close fails.
    bool SaveFile(const wxString& path) const;

    // File dialogs (defined in the GUI library). ChooseAndLoadFile empties the list, asks for
    // a file and loads it; false when cancelled. ChooseAndSaveFile refuses an empty list,
    // asks for an output file and writes it with SaveFile.
    bool ChooseAndLoadFile(wxWindow* parent, wxString& folder, const wxString& filter);
    bool ChooseAndSaveFile(wxWindow* parent, wxString& folder);
};
