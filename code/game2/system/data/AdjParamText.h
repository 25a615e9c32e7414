#pragma once
// The reader of adjustment-parameter texts: line-oriented tuning texts of the stage resource list, each
// closed by the marker "EOF". Lines come back through one 256-byte line buffer shared by every reader.
// Here: the reader's set-up, its record array, its name, the line read, and the search for the line
// "STAGE_BEGIN" where a text's stage section starts. Selecting the text by name belongs to the stage
// code, which hands the chosen text over with SetText.
#include <cstddef>
#include <cstdint>

#include "game2/system/util/SmallArray.h"

class AdjParamText {
public:
    static constexpr size_t kLineSize = 256;
    static constexpr size_t kNameSize = 268;
    using Line = char[kLineSize];

    struct Record {
        uint8_t bytes[8];
    };

    AdjParamText() = default;
    AdjParamText(const AdjParamText&) = delete;
    AdjParamText& operator=(const AdjParamText&) = delete;

    // Makes the record array hold exactly n records, the first min(count, n) kept, and sets capacity and
    // count to n; n is kept as the requested count. A reallocation writes the allocation tag "STLDP" over
    // the name. A negative n, or storage that cannot be had, changes nothing more than the requested count.
    void SetCapacity(int32_t n);
    void FreeRecords() { records_.Clear(); }
    // Copies the name, as much as fits the name buffer, and makes the reader ready to open (open state 0).
    // Returns the position just after the name's terminator in the source.
    const char* SetName(const char* name);

    // The text chosen for the reader: size bytes at text, read from their start.
    void SetText(const char* text, int32_t size);

    // While the text is not done: true when line holds "STAGE_BEGIN", else the next line replaces it.
    // False once the text is done, and at once, without reading, unless the reader is open (state 0).
    bool SkipToStageBegin(Line& line);

    // Fills the shared line buffer with the next line, LF included and cut to 255 bytes; the cursor moves
    // past the whole line. The line whose end passes the text's size is the last: it is copied up to and
    // including its first 'E', 'O' or 'F' (the end marker), within the text and the buffer, and the text
    // is done. Returns the shared buffer.
    const char* TakeLine();
    // The one line buffer of every reader.
    static char* SharedLine();

    int32_t Capacity() const { return records_.capacity; }
    int32_t Count() const { return records_.count; }
    Record* Records() { return records_.storage; }
    int32_t RequestedCount() const { return requested_; }
    const char* Name() const { return name_; }
    int32_t OpenState() const { return openState_; }
    bool IsDone() const { return done_ != 0; }
    int32_t Position() const { return position_; }

private:
    SmallArray<Record> records_;
    char name_[kNameSize] = {};
    int32_t requested_ = 0;
    int32_t openState_ = -1;
    const char* start_ = nullptr;
    const char* cursor_ = nullptr;
    int32_t size_ = 0;
    int32_t position_ = 0;
    uint8_t done_ = 0;
};
