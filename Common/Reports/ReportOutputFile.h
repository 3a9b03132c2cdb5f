#pragma once
// The file a report is written into. A report appears under its name whole or not at all: the
// text goes into a temporary file in the same folder, which replaces the target only when every
// byte was written. A target that exists and is no plain file (a device such as /dev/full, a
// pipe) is written in place, since renaming over it would replace the device itself.
// Logs nothing: the reports tell the user in the file module's words.

#include <memory>
#include <string>

#include <wx/string.h>

class wxFFile;
class wxTempFile;

class ReportOutputFile
{
public:
    explicit ReportOutputFile(const wxString& path);
    ~ReportOutputFile(); // drops what was not committed
    ReportOutputFile(const ReportOutputFile&) = delete;
    ReportOutputFile& operator=(const ReportOutputFile&) = delete;

    bool IsOpen() const;
    // True once a write failed (or a text had no UTF-8 form); later writes are ignored.
    bool HasError() const { return error_; }

    void Write(const wxString& text); // as UTF-8
    void WriteBytes(const std::string& bytes);

    // Puts the written text under the path. False (and the target untouched, for a plain
    // file) when anything failed; a second call returns false.
    bool Commit();

private:
    void Flush();

    std::unique_ptr<wxTempFile> temp_;
    std::unique_ptr<wxFFile> direct_;
    std::string buffer_;
    bool error_ = false;
    bool committed_ = false;
};
