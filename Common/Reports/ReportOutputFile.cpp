#include "ReportOutputFile.h"

#include <sys/stat.h>

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "Platform.h"

namespace
{
// Written out in pieces of this size, so a long report does not sit in memory whole.
constexpr size_t kFlushSize = 64 * 1024;

bool IsSpecialFile(const wxString& path)
{
    struct stat info{};
    if (::stat(path.fn_str(), &info) != 0)
        return false;
    return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}
} // namespace

ReportOutputFile::ReportOutputFile(const wxString& path)
{
    if (path.empty())
        return;
    wxLogNull quiet;
    if (IsSpecialFile(path))
    {
        direct_ = std::make_unique<wxFFile>();
        if (!direct_->Open(path, "wb"))
            direct_.reset();
        return;
    }
    // The temporary file must lie beside the target, never in a fallback folder.
    const wxFileName target(path);
    if (!wxFileName::DirExists(target.GetPath().empty() ? wxString(".") : target.GetPath()) || target.GetFullName().empty())
        return;
    temp_ = std::make_unique<wxTempFile>();
    if (!temp_->Open(path))
        temp_.reset();
}

ReportOutputFile::~ReportOutputFile()
{
    wxLogNull quiet;
    if (temp_ && temp_->IsOpened())
        temp_->Discard();
}

bool ReportOutputFile::IsOpen() const
{
    return !committed_ && (temp_ || direct_);
}

void ReportOutputFile::Write(const wxString& text)
{
    if (!AppendUtf8(buffer_, text))
        error_ = true;
    if (buffer_.size() >= kFlushSize)
        Flush();
}

void ReportOutputFile::WriteBytes(const std::string& bytes)
{
    buffer_ += bytes;
    if (buffer_.size() >= kFlushSize)
        Flush();
}

void ReportOutputFile::Flush()
{
    if (!IsOpen() || error_)
    {
        buffer_.clear();
        error_ = true;
        return;
    }
    wxLogNull quiet;
    bool ok = true;
    if (!buffer_.empty())
        ok = temp_ ? temp_->Write(buffer_.data(), buffer_.size())
                   : direct_->Write(buffer_.data(), buffer_.size()) == buffer_.size();
    buffer_.clear();
    if (!ok)
        error_ = true;
}

bool ReportOutputFile::Commit()
{
    if (!IsOpen())
        return false;
    Flush();
    wxLogNull quiet;
    bool ok = !error_;
    if (temp_)
    {
        ok = ok && temp_->Flush() && temp_->Commit();
        if (!ok)
            temp_->Discard();
    }
    else
    {
        ok = ok && direct_->Flush();
        ok = direct_->Close() && ok;
    }
    committed_ = true;
    temp_.reset();
    direct_.reset();
    return ok;
}
