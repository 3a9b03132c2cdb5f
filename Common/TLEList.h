#pragma once
// A list of two-line element sets in the NORAD format as text, and its file: per satellite a
// name line and the two element lines; lines that fit no set are passed over. Only the outline
// of each set (line lengths and line numbers) is checked here; the full syntax and checksum
// checks are Norad's.

#include <list>

#include <wx/string.h>

class wxWindow;

// One element set as text.
struct TLEData
{
    wxString name;  // the name line, without blanks and tabs at either end
    wxString line1; // element line 1: more than 68 characters, beginning with "1"
    wxString line2; // element line 2: more than 68 characters, beginning with "2"
};

// Sort predicate: by name, without regard to letter case.
bool LessByTLEName(const TLEData& a, const TLEData& b);

// The outline check of an element line (blanks and tabs at both ends already removed): more
// than 68 characters, the first one number ('1' or '2').
bool IsElementLine(const wxString& line, wxUniChar number);

// Logs at error level that path holds no element set, with the form a set needs.
void NoElementSetsMessage(const wxString& path);

// File dialog texts, shared with the download of the geostationary element file.
inline const wxString TLEOutputWildcard{"Two Line Elements (*.tle)|*.tle|Text Files (*.txt)|*.txt||"};
inline const wxString TLEInputWildcard{"TLE Data Files (*.tle;*.txt)|*.tle;*.txt|Two Line Elements "
                                       "(*.tle)|*.tle|Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"};
inline const wxString TLEDefaultExt{"tle"};
inline const wxString TLEOutputTitle{"Select TLE Output File Name..."};
inline const wxString TLEInputTitle{"Select TLE Input File..."};

class TLEList : public std::list<TLEData>
{
public:
    TLEList() = default;
    virtual ~TLEList() = default;

    // Full path of the file last loaded or saved, exactly as passed or chosen; empty for a new
    // or cleared list.
    wxString name;

    void Add(TLEData set);
    void Clear();

    // Replaces the contents with the sets of the file, sorted by name when asked. True when at
    // least one line was read (also when no set qualified); false for an empty file, a file
    // that does not open (logged) or a read error (the sets read so far stay). A file read to
    // its end without a set (an empty one too) is logged with the form a set needs, unless
    // reportNoSets is false: for a caller that tries another format next.
    bool LoadFile(const wxString& path, bool sortByName, bool reportNoSets = true);

    // Writes the sets whose name contains filter (all of them for an empty filter) as UTF-8
    // without a byte-order mark. Every failure is logged, up to the closing of the file; on
    // success name becomes path.
    bool SaveFile(const wxString& path, const wxString& filter);

    // The name the save dialog proposes: defaultName made safe for a file name when given,
    // else the loaded file's path without its extension, else "SatelliteTLEList".
    wxString ProposedSaveName(const wxString& defaultName) const;

    // File dialogs (defined in the GUI library). ChooseAndLoadFile empties the list, asks for a
    // file and loads it sorted by name. ChooseAndSaveFile refuses an empty list, asks for an
    // output file and writes the sets whose name contains filter.
    bool ChooseAndLoadFile(wxWindow* parent, wxString& folder);
    bool ChooseAndSaveFile(wxWindow* parent, wxString& folder, wxString filter, wxString defaultName);

    // International designator from columns 10-17 of line 1: 98067A gives "1998-067A".
    static wxString GetDesignation(TLEData set);
};
