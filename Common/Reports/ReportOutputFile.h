#pragma once
// The file a report is written into: an OutputFile, so a report appears under its name whole or
// not at all (a device is written in place; a pipe or a socket is refused), fed in pieces as the
// text grows.
// Logs nothing: the reports tell the user in the file module's words.

#include <cstddef>
#include <memory>
#include <string>

#include <wx/string.h>

class OutputFile;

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
    void WriteBytes(const char* data, size_t size);

    // Puts the written text under the path. False (and the target untouched, for a plain
    // file) when anything failed; a second call returns false.
    bool Commit();

private:
    void Flush();

    std::unique_ptr<OutputFile> file_;
    std::string buffer_;
    bool error_ = false;
};
