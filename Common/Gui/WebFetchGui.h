#pragma once
// A web request made from a window: it runs on a worker thread under the busy cursor, and when
// it takes more than a moment a progress box with a Cancel button appears, so the program keeps
// drawing and the user can stop a slow server.

#include <string>

#include <wx/string.h>

#include "WebRequest.h"

class wxWindow;

// Fetches url with the current web settings; title is the progress box's caption.
WebReply FetchWithProgress(wxWindow* parent, const std::string& url, const wxString& title);

// A fetch for the core's commands that goes through FetchWithProgress.
WebFetch ProgressWebFetch(wxWindow* parent, const wxString& title);
