#pragma once
// What the two parameter-text readers share: a cursor over a text of 8-bit or 16-bit units, the whole-file
// load, the key search and the number readers. Each reader supplies its own skip (separators and
// comments) and token read, which differ in their comments and two-byte characters.
//
// Each reader supplies SkipComment (what a comment is) and StartsPair (whether a unit leads a two-byte
// character).
//
// Every scan is bounded by the text's end: a reader never looks at the unit at end, and a closed reader
// (start = end = cursor = null) fails every search and read at once. Tokens hold at most
// kTokenSize - 1 units; the rest of a longer token is passed over without being copied.
#include <cstddef>
#include <cstdint>

template <typename Derived, typename Unit>
class ParamTextBase {
public:
    static constexpr size_t kTokenSize = 1024;

    ParamTextBase() = default;
    ~ParamTextBase() { Close(); }
    ParamTextBase(const ParamTextBase&) = delete;
    ParamTextBase& operator=(const ParamTextBase&) = delete;

    // Closes any open text, then reads the whole file through the game library's file object into a
    // zero-filled buffer the reader owns, of the file's length rounded up to 32 bytes (4 bytes for an
    // empty file); the text ends at the buffer's end. False when the file cannot be opened or read.
    bool OpenFile(const char* path);
    // Frees an owned buffer and clears every field.
    void Close();
    bool IsOpen() const { return open_ != 0; }
    bool IsBorrowed() const { return borrowed_ != 0; }

    void Rewind() { cursor_ = start_; }
    const Unit* GetCursor() const { return cursor_; }
    // Moves the cursor to position when start <= position < end; false, not moving, otherwise.
    bool SetCursor(const Unit* position);
    // Units between start and end.
    int32_t GetLength() const { return length_; }
    const Unit* Start() const { return start_; }
    const Unit* End() const { return end_; }

    // Skips separators and comments; true when a token begins at the cursor, false when the text ends
    // first (also inside a comment).
    bool SkipSpace();
    // Skips, then copies the next token with a terminating zero into destination, which holds capacity
    // units (a longer token is cut, a two-byte character whole), or passes over it when destination is
    // null; the cursor ends after the token. A quoted token runs to the next '"' (consumed) or the end of
    // the text and drops TAB, LF and CR; a bare one runs to the next separator. False when no token is
    // left.
    bool ReadToken(Unit* destination, size_t capacity);

    // Skip, then the unit at the cursor; 0 when no token is left.
    Unit PeekChar();
    // Skip, then the cursor, or null when no token is left.
    const Unit* PeekPos();

    // Searches the tokens from the cursor for one equal to key (a quoted token counts). True with the
    // cursor just after it; false with the cursor where it was.
    bool FindKey(const Unit* key);
    // The same search, leaving the cursor where it was: the position just after the key, or null.
    const Unit* PeekKey(const Unit* key);

    // The next token as a real number. Accepted when it begins with '-' or '@', or when its first unit is
    // at or above '0' and its second (the terminator of a one-unit token) at or below '9'; leading '0's
    // are dropped and the rest converted as the C library's atof does, to a 32-bit float. A refused token
    // stays unread and out stays as it was.
    bool ReadFloat(float* out);
    // The next token as a hexadecimal number, walked from its last unit with place values 1, 16, 256...:
    // '0'-'9' count 0-9 and letters of either case 10-35. Any other unit makes the result -1 and the
    // answer false; the token is consumed either way.
    bool ReadHex(int32_t* out);

    // False for the five separators 0, TAB, LF, CR and blank.
    static bool IsNotSpace(Unit c) { return c != 0 && c != '\t' && c != '\n' && c != '\r' && c != ' '; }

protected:
    // Makes [text, text + units) the open text over the caller's buffer.
    void Borrow(const Unit* text, int32_t units);
    // The next token into a kTokenSize buffer; false when none is left.
    bool ReadKeyToken(Unit (&token)[kTokenSize]);
    // The next token when it passes the number test, else false with the cursor put back.
    bool ReadNumberToken(Unit (&token)[kTokenSize]);
    // Where the number conversion starts: past the leading '0's when the token begins with one.
    static const Unit* SkipLeadingZeros(const Unit* token);
    static bool TokenEquals(const Unit* a, const Unit* b);
    // The token converted as the C library's atoi does: leading white space, a sign and the digits after
    // it, saturating at the 32-bit limits.
    static int32_t DecimalValue(const Unit* token);

    uint8_t open_ = 0;
    uint8_t borrowed_ = 0;
    const Unit* start_ = nullptr;
    const Unit* end_ = nullptr;
    int32_t length_ = 0;
    const Unit* cursor_ = nullptr;
    Unit* owned_ = nullptr;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

// Writes a token into a bounded destination: once a unit does not fit, it and every later one are passed
// over, and a pair is stored whole or not at all, so a cut token is a clean prefix.
template <typename Unit>
class TokenSink {
public:
    // A null destination or a capacity of 0 stores nothing.
    TokenSink(Unit* destination, size_t capacity)
        : destination_(capacity > 0 ? destination : nullptr), limit_(capacity > 0 ? capacity - 1 : 0)
    {
    }
    void Put(Unit c)
    {
        if (!full_ && stored_ < limit_)
            destination_[stored_++] = c;
        else
            full_ = true;
    }
    void PutPair(Unit lead, Unit trail)
    {
        if (!full_ && limit_ - stored_ >= 2) {
            destination_[stored_++] = lead;
            destination_[stored_++] = trail;
        } else {
            full_ = true;
        }
    }
    // Terminates what was stored.
    void Finish()
    {
        if (destination_ != nullptr)
            destination_[stored_] = 0;
    }

private:
    Unit* destination_;
    size_t limit_;
    size_t stored_ = 0;
    bool full_ = false;
};
