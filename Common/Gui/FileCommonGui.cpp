#include "FileCommonGui.h"

#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/msgdlg.h>

#include <gtk/gtk.h>

#include "FileCommon.h"

namespace
{

// wxFileDialog on GTK takes a bare name as its proposal; a path there trips an assertion.
wxString NameOf(const wxString& path)
{
    return wxFileName(path).GetFullName();
}

// Asks once about those of files that exist, leaving out asked, which the file dialog asked
// about itself. True when none exists or the user says Yes.
bool ConfirmReplace(wxWindow* parent, const std::vector<wxString>& files, const wxString& asked)
{
    std::vector<wxString> existing;
    for (const wxString& file : files)
        if (file != asked && wxFileExists(file))
            existing.push_back(file);
    if (existing.empty())
        return true;
    const int count = static_cast<int>(files.size());
    wxString question;
    if (count == 1)
        question = wxString::Format("File '%s' already exists, do you really want to overwrite it?", existing[0]);
    else if (existing.size() == 1)
        question = wxString::Format("1 of the %d pictures already exists in this folder. Replace it?", count);
    else
        question = wxString::Format("%d of the %d pictures already exist in this folder. Replace them?",
                                    static_cast<int>(existing.size()), count);
    wxMessageDialog ask(parent, question, "Confirm", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    return ask.ShowModal() == wxID_YES;
}

// What a save command makes of the name typed into its dialog.
struct SaveRule
{
    const wxString& wildcard;
    const WrittenFileName& writtenName;
    const WrittenFiles& writtenFiles;
    const WritesName& writes;
    wxFileDialog* dialog = nullptr;

    // The name written for the name typed with filter filterIndex selected; filterIndex -1 for a
    // name taken as it comes.
    wxString Chosen(const wxString& typed, int filterIndex) const
    {
        wxString chosen = filterIndex < 0 ? typed : AppendFilterExtension(typed, wildcard, filterIndex);
        if (!chosen.empty() && writtenName)
            chosen = writtenName(chosen);
        return chosen;
    }
    bool Refuses(const wxString& chosen) const { return writes && !writes(chosen); }
    std::vector<wxString> Files(const wxString& chosen) const
    {
        return writtenFiles ? writtenFiles(chosen) : std::vector<wxString>{chosen};
    }
    // Whether the file dialog's own question before replacing the name typed is the one to ask:
    // only where that name is the one file written. A name of a type refused is asked about by
    // nobody; a name given an extension, or a picture per site, by the program, about the files
    // written.
    bool DialogAsks(const wxString& typed, const wxString& chosen) const
    {
        return !Refuses(chosen) && Files(chosen) == std::vector<wxString>{typed};
    }
};

// The file chooser asks before a name typed there that exists is replaced; where that name is
// not what the command writes, it is let through without the question.
GtkFileChooserConfirmation ConfirmOverwrite(GtkFileChooser* chooser, gpointer data)
{
    const auto& rule = *static_cast<const SaveRule*>(data);
    gchar* name = gtk_file_chooser_get_filename(chooser);
    const wxString typed = name ? wxString(name, *wxConvFileName) : wxString();
    g_free(name);
    return rule.DialogAsks(typed, rule.Chosen(typed, rule.dialog->GetFilterIndex()))
               ? GTK_FILE_CHOOSER_CONFIRMATION_CONFIRM
               : GTK_FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME;
}

FileDialogAnswer& DialogAnswer()
{
    static FileDialogAnswer answer;
    return answer;
}

} // namespace

void SetFileDialogAnswer(FileDialogAnswer answer)
{
    DialogAnswer() = std::move(answer);
}

int OpenFileDialog(wxWindow* parent, const wxString& wildcard, wxString& folder, wxString& path,
                   wxString& ext, const wxString& title)
{
    const wxString caption = title.empty() ? wxString("Select Input File...") : title;
    if (DialogAnswer())
    {
        path = DialogAnswer()(caption);
        ext = GetFileExt(path).Lower();
        if (path.empty())
            return wxID_CANCEL;
        folder = GetFilePath(path);
        return wxID_OK;
    }
    wxFileDialog dialog(parent, caption,
                        FindExistingFolder(folder), NameOf(path), wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.SetFilterIndex(0);
    if (dialog.ShowModal() != wxID_OK)
    {
        path.clear();
        ext.clear();
        return wxID_CANCEL;
    }
    path = dialog.GetPath();
    ext = GetFileExt(path).Lower();
    if (path.empty())
        return wxID_CANCEL;
    folder = GetFilePath(path);
    return wxID_OK;
}

int SaveFileDialog(wxWindow* parent, const wxString& wildcard, wxString& folder, wxString& path,
                   wxString& ext, const wxString& title, const WrittenFileName& writtenName,
                   const WrittenFiles& writtenFiles, const WritesName& writes)
{
    const wxString caption = title.empty() ? wxString("Select Output File Name...") : title;
    SaveRule rule{wildcard, writtenName, writtenFiles, writes};
    std::unique_ptr<wxFileDialog> dialog;
    if (!DialogAnswer())
    {
        dialog = std::make_unique<wxFileDialog>(parent, caption, FindExistingFolder(folder),
                                                path.empty() ? wxString() : GetFileFullName(path), wildcard,
                                                wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                                                "filedlg");
        dialog->SetFilterIndex(0);
        rule.dialog = dialog.get();
        g_signal_connect(dialog->GetHandle(), "confirm-overwrite", G_CALLBACK(ConfirmOverwrite), &rule);
    }
    for (;;)
    {
        wxString typed, chosen;
        if (dialog)
        {
            if (dialog->ShowModal() != wxID_OK)
                return wxID_CANCEL;
            typed = dialog->GetPath();
            chosen = rule.Chosen(typed, dialog->GetFilterIndex());
        }
        else
        {
            typed = DialogAnswer()(caption);
            chosen = rule.Chosen(typed, -1);
        }
        if (chosen.empty())
            return wxID_CANCEL;
        if (rule.Refuses(chosen))
        {
            path = chosen;
            ext = GetFileExt(path).Lower();
            folder = GetFilePath(path);
            return wxID_OK;
        }
        // The dialog asked about the name typed only where that is the one file written; the
        // files written otherwise, a name with an extension added or a picture per site, are
        // asked about here, once. No is the dialog's No: the dialog comes again.
        if (!ConfirmReplace(parent, rule.Files(chosen), rule.DialogAsks(typed, chosen) ? typed : wxString()))
        {
            // Again in the folder of the name typed: a path typed into the name field leaves the
            // dialog in the folder it started in, where Save would write another file.
            if (dialog)
            {
                dialog->SetDirectory(GetFilePath(typed));
                dialog->SetFilename(NameOf(typed));
            }
            continue;
        }
        path = chosen;
        ext = GetFileExt(path).Lower();
        // The folder of the path, not the dialog's: a path typed into the name field leaves
        // the dialog showing the folder it started in.
        folder = GetFilePath(path);
        return CanWriteFile(wxFileName(path)) ? wxID_OK : wxID_CANCEL;
    }
}

namespace
{
// The extension a pattern gives a name ("csv" of "*.csv", "maplist.txt" of "*.maplist.txt");
// empty for "*.*" and the like.
wxString PatternExtension(wxString pattern)
{
    pattern.Trim().Trim(false);
    if (!pattern.StartsWith("*."))
        return wxString();
    const wxString extension = pattern.Mid(2);
    return extension.find_first_of("*?[") == wxString::npos ? extension : wxString();
}

// Whether ext ends a name as a type: one the program knows, or one a filter offers.
bool IsTypeExtension(const wxString& ext, const wxArrayString& filters)
{
    if (IsKnownFileExtension(ext))
        return true;
    for (const wxString& filter : filters)
        for (const wxString& pattern : wxSplit(filter, ';'))
            if (!ext.empty() && PatternExtension(pattern).AfterLast('.').IsSameAs(ext, false))
                return true;
    return false;
}
} // namespace

wxString AppendFilterExtension(const wxString& path, const wxString& wildcard, int filterIndex)
{
    const wxFileName name(path);
    if (name.GetName().empty())
        return path;
    wxArrayString descriptions, filters;
    const int count = wxParseCommonDialogsFilter(wildcard, descriptions, filters);
    // A name ending in a type keeps it; a dot in a name ("Washington, D.C.", "report.v2") does not
    // make the text after it one.
    if (name.HasExt() && IsTypeExtension(name.GetExt(), filters))
        return path;
    if (filterIndex < 0 || filterIndex >= count)
        return path;
    const wxString extension = PatternExtension(filters[filterIndex].BeforeFirst(';'));
    if (extension.empty())
        return path;
    // A name typed with its closing dot ("report.") takes the extension after that dot, not after
    // a second one; the dots inside the name stay.
    return path + (path.EndsWith(".") ? "" : ".") + extension;
}

void FontFromText(wxString text, wxFont& font, double& pointSize)
{
    pointSize = ReadDoubleToken(text, true);
    const int weight = ReadIntToken(text);
    const int italic = ReadIntToken(text);
    const wxString face = NextCSVField(text, ',');

    // wxFont::SetFaceName on GTK refuses a face that fontconfig only knows by an alias, such
    // as "Arial" for its metric clone, and leaves the font invalid. The native description
    // keeps the name and lets fontconfig resolve it.
    wxNativeFontInfo info = *(font.IsOk() ? font : *wxNORMAL_FONT).GetNativeFontInfo();
    if (!face.empty())
        info.SetFaceName(face);
    font = wxFont(info);
    font.SetStyle(italic != 0 ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    if (weight >= 1 && weight <= 399)
        font.SetWeight(wxFONTWEIGHT_LIGHT);
    else if (weight > 500)
        font.SetWeight(wxFONTWEIGHT_BOLD);
    else
        font.SetWeight(wxFONTWEIGHT_NORMAL);
}

wxString ColourToText(const wxColour& colour)
{
    if (!colour.IsOk())
        return "0,0,0";
    return wxString::Format("%i,%i,%i", colour.Red(), colour.Green(), colour.Blue());
}
