#include "CheckUpdates.h"

#include <cmath>

#include <wx/log.h>

#include "FileCommon.h"
#include "Platform.h"
#include "TextLineReader.h"

namespace
{

// A version as a plain decimal number in the "C" locale's rules, the whole text and finite.
bool ToVersionNumber(const wxString& text, double& number)
{
    return !text.empty() && text.ToCDouble(&number) && std::isfinite(number);
}

} // namespace

wxString CheckUpdates::VersionsAddress()
{
    return wxString::FromUTF8(CurrentWebSettings().updateServer) + "/soft/versions.txt";
}

bool CheckUpdates::FindVersion(const std::string& reply, const wxString& key, wxString& version)
{
    for (wxString line : SplitTextLines(DecodeText(reply.data(), reply.size())))
    {
        const size_t at = line.find(key);
        if (key.empty() || at == wxString::npos)
            continue;
        line.erase(0, at);
        NextCSVField(line, ','); // the key and whatever follows it up to the comma
        version = NextCSVField(line, ',');
        TrimLeftChars(version, " ,\t\r\n");
        TrimRightChars(version, " ,\t\r\n");
        if (!version.empty())
            return true;
    }
    return false;
}

bool CheckUpdates::GetVersion(wxString key, wxString& version, const WebFetch& fetch, bool* requestFailed)
{
    const wxString address = VersionsAddress();
    wxLogDebug("%s\n", "URL:\n" + address);
    const WebReply reply = fetch(std::string(address.utf8_str()));
    if (requestFailed)
        *requestFailed = reply.error != WebError::kNone;
    if (reply.error != WebError::kNone)
    {
        ErrorMessageWxURL(reply, address);
        return false;
    }
    return FindVersion(reply.body, key, version);
}

CheckUpdates::Outcome CheckUpdates::Check(const wxString& appName, const wxString& running, wxString& latest,
                                          const WebFetch& fetch)
{
    latest.clear();
    bool failed = false;
    if (!GetVersion(appName, latest, fetch, &failed))
    {
        // After an error the error is the answer: "no updates" would claim a check took place.
        if (failed)
            return Outcome::kFailed;
        wxLogMessage("%s", "No updates found.");
        return Outcome::kNoUpdates;
    }
    if (latest == running)
    {
        wxLogMessage("%s is up to date.", appName);
        return Outcome::kUpToDate;
    }
    double latestNumber = 0, runningNumber = 0;
    if (!ToVersionNumber(latest, latestNumber) || !ToVersionNumber(running, runningNumber))
    {
        wxLogMessage("%s", "No updates found.");
        return Outcome::kNoUpdates;
    }
    if (latestNumber > runningNumber)
        return Outcome::kNewer;
    wxLogMessage("%s is up to date.", appName);
    return Outcome::kUpToDate;
}

void CheckUpdates::ErrorMessageWxURL(const WebReply& reply, wxString address)
{
    if (!reply.detail.empty())
        wxLogDebug("%s: %s", address, wxString::FromUTF8(reply.detail));
    switch (reply.error)
    {
    case WebError::kUrlSyntax:
        wxLogError("Syntax error in the URL string: %s", address);
        break;
    case WebError::kNoProtocol:
        wxLogError("Found no protocol which can get this URL: %s", address);
        break;
    case WebError::kNoHost:
        wxLogError("A valid host name is required for this protocol: %s", address);
        break;
    case WebError::kNoPath:
        wxLogError("A valid path is required for this protocol: %s", address);
        break;
    case WebError::kConnection:
        wxLogError("Connection error: %s", address);
        break;
    case WebError::kNegotiation:
        wxLogError("An error occurred during negotiation: %s", address);
        break;
    case WebError::kNone:
    case WebError::kCancelled:
        break;
    }
}
