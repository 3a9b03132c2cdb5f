#include "TextLineReader.h"

#include <algorithm>
#include <string>

#include <wx/strconv.h>

namespace
{
using Encoding = TextLineReader::Encoding;

// The encoding a byte-order mark names, and the mark's length; UTF-8 (to be confirmed) without
// one. FF FE 00 00 is UTF-32 little-endian, not UTF-16 followed by a NUL, as the library reads it.
Encoding EncodingOfMark(const unsigned char* b, size_t length, size_t& markLength)
{
    markLength = 0;
    if (length >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0)
        markLength = 4;
    else if (length >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF)
        markLength = 4;
    else if (length >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF)))
        markLength = 2;
    else if (length >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
    {
        markLength = 3;
        return Encoding::kUtf8;
    }
    if (markLength == 4)
        return b[0] == 0xFF ? Encoding::kUtf32LE : Encoding::kUtf32BE;
    if (markLength == 2)
        return b[0] == 0xFF ? Encoding::kUtf16LE : Encoding::kUtf16BE;
    return Encoding::kUtf8;
}

wxMBConv& Converter(Encoding encoding)
{
    static wxMBConvUTF16LE utf16le;
    static wxMBConvUTF16BE utf16be;
    static wxMBConvUTF32LE utf32le;
    static wxMBConvUTF32BE utf32be;
    switch (encoding)
    {
    case Encoding::kUtf16LE:
        return utf16le;
    case Encoding::kUtf16BE:
        return utf16be;
    case Encoding::kUtf32LE:
        return utf32le;
    case Encoding::kUtf32BE:
        return utf32be;
    case Encoding::kCodePage:
        return SystemCodePage();
    default:
        return wxConvUTF8;
    }
}

// How many of the length bytes form whole characters, so that a block never ends inside one.
// At the end of the file every byte counts: an incomplete character there is an error of the
// file, which the conversion then finds.
size_t WholeCharacters(Encoding encoding, const char* bytes, size_t length, bool atEnd)
{
    if (atEnd)
        return length;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    switch (encoding)
    {
    case Encoding::kUtf8:
    {
        // Back over continuation bytes to the lead byte of the last character.
        size_t lead = length;
        while (lead > 0 && length - lead < 4 && (b[lead - 1] & 0xC0) == 0x80)
            --lead;
        if (lead == 0)
            return length;
        const unsigned char first = b[lead - 1];
        const size_t need = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
        return length - (lead - 1) < need ? lead - 1 : length;
    }
    case Encoding::kUtf16LE:
    case Encoding::kUtf16BE:
    {
        size_t whole = length & ~size_t(1);
        if (whole >= 2)
        {
            // A leading surrogate waits for its partner in the next block.
            const unsigned char high = encoding == Encoding::kUtf16LE ? b[whole - 1] : b[whole - 2];
            if (high >= 0xD8 && high <= 0xDB)
                whole -= 2;
        }
        return whole;
    }
    case Encoding::kUtf32LE:
    case Encoding::kUtf32BE:
        return length & ~size_t(3);
    default:
        return length;
    }
}

// Appends the decoded bytes to text (when given); false when they do not convert. No encoding
// gives more characters than bytes, so scratch of that size always has room.
bool Decode(Encoding encoding, const char* bytes, size_t length, wxString* text, std::wstring& scratch)
{
    if (encoding == Encoding::kNone)
        return length == 0;
    if (length == 0)
        return true;
    scratch.resize(length + 1);
    const size_t count = Converter(encoding).ToWChar(scratch.data(), scratch.size(), bytes, length);
    if (count == wxCONV_FAILED)
        return false;
    if (text != nullptr)
        text->append(scratch.data(), count);
    return true;
}

// UTF-8 turns out to be the code page when some block is not valid UTF-8; a wide encoding that
// does not convert gives no text at all.
Encoding Confirmed(Encoding encoding, bool converts)
{
    if (converts)
        return encoding;
    return encoding == Encoding::kUtf8 ? Encoding::kCodePage : Encoding::kNone;
}

} // namespace

wxString DecodeText(const char* bytes, size_t length)
{
    size_t mark = 0;
    Encoding encoding = EncodingOfMark(reinterpret_cast<const unsigned char*>(bytes), length, mark);
    bytes += mark;
    length -= mark;
    std::wstring scratch;
    wxString text;
    encoding = Confirmed(encoding, Decode(encoding, bytes, length, &text, scratch));
    if (text.empty())
        Decode(encoding, bytes, length, &text, scratch);
    return text;
}

TextLineReader::TextLineReader(const wxString& path)
{
    status_ = file_.Open(path);
    if (status_ != kOk)
        return;
    end_ = file_.Size();

    std::string& block = block_;
    block.resize(static_cast<size_t>(std::min<unsigned long long>(end_, kBlockBytes)));
    const long long head = file_.ReadAt(0, block.data(), std::min<size_t>(block.size(), 4));
    if (head < 0)
    {
        status_ = kReadFailed;
        return;
    }
    size_t mark = 0;
    encoding_ = EncodingOfMark(reinterpret_cast<const unsigned char*>(block.data()), static_cast<size_t>(head), mark);
    next_ = mark;

    // The whole file is checked before the first line is handed out: one byte that is not
    // UTF-8 near its end decides how its first line reads. Bytes that are no text in the code
    // page either (a picture, a program) are no text at all: the file gives no lines, as an
    // empty one does, rather than failing part-way as a disk fault would.
    bool readFailed = false;
    const auto convertsWhole = [&](Encoding encoding) {
        for (unsigned long long at = next_; at < end_;)
        {
            const size_t want = static_cast<size_t>(std::min<unsigned long long>(end_ - at, kBlockBytes));
            const long long got = file_.ReadAt(at, block.data(), want);
            if (got < 0)
            {
                readFailed = true;
                return false;
            }
            if (got == 0)
            {
                end_ = at; // the file shrank
                break;
            }
            const bool last = at + static_cast<unsigned long long>(got) >= end_;
            size_t whole = WholeCharacters(encoding, block.data(), static_cast<size_t>(got), last);
            if (whole == 0)
                whole = static_cast<size_t>(got);
            if (!Decode(encoding, block.data(), whole, nullptr, wide_))
                return false;
            at += whole;
        }
        return true;
    };
    bool converts = convertsWhole(encoding_);
    if (!converts && !readFailed && encoding_ == Encoding::kUtf8)
    {
        encoding_ = Encoding::kCodePage;
        converts = convertsWhole(encoding_);
    }
    if (readFailed)
    {
        status_ = kReadFailed;
        return;
    }
    if (!converts)
    {
        encoding_ = Encoding::kNone;
        next_ = end_;
    }
}

TextLineReader TextLineReader::FromText(const wxString& text)
{
    TextLineReader reader;
    reader.text_ = text;
    return reader;
}

bool TextLineReader::ReadBlock()
{
    if (next_ >= end_ || status_ != kOk)
        return false;
    std::string& block = block_;
    block.resize(static_cast<size_t>(std::min<unsigned long long>(end_ - next_, kBlockBytes)));
    const long long got = file_.ReadAt(next_, block.data(), block.size());
    if (got <= 0)
    {
        // A file cut short since it was checked ends here; one that fails to read is an error.
        if (got < 0)
            status_ = kReadFailed;
        end_ = next_;
        return false;
    }
    const bool last = next_ + static_cast<unsigned long long>(got) >= end_;
    size_t whole = WholeCharacters(encoding_, block.data(), static_cast<size_t>(got), last);
    if (whole == 0)
        whole = static_cast<size_t>(got);
    // Text already handed out goes before more is added.
    text_.erase(0, pos_);
    scanned_ -= pos_;
    pos_ = 0;
    if (!Decode(encoding_, block.data(), whole, &text_, wide_))
    {
        // Changed since it was checked: what follows is not read.
        status_ = kReadFailed;
        end_ = next_;
        return false;
    }
    next_ += whole;
    return true;
}

bool TextLineReader::NextLine(wxString& line)
{
    line.clear();
    size_t end = wxString::npos;
    scanned_ = std::max(scanned_, pos_);
    for (;;)
    {
        const size_t from = scanned_;
        end = text_.find_first_of("\r\n", from);
        searched_ += (end != wxString::npos ? end + 1 : text_.length()) - from;
        // A CR at the end of the text may be the first half of a CR LF in the next block.
        if (end != wxString::npos && (end + 1 < text_.length() || text_[end] == '\n'))
            break;
        // Only a CR at the end is searched again, once the next block is there.
        scanned_ = end != wxString::npos ? end : text_.length();
        if (!ReadBlock())
        {
            // A CR at the end ends its line whatever follows; the text after the last line end
            // before a block that failed is a cut line, and is dropped.
            if (end == wxString::npos && status_ != kOk)
                text_.clear();
            break;
        }
    }
    const size_t length = text_.length();
    if (pos_ >= length)
    {
        pos_ = scanned_ = 0;
        text_.clear();
        return false;
    }
    if (end == wxString::npos)
        end = length;
    if (pos_ == 0 && end > kBlockBytes)
    {
        // A long line is moved out rather than copied; only the text after it is copied back.
        line.swap(text_);
        text_ = line.substr(end);
        line.Truncate(end);
        end = 0;
    }
    else
        line.assign(text_, pos_, end - pos_);
    pos_ = end;
    const size_t rest = text_.length();
    if (pos_ < rest)
    {
        // One line end: CR LF counts once, CR alone or LF alone once.
        if (text_[pos_] == '\r' && pos_ + 1 < rest && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
    }
    scanned_ = pos_;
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
