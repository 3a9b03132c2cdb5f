// The program's entry: the application factory (with the library's build-compatibility check)
// and the process entry, which silences the library's assertion reports and discards debug
// and trace messages before handing over to the library.
#include <wx/app.h>
#include <wx/log.h>

#include "MainApp.h"

wxIMPLEMENT_APP_NO_MAIN(MainApp);

int main(int argc, char** argv)
{
    wxDisableAsserts();
    wxLog::SetLogLevel(wxLOG_Info);
    return wxEntry(argc, argv);
}
