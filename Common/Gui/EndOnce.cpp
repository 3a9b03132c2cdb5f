#include "EndOnce.h"

#include <wx/dialog.h>

void EndOnce(wxDialog& dialog)
{
    // EndModal sets the return code and leaves the modal state: both together mean the dialog
    // has ended. A dialog never shown modally keeps the code 0 and its buttons work as before.
    dialog.Bind(
        wxEVT_BUTTON,
        [&dialog](wxCommandEvent& event) {
            if (dialog.IsModal() || dialog.GetReturnCode() == 0)
                event.Skip();
        },
        wxID_OK);
}
