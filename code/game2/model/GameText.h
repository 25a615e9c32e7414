#pragma once
// Names and owned text: file-name helpers, list lookups and the GameText buffer.
#include <cstddef>
#include <cstdint>

// name without its last '.' and what follows (the whole name when it has no '.'), cut to fit capacity
// bytes with its terminating zero. Nothing is written when capacity is 0.
void StripExtension(char* out, size_t capacity, const char* name);
// The text after the last '.', or null when there is none.
const char* ExtensionOf(const char* name);
bool StrEqual(const char* a, const char* b);
// Whether entry is name followed by '.': a table name against its file name with extension.
bool NameMatchesBeforeDot(const char* name, const char* entry);
// The first index whose name matches entry up to its '.', or -1.
int32_t FindNameBeforeDot(const char* entry, int32_t count, const char* const* names);
// The first index whose name equals text, or -1.
int32_t FindStringInList(int32_t count, const char* text, const char* const* names);
bool ContainsText(const char* text, const char* pattern);
// Whether the first length characters agree (a shorter text ends the comparison at its end).
bool StartsWith(const char* text, const char* prefix, size_t length);
// 'a' to 'z' become 'A' to 'Z'; every other byte stays.
void ToUpperInPlace(char* text);
// Whether the record begins with the four bytes "SHG0".
bool IsShg0Record(const void* record);

// A new buffer of length + 1 bytes (a negative length counts as 0), to be freed with delete[].
char* AllocText(int32_t length);

// An owned buffer of length + 1 bytes. Copies into it stop at its capacity, so a longer source is cut,
// and the text always ends with a zero.
class GameText {
public:
    // An empty text.
    explicit GameText(int32_t length);
    GameText(int32_t length, const char* source);
    GameText(int32_t length, const GameText& other);
    ~GameText() { Free(); }
    GameText(const GameText&) = delete;
    GameText& operator=(const GameText&) = delete;

    // Appends what fits of source after the current text; returns the bytes written, the terminating
    // zero included (0 without a buffer).
    int32_t Append(const char* source);
    // What fits of source replaces the text.
    void Assign(const char* source);
    bool Equals(const char* text) const { return StrEqual(this->text, text); }
    void Free();

    int32_t Length() const { return length; }
    const char* Text() const { return text; }

private:
    int32_t length;
    char* text;
};
