#pragma once
// The GUI half of the common file module: the open and save dialogs every command asks for
// its file with, and the font and colour texts of the preferences.

#include <functional>
#include <vector>

#include <wx/string.h>

class wxColour;
class wxFont;
class wxWindow;

// Asks for an existing file. Starts in FindExistingFolder(folder) with the name of path
// proposed and the first filter selected. On wxID_OK path is the chosen file, ext its
// extension in lower case and folder the file's folder; on cancel path and ext are emptied
// and folder is kept. An empty title gives "Select Input File...".
int OpenFileDialog(wxWindow* parent, const wxString& wildcard, wxString& folder, wxString& path,
                   wxString& ext, const wxString& title = wxString());

// The name a command writes for the name chosen in its save dialog, where it adds an extension
// of its own (an image of an unknown type is saved as PNG under the name plus ".png").
using WrittenFileName = std::function<wxString(const wxString& chosen)>;

// The files a command writes for the name written, where they are others than that name (a
// batch plot writes a picture per site).
using WrittenFiles = std::function<std::vector<wxString>(const wxString& written)>;

// Whether a command writes a file under the name chosen (whether it writes that type of file).
using WritesName = std::function<bool(const wxString& chosen)>;

// Asks for an output file, proposing the name of path. A name chosen without an extension, or
// whose last dot starts no type of file the program or the filters know ("Washington, D.C.",
// "report.v2"), gets the selected filter's (AppendFilterExtension); writtenName, when given,
// makes the name written of that; replacing an existing file under the name written is
// confirmed, or, where writtenFiles names several files, replacing those of them that exist, in
// one question. Only the files written are asked about, each once: the dialog's own question
// about the name typed comes only where that name is the one file written. No shows the dialog
// again. path is the name written. wxID_OK only when the file
// passed CanWriteFile (path, ext and folder are set as soon as a file was chosen); on cancel
// nothing changes. An empty title gives "Select Output File Name...". A name that writes, when
// given, refuses is handed back with wxID_OK at once, for the command to refuse: nobody is asked
// whether to replace a file that will not be written.
int SaveFileDialog(wxWindow* parent, const wxString& wildcard, wxString& folder, wxString& path,
                   wxString& ext, const wxString& title = wxString(), const WrittenFileName& writtenName = nullptr,
                   const WrittenFiles& writtenFiles = nullptr, const WritesName& writes = nullptr);

// Lets tests answer the open and save dialogs without showing them: while set, each dialog
// hands its title to the function and takes the returned path as chosen (empty for Cancel).
using FileDialogAnswer = std::function<wxString(const wxString& title)>;
void SetFileDialogAnswer(FileDialogAnswer answer);

// path with the extension of filter filterIndex of wildcard added when the filter names one
// ("*.csv") and the name ends in no type of file (IsKnownFileExtension, or an extension one of
// the filters names): "report" and "report.v2" get it, "report.pdf" does not, and "report." gets
// it after its own dot ("report.csv"). Otherwise path unchanged.
wxString AppendFilterExtension(const wxString& path, const wxString& wildcard, int filterIndex);

// Reads "size weight italic face," (e.g. "10 700 1 Arial,") into the face, style and weight
// of font and hands the size back; the font's own size, family and underline stay.
void FontFromText(wxString text, wxFont& font, double& pointSize);

// "red,green,blue" in decimal, alpha left out.
wxString ColourToText(const wxColour& colour);
