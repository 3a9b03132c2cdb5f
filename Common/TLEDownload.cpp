#include "TLEDownload.h"

#include <vector>

#include <wx/datetime.h>
#include <wx/log.h>

#include "CheckUpdates.h"
#include "FileCommon.h"
#include "Norad.h"
#include "OutputFile.h"
#include "Platform.h"
#include "TextLineReader.h"

namespace
{

std::vector<wxString> ReplyLines(const std::string& reply)
{
    return SplitTextLines(DecodeText(reply.data(), reply.size()));
}

wxString Trimmed(wxString line)
{
    TrimLeftChars(line, " \t");
    TrimRightChars(line, " \t");
    return line;
}

} // namespace

wxString TLEDownloadName(const wxDateTime& date)
{
    return wxString::Format("Celestrak-Norad-Geostationary-%s", date.Format("%Y-%m-%d"));
}

wxString TLEDownloadAddress()
{
    return wxString::FromUTF8(CurrentWebSettings().elementSetServer) + "/NORAD/elements/geo.txt";
}

std::string TLEFileText(const std::string& reply)
{
    std::string text;
    for (const wxString& line : ReplyLines(reply))
    {
        // Every character of a decoded reply has a UTF-8 form.
        AppendUtf8(text, line);
        text += '\n';
    }
    return text;
}

bool HoldsValidTLE(const std::string& reply)
{
    const std::vector<wxString> lines = ReplyLines(reply);
    for (size_t i = 0; i + 1 < lines.size(); ++i)
    {
        Norad set;
        if (set.SetTLE({wxString(), Trimmed(lines[i]), Trimmed(lines[i + 1])}))
            return true;
    }
    return false;
}

bool DownloadTLEFile(const wxString& path, const WebFetch& fetch)
{
    // The download goes to a new file beside path first, made before the request, so a folder
    // that takes no file costs no request; the rename over path is the only step that touches
    // the user's file.
    OutputFile partial(path);
    if (!partial.IsOpen())
    {
        OpenFailedMessage(path);
        return false;
    }
    const wxString address = TLEDownloadAddress();
    wxLogDebug("%s\n", "URL: " + address);
    const WebReply reply = fetch(std::string(address.utf8_str()));
    if (reply.error != WebError::kNone)
        CheckUpdates::ErrorMessageWxURL(reply, address);
    else if (reply.body.empty())
        wxLogError("The reply from %s was empty; %s was left as it was.", address, path);
    else if (!HoldsValidTLE(reply.body))
        wxLogError("The reply from %s holds no valid two-line element set; %s was left as it was.", address, path);
    else
    {
        const std::string text = TLEFileText(reply.body);
        const bool written = partial.Write(text.data(), text.size());
        if (!partial.Commit() || !written)
        {
            FileWriteErrorMessage(path);
            return false;
        }
        wxLogMessage("TLE file succesfully downloaded to:\n\n%s\n", path);
        return true;
    }
    return false;
}
