/*
 * Turns inline tags into a stack of text styles, whose top is the style of the text that follows.
 * ParseTag examines one position; it handles closing tags itself and passes opening ones to
 * ParseOpening, which edits a copy of the top style and pushes it once the whole tag has parsed.
 * The readers below them move a cursor passed by reference, and some leave it moved on failure.
 * ParseTag therefore works on a cursor of its own and stores it back only on success, which is
 * what lets a broken tag be laid out as text.
 */
#include "engine/text/MarkupParser.h"

#include "engine/core/NumberText.h"
#include "engine/core/UnicodeHelper.h"
#include "engine/core/Utf.h"
#include "engine/text/TextStrings.h"

namespace {

// The byte at p, 0 at or past the end.
char At(const String& text, uint32_t p) { return p < text.Length() ? text.CStr()[p] : 0; }

// The range test comes first because the cast would cut a larger code point down to an unrelated
// 16-bit character.
bool IsNameCharacter(uint32_t c) { return c <= 0xFFFF && UnicodeHelper::IsLetterOrDigit(uint16_t(c)); }

// Optional blanks, then ">": the cursor past it.
bool CloseTag(const String& text, uint32_t& p)
{
    p = SkipBlanks(text, p);
    if (At(text, p) != '>')
        return false;
    ++p;
    return true;
}

// Optional blanks, then "=".
bool Equals(const String& text, uint32_t& p)
{
    p = SkipBlanks(text, p);
    if (At(text, p) != '=')
        return false;
    ++p;
    return true;
}

// Blanks, then "#" and the digits; the colour is preset to opaque black so that six digits keep alpha 0xFF.
bool ColourValue(const String& text, uint32_t& p, uint32_t& colour)
{
    p = SkipBlanks(text, p);
    colour = 0xFF000000u;
    return ParseColour(text, p, colour);
}

// Attributes of a tag that takes only an optional colour ("u" and "strike"): colour stays 0 without one.
bool OptionalColourTag(const String& text, uint32_t& p, uint32_t& colour)
{
    colour = 0;
    const uint32_t blanksEnd = SkipBlanks(text, p);
    // An attribute needs a blank before it. Without one, or with ">" after the blanks, the only
    // valid continuation is the end of the tag.
    if (blanksEnd == p || At(text, blanksEnd) == '>')
        return CloseTag(text, p);
    p = blanksEnd;
    String attribute;
    if (!ReadMarkupName(text, p, attribute) || !attribute.Equal("color") || !Equals(text, p)
        || !ColourValue(text, p, colour))
        return false;
    return CloseTag(text, p);
}

} // namespace

// Fonts compare by object and the family by its text. RestoreSavedStack depends on every field
// being listed here: a field left out could differ without the stack being restored.
bool TextStyle::operator==(const TextStyle& other) const
{
    return size == other.size && colour == other.colour && background == other.background
           && underlineColour == other.underlineColour && strikeColour == other.strikeColour
           && family.Equal(other.family) && flags == other.flags && font.Get() == other.font.Get()
           && shadowFont.Get() == other.shadowFont.Get() && shadowX == other.shadowX && shadowY == other.shadowY;
}

bool ReadMarkupName(const String& text, uint32_t& cursor, String& name)
{
    const char* bytes = text.CStr();
    uint32_t p = cursor;
    for (;;) {
        uint32_t next = p;
        uint32_t c = 0;
        // Decodes into next and moves p only for an accepted character, so the cursor ends on the
        // character that stopped the name: for "font size" that is offset 4.
        if (!Utf8DecodeAt(next, c, bytes, text.Length()) || !IsNameCharacter(c))
            break;
        p = next;
    }
    if (p == cursor)
        return false;
    name = String(bytes + cursor, p - cursor);
    cursor = p;
    return true;
}

// The cursor must already be past the opening quote. Searching by byte is enough, since no byte of
// a multi-byte UTF-8 character equals a quote. An empty pair of quotes fails.
bool ReadMarkupQuoted(const String& text, uint32_t& cursor, String& name)
{
    uint32_t p = cursor;
    while (p < text.Length() && text.CStr()[p] != '"')
        ++p;
    if (p >= text.Length() || p == cursor)
        return false;
    name = String(text.CStr() + cursor, p - cursor);
    cursor = p;
    return true;
}

bool ParseColour(const String& text, uint32_t& cursor, uint32_t& colour)
{
    const char first = At(text, cursor);
    // Moves even when the character is not "#"; callers give up the whole tag in that case.
    ++cursor;
    if (first != '#')
        return false;
    uint32_t digits = 0;
    for (int32_t v; (v = HexDigitValue(At(text, cursor))) >= 0; ++cursor, ++digits) {
        // Further digits are still stepped over and counted, so the length test at the end rejects
        // them.
        if (digits >= 8)
            continue;
        // Each pair of digits fills one byte, lowest byte first, and the first digit of a pair
        // clears the preset byte. "#FF8000" over 0xFF000000 gives 0xFF0080FF.
        const uint32_t shift = (digits / 2) * 8;
        const uint32_t half = digits % 2 == 0 ? uint32_t(v) << 4 : uint32_t(v);
        if (digits % 2 == 0)
            colour &= ~(0xFFu << shift);
        colour |= half << shift;
    }
    return digits == 6 || digits == 8;
}

bool ParseDecimal(const String& text, uint32_t& cursor, int32_t& value)
{
    int64_t number = 0;
    uint32_t p = cursor;
    for (char c; (c = At(text, p)) >= '0' && c <= '9'; ++p) {
        number = number * 10 + (c - '0');
        // Testing after every digit keeps the 64-bit number far from overflow however long the
        // text is. 2147483647 passes and 2147483648 fails, with cursor and value untouched.
        if (number > INT32_MAX)
            return false;
    }
    if (p == cursor)
        return false;
    cursor = p;
    value = int32_t(number);
    return true;
}

// Leaves the markup flag and the saved copy as they are.
void MarkupParser::Reset(const TextStyle& base)
{
    stack.Clear();
    stack.Append(base);
}

// SaveStack must have run before this: restoring an empty copy would leave Current without an
// element to return. The markup flag is not part of what is saved.
bool MarkupParser::RestoreSavedStack()
{
    // Depth is compared first, so the loop never indexes saved past its end.
    bool same = saved.count == stack.count;
    for (uint32_t i = 0; same && i < stack.count; ++i)
        same = stack[i] == saved[i];
    if (same)
        return false;
    stack = saved;
    return true;
}

bool MarkupParser::ParseTag(const String& text, uint32_t& cursor, const FontEngine* engine)
{
    const char c = At(text, cursor);
    // Escapes work even while markup is off. For "\<" the cursor moves onto "<" and the result is
    // false, so the caller must lay out that character without calling ParseTag on it again.
    if (c == '\\') {
        const char next = At(text, cursor + 1);
        if (next == '<' || next == '>' || next == '\\')
            ++cursor;
        return false;
    }
    if (c != '<')
        return false;

    uint32_t p = SkipBlanks(text, cursor + 1);
    const bool closing = At(text, p) == '/';
    if (closing)
        p = SkipBlanks(text, p + 1);
    String name;
    if (!ReadMarkupName(text, p, name))
        return false;

    if (closing) {
        if (!CloseTag(text, p))
            return false;
        // The tag "x" is recognised even while markup is off, since it is what turns markup back
        // on. It pops nothing, because its opening tag pushed nothing.
        if (name.Equal("x"))
            markup = true;
        else if (!markup)
            return false;
        else if (stack.count > 1)
            stack.PopBack();
        cursor = p;
        return true;
    }
    if (!markup || !ParseOpening(text, p, name, engine))
        return false;
    cursor = p;
    return true;
}

bool MarkupParser::ParseOpening(const String& text, uint32_t& p, const String& name, const FontEngine* engine)
{
    // A copy, so attributes already applied vanish with it when a later part of the tag fails.
    TextStyle style = Current();
    if (name.Equal("x")) {
        if (!CloseTag(text, p))
            return false;
        markup = false;
        return true;
    }
    if (name.Equal("b") || name.Equal("i") || name.Equal("center")) {
        if (!CloseTag(text, p))
            return false;
        style.flags |= name.Equal("b") ? TextStyle::kBold : name.Equal("i") ? TextStyle::kItalic : TextStyle::kCentre;
    } else if (name.Equal("u")) {
        if (!OptionalColourTag(text, p, style.underlineColour))
            return false;
        style.flags |= TextStyle::kUnderline;
    } else if (name.Equal("strike")) {
        if (!OptionalColourTag(text, p, style.strikeColour))
            return false;
        style.flags |= TextStyle::kStrike;
    } else if (name.Equal("font")) {
        bool familyChanged = false;
        // Attributes may come in any order and may repeat, the last value winning. A bare "<font>"
        // pushes an unchanged copy, which its closing tag then pops.
        for (;;) {
            const uint32_t blanksEnd = SkipBlanks(text, p);
            if (At(text, blanksEnd) == '>') {
                p = blanksEnd + 1;
                break;
            }
            // An attribute follows white space.
            if (blanksEnd == p)
                return false;
            p = blanksEnd;
            String attribute;
            if (!ReadMarkupName(text, p, attribute) || !Equals(text, p))
                return false;
            if (attribute.Equal("size")) {
                if (!ParseDecimal(text, p, style.size))
                    return false;
            } else if (attribute.Equal("color")) {
                if (!ColourValue(text, p, style.colour))
                    return false;
            } else if (attribute.Equal("bgcolor")) {
                if (!ColourValue(text, p, style.background))
                    return false;
            } else if (attribute.Equal("family")) {
                p = SkipBlanks(text, p);
                String quoted;
                if (At(text, p) != '"')
                    return false;
                ++p;
                if (!ReadMarkupQuoted(text, p, quoted))
                    return false;
                // ReadMarkupQuoted stops on the closing quote.
                ++p;
                const String lower = quoted.ToLower();
                if (!lower.Equal(style.family)) {
                    style.family = lower;
                    familyChanged = true;
                }
            } else {
                return false;
            }
        }
        // Looked up once, after the whole tag has parsed. Naming the family already set keeps the
        // current font; without an engine a new family leaves the font null.
        if (familyChanged)
            style.font = engine != nullptr ? engine->FindFamily(style.family) : nullptr;
    } else {
        return false;
    }
    stack.Append(style);
    return true;
}
