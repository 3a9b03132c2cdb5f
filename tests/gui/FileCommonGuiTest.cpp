#include <gtest/gtest.h>

#include <sys/stat.h>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/colour.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/font.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "FileCommon.h"
#include "FileChooserSupport.h"
#include "FileCommonGui.h"
#include "ModalTestSupport.h"
#include "Platform.h"
#include "TestSupport.h"

TEST(FileCommonGui, FontFromTextSetsFaceStyleAndWeight)
{
    struct Case
    {
        wxString text;
        double size;
        wxString face;
        wxFontStyle style;
        wxFontWeight weight;
    };
    const Case cases[] = {
        {"10 700 1 Liberation Sans,", 10.0, "Liberation Sans", wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD},
        {"8.5 400 0 DejaVu Serif,", 8.5, "DejaVu Serif", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
        {"12 300 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT},
        {"12 1 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT},
        {"12 399 2 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_ITALIC, wxFONTWEIGHT_LIGHT},
        {"12 500 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
        {"12 501 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD},
        {"12 0 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
        {"12 -5 0 Liberation Mono,", 12.0, "Liberation Mono", wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL},
    };
    for (const auto& c : cases)
    {
        wxFont font(wxFontInfo(20).Family(wxFONTFAMILY_SWISS).Underlined());
        double size = 0;
        FontFromText(c.text, font, size);
        ASSERT_TRUE(font.IsOk()) << c.text;
        EXPECT_DOUBLE_EQ(size, c.size) << c.text;
        EXPECT_EQ(font.GetFaceName(), c.face) << c.text;
        EXPECT_EQ(font.GetStyle(), c.style) << c.text;
        EXPECT_EQ(font.GetWeight(), c.weight) << c.text;
        // Only handed back: the font keeps its own size and underline.
        EXPECT_EQ(font.GetPointSize(), 20) << c.text;
        EXPECT_TRUE(font.GetUnderlined()) << c.text;
    }
}

TEST(FileCommonGui, FontFromTextKeepsAFaceKnownOnlyByAlias)
{
    // Preferences written elsewhere name "Arial"; here fontconfig maps it to a metric clone.
    // Setting the face must not leave the font unusable.
    wxFont font(wxFontInfo(11));
    double size = 0;
    FontFromText("10 700 1 Arial,", font, size);
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetFaceName(), "Arial");
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_DOUBLE_EQ(size, 10.0);
}

TEST(FileCommonGui, FontFromTextWithoutFaceKeepsTheFontsFace)
{
    wxFont font(wxFontInfo(11).FaceName("DejaVu Sans"));
    double size = 0;
    FontFromText("9 700 0 ,", font, size);
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_DOUBLE_EQ(size, 9.0);
}

TEST(FileCommonGui, ColourToText)
{
    EXPECT_EQ(ColourToText(wxColour(255, 255, 255)), "255,255,255");
    EXPECT_EQ(ColourToText(wxColour(0, 0, 0)), "0,0,0");
    EXPECT_EQ(ColourToText(wxColour(121, 86, 57, 10)), "121,86,57");
    EXPECT_EQ(ColourToText(wxColour("#0A0B0C")), "10,11,12");
}

TEST(FileCommonGui, AppendFilterExtension)
{
    const wxString wildcard = "CSV Files (*.csv)|*.csv|Text Files (*.txt;*.dat)|*.txt;*.dat|"
                              "Map Lists (*.maplist.txt)|*.maplist.txt|All Files (*.*)|*.*";
    struct Case
    {
        wxString path;
        int filter;
        wxString result;
    };
    const Case cases[] = {
        {"/data/report", 0, "/data/report.csv"},
        {"/data/report", 1, "/data/report.txt"},
        {"/data/sites", 2, "/data/sites.maplist.txt"},
        {"/data/report", 3, "/data/report"},
        {"/data/report.pdf", 0, "/data/report.pdf"},
        {"/data/report.PDF", 1, "/data/report.PDF"},
        {"/data/report.dat", 0, "/data/report.dat"},
        // A last dot that is no extension the program knows is part of the name.
        {"/data/report.v2", 1, "/data/report.v2.txt"},
        // A name typed with its closing dot takes the extension after that dot, not after a
        // second one; the dots inside the name stay.
        {"/data/trailingdot.", 0, "/data/trailingdot.csv"},
        {"/data/Washington, D.C.", 1, "/data/Washington, D.C.txt"},
        {"/data/report.v2.", 0, "/data/report.v2.csv"},
        {"/data/report..", 0, "/data/report..csv"},
        {"/data/trailingdot.", 2, "/data/trailingdot.maplist.txt"},
        {"/data/SunReport-St._Louis", 0, "/data/SunReport-St._Louis.csv"},
        {"/data/report.v2", 3, "/data/report.v2"},
        {"/data/report", 7, "/data/report"},
        {"/data/", 0, "/data/"},
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppendFilterExtension(c.path, wildcard, c.filter), c.result) << c.path << " " << c.filter;
}

// The default viewer started through xdg-open: an opener that is missing, or that starts and then
// fails (no application for the type), is said with the file's path; one that works says nothing.
// A failure after the start used to pass unseen.
TEST(FileCommonGui, AViewerThatCannotOpenTheFileIsReported)
{
    TempFolder bin, out;
    const wxString report = out.File("report.htm");
    ASSERT_TRUE(WriteWholeFile(report, "<html></html>\n"));
    struct Case
    {
        const char* name;
        const char* opener; // script of a fake xdg-open; nullptr: none on the path
        bool reported;
    };
    const Case cases[] = {
        {"no opener", nullptr, true},
        {"opener finds no application", "#!/bin/sh\necho \"no method available for opening '$1'\" >&2\nexit 3\n", true},
        {"opener works", "#!/bin/sh\nexit 0\n", false},
    };
    wxString previousPath;
    wxGetEnv("PATH", &previousPath);
    const ViewerLauncher previous = SetViewerLauncher(nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString opener = bin.File("xdg-open");
        if (wxFileExists(opener))
            wxRemoveFile(opener);
        if (c.opener)
        {
            ASSERT_TRUE(WriteWholeFile(opener, c.opener));
            ::chmod(opener.fn_str(), 0755);
        }
        wxSetEnv("PATH", bin.Path());
        LogCapture log;
        ShowWrittenFile(report);
        // The opener's end arrives as an event: wait for it, up to fifteen seconds for a failure
        // and one for the quiet end of one that works.
        for (int wait = 0; wait < (c.reported ? 1500 : 100) && log.entries.empty(); ++wait)
        {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        wxSetEnv("PATH", previousPath);
        if (!c.reported)
        {
            EXPECT_TRUE(log.entries.empty()) << log.AllText();
            continue;
        }
        ASSERT_EQ(log.entries.size(), 1u) << log.AllText();
        EXPECT_EQ(log.entries[0].level, wxLOG_Error);
        EXPECT_EQ(log.entries[0].text, "Failed to open file in default viewer:\n" + report);
    }
    SetViewerLauncher(previous);
}

// GTK's file chooser asks itself before a name typed there that exists is replaced. A name of
// a type the command does not write (a summary as .txt) used to be asked about, and refused only
// after Replace: it now comes back at once, for the refusal; a name it writes is still asked.
TEST(FileCommonGui, SaveDialogAsksNothingAboutANameTheCommandRefuses)
{
    TempFolder folder;
    const WritesName writes = [](const wxString& name) { return FileFormatOf(name) == FileFormat::kPDF; };
    const struct
    {
        const char* name;
        bool asked;
    } cases[] = {{"summary.txt", false}, {"summary.pdf", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteWholeFile(folder.File(c.name), "an older file"));
        wxString start = folder.Path(), path = c.name, ext;
        PressSaveInFileDialog press;
        const int result = SaveFileDialog(nullptr, "PDF Format (*.pdf)|*.pdf||", start, path, ext,
                                          "Save Test Report As...", nullptr, nullptr, writes);
        EXPECT_EQ(press.asked, c.asked);
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(path, folder.File(c.name));
    }
}

// A full path typed into the name field leaves the dialog showing the folder it started in; the
// folder remembered for the next dialog used to be that one, not the typed path's.
TEST(FileCommonGui, SaveDialogRemembersTheFolderOfATypedPath)
{
    TempFolder start, typed;
    const wxString target = typed.File("report.pdf");
    wxString folder = start.Path();
    wxString path = "SummaryGEOReport";
    wxString ext;
    wxString shownFolder;
    // The library takes only a bare name; the name field itself takes any text.
    AnswerFileDialog answer([&](wxFileDialog& files) {
        shownFolder = files.GetDirectory();
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(files.GetHandle()), target.utf8_str());
    });
    const int result = SaveFileDialog(nullptr, "PDF Format (*.pdf)|*.pdf|HTML Format (*.htm)|*.htm||", folder, path,
                                      ext, "Save Test Report As...");
    EXPECT_EQ(shownFolder, start.Path());
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(path, target);
    EXPECT_EQ(ext, "pdf");
    EXPECT_EQ(folder, typed.Path());
}

// A command that adds an extension of its own after the dialog writes another file than the one
// typed, which the dialog asked about. The dialog asks about the name written, in the words of
// its own question: Yes hands that name back; No shows the dialog again, in the folder of the
// name typed (it used to come back in the folder it started in, where Save writes elsewhere).
TEST(FileCommonGui, SaveDialogAsksAboutTheNameWrittenWhereACommandAddsAnExtension)
{
    TempFolder start, typed;
    const wxString written = typed.File("victim.xyz.png");
    ASSERT_TRUE(WriteWholeFile(written, "the user's picture"));
    for (const int reply : {wxID_NO, wxID_YES})
    {
        SCOPED_TRACE(reply == wxID_YES ? "yes" : "no");
        wxString folder = start.Path();
        wxString path = "GEOArc";
        wxString ext;
        AnswerFileDialog answer([&](wxFileDialog& files) {
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(files.GetHandle()), typed.File("victim.xyz").utf8_str());
        });
        wxString question, folderShownAgain;
        DialogAnswers confirm([&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            {
                question = box->GetMessage();
                return reply;
            }
            // After No the file dialog comes again; here it is cancelled.
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog); files && !question.empty())
            {
                folderShownAgain = files->GetDirectory();
                return static_cast<int>(wxID_CANCEL);
            }
            return static_cast<int>(wxID_NONE);
        });
        const int result = SaveFileDialog(nullptr, "PNG - Portable Network Graphics|*.png", folder, path, ext,
                                          "Save Image As ...", [](const wxString& chosen) {
                                              return chosen.EndsWith(".png") ? chosen : chosen + ".png";
                                          });
        EXPECT_EQ(question, "File '" + written + "' already exists, do you really want to overwrite it?");
        if (reply == wxID_NO)
        {
            EXPECT_EQ(folderShownAgain, typed.Path());
            EXPECT_EQ(result, wxID_CANCEL);
            EXPECT_EQ(path, "GEOArc");
            EXPECT_EQ(folder, start.Path());
        }
        else
        {
            EXPECT_EQ(result, wxID_OK);
            EXPECT_EQ(path, written);
            EXPECT_EQ(ext, "png");
            EXPECT_EQ(folder, typed.Path());
        }
    }
}

// A name the program offers, or a user types, may hold a dot that starts no extension ("D.C.",
// "v2"): the filter's extension is added, and the name written is asked about when it exists.
// Such names used to come back without one, and the writers refused them as of unknown type.
TEST(FileCommonGui, SaveDialogAddsTheFilterExtensionAfterADotThatStartsNone)
{
    TempFolder folder;
    const wxString wildcard = "PDF Format (*.pdf)|*.pdf|HTML Format (*.htm)|*.htm||";
    ASSERT_TRUE(WriteWholeFile(folder.File("report.v2.htm"), "an older report"));
    const struct
    {
        const char* typed;
        int filter;
        const char* written;
        bool asked; // the name written exists
    } cases[] = {
        {"SummaryGEOReport-Washington,_D.C.", 0, "SummaryGEOReport-Washington,_D.C.pdf", false},
        {"SunReport-St._Louis", 1, "SunReport-St._Louis.htm", false},
        {"report.v2", 1, "report.v2.htm", true},
        {"report.Pdf", 1, "report.Pdf", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        wxString start = folder.Path();
        wxString path = "SummaryGEOReport";
        wxString ext;
        AnswerFileDialog answer([&](wxFileDialog& files) {
            files.SetFilterIndex(c.filter);
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(files.GetHandle()), c.typed);
        });
        wxString question;
        DialogAnswers confirm([&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            {
                question = box->GetMessage();
                return static_cast<int>(wxID_YES);
            }
            return static_cast<int>(wxID_NONE);
        });
        EXPECT_EQ(SaveFileDialog(nullptr, wildcard, start, path, ext, "Save Test Report As..."), wxID_OK);
        const wxString written = folder.File(c.written);
        EXPECT_EQ(path.utf8_string(), written.utf8_string());
        EXPECT_EQ(ext, wxString(c.written).AfterLast('.').Lower());
        EXPECT_EQ(question.utf8_string(),
                  c.asked ? "File '" + written.utf8_string() + "' already exists, do you really want to overwrite it?"
                          : std::string());
    }
}

// Several files written are asked about in one question, which counts those that exist: one of
// them is said in the singular (it said "1 of the 3 pictures already exist ... Replace them?").
TEST(FileCommonGui, SaveDialogCountsThePicturesThatExistInOneQuestion)
{
    const struct
    {
        int existing;
        const char* question;
    } cases[] = {
        {1, "1 of the 3 pictures already exists in this folder. Replace it?"},
        {2, "2 of the 3 pictures already exist in this folder. Replace them?"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.existing);
        TempFolder folder;
        const std::vector<wxString> pictures = {folder.File("plots-A.png"), folder.File("plots-B.png"),
                                                folder.File("plots-C.png")};
        for (int i = 0; i < c.existing; ++i)
            ASSERT_TRUE(WriteWholeFile(pictures[i], "a picture"));
        std::vector<wxString> questions;
        DialogAnswers confirm([&](wxDialog* dialog) {
            if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
                questions.push_back(box->GetMessage());
            return static_cast<int>(wxID_YES);
        });
        SetFileDialogAnswer([&](const wxString&) { return folder.File("plots.png"); });
        wxString start = folder.Path(), path, ext;
        const int result = SaveFileDialog(nullptr, "PNG - Portable Network Graphics|*.png", start, path, ext,
                                          "Save Images As...", nullptr,
                                          [&](const wxString&) { return pictures; });
        SetFileDialogAnswer(nullptr);
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(questions, std::vector<wxString>{c.question});
    }
}
