#include "WarningsOnce.h"

#include <utility>
#include <vector>

#include <wx/log.h>

namespace
{
// Holds back what a calculation logs, to be passed on afterwards.
class CollectingLog : public wxLog
{
public:
    std::vector<std::pair<wxLogLevel, wxString>> records;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        records.emplace_back(level, msg);
    }
};
} // namespace

void WarningsOnce::Run(const std::function<void()>& calculation)
{
    CollectingLog collector;
    wxLog* previous = wxLog::SetActiveTarget(&collector);
    calculation();
    wxLog::SetActiveTarget(previous);
    for (const auto& [level, text] : collector.records)
    {
        if (!shown_.insert(text).second)
            continue;
        wxLogGeneric(level, "%s", text);
    }
}
