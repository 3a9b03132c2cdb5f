#pragma once
// The one way the program writes a file. The bytes go into a new temporary file beside the
// target (created exclusively, so no link or older file at its name is ever written through),
// are flushed to disc with fsync and then renamed over the target in one step: the target holds
// its old content or the whole new one, never a fragment, and there is no moment without it.
// A device such as /dev/full is written in place, since renaming over it would replace the
// device itself. A pipe or a socket is refused: opening a pipe would wait for a reader for ever.
// A target that is a link keeps it: the file the link names is written, whether it exists yet
// or not. A replaced file keeps its permissions, and its owner and group where the system
// allows. Logs nothing.

#include <cstddef>
#include <string>

#include <wx/string.h>

class OutputFile
{
public:
    // Opens the temporary file; see IsOpen.
    explicit OutputFile(const wxString& path);
    ~OutputFile(); // removes what was not committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False when the temporary file could not be made (the folder is missing or takes no file,
    // the target is a folder, a pipe or a socket) or after Commit.
    bool IsOpen() const { return fd_ >= 0; }
    // True once a write failed; later writes are ignored and Commit fails.
    bool HasError() const { return error_; }

    bool Write(const void* data, size_t size);

    // Puts what was written under the target's name. False, and the target untouched, when
    // anything failed; a second call returns false.
    bool Commit();

private:
    void OpenInPlace();
    void Discard();

    std::string target_;    // file-system names: the target, the file a link there names
    std::string temporary_; // empty when writing in place
    int fd_ = -1;
    bool error_ = false;
};
