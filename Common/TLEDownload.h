#pragma once
// The download of the public file of geostationary two-line element sets
// ("/NORAD/elements/geo.txt" on the element-set server) into a file of the user's choice.
// The file is replaced only by a complete reply that holds at least one valid element set, so
// a failed download leaves the old file as it was. No display.

#include <string>

#include <wx/string.h>

#include "WebRequest.h"

class wxDateTime;

// "Celestrak-Norad-Geostationary-" and the date as "%Y-%m-%d"; no extension.
wxString TLEDownloadName(const wxDateTime& date);

// The address of the element-set file on the element-set server of the current settings.
wxString TLEDownloadAddress();

// Fetches the file and saves it at path: every line of the reply followed by a line feed, as
// UTF-8 without a byte-order mark. Logs every outcome, the success text included; true when
// path holds the new file.
bool DownloadTLEFile(const wxString& path, const WebFetch& fetch = DefaultWebFetch);

// The text saved for a reply: decoded as text files are (byte-order mark, UTF-8, else the
// system code page) and every line ended by one line feed.
std::string TLEFileText(const std::string& reply);

// True when the reply holds at least one element set that the element-set parser accepts.
bool HoldsValidTLE(const std::string& reply);
