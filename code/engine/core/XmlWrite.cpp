// The XML object model written back as text. Lines end in CR LF; a text node adds neither indentation nor
// a line end, so it follows its start tag's line end and the end tag's indentation follows it. Every
// byte from 0x80 up is written as a character reference: the reader stores each decoded character as
// one byte, so the bytes of a value come back as they were.
#include <new>

#include "engine/core/XmlNode.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

// The length is measured up to the first zero, so text must be zero-terminated; the stored strings
// passed with AppendString do not go through here.
void AppendText(StringBuilder& builder, const char* text)
{
    builder.AppendBytes(text, StrLength(text));
}

void AppendLineEnd(StringBuilder& builder)
{
    // The 2 leaves out the terminating zero that the array also holds.
    builder.AppendBytes(kLineEnd, 2);
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Bytes from the "&" at i of a hexadecimal reference that is whole ("&#x", hexadecimal digits, ";"),
// without the ";"; 0 for anything else.
uint32_t KeptReferenceLength(const char* text, uint32_t length, uint32_t i)
{
    // Callers pass i below length, so the unsigned difference cannot wrap, and with three bytes
    // left both look-aheads stay inside the text.
    if (length - i < 3 || text[i + 1] != '#' || text[i + 2] != 'x')
        return 0;
    uint32_t end = i + 3;
    // For "&#x41;" at i = 0, end runs from 3 to 5, finds the ";" there and the result is 5. Digits
    // that run into the end of the text give 0, so that "&" is escaped like any other.
    while (end < length && IsHexDigit(text[end]))
        ++end;
    return end < length && text[end] == ';' ? end - i : 0;
}

} // namespace

// Only whole hexadecimal references pass through unescaped. A value that holds the five characters
// "&amp;" comes out as "&amp;amp;", which a reader turns back into the same five characters.
void XmlEscape(const String& text, StringBuilder& builder)
{
    const char* bytes = text.CStr();
    const uint32_t length = text.Length();
    for (uint32_t i = 0; i < length; ++i) {
        const char c = bytes[i];
        // Plain char may be signed; the unsigned copy makes the range test and the printed number
        // work on 0 to 255.
        const auto b = uint8_t(c);
        if (c == '&') {
            if (uint32_t kept = KeptReferenceLength(bytes, length, i)) {
                // The ";" that closes the reference goes out with the next byte as an ordinary one.
                builder.AppendBytes(bytes + i, kept);
                // The loop's own ++i adds the last step: with kept = 5 at i = 0, i becomes 4 and
                // the next pass starts on the ";".
                i += kept - 1;
                continue;
            }
            AppendText(builder, "&amp;");
        } else if (c == '<') {
            AppendText(builder, "&lt;");
        } else if (c == '>') {
            AppendText(builder, "&gt;");
        } else if (c == '"') {
            AppendText(builder, "&quot;");
        } else if (c == '\'') {
            AppendText(builder, "&apos;");
        } else if (b < 0x20 || b >= 0x80) {
            // Control bytes take this path too: a line feed becomes "&#x0A;", so line breaks
            // inside a value stay distinct from the ones the writer adds for layout.
            builder.Format("&#x%02X;", unsigned(b));
        } else {
            builder.AppendChar(c);
        }
    }
}

void XmlAttribute::Write(StringBuilder& builder) const
{
    XmlEscape(name, builder);
    const bool singleQuotes = value.Find("\"", 1) >= 0;
    // Either delimiter holds, because XmlEscape replaces both kinds of quote inside the value and
    // none can end it early.
    AppendText(builder, singleQuotes ? "='" : "=\"");
    XmlEscape(value, builder);
    builder.AppendChar(singleQuotes ? '\'' : '"');
}

// The document has no tag of its own, so its children start at the caller's indent rather than
// four spaces further in.
StringBuilder& XmlDocument::Write(StringBuilder& builder, uint32_t indent) const
{
    for (const XmlNode* child = firstChild; child != nullptr; child = child->nextSibling)
        child->Write(builder, indent);
    return builder;
}

// Recurses through the children, so stack use grows with the nesting depth. Here value is the tag
// name and is written unescaped.
StringBuilder& XmlElement::Write(StringBuilder& builder, uint32_t indent) const
{
    builder.AppendSpaces(indent);
    builder.AppendChar('<');
    builder.AppendString(value);
    for (const XmlAttribute* attribute = firstAttribute; attribute != nullptr; attribute = attribute->next) {
        builder.AppendChar(' ');
        attribute->Write(builder);
    }
    // The short form depends on the child list alone: an element whose only child is an empty text
    // node still gets separate start and end tags.
    if (firstChild == nullptr) {
        AppendText(builder, " />");
        AppendLineEnd(builder);
        return builder;
    }
    builder.AppendChar('>');
    AppendLineEnd(builder);
    for (const XmlNode* child = firstChild; child != nullptr; child = child->nextSibling)
        child->Write(builder, indent + 4);
    builder.AppendSpaces(indent);
    AppendText(builder, "</");
    builder.AppendString(value);
    builder.AppendChar('>');
    AppendLineEnd(builder);
    return builder;
}

StringBuilder& XmlText::Write(StringBuilder& builder, uint32_t) const
{
    XmlEscape(value, builder);
    return builder;
}

// The value goes out unescaped, since XML does not expand references inside comments and escaping
// would change the text.
StringBuilder& XmlComment::Write(StringBuilder& builder, uint32_t indent) const
{
    builder.AppendSpaces(indent);
    AppendText(builder, "<!--");
    builder.AppendString(value);
    AppendText(builder, "-->");
    AppendLineEnd(builder);
    return builder;
}

// The value is everything between the angle brackets, written raw, so markup such as a document
// type line keeps its own quotes and spacing.
StringBuilder& XmlUnknown::Write(StringBuilder& builder, uint32_t indent) const
{
    builder.AppendSpaces(indent);
    builder.AppendChar('<');
    builder.AppendString(value);
    builder.AppendChar('>');
    AppendLineEnd(builder);
    return builder;
}

StringBuilder& XmlDeclaration::Write(StringBuilder& builder, uint32_t indent) const
{
    builder.AppendSpaces(indent);
    AppendText(builder, "<?xml ");
    // The order matters: XML requires version, then encoding, then standalone. The entries refer
    // to the members, so no strings are copied.
    const struct {
        const char* word;
        const String& text;
    } fields[] = {{"version=\"", version}, {"encoding=\"", encoding}, {"standalone=\"", standalone}};
    for (const auto& field : fields) {
        if (field.text.IsEmpty())
            continue;
        AppendText(builder, field.word);
        XmlEscape(field.text, builder);
        // Closes the quote opened by the field's word; the space parts it from the next field or
        // from the closing mark.
        AppendText(builder, "\" ");
    }
    AppendText(builder, "?>");
    AppendLineEnd(builder);
    return builder;
}

// An existing attribute gets the new value in place and so keeps its position in the list. The
// caseSensitive flag affects only the search: a new attribute takes the name as it is spelled
// here. The other overloads turn their argument into text and end up here.
void XmlElement::SetAttribute(const char* name, const String& text, bool caseSensitive)
{
    if (XmlAttribute* existing = FindAttribute(name, caseSensitive)) {
        existing->SetValue(text);
        return;
    }
    auto* attribute = new (std::nothrow) XmlAttribute(document, String(name), text);
    // When memory runs out the element stays as it was, and the caller is not told.
    if (attribute == nullptr)
        return;
    // Holds a reference across the append and gives it up on return.
    RefPtr<XmlAttribute> hold(attribute);
    AppendAttribute(attribute);
}

// Without this overload a string literal would select the bool one, since C++ prefers the built-in
// pointer-to-bool conversion over building a String.
void XmlElement::SetAttribute(const char* name, const char* text, bool caseSensitive)
{
    SetAttribute(name, String(text), caseSensitive);
}

void XmlElement::SetAttribute(const char* name, bool flag, bool caseSensitive)
{
    SetAttribute(name, String(flag ? "true" : "false"), caseSensitive);
}

// "%f" prints six decimals: 0.5 becomes "0.500000", and 0.0000001 becomes "0.000000".
void XmlElement::SetAttribute(const char* name, double number, bool caseSensitive)
{
    SetAttribute(name, String::Format("%f", number), caseSensitive);
}

void XmlElement::SetAttribute(const char* name, float number, bool caseSensitive)
{
    SetAttribute(name, String::Format("%f", double(number)), caseSensitive);
}

void XmlElement::SetAttribute(const char* name, uint8_t number, bool caseSensitive)
{
    SetAttribute(name, String::Format("%u", unsigned(number)), caseSensitive);
}

void XmlElement::SetAttribute(const char* name, uint32_t number, bool caseSensitive)
{
    // Unsigned formatting keeps values from 2^31 up positive: 4294967295 is written as such, not
    // as -1.
    SetAttribute(name, String::Format("%u", number), caseSensitive);
}

void XmlElement::SetAttribute(const char* name, int8_t number, bool caseSensitive)
{
    // Widening to int keeps the sign, so -5 is written as "-5".
    SetAttribute(name, String::Format("%d", int(number)), caseSensitive);
}

void XmlElement::SetAttribute(const char* name, int32_t number, bool caseSensitive)
{
    SetAttribute(name, String::Format("%d", number), caseSensitive);
}
