#include "WebFetchGui.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include <wx/progdlg.h>
#include <wx/utils.h>

#include "Platform.h"

namespace
{
// Most replies come sooner than this; a box that flashes up and goes would only distract.
constexpr auto kQuietWait = std::chrono::milliseconds(400);
constexpr auto kPulseInterval = std::chrono::milliseconds(50);
} // namespace

WebReply FetchWithProgress(wxWindow* parent, const std::string& url, const wxString& title)
{
    BusyCursorScope busy;
    // Shared with the worker, which outlives nothing: the wait below always collects it.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    const WebSettings settings = CurrentWebSettings();
    std::future<WebReply> result =
        std::async(std::launch::async, [url, settings, cancel] { return WebGet(url, settings, cancel.get()); });

    if (result.wait_for(kQuietWait) != std::future_status::ready)
    {
        wxProgressDialog progress(title, wxString::Format("Waiting for %s", wxString::FromUTF8(url)), 100, parent,
                                  wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
        while (result.wait_for(kPulseInterval) != std::future_status::ready)
        {
            if (!progress.Pulse())
                cancel->store(true);
        }
    }
    return result.get();
}

WebFetch ProgressWebFetch(wxWindow* parent, const wxString& title)
{
    return [parent, title](const std::string& url) { return FetchWithProgress(parent, url, title); };
}
