#pragma once
// The endings the report writers share: a file that did not open and a write that failed are
// each reported in the file module's words. The writers that take their path by reference also
// empty it, which tells the caller that there is nothing to show.

#include <wx/string.h>

#include "FileCommon.h"
#include "ReportOutputFile.h"

// True when file (a ReportOutputFile, HTMLReportFile or PDFReportFile) is open; otherwise the
// failure is reported.
template <typename File> bool OpenedOrReported(const File& file, const wxString& path)
{
    if (file.IsOpen())
        return true;
    OpenFailedMessage(path);
    return false;
}

// written, with a failed write reported.
inline bool WrittenOrReported(bool written, const wxString& path)
{
    if (!written)
        FileWriteErrorMessage(path);
    return written;
}

// The same, for the writers that empty path on a failure.
template <typename File> bool OpenedOrCleared(const File& file, wxString& path)
{
    if (OpenedOrReported(file, path))
        return true;
    path.clear();
    return false;
}

inline void KeepOrClear(bool written, wxString& path)
{
    if (!WrittenOrReported(written, path))
        path.clear();
}

// The end of a text or CSV report: the last line end and the file under its name.
inline void FinishTextFile(ReportOutputFile& file, wxString& path)
{
    file.Write("\n");
    KeepOrClear(!file.HasError() && file.Commit(), path);
}
