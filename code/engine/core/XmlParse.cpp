// The XML object model's parser. Every step works on zero-terminated text and stops at the terminating
// zero, so no construct reads past the end however it is cut; UTF-8 decoding is bounded by textEnd too.
// Character classes are the Unicode tables applied to single bytes widened by sign extension.
#include <cstring>
#include <new>

#include "engine/core/UnicodeHelper.h"
#include "engine/core/Utf.h"
#include "engine/core/XmlNode.h"

namespace {

bool IsSpace(char c)
{
    return UnicodeHelper::IsWhitespace(UnicodeHelper::FromByte(c));
}

bool IsLetter(char c)
{
    return UnicodeHelper::IsLetter(UnicodeHelper::FromByte(c));
}

bool IsNameChar(char c)
{
    return UnicodeHelper::IsLetterOrDigit(UnicodeHelper::FromByte(c)) || c == '_' || c == '-' || c == '.' ||
        c == ':';
}

// White space, and the byte-order mark and the two non-characters U+FFFE and U+FFFF in UTF-8, which
// editors leave at the start of a text, are passed over alike.
const char* SkipWhitespace(const char* p)
{
    for (;;) {
        if (*p == 0)
            return p;
        if (IsSpace(*p)) {
            ++p;
            continue;
        }
        const auto* b = reinterpret_cast<const uint8_t*>(p);
        if (b[0] == 0xEF && ((b[1] == 0xBB && b[2] == 0xBF) || (b[1] == 0xBF && (b[2] == 0xBE || b[2] == 0xBF)))) {
            p += 3;
            continue;
        }
        return p;
    }
}

bool ReadName(const char*& p, String& out)
{
    if (!IsLetter(*p) && *p != '_')
        return false;
    const char* start = p;
    ++p;
    while (IsNameChar(*p))
        ++p;
    out = String(start, uint32_t(p - start));
    return true;
}

int32_t OffsetOf(const char* p, const char* textStart)
{
    return int32_t(p - textStart);
}

// The digits of a character reference, each one UTF-8 character, up to the closing ";" (at stop on
// return). Hexadecimal digits are letters and digits of value 0 to 15, decimal ones the Nd characters.
bool ReadReferenceDigits(const char* p, const char* textEnd, bool hexadecimal, uint32_t& value, const char*& stop)
{
    value = 0;
    while (*p != ';') {
        if (*p == 0)
            return false;
        uint32_t length = 0;
        uint32_t c = 0;
        if (!Utf8Decode(length, c, p, uint32_t(textEnd - p)) || c > 0xFFFF)
            return false;
        int32_t digit;
        if (hexadecimal) {
            digit = UnicodeHelper::DigitValue(uint16_t(c), 16);
        } else {
            digit = UnicodeHelper::Category(uint16_t(c)) == kCatNd ? UnicodeHelper::NumericValue(uint16_t(c)) : -1;
            if (digit > 9)
                digit = -1;
        }
        if (digit < 0)
            return false;
        // Unsigned: a reference too long for 32 bits wraps instead of overflowing.
        value = value * (hexadecimal ? 16u : 10u) + uint32_t(digit);
        p += length;
    }
    stop = p;
    return true;
}

struct PredefinedEntity {
    const char* text;
    uint32_t length;
    char character;
};

constexpr PredefinedEntity kPredefined[] = {
    {"&amp;", 5, '&'}, {"&lt;", 4, '<'}, {"&gt;", 4, '>'}, {"&quot;", 6, '"'}, {"&apos;", 6, '\''},
};

// One character at p: a UTF-8 sequence, a predefined entity, a character reference or a named entity
// the document resolves. A lone "&" (one not closed by ";" after its letters) stands for itself.
bool XmlDecodeChar(XmlDocument* document, const char* p, const char* textEnd, uint32_t& codePoint, uint32_t& consumed)
{
    uint32_t length = 0;
    if (!Utf8Decode(length, codePoint, p, uint32_t(textEnd - p)))
        return false;
    consumed = length;
    if (codePoint != '&')
        return true;
    for (const PredefinedEntity& entity : kPredefined) {
        if (StrCompareNoCaseN(p, entity.text, entity.length) == 0) {
            codePoint = uint8_t(entity.character);
            consumed = entity.length;
            return true;
        }
    }
    if (p[1] == '#') {
        const bool hexadecimal = p[2] == 'x' || p[2] == 'X';
        const char* stop = nullptr;
        if (!ReadReferenceDigits(p + (hexadecimal ? 3 : 2), textEnd, hexadecimal, codePoint, stop))
            return false;
        consumed = uint32_t(stop + 1 - p);
        return true;
    }
    const char* q = p + 1;
    while (IsLetter(*q))
        ++q;
    if (*q == ';') {
        uint32_t spanned = 0;
        if (document == nullptr || !document->ResolveEntity(p, textEnd, spanned, codePoint))
            return false;
        // A resolver that claims nothing or more than the text holds would stall or overrun the parse.
        if (spanned == 0 || spanned > uint32_t(textEnd - p))
            return false;
        consumed = spanned;
        return true;
    }
    codePoint = '&';
    consumed = 1;
    return true;
}

// Character data up to the end marker (compared ignoring case), which is consumed. Each character is
// stored as the low byte of its code point. Text that ends before the marker fails.
bool XmlReadText(XmlDocument* document, const char*& cursor, const char* textEnd, const char* marker, String& out)
{
    const uint32_t markerLength = uint32_t(strlen(marker));
    StringBuilder text;
    const char* p = cursor;
    for (;;) {
        if (*p == 0)
            return false;
        if (StrCompareNoCaseN(p, marker, markerLength) == 0) {
            p += markerLength;
            break;
        }
        uint32_t codePoint = 0;
        uint32_t consumed = 0;
        if (!XmlDecodeChar(document, p, textEnd, codePoint, consumed))
            return false;
        const char byte = char(codePoint & 0xFF);
        text.Append(&byte, 1);
        p += consumed;
    }
    out = text.ToString();
    cursor = p;
    return true;
}

// The node that the markup at p (a "<") starts, or null when memory is short.
XmlNode* Identify(const char* p)
{
    if (StrCompareNoCaseN(p, "<?xml", 5) == 0)
        return new (std::nothrow) XmlDeclaration();
    if (strncmp(p, "<!--", 4) == 0)
        return new (std::nothrow) XmlComment();
    if (p[1] == '!')
        return new (std::nothrow) XmlUnknown();
    if (IsLetter(p[1]) || p[1] == '_')
        return new (std::nothrow) XmlElement();
    return new (std::nothrow) XmlUnknown();
}

// Makes the node the markup at p starts (any other byte starts a text when allowText), parses it with
// parent as its parent and links it there. False when the node fails; it is then not linked.
bool ParseChild(XmlNode* parent, const char*& p, const char* textStart, const char* textEnd, bool allowText)
{
    XmlNode* made;
    if (*p == '<')
        made = Identify(p);
    else if (allowText)
        made = new (std::nothrow) XmlText();
    else
        return false;
    if (made == nullptr)
        return false;
    RefPtr<XmlNode> child(made);
    child->document = parent->document;
    child->parent = parent;
    child->sourceOffset = OffsetOf(p, textStart);
    if (!child->Parse(p, textStart, textEnd))
        return false;
    parent->LinkEndChild(child.Get());
    return true;
}

uint32_t ElementDepth(const XmlNode* node)
{
    uint32_t depth = 0;
    for (const XmlNode* above = node->parent; above != nullptr; above = above->parent)
        if (above->type == XmlNode::kElement)
            ++depth;
    return depth;
}

} // namespace

bool XmlAttribute::Parse(const char*& cursor, const char* textStart, const char* textEnd)
{
    const char* p = SkipWhitespace(cursor);
    sourceOffset = OffsetOf(p, textStart);
    if (!ReadName(p, name))
        return false;
    p = SkipWhitespace(p);
    if (*p != '=')
        return false;
    p = SkipWhitespace(p + 1);
    if (*p == '\'' || *p == '"') {
        const char quote[2] = {*p, 0};
        ++p;
        if (!XmlReadText(document, p, textEnd, quote, value))
            return false;
    } else {
        const char* start = p;
        while (*p != 0 && !IsSpace(*p) && *p != '/' && *p != '>')
            ++p;
        value = String(start, uint32_t(p - start));
    }
    cursor = p;
    return true;
}

bool XmlElement::Parse(const char*& cursor, const char* textStart, const char* textEnd)
{
    const char* p = SkipWhitespace(cursor);
    sourceOffset = OffsetOf(p, textStart);
    if (*p != '<' || ElementDepth(this) >= kXmlMaxDepth)
        return false;
    p = SkipWhitespace(p + 1);
    if (!ReadName(p, value))
        return false;
    for (;;) {
        p = SkipWhitespace(p);
        cursor = p;
        if (*p == 0)
            return false;
        if (*p == '/') {
            if (p[1] != '>')
                return false;
            cursor = p + 2;
            return true;
        }
        if (*p == '>')
            break;
        RefPtr<XmlAttribute> attribute(new (std::nothrow) XmlAttribute());
        if (!attribute)
            return false;
        attribute->document = document;
        attribute->owner = this;
        if (!attribute->Parse(p, textStart, textEnd) || *p == 0)
            return false;
        if (XmlAttribute* existing = FindAttribute(attribute->name.CStr(), false)) {
            existing->SetValue(attribute->value);
            cursor = p;
            return false;
        }
        AppendAttribute(attribute.Get());
    }

    // Content: child nodes up to the first "</".
    ++p;
    for (;;) {
        p = SkipWhitespace(p);
        cursor = p;
        if (*p == 0)
            return false;
        if (p[0] == '<' && p[1] == '/')
            break;
        if (!ParseChild(this, p, textStart, textEnd, true))
            return false;
    }
    const String endTag = "</" + value + '>';
    if (StrCompareNoCaseN(p, endTag.CStr(), endTag.Length()) == 0) {
        cursor = p + endTag.Length();
        return true;
    }
    return document != nullptr && document->OnEndTagMismatch(value, p);
}

bool XmlComment::Parse(const char*& cursor, const char* textStart, const char* textEnd)
{
    const char* p = SkipWhitespace(cursor);
    sourceOffset = OffsetOf(p, textStart);
    if (strncmp(p, "<!--", 4) != 0)
        return false;
    p += 4;
    if (!XmlReadText(document, p, textEnd, "-->", value))
        return false;
    cursor = p;
    return true;
}

bool XmlUnknown::Parse(const char*& cursor, const char* textStart, const char*)
{
    const char* p = SkipWhitespace(cursor);
    sourceOffset = OffsetOf(p, textStart);
    if (*p != '<')
        return false;
    ++p;
    const char* close = strchr(p, '>');
    if (close == nullptr)
        return false;
    value = String(p, uint32_t(close - p));
    cursor = close + 1;
    return true;
}

bool XmlText::Parse(const char*& cursor, const char* textStart, const char* textEnd)
{
    const char* p = SkipWhitespace(cursor);
    sourceOffset = OffsetOf(p, textStart);
    if (!XmlReadText(document, p, textEnd, "<", value))
        return false;
    cursor = p - 1; // the "<" starts the next node
    return true;
}

bool XmlDeclaration::Parse(const char*& cursor, const char* textStart, const char* textEnd)
{
    const char* p = SkipWhitespace(cursor);
    sourceOffset = OffsetOf(p, textStart);
    if (StrCompareNoCaseN(p, "<?xml", 5) != 0)
        return false;
    p += 5;
    for (;;) {
        if (*p == 0)
            return false;
        if (*p == '>') {
            cursor = p + 1;
            return true;
        }
        p = SkipWhitespace(p);
        String* field = nullptr;
        if (StrCompareNoCaseN(p, "version", 7) == 0)
            field = &version;
        else if (StrCompareNoCaseN(p, "encoding", 8) == 0)
            field = &encoding;
        else if (StrCompareNoCaseN(p, "standalone", 10) == 0)
            field = &standalone;
        if (field != nullptr) {
            XmlAttribute attribute;
            attribute.document = document;
            if (!attribute.Parse(p, textStart, textEnd))
                return false;
            *field = attribute.value;
            continue;
        }
        // Anything else, the "?" before ">" among it, is passed over a token at a time.
        while (*p != 0 && !IsSpace(*p) && *p != '>')
            ++p;
    }
}

bool XmlDocument::Parse(const char* text)
{
    if (text == nullptr)
        return false;
    const char* cursor = text;
    return Parse(cursor, text, text + strlen(text));
}

bool XmlDocument::Parse(const char*& cursor, const char* textStart, const char* textEnd)
{
    for (;;) {
        cursor = SkipWhitespace(cursor);
        if (*cursor == 0)
            return true;
        if (!ParseChild(this, cursor, textStart, textEnd, false))
            return false;
    }
}
