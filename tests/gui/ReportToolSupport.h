#pragma once
// Reports as a reader gets them: poppler's tools on PDF files, headless Chromium on HTML, the
// artefact folder for the pictures, the viewer launch recorded instead of started, the file
// dialogs answered, and the site the report tests start from.

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <wx/filename.h>
#include <wx/utils.h>

#include "FileCommonGui.h"
#include "MainFrame.h"
#include "Platform.h"
#include "TestSupport.h"

namespace ReportTools
{
using ::ArtefactPath;

// Runs a program with its arguments, each quoted (wxExecute splits the line itself, no shell);
// its standard output, and its exit code in code.
inline wxString RunTool(const std::vector<wxString>& args, int* code = nullptr, wxString* errors = nullptr)
{
    wxString command;
    for (const wxString& a : args)
        command << "\"" << a << "\" ";
    // No session bus for the tools: Chromium would otherwise start one on the test display,
    // which the window tests running beside it would then find.
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=/nonexistent";
    wxArrayString out, err;
    const long rc = wxExecute(command, out, err, wxEXEC_SYNC | wxEXEC_NOEVENTS, &env);
    if (code)
        *code = static_cast<int>(rc);
    if (errors)
        *errors = wxJoin(err, '\n');
    return wxJoin(out, '\n');
}

using ::HasProgram;
using ::ProgramPrerequisite;

// pdftotext -layout (of one page when page is above 0), with the non-breaking blanks of table
// cells read as blanks.
inline wxString PDFText(const wxString& pdf, long page = 0)
{
    std::vector<wxString> args{"pdftotext", "-layout"};
    if (page > 0)
        args.insert(args.end(), {"-f", wxString::Format("%ld", page), "-l", wxString::Format("%ld", page)});
    args.insert(args.end(), {pdf, "-"});
    wxString text = RunTool(args);
    text.Replace(wxString(wxUniChar(0xA0)), " ");
    return text;
}

// One field of pdfinfo's answer info, without the blanks that align it.
inline wxString InfoField(const wxString& info, const wxString& name)
{
    for (const wxString& line : wxSplit(info, '\n', 0))
        if (line.StartsWith(name + ":"))
            return line.Mid(name.length() + 1).Strip(wxString::both);
    return wxString();
}

inline wxString PDFInfoField(const wxString& pdf, const wxString& name)
{
    return InfoField(RunTool({"pdfinfo", pdf}), name);
}

// The words of a PDF with their page (from 1) and box in points, as pdftotext -bbox finds them,
// and each page's width.
struct PDFWord
{
    int page = 0;
    wxString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

inline double XmlNumber(const wxString& tag, const wxString& name)
{
    const int at = tag.Find(" " + name + "=\"");
    double value = 0;
    if (at != wxNOT_FOUND)
        tag.Mid(at + name.length() + 3).BeforeFirst('"').ToCDouble(&value);
    return value;
}

inline std::vector<PDFWord> PDFWords(const wxString& pdf, std::vector<double>* pageWidths = nullptr)
{
    std::vector<PDFWord> words;
    int page = 0;
    for (const wxString& line : wxSplit(RunTool({"pdftotext", "-bbox", pdf, "-"}), '\n', 0))
    {
        const wxString t = line.Strip(wxString::both);
        if (t.StartsWith("<page "))
        {
            ++page;
            if (pageWidths)
                pageWidths->push_back(XmlNumber(t, "width"));
        }
        else if (t.StartsWith("<word "))
        {
            PDFWord w;
            w.page = page;
            w.xMin = XmlNumber(t, "xMin"), w.yMin = XmlNumber(t, "yMin");
            w.xMax = XmlNumber(t, "xMax"), w.yMax = XmlNumber(t, "yMax");
            w.text = t.AfterFirst('>').BeforeLast('<');
            w.text.Replace("&lt;", "<");
            w.text.Replace("&gt;", ">");
            w.text.Replace("&quot;", "\"");
            w.text.Replace("&amp;", "&");
            words.push_back(w);
        }
    }
    return words;
}

// The words of the top line of a page (those starting within 2 pt of the highest).
inline std::vector<wxString> TopLine(const std::vector<PDFWord>& words, int page)
{
    double top = 1e9;
    for (const PDFWord& w : words)
        if (w.page == page)
            top = std::min(top, w.yMin);
    std::vector<wxString> line;
    for (const PDFWord& w : words)
        if (w.page == page && w.yMin < top + 2)
            line.push_back(w.text);
    return line;
}

inline const wxString kPortraitA4{"595.276 x 841.89 pts (A4)"};
inline const wxString kLandscapeA4{"841.89 x 595.276 pts (A4)"};

// The first page of a PDF as a PNG artefact.
inline void SavePDFPicture(const wxString& pdf, const wxString& name)
{
    RunTool({"pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", pdf, ArtefactPath(name)});
}

// An HTML file as Chromium shows it, as a PNG artefact; false when Chromium failed.
inline bool SaveChromiumPicture(const wxString& page, const wxString& name)
{
    const wxString shot = ArtefactPath(name + ".png");
    if (wxFileName::FileExists(shot))
        wxRemoveFile(shot);
    int code = 0;
    RunTool({"chromium", "--headless", "--no-sandbox", "--disable-gpu", "--screenshot=" + shot,
             "--window-size=1200,1600", "file://" + page},
            &code);
    return code == 0 && wxFileName::FileExists(shot);
}

inline std::vector<wxString>& Launched()
{
    static std::vector<wxString> launched;
    return launched;
}

// Sydney, looking at a satellite at 156 E: high in the sky.
inline void SetSydney(MainFrame* frame)
{
    frame->latDeg = 33, frame->latMin = 52, frame->latSec = 0, frame->siteNorth = false;
    frame->lonDeg = 151, frame->lonMin = 12, frame->lonSec = 0, frame->siteEast = true;
    frame->siteAltitude = 58;
    frame->satLongitude = 156, frame->satEast = true;
    frame->TransferDataToWindow();
    frame->Recalculate();
}

// A site in signed decimal degrees (north and east positive) looking at a satellite, as typed
// into the main window and recalculated.
inline void PlaceSite(MainFrame* frame, double latitude, double longitude, double altitudeM, double satLongitude)
{
    frame->latDeg = std::abs(latitude), frame->latMin = 0, frame->latSec = 0, frame->siteNorth = latitude >= 0;
    frame->lonDeg = std::abs(longitude), frame->lonMin = 0, frame->lonSec = 0, frame->siteEast = longitude >= 0;
    frame->siteAltitude = altitudeM;
    frame->satLongitude = std::abs(satLongitude), frame->satEast = satLongitude >= 0;
    frame->TransferDataToWindow();
    frame->ShowHemispheres();
    frame->Recalculate();
}

// The name reports give the site, for the site as it stands.
inline void NameTheSite(MainFrame* frame, const wxString& name)
{
    frame->siteName = name;
    frame->siteNameLatitude = frame->siteLatitude;
    frame->siteNameLongitude = frame->siteLongitude;
}

// Answers the program's file dialogs in turn with paths (empty: Cancel) and keeps their titles.
struct FileAnswers
{
    std::vector<wxString> paths;
    std::vector<wxString> titles;
    explicit FileAnswers(std::vector<wxString> answers) : paths(std::move(answers))
    {
        SetFileDialogAnswer([this](const wxString& title) {
            titles.push_back(title);
            return titles.size() <= paths.size() ? paths[titles.size() - 1] : wxString();
        });
    }
    ~FileAnswers() { SetFileDialogAnswer(nullptr); }
};

// While it lives, files the program opens in a viewer are recorded, not opened.
struct RecordedViewer
{
    RecordedViewer() : previous(SetViewerLauncher(Record)) { Launched().clear(); }
    ~RecordedViewer() { SetViewerLauncher(previous); }
    static bool Record(const wxString& path)
    {
        Launched().push_back(path);
        return true;
    }
    ViewerLauncher previous;
};
} // namespace ReportTools
