#include "TextLineReader.h"

#include <vector>

#include <wx/file.h>
#include <wx/log.h>

#include "Platform.h"

TextLineReader::TextLineReader(const wxString& path)
{
    // wxFile logs its own system errors; the readers report failures in the program's words.
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path, wxFile::read))
    {
        status_ = kOpenFailed;
        return;
    }
    // Read to the end instead of trusting the length: pipes and special files have none.
    std::vector<char> bytes;
    char buffer[65536];
    for (;;)
    {
        const ssize_t got = file.Read(buffer, sizeof buffer);
        if (got == wxInvalidOffset)
        {
            status_ = kReadFailed;
            return;
        }
        if (got == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    text_ = DecodeText(bytes.data(), bytes.size());
}

TextLineReader TextLineReader::FromText(const wxString& text)
{
    TextLineReader reader;
    reader.text_ = text;
    return reader;
}

bool TextLineReader::NextLine(wxString& line)
{
    line.clear();
    const size_t length = text_.length();
    if (pos_ >= length)
        return false;
    size_t end = text_.find_first_of("\r\n", pos_);
    if (end == wxString::npos)
        end = length;
    line = text_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < length)
    {
        // One line end: CR LF counts once, CR alone or LF alone once.
        if (text_[pos_] == '\r' && pos_ + 1 < length && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
    }
    return true;
}

wxString TextLineReader::ReadLine()
{
    wxString line;
    NextLine(line);
    return line;
}
