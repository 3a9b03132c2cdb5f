#pragma once
// The summary report: what the main window shows for its site and satellite (site and nominal
// pointing, inclined-orbit ranges, polar-mount angles, polarisation tilts, range and delay,
// tracking speeds, peak sun interference, climate), read from a recalculated state.
// True when the file was written whole; failures are reported with the file module's messages.

#include <wx/string.h>

class PointingState;

bool WriteSummaryHTMLFile(const wxString& path, const PointingState& state);
bool WriteSummaryPDFFile(const wxString& path, const PointingState& state);
