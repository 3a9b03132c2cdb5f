// The real save dialog with a full path typed into its name field, as a user may do: the folder
// remembered for the next dialog is the typed path's folder, not the one the dialog showed.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "FileCommonGui.h"
#include "MainFrameTestSupport.h"
#include "ModalTestSupport.h"

TEST(SaveFileDialogKeys, APathTypedIntoTheNameFieldGivesTheFolder)
{
    TempFolder start, typed;
    const wxString target = typed.File("report.pdf");
    wxString folder = start.Path();
    wxString path = "SummaryGEOReport";
    wxString ext;
    bool accepted = false;
    WhenModal act([&](wxDialog& dialog) {
        wxUIActionSimulator keys;
        // The name field has the focus when a save dialog opens; a press that went elsewhere
        // is repeated a few times.
        for (int attempt = 0; attempt < 5 && !accepted; ++attempt)
        {
            dialog.Raise();
            keys.MouseMove(dialog.GetScreenRect().GetTopLeft() + wxPoint(20, 20));
            wxTheApp->Yield(true);
            keys.Char('a', wxMOD_CONTROL);
            keys.Text(target.utf8_str());
            keys.Char(WXK_RETURN);
            for (int wait = 0; wait < 200 && !accepted; ++wait)
            {
                wxTheApp->Yield(true);
                accepted = !dialog.IsModal();
                wxMilliSleep(10);
            }
        }
        EndIfStillOpen(dialog);
    });
    const int answer = SaveFileDialog(nullptr, "PDF Format (*.pdf)|*.pdf|HTML Format (*.htm)|*.htm||", folder, path,
                                      ext, "Save Test Report As...");
    ProcessQueuedEvents();
    ASSERT_TRUE(act.Fired());
    ASSERT_TRUE(accepted) << "the typed name was not taken";
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(path, target);
    EXPECT_EQ(ext, "pdf");
    EXPECT_EQ(folder, typed.Path());
}
