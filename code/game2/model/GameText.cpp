/*
 * Works on zero-terminated names in place or by pointer, and keeps bounded text in one owned heap
 * buffer. The list searches are linear scans built on the single-name comparisons. Every GameText
 * constructor first makes an empty, terminated buffer; later writes go through one cutting copy,
 * which relies on that terminator and the stored length.
 */
#include "game2/model/GameText.h"

#include <cstring>

void StripExtension(char* out, size_t capacity, const char* name)
{
    if (capacity == 0)
        return;
    const char* dot = std::strrchr(name, '.');
    size_t n = dot ? size_t(dot - name) : std::strlen(name);
    if (n > capacity - 1)
        n = capacity - 1;
    // The length is measured before anything is written and memmove allows overlap, so out may be
    // name itself. With capacity 4, "model.bin" gives "mod".
    std::memmove(out, name, n);
    out[n] = '\0';
}

const char* ExtensionOf(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot ? dot + 1 : nullptr;
}

bool StrEqual(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

bool NameMatchesBeforeDot(const char* name, const char* entry)
{
    const size_t n = std::strlen(name);
    // The order matters: entry[n] is read only once n characters have matched, so it is at worst
    // the terminator. "arm" matches "arm.bin" but not "armor.bin".
    return std::strncmp(entry, name, n) == 0 && entry[n] == '.';
}

int32_t FindNameBeforeDot(const char* entry, int32_t count, const char* const* names)
{
    for (int32_t i = 0; i < count; ++i)
        if (NameMatchesBeforeDot(names[i], entry))
            return i;
    return -1;
}

int32_t FindStringInList(int32_t count, const char* text, const char* const* names)
{
    for (int32_t i = 0; i < count; ++i)
        if (StrEqual(names[i], text))
            return i;
    return -1;
}

bool ContainsText(const char* text, const char* pattern)
{
    return std::strstr(text, pattern) != nullptr;
}

bool StartsWith(const char* text, const char* prefix, size_t length)
{
    return std::strncmp(text, prefix, length) == 0;
}

void ToUpperInPlace(char* text)
{
    for (; *text; ++text)
        if (*text >= 'a' && *text <= 'z')
            *text = char(*text - 'a' + 'A');
}

bool IsShg0Record(const void* record)
{
    return std::memcmp(record, "SHG0", 4) == 0;
}

char* AllocText(int32_t length)
{
    return new char[size_t(length > 0 ? length : 0) + 1];
}

// The argument of AllocText is the parameter, not the member, so a negative length reaches it
// unchanged; both clamp it to 0 and agree.
GameText::GameText(int32_t length) : length(length > 0 ? length : 0), text(AllocText(length))
{
    text[0] = '\0';
}

GameText::GameText(int32_t length, const char* source) : GameText(length)
{
    Assign(source);
}

GameText::GameText(int32_t length, const GameText& other) : GameText(length)
{
    // A freed source has no buffer; the new text then stays empty.
    if (other.text)
        Assign(other.text);
}

namespace {

// Copies what fits of source into dst, which has room for capacity characters and a zero; returns the
// characters copied. source may lie within dst.
size_t CopyCut(char* dst, size_t capacity, const char* source)
{
    size_t n = std::strlen(source);
    if (n > capacity)
        n = capacity;
    std::memmove(dst, source, n);
    dst[n] = '\0';
    return n;
}

} // namespace

int32_t GameText::Append(const char* source)
{
    if (!text)
        return 0;
    const size_t used = std::strlen(text);
    // The text never exceeds length, so the room left cannot go below zero. With length 5,
    // appending "defg" to "abc" stores "abcde" and returns 3.
    return int32_t(CopyCut(text + used, size_t(length) - used, source) + 1);
}

void GameText::Assign(const char* source)
{
    if (text)
        CopyCut(text, size_t(length), source);
}

void GameText::Free()
{
    delete[] text;
    // The null makes the destructor's second Free harmless and turns later Append and Assign calls
    // into no-ops.
    text = nullptr;
}
