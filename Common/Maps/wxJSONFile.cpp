#include "wxJSONFile.h"

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <json/reader.h>
#include <json/writer.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stream.h>

#include "FileCommon.h"
#include "OutputFile.h"
#include "Platform.h"

namespace
{

void LogSaveFailure(const wxString& path)
{
    wxLogError("Error saving to JSON file:\n%s", path);
}

// The whole rest of the stream; false when reading failed before its end.
bool ReadAll(wxInputStream& input, std::string& bytes)
{
    char buffer[65536];
    for (;;)
    {
        input.Read(buffer, sizeof buffer);
        bytes.append(buffer, input.LastRead());
        if (input.Eof())
            return true;
        if (!input.IsOk())
            return false;
        if (input.LastRead() == 0)
            return true;
    }
}

} // namespace

bool wxJSONFile::LoadFromFile(wxInputStream& input, Json::Value& root, const wxString& name)
{
    std::string bytes;
    if (!input.IsOk() || !ReadAll(input, bytes))
    {
        FileRefusedMessage("JSON file input stream error!", name);
        return false;
    }

    // The mark is taken off here rather than by the parser, which counts the columns of some of its
    // messages from before it (a column of -2 on the first line).
    const size_t mark = ByteOrderMarkLength(bytes.data(), bytes.size());

    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["allowTrailingCommas"] = true;
    builder["skipBom"] = false;
    // Only an object or an array is a document: a lone number or string is an error.
    builder["strictRoot"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    bool parsed = false;
    try
    {
        parsed = reader->parse(bytes.data() + mark, bytes.data() + bytes.size(), &root, &errors);
    }
    catch (const Json::Exception& e)
    {
        // Nesting deeper than the reader's stack limit is reported by an exception.
        errors = e.what();
    }
    if (parsed)
        return true;
    wxString text = wxString::FromUTF8(errors);
    text.Trim();
    wxLogError("%s", text);
    FileRefusedMessage("ERROR: the JSON document is not well-formed", name);
    return false;
}

size_t wxJSONFile::ByteOrderMarkLength(const char* data, size_t size)
{
    return std::string_view(data, size).starts_with(Utf8ByteOrderMark) ? Utf8ByteOrderMark.size() : 0;
}

bool wxJSONFile::SaveToFile(const wxFileName& fileName, const Json::Value& root)
{
    const wxString path = fileName.GetFullPath();
    if (!fileName.IsOk())
    {
        LogSaveFailure(path);
        return false;
    }

    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    builder["precision"] = 10;
    builder["precisionType"] = "significant";
    builder["emitUTF8"] = true;
    std::ostringstream text;
    const std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
    writer->write(root, &text);
    text << '\n';

    OutputFile file(path);
    if (!file.IsOpen())
    {
        // The message the file class would give, then the program's own.
        wxLogSysError("can't open file '%s'", path);
        OpenFailedMessage(path);
        LogSaveFailure(path);
        return false;
    }
    const std::string& bytes = text.str();
    // No byte-order mark: JSON may not have one (RFC 8259), and strict readers refuse it.
    const bool written = file.Write(bytes.data(), bytes.size());
    if (!file.Commit() || !written)
    {
        FileWriteErrorMessage(path);
        LogSaveFailure(path);
        return false;
    }
    return true;
}
