#pragma once
// Splits a text of separated values into records of fields. The dialect is close to RFC 4180 with three
// differences: records end only at CR LF, a bare CR is an error, and an unquoted field may carry the
// separator escaped with a backslash. Every record of a successful parse has the same number of fields.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/String.h"
#include "engine/core/StringBuilder.h"
#include "engine/files/File.h"

class CsvReader {
public:
    static constexpr uint32_t kQuoted = 0x1;     // fields in double quotes are recognised
    static constexpr uint32_t kTrimQuote = 0x2;  // trimming also drops one double quote at each end
    static constexpr uint32_t kTrimSpace = 0x4;  // trimming drops white space at both ends

    enum Token : int32_t { kField = 0, kSeparator = 1, kEndOfRecord = 2, kEndOfText = 3, kError = 4 };

    uint32_t flags = kQuoted;
    char separator = ',';
    const char* text = nullptr;
    uint32_t size = 0;
    int32_t position = 0;
    // The last field read; after an error token, the error's text.
    StringBuilder field;
    int32_t expectedFields = -1;
    // The complete records read so far; a record that failed is not kept.
    Array<StringArray> records;
    int32_t recordNumber = 0;

    // Reads the whole stream and parses it; a stream of at most 1 byte gives false. Releases the stream.
    bool ParseFile(RefPtr<File> file);
    bool Parse(const char* source, uint32_t length);

    // The next token; a field's text (trimmed) is in field.
    int32_t ReadField();
    // Reads one record into record (emptied first). A record with no fields means the text has ended.
    bool ParseRecord(StringArray& record);

private:
    void SetFieldText(const char* message);
    String TrimmedField() const;
};
