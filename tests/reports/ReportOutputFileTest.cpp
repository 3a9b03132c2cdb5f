// The report output file replaces the user's file whole or not at all.

#include <gtest/gtest.h>

#include "FileReplaceChecks.h"
#include "ReportOutputFile.h"

TEST(ReportOutputFile, ReplacesTheOldFileInOneStepOrNotAtAll)
{
    ExpectSafeReplace("report.csv", [](const wxString& path) {
        ReportOutputFile file(path);
        // More than one flush's worth, so part of it reaches the disc before the commit.
        for (int i = 0; i < 2000; ++i)
            file.Write(wxString::Format("row %d,%d,%d\n", i, i * 2, i * 3) + wxString(50, 'x'));
        file.Commit();
    });
}
