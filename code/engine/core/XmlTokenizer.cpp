/*
 * Parses one document in a single forward pass and reports it through handler events. Parse skips
 * what precedes the root element, then ParseElement calls itself for each nested element, using
 * ReadStartTagToken inside a start tag and ReadToken in the content. Both readers leave their
 * result in tokenKind and the shared buffer, which has to be cleared between tokens because
 * AppendChar only adds to it. Errors travel as a false result with errorCode set; handlers may set
 * that code too, so ParseElement tests it after each event.
 */
#include "engine/core/XmlTokenizer.h"

#include <cstring>

#include "engine/core/NumberText.h"
#include "engine/core/UnicodeHelper.h"

namespace {

// Takes what Peek returns. The sign test comes first because the cast would turn the end mark -1
// into the unit 0xFFFF; with it, loops that skip whitespace stop at the end of the text.
bool IsSpace(int32_t unit)
{
    return unit >= 0 && UnicodeHelper::IsWhitespace(uint16_t(unit));
}

bool IsDecimal(int32_t unit)
{
    return unit >= '0' && unit <= '9';
}

uint32_t UnitCount(const char16_t* units)
{
    uint32_t n = 0;
    while (units[n] != 0)
        ++n;
    return n;
}

// The name includes the semicolon, so a match covers the whole reference and "&amp" without one
// matches nothing.
struct PredefinedEntity {
    const char16_t* name; // after the "&"
    char16_t unit;
};

// Tested in this order; names are lower case exactly.
constexpr PredefinedEntity kPredefined[] = {
    {u"amp;", u'&'}, {u"apos;", u'\''}, {u"quot;", u'"'}, {u"lt;", u'<'}, {u"gt;", u'>'},
};

} // namespace

// errorCode starts as kNotStarted, so Parse can follow directly without SetText. An empty text is
// accepted here and makes Parse fail with kNoDocumentTag.
XmlTokenizer::XmlTokenizer(const WideString& source) : text(source) {}

bool XmlTokenizer::SetText(const WideString& source)
{
    if (source.IsEmpty())
        return false;
    // Parse runs only from this state, so this makes the tokenizer usable again after an earlier
    // parse, whether that succeeded or failed.
    errorCode = kNotStarted;
    ClearBuffer();
    text = source;
    position = 0;
    lineNumber = 0;
    return true;
}

const char* XmlTokenizer::GetErrorText() const
{
    switch (errorCode) {
    case kNone: return nullptr;
    case kNotStarted: return "parsing has not yet started";
    case kOutOfMemory: return "out of memory";
    case kUnexpectedEnd: return "unexpected end of xml data";
    case kBadAmpersand: return "illegal use of ampersand (&)";
    case kGreaterThanExpected: return "greater than sign (>) expected";
    case kQuoteExpected: return "quote (either ' or \") expected";
    case kBadHandler: return "illegal xml handler specified";
    case kNotInitialized: return "xml parser not initialized";
    case kNoDocumentTag: return "no document tag found";
    case kMismatchedEndTag: return "mismatched end tag";
    case kAttributeExpected: return "attribute expected";
    case kEqualSignExpected: return "equal sign (=) expected";
    default: return errorCode >= kFirstAbortCode ? "parsing aborted" : "unknown error";
    }
}

XmlHandler* XmlTokenizer::OnEvent(XmlTokenizer& tokenizer, int32_t event, const WideString& element,
    const char16_t* attribute, const char16_t* value)
{
    // ParseElement takes a null answer to a start event as the tokenizer itself, so a callback
    // that returns null goes on receiving that element's events.
    if (callback.function == nullptr)
        return nullptr;
    return callback.function(callback.context, tokenizer, event, element, attribute, value);
}

int32_t XmlTokenizer::Peek(uint32_t ahead) const
{
    // The sum is 64 bits wide so that a large ahead cannot wrap back into the text. The end reads
    // as -1, which no unit can equal, zero included.
    const uint64_t at = uint64_t(uint32_t(position)) + ahead;
    return at < text.Length() ? int32_t(text.CStr()[at]) : -1;
}

bool XmlTokenizer::At(const char16_t* units) const
{
    // Needs no bounds check: past the end Peek gives -1, which differs from every unit, so a
    // partial match at the end of the text fails.
    for (uint32_t i = 0; units[i] != 0; ++i)
        if (Peek(i) != int32_t(units[i]))
            return false;
    return true;
}

// A line ends at an LF, or at a CR that is not followed by an LF; a CR in the last unit ends none.
void XmlTokenizer::Advance(uint32_t n)
{
    const char16_t* units = text.CStr();
    for (uint32_t i = 0; i < n && uint32_t(position) < text.Length(); ++i) {
        const char16_t unit = units[position];
        const int32_t next = Peek(1);
        // In "\r\n" the CR sees the LF ahead and is not counted, so the pair adds one line, on the
        // LF.
        if (unit == u'\n' || (unit == u'\r' && next >= 0 && next != u'\n'))
            ++lineNumber;
        ++position;
    }
}

bool XmlTokenizer::Fail(int32_t code)
{
    errorCode = code;
    return false;
}

// Success promises that a unit is left to read; reaching the end is a failure even if nothing was
// skipped.
bool XmlTokenizer::SkipWhitespace()
{
    while (IsSpace(Peek()))
        Advance();
    return Peek() >= 0 || Fail(kUnexpectedEnd);
}

// Reads one character into the buffer, decoding a reference or a predefined entity. References keep the
// low 16 bits of their value.
bool XmlTokenizer::AppendChar()
{
    const int32_t unit = Peek();
    if (unit < 0)
        return Fail(kUnexpectedEnd);
    Advance();
    if (unit != u'&') {
        buffer.AppendChar(char16_t(unit));
        return true;
    }
    // Only a lower-case x introduces hexadecimal digits: "&#X41;" passes neither this test nor the
    // decimal one and ends in kBadAmpersand.
    const bool hexadecimal = At(u"#x");
    if (hexadecimal || (Peek() == u'#' && IsDecimal(Peek(1)))) {
        Advance(hexadecimal ? 2 : 1);
        // For "&#x41;" the value becomes 4, then 4 * 16 + 1 = 65, the unit 'A'.
        uint32_t value = 0;
        for (;;) {
            const int32_t digit = Peek();
            if (digit < 0)
                return Fail(kUnexpectedEnd);
            Advance();
            if (digit == u';')
                break;
            const int32_t n = hexadecimal ? HexDigitValue(digit) : (IsDecimal(digit) ? digit - '0' : -1);
            if (n < 0)
                return Fail(kBadAmpersand);
            // Unsigned: an overlong reference wraps instead of overflowing.
            value = value * (hexadecimal ? 16u : 10u) + uint32_t(n);
        }
        buffer.AppendChar(char16_t(value & 0xFFFF));
        return true;
    }
    for (const PredefinedEntity& entity : kPredefined) {
        if (At(entity.name)) {
            Advance(UnitCount(entity.name));
            buffer.AppendChar(entity.unit);
            return true;
        }
    }
    return Fail(kBadAmpersand);
}

// Characters up to the marker, which is passed over.
bool XmlTokenizer::ReadUntil(const char16_t* marker)
{
    const uint32_t length = UnitCount(marker);
    // The marker is tested before each character, so an empty body works. If the text ends first,
    // AppendChar reports it, and the loop needs no end test of its own.
    while (!At(marker))
        if (!AppendChar())
            return false;
    Advance(length);
    return true;
}

bool XmlTokenizer::ReadToken()
{
    const int32_t first = Peek();
    if (first < 0)
        return Fail(kUnexpectedEnd);
    if (first != u'<') {
        tokenKind = kCharacters;
        for (;;) {
            const int32_t unit = Peek();
            if (unit < 0)
                return Fail(kUnexpectedEnd);
            // Tests the raw unit before decoding, so "&lt;" adds a "<" to the run without ending
            // it. The real "<" is left for the next token.
            if (unit == u'<')
                return true;
            if (!AppendChar())
                return false;
        }
    }
    // At matches prefixes, so the order of these tests matters: "<!--" and "<!DOCTYPE" must come
    // before the general "<!", and the plain start tag comes last.
    if (At(u"</")) {
        tokenKind = kEndTag;
        Advance(2);
        for (;;) {
            const int32_t unit = Peek();
            if (unit < 0)
                return Fail(kUnexpectedEnd);
            if (IsSpace(unit) || unit == u'>')
                break;
            if (!AppendChar())
                return false;
        }
        while (Peek() >= 0 && Peek() != u'>')
            Advance();
        if (Peek() < 0)
            return Fail(kUnexpectedEnd);
        Advance();
        return true;
    }
    if (At(u"<?")) {
        tokenKind = kProcessingInstruction;
        Advance(2);
        return ReadUntil(u"?>");
    }
    if (At(u"<!--")) {
        tokenKind = kComment;
        Advance(4);
        return ReadUntil(u"-->");
    }
    if (At(u"<!DOCTYPE")) {
        tokenKind = kDocumentType;
        Advance(9);
        // Internal subsets nest their own markup: the ">" that closes the first "<" ends the token.
        uint32_t depth = 1;
        for (;;) {
            const int32_t unit = Peek();
            if (unit < 0)
                return Fail(kUnexpectedEnd);
            // For "<!DOCTYPE a [<!ELEMENT b>]>" depth goes from 1 to 2 at the inner "<", back to 1
            // at its ">" and to 0 at the last one.
            if (unit == u'<') {
                ++depth;
            } else if (unit == u'>' && --depth == 0) {
                Advance();
                return true;
            }
            if (!AppendChar())
                return false;
        }
    }
    if (At(u"<!")) {
        tokenKind = kOtherMarkup;
        Advance(2);
        return ReadUntil(u">");
    }
    tokenKind = kStartTag;
    Advance();
    for (;;) {
        const int32_t unit = Peek();
        if (unit < 0)
            return Fail(kUnexpectedEnd);
        if (IsSpace(unit) || unit == u'/' || unit == u'>')
            break;
        if (!AppendChar())
            return false;
    }
    // Leaves the position at an attribute name, "/" or ">", which is where ReadStartTagToken
    // expects to begin.
    return SkipWhitespace();
}

bool XmlTokenizer::ReadStartTagToken()
{
    const int32_t first = Peek();
    if (first < 0)
        return Fail(kUnexpectedEnd);
    if (first == u'/') {
        Advance();
        if (Peek() < 0)
            return Fail(kUnexpectedEnd);
        if (Peek() != u'>')
            return Fail(kGreaterThanExpected);
        Advance();
        // "/>" is reported as an end tag, which is how ParseElement knows that the element has no
        // content to read.
        tokenKind = kEndTag;
        return true;
    }
    if (first == u'>') {
        Advance();
        tokenKind = kStartTagClose;
        return true;
    }
    tokenKind = kAttributeToken;
    for (;;) {
        const int32_t unit = Peek();
        if (unit < 0)
            return Fail(kEqualSignExpected);
        if (unit == u'=' || IsSpace(unit))
            break;
        if (!AppendChar())
            return false;
    }
    // Not SkipWhitespace, which would report kUnexpectedEnd: a text that ends here gives
    // kEqualSignExpected.
    while (IsSpace(Peek()))
        Advance();
    if (Peek() != u'=')
        return Fail(kEqualSignExpected);
    Advance();
    // The buffer serves for both name and value, so the name has to be moved out before the value
    // is read.
    attributeName = buffer.ToWideString();
    ClearBuffer();
    if (!SkipWhitespace())
        return false;
    const int32_t quote = Peek();
    if (quote != u'\'' && quote != u'"')
        return Fail(kQuoteExpected);
    Advance();
    for (;;) {
        const int32_t unit = Peek();
        if (unit < 0)
            return Fail(kUnexpectedEnd);
        // Only the quote that opened the value closes it, so "it's" may stand in double quotes. A
        // decoded "&quot;" does not close it either.
        if (unit == quote)
            break;
        if (!AppendChar())
            return false;
    }
    Advance();
    return SkipWhitespace();
}

bool XmlTokenizer::Parse(XmlHandler* handler)
{
    // This replaces the code of the previous parse, so that code has to be read before Parse is
    // called again.
    if (errorCode != kNotStarted)
        return Fail(kNotInitialized);
    errorCode = kNone;
    for (;;) {
        ClearBuffer();
        if (!SkipWhitespace() || !ReadToken()) {
            // Running out of text up to the end of the root's name means that no root was found;
            // other codes, such as kBadAmpersand, are kept.
            if (errorCode == kUnexpectedEnd)
                errorCode = kNoDocumentTag;
            return false;
        }
        switch (tokenKind) {
        case kProcessingInstruction:
        case kDocumentType:
        case kComment:
            continue;
        case kStartTag:
            return ParseElement(handler != nullptr ? handler : this, 0);
        default:
            return Fail(kNoDocumentTag);
        }
    }
}

// The start tag's name is in the buffer. The element's handler is what its parent's handler answers to
// the start event, or the tokenizer when that is null.
bool XmlTokenizer::ParseElement(XmlHandler* parent, uint32_t depth)
{
    // The root has depth 0, so 256 nested elements are accepted and the 257th fails.
    if (depth >= kMaxDepth)
        return Fail(kOutOfMemory);
    // Copied because attributes and content reuse the buffer, while the name is needed for every
    // event and for checking the end tag.
    const WideString name = buffer.ToWideString();
    ClearBuffer();
    XmlHandler* handler = parent->OnEvent(*this, kStartElement, name, nullptr, nullptr);
    // The fallback is the tokenizer, not the parent: a handler that wants its descendants' events
    // must return itself for each of them.
    if (handler == nullptr)
        handler = this;
    if (errorCode != kNone || !ReadStartTagToken())
        return false;
    while (tokenKind == kAttributeToken) {
        // The value points into the buffer, which is cleared straight afterwards, so a handler
        // that wants to keep it must copy it.
        handler->OnEvent(*this, kAttribute, name, attributeName.CStr(), BufferText());
        ClearBuffer();
        if (errorCode != kNone || !ReadStartTagToken())
            return false;
    }
    handler->OnEvent(*this, kStartTagEnd, name, nullptr, nullptr);
    if (errorCode != kNone)
        return false;
    // Skipped for "/>", yet the end event below is still sent: "<a/>" and "<a></a>" produce the
    // same events.
    if (tokenKind == kStartTagClose) {
        for (bool ended = false; !ended;) {
            ClearBuffer();
            if (!ReadToken())
                return false;
            switch (tokenKind) {
            case kEndTag:
                // The names must agree unit for unit, case included. Comparing lengths first keeps
                // memcmp inside both texts, and the zero test keeps it away from a buffer with no
                // storage yet.
                if (buffer.count != name.Length() ||
                    (buffer.count != 0 && memcmp(buffer.units, name.CStr(), buffer.count * sizeof(char16_t)) != 0))
                    return Fail(kMismatchedEndTag);
                ended = true;
                break;
            case kStartTag:
                // The nested call overwrites tokenKind and the buffer, which is why the loop ends
                // on its own flag and clears the buffer each round.
                if (!ParseElement(handler, depth + 1))
                    return false;
                break;
            case kCharacters:
                // Text interrupted by a child or a comment arrives in pieces: "a<!-- -->b" gives
                // one event for "a" and another for "b".
                handler->OnEvent(*this, kCharacterData, name, nullptr, BufferText());
                if (errorCode != kNone)
                    return false;
                break;
            default:
                break; // instructions, comments, document types and other markup are passed over
            }
        }
    }
    ClearBuffer();
    handler->OnEvent(*this, kEndElement, name, nullptr, nullptr);
    // A code stored during the end event still fails the parse, even though the element itself was
    // complete.
    return errorCode == kNone;
}
