#pragma once
// Passes on each message a calculation logs only the first time it appears: a model's warning
// about an input is said once, however often the same input is computed with (a table's rows,
// a dialog that recalculates at every change of focus).

#include <functional>
#include <set>

#include <wx/string.h>

class WarningsOnce
{
public:
    // Runs the calculation holding back what it logs, then logs each message not given before.
    void Run(const std::function<void()>& calculation);

private:
    std::set<wxString> shown_;
};
