// The save dialog of the az/el lists and the list of a satellite file; the lists and their
// files are in Common/Reports (GeoAzElList.cpp, GeoAzElListFiles.cpp).
#include <wx/defs.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "FileCommon.h"
#include "FileCommonGui.h"
#include "GeoAzElList.h"
#include "GeoReports.h"
#include "GuardedLoad.h"
#include "Platform.h"
#include "SatList.h"
#include "TLEList.h"
#include "WorkProgress.h"

namespace
{
void OpenWrittenList(const wxString& path)
{
    BusyCursorScope busy;
    ShowWrittenFile(path);
}

// An element-set file that held nothing at all: its loader says nothing about that.
bool IsEmptyFile(const wxString& path)
{
    return wxFileName::FileExists(path) && wxFileName::GetSize(path) == 0;
}
} // namespace

wxString GeoAzElList::ChooseAndSaveFile(wxWindow* parent, wxString& folder, const wxString& siteName, double latDeg,
                                       double lonDeg, double heightKm, double drift, const wxString& generator)
{
    if (!generator.empty())
        generatorText = generator;
    if (entries.empty())
    {
        wxLogMessage("Found no satellites to list!");
        return wxString();
    }
    wxString path = ProposedFileName(siteName);
    wxString ext = "pdf";
    if (SaveFileDialog(parent, AzElListWildcard, folder, path, ext, "Save AzEl List As...", nullptr, nullptr,
                       WritesReport) != wxID_OK)
        return wxString();
    BusyCursorScope busy;
    // A list of many satellites takes a while: shown, and Cancel leaves no file.
    WorkProgress shown(parent, "AzEl List", entries.size());
    progress = [&shown](size_t done, size_t total) {
        return shown.Update(done, wxString::Format("Writing satellite %zu of %zu...", done, total));
    };
    WriteFile(path, siteName, latDeg, lonDeg, heightKm, drift);
    progress = nullptr;
    return path;
}

wxString GeoReports::ListSatFileAzEl(wxWindow* parent, bool byName, wxString& folder, const wxString& inputPath,
                                     const wxString& inputExt, const wxString& siteName, double latDeg,
                                     double lonDeg, double heightKm, double drift) const
{
    GeoAzElList list;
    bool loaded = true;
    {
        BusyCursorScope busy;
        const wxString ext = inputExt.Lower();
        TLEList sets;
        if (ext == "tle" || ext == "txt")
        {
            // Quiet when it holds no set: a .txt may be a satellite list, tried next.
            if (!GuardedLoad(inputPath, [&] { return sets.LoadFile(inputPath, false, false); }))
            {
                if (IsEmptyFile(inputPath))
                    wxLogMessage("Found no satellites to list!");
                return wxString();
            }
            // A .tle is element sets whoever reads it: one without a set is said so once here,
            // not read again (and said again) as a satellite list.
            if (ext == "tle" && sets.empty())
            {
                NoElementSetsMessage(inputPath);
                return wxString();
            }
        }
        if (!sets.empty())
        {
            list.BuildFromTLEList(sets, latDeg, lonDeg, heightKm);
            drift = -1;
        }
        else
        {
            SatList satellites;
            loaded = GuardedLoad(inputPath, [&] { return satellites.LoadFile(inputPath, wxString()); });
            if (loaded && !satellites.empty())
                list.BuildFromSatList(&satellites, wxString(), latDeg, lonDeg, heightKm, drift);
        }
    }
    if (!loaded)
        return wxString();
    if (list.entries.empty())
    {
        wxLogMessage("Found no satellites to list!");
        return wxString();
    }
    list.entries.sort(byName ? LessByName : LessByLongitude);
    const wxString path =
        list.ChooseAndSaveFile(parent, folder, siteName, latDeg, lonDeg, heightKm, drift, GeoReports::generator);
    list.Clear();
    OpenWrittenList(path);
    return path;
}
