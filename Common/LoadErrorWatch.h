#pragma once
// Watches the log while a file loads, so the caller can tell a file that its reader already
// complained about from one that read cleanly and still gave nothing to use.

#include <wx/log.h>

class LoadErrorWatch : public wxLogChain
{
public:
    LoadErrorWatch() : wxLogChain(nullptr) {}
    bool ErrorLogged() const { return errors_ > 0; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override
    {
        if (level <= wxLOG_Error)
            ++errors_;
        wxLogChain::DoLogRecord(level, msg, info);
    }

private:
    int errors_ = 0;
};
