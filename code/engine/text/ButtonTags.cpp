/*
 * Swaps the two-unit codes marked in a text for strings from constant tables. The public replace
 * functions copy their text into a standard string, pick a lookup and leave the work to the
 * Replace template, which cuts out one code at a time and asks the lookup for its substitute. The
 * lookups are thin calls of Find, so nothing here keeps state between calls and the functions can
 * be called in any order.
 */
#include "engine/text/ButtonTags.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

struct ButtonEntry {
    const char* code;
    const char* name;
    const char16_t* wideCode;
    const char16_t* wideName;
};

// The u prefix carries over to the literal pasted after it, so one pair of narrow literals fills
// both the narrow and the UTF-16 columns and the two cannot drift apart.
#define KVZ_BUTTON(code, name) {code, name, u"" code, u"" name}

// Searched from the last entry to the first.
const ButtonEntry kButtons[] = {
    KVZ_BUTTON("A1", "B"),          KVZ_BUTTON("A2", "B"),           KVZ_BUTTON("A3", "B"),
    KVZ_BUTTON("A4", "B"),          KVZ_BUTTON("B1", "A"),           KVZ_BUTTON("B2", "A"),
    KVZ_BUTTON("B3", "A"),          KVZ_BUTTON("B4", "A"),           KVZ_BUTTON("X1", "Y"),
    KVZ_BUTTON("X2", "Y"),          KVZ_BUTTON("Y1", "X"),           KVZ_BUTTON("Y2", "X"),
    KVZ_BUTTON("LR", "Left Stick"), KVZ_BUTTON("D1", "DPad Up"),     KVZ_BUTTON("GL", "LT"),
    KVZ_BUTTON("LM", "LT"),         KVZ_BUTTON("S2", "RT"),          KVZ_BUTTON("L1", "LB"),
    KVZ_BUTTON("R1", "Right Stick"), KVZ_BUTTON("RB", "RB"),         KVZ_BUTTON("FR", "Right Stick"),
    KVZ_BUTTON("GF", "Right Stick"), KVZ_BUTTON("G2", "Left Stick"), KVZ_BUTTON("GD", "Right Stick"),
};

#undef KVZ_BUTTON

struct IconEntry {
    const char16_t* code;
    const char16_t* letter;
};

// Holds fewer codes than kButtons: A2, for example, has the name B but no letter, so its tag
// vanishes in the icon form. Case matters, as l and L belong to different codes.
const IconEntry kIcons[] = {
    {u"RB", u"r"}, {u"A1", u"b"}, {u"B1", u"a"}, {u"B2", u"a"}, {u"LM", u"L"}, {u"GL", u"L"},
    {u"L1", u"l"}, {u"S2", u"R"}, {u"X1", u"y"}, {u"Y1", u"x"}, {u"LR", u"W"},
};

// The value of the last entry whose key is the whole zero-terminated code, else none.
template <typename Entry, size_t N, typename Code, typename Text>
const Text* Find(const Entry (&table)[N], const Code* code, const Code* Entry::*key, const Text* Entry::*value,
                 const Text* none)
{
    for (size_t i = N; i-- > 0;)
        if (std::basic_string_view<Code>(table[i].*key) == code)
            return table[i].*value;
    return none;
}

// Replaces each tag ('|', then second) and the code after it by lookup(code), searching the new text again
// from its start after each replacement (names hold no '|', so every step removes one).
template <typename Char, typename Lookup>
std::basic_string<Char> Replace(std::basic_string<Char> text, Char second, int32_t once, Lookup lookup)
{
    const Char tag[] = {Char('|'), second, Char(0)};
    for (;;) {
        const size_t at = text.find(tag);
        if (at == std::basic_string<Char>::npos)
            return text;
        // The tag was found whole, so codeStart is at most the length of the text and substr
        // cannot throw. In "Go |-A" the tag is at 3, codeStart is 5 and codeEnd stops at 6: the
        // code is "A", no entry equals it, and "Go " remains.
        const size_t codeStart = at + 2;
        const size_t codeEnd = std::min(codeStart + 2, text.size());
        const std::basic_string<Char> code = text.substr(codeStart, codeEnd - codeStart);
        // A code without an entry can bring a loose '|' and a '-' together: "||-ZZ-A1" turns into
        // "|-A1", which the next pass finds because it starts from the front again.
        text = text.substr(0, at) + lookup(code.c_str()) + text.substr(codeEnd);
        if (once >= 1)
            return text;
    }
}

} // namespace

const char* ButtonName(const char* code)
{
    return Find(kButtons, code, &ButtonEntry::code, &ButtonEntry::name, "");
}

const char16_t* ButtonNameWide(const char16_t* code)
{
    return Find(kButtons, code, &ButtonEntry::wideCode, &ButtonEntry::wideName, u"");
}

const char16_t* ButtonIconWide(const char16_t* code)
{
    return Find(kIcons, code, &IconEntry::code, &IconEntry::letter, u"");
}

String ReplaceButtonTags(const String& text, int32_t once)
{
    const std::string result = Replace(std::string(text.CStr(), text.Length()), '-', once, ButtonName);
    return String(result.data(), uint32_t(result.size()));
}

WideString ReplaceButtonTagsWide(const WideString& text, int32_t once, int32_t kind)
{
    auto lookup = [kind](const char16_t* code) -> const char16_t* {
        if (kind == kButtonTagName)
            return ButtonNameWide(code);
        if (kind == kButtonTagIcon)
            return ButtonIconWide(code);
        return u"";
    };
    const std::u16string result = Replace(std::u16string(text.CStr(), text.Length()), u'_', once, lookup);
    return WideString(result.data(), uint32_t(result.size()));
}

WideString ReplaceButtonTagsWithNames(const WideString& text)
{
    return ReplaceButtonTagsWide(text, 0, kButtonTagName);
}

WideString ReplaceButtonTagsWithIcons(const WideString& text)
{
    return ReplaceButtonTagsWide(text, 0, kButtonTagIcon);
}
