/*
 * Buffers report text as UTF-8 and hands it to an OutputFile each time 64 KiB builds up, and once
 * more in Commit. A single error flag records a failed conversion, a failed write or a missing
 * file; once set, later flushes discard the buffer and Commit returns false.
 */
#include "ReportOutputFile.h"

#include "OutputFile.h"
#include "Platform.h"

namespace
{
// Written out in pieces of this size, so a long report does not sit in memory whole.
constexpr size_t kFlushSize = 64 * 1024;
} // namespace

ReportOutputFile::ReportOutputFile(const wxString& path)
{
    if (path.empty())
        return;
    file_ = std::make_unique<OutputFile>(path);
    if (!file_->IsOpen())
        file_.reset();
}

ReportOutputFile::~ReportOutputFile() = default;

bool ReportOutputFile::IsOpen() const
{
    return file_ && file_->IsOpen();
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
    WriteBytes(bytes.data(), bytes.size());
}

void ReportOutputFile::WriteBytes(const char* data, size_t size)
{
    buffer_.append(data, size);
    if (buffer_.size() >= kFlushSize)
        Flush();
}

void ReportOutputFile::Flush()
{
    // Without an open file the text is dropped rather than kept, and the error flag is set.
    if (!IsOpen() || error_)
    {
        buffer_.clear();
        error_ = true;
        return;
    }
    if (!buffer_.empty() && !file_->Write(buffer_.data(), buffer_.size()))
        error_ = true;
    buffer_.clear();
}

bool ReportOutputFile::Commit()
{
    if (!IsOpen())
        return false;
    Flush();
    const bool ok = file_->Commit() && !error_;
    file_.reset();
    return ok;
}
