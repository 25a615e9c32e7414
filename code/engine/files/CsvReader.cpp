#include "engine/files/CsvReader.h"

#include "engine/core/Format.h"
#include "engine/core/UnicodeHelper.h"
#include "engine/files/Stream.h"

void CsvReader::SetFieldText(const char* message)
{
    field.length = 0;
    field.Append(message, StrLength(message));
}

String CsvReader::TrimmedField() const
{
    const char* bytes = field.CStr();
    uint32_t first = 0;
    uint32_t last = field.length;
    auto isSpace = [&](uint32_t i) {
        return (flags & kTrimSpace) && UnicodeHelper::IsWhitespace(UnicodeHelper::FromByte(bytes[i]));
    };
    while (first < last && isSpace(first))
        ++first;
    if ((flags & kTrimQuote) && first < last && bytes[first] == '"')
        ++first;
    while (last > first && isSpace(last - 1))
        --last;
    if ((flags & kTrimQuote) && last > first && bytes[last - 1] == '"')
        --last;
    return String(bytes + first, last - first);
}

int32_t CsvReader::ReadField()
{
    const uint32_t end = size;
    uint32_t at = uint32_t(position);
    field.length = 0;
    if (at >= end)
        return kEndOfText;
    const char first = text[at];
    if ((flags & kQuoted) && first == '"') {
        ++at;
        for (;;) {
            if (at >= end) {
                position = int32_t(at);
                SetFieldText("EOF inside escaped field");
                return kError;
            }
            const char c = text[at++];
            if (c != '"') {
                field.AppendChar(c);
            } else if (at < end && text[at] == '"') {
                field.AppendChar('"');
                ++at;
            } else {
                break;
            }
        }
        position = int32_t(at);
        return kField;
    }
    if (first == separator) {
        position = int32_t(at + 1);
        return kSeparator;
    }
    if (first == '\r') {
        ++at;
        if (at < end && text[at] == '\n') {
            position = int32_t(at + 1);
            return kEndOfRecord;
        }
        position = int32_t(at);
        SetFieldText("invalid CRLF");
        return kError;
    }
    for (; at < end && text[at] != '\r'; ++at) {
        const char c = text[at];
        if (c == separator) {
            if (field.length == 0 || field.data[field.length - 1] != '\\')
                break;
            field.data[field.length - 1] = c; // the escaping backslash becomes the separator
            continue;
        }
        field.AppendChar(c);
    }
    position = int32_t(at);
    return kField;
}

bool CsvReader::ParseRecord(StringArray& record)
{
    record.Clear();
    for (;;) {
        int32_t token = ReadField();
        if (token == kError) {
            DebugLog("Parse error in record %d : %s", recordNumber, field.CStr());
            return false;
        }
        if (token == kField) {
            record.Append(TrimmedField());
            token = ReadField();
            if (token == kError) {
                DebugLog("Parse error in record %d : %s", recordNumber, field.CStr());
                return false;
            }
            if (token == kField)
                return false;
        } else {
            if (token == kEndOfText && record.IsEmpty()) {
                ++recordNumber;
                return true;
            }
            record.Append(String());
        }
        if (token == kEndOfRecord || token == kEndOfText) {
            ++recordNumber;
            return true;
        }
    }
}

bool CsvReader::Parse(const char* source, uint32_t length)
{
    text = source;
    size = length;
    position = 0;
    recordNumber = 0;
    expectedFields = -1;
    records.Clear();
    for (;;) {
        StringArray record;
        if (!ParseRecord(record))
            return false;
        if (record.IsEmpty())
            return true;
        if (expectedFields < 0)
            expectedFields = int32_t(record.Count());
        else if (record.Count() != uint32_t(expectedFields))
            return false;
        records.Append(record);
    }
}

bool CsvReader::ParseFile(RefPtr<File> file)
{
    if (!file)
        return false;
    ByteBuffer bytes;
    int32_t n = Stream::ReadAll(*file, bytes, -1);
    file.Reset();
    if (n <= 1)
        return false;
    bool parsed = Parse(reinterpret_cast<const char*>(bytes.data), uint32_t(n));
    text = nullptr; // the bytes go with this call
    size = 0;
    return parsed;
}
