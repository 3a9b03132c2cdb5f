#pragma once
// JSON documents to and from files, on jsoncpp: a tolerant reader (comments, trailing commas
// and a byte-order mark accepted; it stops at its first error) that logs what it found wrong,
// and a styled writer (three blanks per level, ten significant digits, UTF-8 as is, without a
// byte-order mark). Documents are Json::Value trees.

#include <json/value.h>
#include <wx/string.h>

class wxFileName;
class wxInputStream;

class wxJSONFile
{
public:
    // Parses the rest of input into root. False, with the reasons logged, when the stream is
    // not usable or the text is not one JSON object or array; the messages name the file as name.
    static bool LoadFromFile(wxInputStream& input, Json::Value& root, const wxString& name);

    // The length of the UTF-8 byte-order mark that starts the size bytes at data, 0 when none does.
    static size_t ByteOrderMarkLength(const char* data, size_t size);

    // Writes root to the file, replacing it. False, logged, when any step fails, closing the
    // file included.
    static bool SaveToFile(const wxFileName& fileName, const Json::Value& root);
};
