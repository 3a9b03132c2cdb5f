#pragma once
// A dialog ends once. An OK that arrives after the dialog ended (two queued before it closed: a
// double click on a list row with Enter, a key held down) is dropped before the dialog's own
// handler, which would otherwise take its entries a second time.

class wxDialog;

// Call once from the dialog's constructor. Guards wxID_OK; a dialog that is not shown modally
// (as in tests that press its buttons directly) is left to its handlers.
void EndOnce(wxDialog& dialog);
