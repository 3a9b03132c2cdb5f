#include "TextLineReader.h"

#include <string>

#include "Platform.h"

TextLineReader::TextLineReader(const wxString& path)
{
    std::string bytes;
    switch (ReadFileBytes(path, bytes))
    {
    case FileReadResult::kOpenFailed:
        status_ = kOpenFailed;
        return;
    case FileReadResult::kReadFailed:
        status_ = kReadFailed;
        return;
    case FileReadResult::kComplete:
        break;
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

std::vector<wxString> SplitTextLines(const wxString& text)
{
    std::vector<wxString> lines;
    TextLineReader reader = TextLineReader::FromText(text);
    wxString line;
    while (reader.NextLine(line))
        lines.push_back(line);
    return lines;
}
