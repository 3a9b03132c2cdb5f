#include "TagScanner.h"

namespace
{

bool IsSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

bool TagScanner::SkipSpace()
{
    const size_t length = line_.length();
    while (pos_ < length && IsSpace(line_[pos_]))
        ++pos_;
    return pos_ >= length;
}

bool TagScanner::NextText()
{
    while (SkipSpace())
    {
        if (!NextLine())
            return false;
    }
    return true;
}

bool TagScanner::NextLine()
{
    pos_ = 0;
    return input_.NextLine(line_);
}

bool TagScanner::TakeTag(wxString& tag)
{
    tag.clear();
    if (pos_ >= line_.length() || line_[pos_] != '<')
        return false;
    const size_t close = line_.find('>', pos_);
    if (close == wxString::npos)
        return false;
    tag = line_.substr(pos_, close + 1 - pos_);
    pos_ = close + 1;
    return true;
}

wxString TagScanner::TextBeforeTag() const
{
    const size_t open = line_.find('<', pos_);
    return line_.substr(pos_, open == wxString::npos ? wxString::npos : open - pos_);
}

wxString TagScanner::TakeTextBeforeTag()
{
    const size_t open = line_.find('<', pos_);
    const size_t end = open == wxString::npos ? line_.length() : open;
    const wxString text = line_.substr(pos_, end - pos_);
    pos_ = end;
    return text;
}

wxString TagScanner::TakeToken()
{
    const size_t length = line_.length();
    size_t end = pos_;
    while (end < length && !IsSpace(line_[end]) && line_[end] != '<')
        ++end;
    const wxString token = line_.substr(pos_, end - pos_);
    pos_ = end;
    return token;
}

void TagScanner::DropToTag()
{
    const size_t open = line_.find('<', pos_);
    pos_ = open == wxString::npos ? line_.length() : open;
}

wxString TagScanner::Take(size_t count)
{
    const wxString text = line_.substr(pos_, count);
    pos_ += text.length();
    return text;
}

bool TagScanner::SkipToMarker(const wxString& marker)
{
    for (;;)
    {
        const size_t at = line_.find(marker, pos_);
        if (at != wxString::npos)
        {
            pos_ = at;
            return true;
        }
        if (!NextLine())
        {
            DropLine();
            return false;
        }
    }
}

size_t TagScanner::Find(const wxString& text) const
{
    const size_t at = line_.find(text, pos_);
    return at == wxString::npos ? wxString::npos : at - pos_;
}
