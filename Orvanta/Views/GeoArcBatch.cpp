// Batch plots: the GEO-arc plot of every site of a site file, saved as one image per site or
// as one landscape PDF with a page per site. After the set-up the batch runs one site per idle
// event behind a progress dialog, so the dialog's Cancel button stays live; the window's own
// site, name and title are restored at the end.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/log.h>

#include "FileCommon.h"
#include "FileCommonGui.h"
#include "GeoArcDlg.h"
#include "GuardedLoad.h"
#include "ITURTopo.h"
#include "NumericHelpers.h"
#include "PDFReportFile.h"
#include "Platform.h"
#include "PlotPanel.h"
#include "PointingState.h"
#include "ResourceImages.h"

namespace
{
// The picture's place on each landscape A4 page: the writer's top-left margins, 250 x 180 mm.
constexpr double kPageLeftMm = 20;
constexpr double kPageTopMm = 15;
constexpr double kImageWidthMm = 250;
constexpr double kImageHeightMm = 180;
// Each page's picture is drawn on a canvas of its own at this resolution over the box, in the
// box's proportions whatever the window's size: the window's picture stretched into the box
// came out taller than drawn, and its small print could not be read.
constexpr double kPageDpi = 150;
constexpr double kMmPerInch = 25.4;
const wxString kBatchPdfTitle = "GEOSTATIONARY ARC - BATCH PLOTS";

bool IsBatchSite(const MapPoint& point)
{
    return point.type == kMapPoints && MapList::IsOnGlobe(point.latitude, point.longitude);
}

// A label of blanks is no label.
wxString BatchLabel(const MapPoint& point)
{
    return point.label.Strip(wxString::both);
}

// A site without a label is named by its place among the sites.
wxString UnlabelledSiteName(size_t index)
{
    return wxString::Format("Location #%i", static_cast<int>(index) + 1);
}

wxString BatchSiteName(const MapPoint& point, size_t index)
{
    const wxString label = BatchLabel(point);
    return label.empty() ? UnlabelledSiteName(index) : label;
}

// The site's part of its picture's name. A label that leaves no letter or digit there (one in
// another script, or only marks) would give every such site the same name: those are named as
// sites without a label.
wxString BatchFileSiteName(const MapPoint& point, size_t index)
{
    const wxString safe = MakeSafeFileName(BatchSiteName(point, index));
    for (wxUniChar c : safe)
        if (c.IsAscii() && std::isalnum(static_cast<unsigned char>(c.GetValue())))
            return safe;
    return MakeSafeFileName(UnlabelledSiteName(index));
}

wxString ProgressMessage(int index, int count)
{
    return wxString::Format("Processing Batch Mode...\n\nImage %i of %i\n\nPlease wait or press [Cancel]\n", index,
                            count);
}
} // namespace

void GeoArcDlg::OnBatchARC(wxCommandEvent&)
{
    if (batchRunning)
        return;
    batchSites.clear();
    batchSites.fileName.clear();
    wxString path, ext;
    if (OpenFileDialog(this, MapListInputWildcard, pointPath, path, ext, "Select Batch Site Input File...") !=
            wxID_OK ||
        path.empty())
        return;
    {
        BusyCursorScope busy;
        // A file without a point and one without a plotted point get the same words.
        const wxString noSites = "No valid sites found in file:";
        if (!GuardedLoad(path, [&] { return batchSites.LoadFile(path, noSites); }, [this] { batchSites.clear(); }))
            return;
        batchCount = 0;
        batchSkipped = 0;
        for (const MapPoint& point : batchSites)
        {
            if (IsBatchSite(point))
                ++batchCount;
            else if (point.type == kMapPoints)
                ++batchSkipped;
        }
        if (batchCount == 0)
        {
            FileRefusedMessage(noSites, path);
            batchSites.clear();
            return;
        }
    }
    batchOutput = "GEO-Arc-Plot";
    batchExt.clear();
    // Each picture is a file of its own: those that exist are asked about before the first.
    const WrittenFiles written = [this](const wxString& chosen) {
        return GetFileExt(chosen).Lower() == "pdf" ? std::vector<wxString>{chosen} : BatchImageNames(chosen);
    };
    if (SaveFileDialog(this, "PDF - Single multi-page document|*.pdf|" + ImageOutputWildcard, lastPath, batchOutput,
                       batchExt, "Save GEOArc Images As...", nullptr, written) != wxID_OK ||
        batchOutput.empty())
    {
        batchSites.clear();
        return;
    }
    batchExt = batchExt.Lower();
    batchCursor = std::make_unique<BusyCursorScope>();
    if (batchExt == "pdf")
    {
        delete batchPdf;
        batchPdfPath = batchOutput;
        // Each page is written as its site is done: the document never holds more than a page.
        batchPdf = new PDFReportFile(batchPdfPath, 2, true);
        if (!batchPdf->IsOpen())
        {
            OpenFailedMessage(batchPdfPath);
            delete batchPdf;
            batchPdf = nullptr;
            batchCursor.reset();
            batchSites.clear();
            return;
        }
        // The document information every other PDF of the program carries.
        batchPdf->doc->SetInformation(kBatchPdfTitle, versionText);
        batchFirstPage = true;
        UsePageCanvas(true);
    }
    batchNames.clear();
    if (batchExt != "pdf")
        batchNames = BatchImageNames(batchOutput);
    batchTopoLoaded = topo && topo->loaded;
    batchSavedLat = siteLat;
    batchSavedLon = siteLon;
    batchSavedHeightKm = siteHeightKm;
    batchSavedTitle = title;
    batchSavedName = siteName;
    batchIndex = 0;
    batchSaved = 0;
    batchWriteFailed = false;
    batchCancelled = false;
    batchNode = batchSites.begin();
    batchRunning = true;
    batchProgress = new wxGenericProgressDialog(
        "Batch Arc Progress", ProgressMessage(batchIndex + 1, batchCount), 100, this,
        wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME | wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME);
    batchProgress->SetIcon(ResourceIcon("programicon"));
    DoNextBatchArc();
}

std::vector<wxString> GeoArcDlg::BatchImageNames(const wxString& chosen) const
{
    const wxString base = StripExtension(chosen, wxString()) + "-";
    const wxString ext = GetFileExt(chosen).Lower();
    std::vector<wxString> names;
    std::set<wxString> taken;
    // The next number to try for each name: a file of many sites of one label would otherwise
    // try every number taken before for each of them.
    std::map<wxString, int> nextNumber;
    for (const MapPoint& point : batchSites)
    {
        if (!IsBatchSite(point))
            continue;
        // Two sites may give the same safe name; the later one gets a number rather than
        // overwriting the earlier picture. The names are those written (an unknown type as PNG),
        // cut to the longest name the folder takes; the cut keeps the number and the extension.
        const wxString stem = base + BatchFileSiteName(point, names.size());
        const wxString ending = PlotPanel::ImageFileName(stem + "." + ext).Mid(stem.length());
        wxString name = FitFileName(stem, ending);
        if (taken.count(name) > 0)
        {
            int& number = nextNumber.try_emplace(name, 2).first->second;
            do
                name = FitFileName(stem, wxString::Format("-%i", number++) + ending);
            while (taken.count(name) > 0);
        }
        taken.insert(name);
        names.push_back(name);
    }
    return names;
}

void GeoArcDlg::DoNextBatchArc()
{
    if (!batchRunning || batchInStep)
        return;
    batchInStep = true;
    if (batchNode != batchSites.end())
    {
        const MapPoint point = *batchNode;
        ++batchNode;
        if (IsBatchSite(point))
        {
            const wxString name = BatchSiteName(point, batchIndex);
            siteLat = point.latitude;
            siteLon = point.longitude;
            // The info line names the page's own site, not the window's: none without a label.
            siteName = BatchLabel(point);
            title = "GEOSTATIONARY ARC VISIBLE AT " + name;
            // As the batch report takes it: the file's altitude, else the terrain's.
            siteHeightKm = PointingState::BatchSiteAltitude(SeaLevelAltitude(point), point.latitude,
                                                            point.longitude, batchTopoLoaded ? topo : nullptr) /
                           1000.0;
            Recompute();
            Redraw();
            if (batchExt != "pdf")
            {
                const wxString& path = batchNames[batchIndex];
                if (panel && panel->SaveImage(path))
                    ++batchSaved;
                else
                {
                    // A full disc or a folder gone fails every picture after it too: the batch
                    // stops at the first.
                    batchWriteFailed = true;
                    FileWriteErrorMessage(path);
                }
            }
            else if (batchPdf && panel && panel->bitmap)
            {
                if (!batchFirstPage)
                    batchPdf->doc->AddPage();
                const wxImage image = panel->bitmap->ConvertToImage();
                if (batchPdf->TableDepth() > 0)
                    batchPdf->CloseTables();
                batchPdf->doc->PlaceImage(image, kPageLeftMm, kPageTopMm, kImageWidthMm, kImageHeightMm);
                batchFirstPage = false;
                ++batchSaved;
                // The pages go to disc as the batch goes: a full disc stops it now, not after
                // every site is drawn.
                if (batchPdf->doc->WriteFailed())
                    batchWriteFailed = true;
            }
            ++batchIndex;
            if (batchProgress && batchIndex < batchCount && !batchWriteFailed)
            {
                const int percent = batchIndex * 100 / batchCount;
                if (!batchProgress->Update(percent, ProgressMessage(batchIndex + 1, batchCount)))
                    batchCancelled = true;
            }
        }
    }
    batchInStep = false;
    if (batchRunning && !batchSites.empty() && batchNode != batchSites.end() && !batchCancelled &&
        !batchWriteFailed)
        return;
    EndBatch(batchCancelled);
}

void GeoArcDlg::UsePageCanvas(bool page)
{
    if (!panel)
        return;
    panel->SetBufferSize(page ? wxSize(static_cast<int>(std::lround(kImageWidthMm / kMmPerInch * kPageDpi)),
                                       static_cast<int>(std::lround(kImageHeightMm / kMmPerInch * kPageDpi)))
                              : wxDefaultSize);
    panel->CreateBuffer();
    ApplyFontSizes();
}

void GeoArcDlg::EndBatch(bool cancelled)
{
    batchRunning = false; // the progress update below yields: no idle step may run again
    if (panel && panel->HasSetBufferSize())
        UsePageCanvas(false);
    if (batchPdf)
    {
        // The pages are on disc already; the document's end (its fonts, its index) is written now.
        if (batchProgress)
        {
            // A cancelled dialog takes no new text; this last part cannot be cancelled.
            if (batchProgress->WasCancelled())
                batchProgress->Resume();
            if (wxWindow* cancel = batchProgress->FindWindow(wxID_CANCEL))
                cancel->Disable();
            batchProgress->Update(std::min(99, batchIndex * 100 / std::max(1, batchCount)),
                                  "Writing the PDF document...\n\n" + batchPdfPath + "\n");
        }
        if (batchPdf->Close())
        {
            ShowWrittenFile(batchPdfPath);
        }
        else
        {
            // Nothing of the document reached the disc.
            batchSaved = 0;
            batchWriteFailed = true;
            FileWriteErrorMessage(batchPdfPath);
        }
        delete batchPdf;
        batchPdf = nullptr;
    }
    if (batchProgress)
    {
        batchProgress->Destroy();
        batchProgress = nullptr;
    }
    if (batchSkipped > 0)
        wxLogMessage("Skipped %s outside the globe.\n", Quantity(wxString::Format("%i", batchSkipped), "site", "sites"));
    // The summary comes last: the log box heads with the last message, the rest under Details.
    // A PDF batch saves pages of one document, not pictures.
    const bool pdf = batchExt == "pdf";
    const auto things = [pdf](int count) {
        return Quantity(wxString::Format("%i", count), pdf ? "page" : "image", pdf ? "pages" : "images");
    };
    if (batchWriteFailed)
        wxLogMessage("Batch Processing stopped: the output could not be written.\n\nSaved %i of %s.\n", batchSaved,
                     things(batchCount));
    else if (cancelled)
        wxLogMessage("Batch Processing cancelled.\n\nSaved %i of %s.\n", batchSaved, things(batchCount));
    else if (pdf)
        wxLogMessage("Batch Processing completed.\n\nSaved %s in one PDF document.\n", things(batchSaved));
    else
        wxLogMessage("Batch Processing completed.\n\nSaved %s.\n", things(batchSaved));
    siteLat = batchSavedLat;
    siteLon = batchSavedLon;
    siteHeightKm = batchSavedHeightKm;
    title = batchSavedTitle;
    siteName = batchSavedName;
    batchSites.clear();
    batchNode = batchSites.end();
    Recompute();
    Redraw();
    batchCursor.reset();
}

void GeoArcDlg::OnIdle(wxIdleEvent& event)
{
    if (batchRunning)
    {
        DoNextBatchArc();
        // Without more idle time GTK may wait for an outside event before the next site.
        if (batchRunning)
            event.RequestMore();
    }
    event.Skip();
}
