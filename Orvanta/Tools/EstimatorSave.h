#pragma once
// The "Save" command of the path loss and stability estimators: proposes "<base>-<site>", asks
// for a PDF or HTML file (any other type is refused), writes it under the busy cursor and opens
// it in the default viewer.

#include <functional>

#include <wx/string.h>

class wxWindow;

// write(path, pdf) writes the report and empties path when it failed. folder is where the save
// dialog starts and becomes the folder chosen in it. saved is set only when a report was
// written, so a failed write (already reported by the writer) is never taken for a saved one.
void SaveEstimatorReport(wxWindow* parent, const wxString& base, const wxString& siteName, wxString& folder,
                         bool& saved, const std::function<void(wxString& path, bool pdf)>& write);
