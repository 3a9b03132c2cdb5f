/*
 * Checks each listed field through its NumberValidator and gathers every refusal into one logged
 * error.
 */
#include "FieldCheck.h"

#include <wx/log.h>
#include <wx/textctrl.h>

#include "NumberValidator.h"

bool CheckNumberFields(std::initializer_list<std::pair<wxTextCtrl*, wxString>> fields)
{
    wxString problems;
    for (const auto& [field, name] : fields)
    {
        // A field without a NumberValidator always passes.
        auto* number = dynamic_cast<NumberValidator*>(field->GetValidator());
        if (number && !number->Validate(field))
            problems << number->RefusalText(name) << ".\n";
    }
    if (problems.empty())
        return true;
    wxLogError("%s", problems.Trim());
    return false;
}
