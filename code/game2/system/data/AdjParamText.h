#pragma once
// The reader of adjustment-parameter texts: line-oriented tuning texts named like files of the folder
// "Lisk/AdjParam/", each closed by the marker "EOF". They are not read from disc: Open maps the reader's
// name to an item of a resource table already in memory (the stage list's "SNEAKTEXT" table or the collect
// mini-game's "STAGE" table), and the caller reads it line by line. Lines come back through one 256-byte
// line buffer shared by every reader; a longer line is cut to 255 bytes and the cursor still moves past all
// of it. No read looks past the text's size. Main thread only.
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

    // False when the reader is disabled (open state not 0). Otherwise selects the text by name and reads it
    // from its start, and true:
    //  - a name beginning "Lisk/AdjParam/Cocollect_STG": item 0 to 3 of the collect mini-game's "STAGE"
    //    table for "...Cocollect_STG01.txt" to "...Cocollect_STG04.txt", item 0 for any other; while the
    //    collect mini-game has no resource list the previous text is only rewound;
    //  - "Lisk/AdjParam/STG0601Sneak_0.txt", "_1.txt", "_2.txt": items 1, 2, 3 of the stage list's
    //    "SNEAKTEXT" table; any other name (the searchlight text among them): item 0.
    // A missing table or item gives an empty text, whose first read is the end.
    bool Open();
    // Open's selection: size bytes at text, read from their start.
    void SetText(const char* text, int32_t size);
    // Back to the text's start, nothing consumed, not done.
    void Rewind();
    // Frees the reader with its record storage.
    static void Delete(AdjParamText* reader);

    // While the text is not done: true when line holds "STAGE_BEGIN", else the next line replaces it.
    // False once the text is done, and at once, without reading, unless the reader is open (state 0).
    bool SkipToStageBegin(Line& line);

    // Null when the reader is disabled or the text is done. Otherwise fills the shared line buffer with the
    // next line, LF included and cut to 255 bytes, copies it to destination when one is given, moves the
    // cursor past the whole line and returns the shared buffer. The line whose end passes the text's size
    // is the end piece: the buffer gets it up to and including its first 'E', 'O' or 'F' (the end marker
    // "EOF" starts with one of them), within the text; the text is done and destination is not written.
    const char* ReadLine(char* destination = nullptr);
    // While line holds a comment, replaces it with the line after: a line containing "//" by the next one;
    // a line containing "/*" and the lines after it up to and including one containing "*/" by the line
    // after those. Stops at the first other line, or when the text ends inside a comment: line then holds
    // the end piece.
    void NextLine(Line& line);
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
    int32_t openState_ = -1; // -1 until named: a reader not at 0 is disabled and reads nothing
    const char* start_ = nullptr;
    const char* cursor_ = nullptr;
    int32_t size_ = 0;
    int32_t position_ = 0;
    uint8_t done_ = 0;
};
