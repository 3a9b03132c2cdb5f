#pragma once
// The update check: finds the program's line in the maker's plain-text list of current
// releases ("/soft/versions.txt" on the update server) and compares its version with the
// running one. Also the messages of a failed web request, which the element-set download
// shares. No display: the question the main window asks is the caller's.

#include <wx/string.h>

#include "WebRequest.h"

class CheckUpdates
{
public:
    enum class Outcome
    {
        kNewer,     // the server's version is higher: the caller offers the product page
        kUpToDate,  // "%s is up to date." logged
        kNoUpdates, // "No updates found." logged
        kFailed,    // the request failed; its error is the only message
    };

    // Fetches the versions list and takes the version of the first line holding key (CSV
    // fields: whatever holds the key, then the version). True when a non-empty version was
    // found. A failed request is reported through ErrorMessageWxURL, and requestFailed, when
    // given, is set.
    static bool GetVersion(wxString key, wxString& version, const WebFetch& fetch = DefaultWebFetch,
                           bool* requestFailed = nullptr);

    // The same search over a reply already in hand, its bytes decoded as text files are.
    static bool FindVersion(const std::string& reply, const wxString& key, wxString& version);

    // The check of Help > Check for Updates... without its question: logs the up-to-date or
    // no-updates message, or the request's error alone; latest receives the server's version.
    static Outcome Check(const wxString& appName, const wxString& running, wxString& latest,
                         const WebFetch& fetch = DefaultWebFetch);

    // Logs the message of the request's error state with the address; nothing for no error
    // or a cancelled request.
    static void ErrorMessageWxURL(const WebReply& reply, wxString address);

    // The address of the versions list on the update server of the current settings.
    static wxString VersionsAddress();
};
