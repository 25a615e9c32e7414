#pragma once
// The engine's XML object model: 8-bit text parsed into a tree of counted nodes that can be searched,
// edited and written back. Character data is decoded from UTF-8 and stored one byte per character (the
// low 8 bits of each code point); the writer turns every byte from 0x80 up into a character reference, so
// a string's bytes survive a write and a read.
//
// Ownership: a parent holds one reference to each child and an element one to each attribute; children
// and attributes are doubly linked in document order. Parent, document and owner pointers hold no
// reference. A tree is for one thread at a time; only the counts are atomic.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/core/StringBuilder.h"

class XmlDocument;
class XmlElement;

// Elements nested deeper than this fail the parse: the parser, the writer and the release of a tree
// recurse once per level, and hostile text must not be able to exhaust the stack.
constexpr uint32_t kXmlMaxDepth = 256;

class XmlNode : public RefCounted {
public:
    enum Type : uint32_t {
        kDocument = 0,
        kElement = 1,
        kComment = 2,
        kUnknown = 3,
        kText = 4,
        kDeclaration = 5,
        kAttribute = 6,
    };

    // Byte offset of the node's first character in the parsed text; -1 for nodes made in code.
    int32_t sourceOffset = -1;
    uint32_t type;
    XmlDocument* document = nullptr;
    // The tag name of an element; the characters of a text; the body of a comment or unknown markup.
    String value;
    XmlNode* firstChild = nullptr;
    XmlNode* nextSibling = nullptr;
    XmlNode* parent = nullptr;
    XmlNode* lastChild = nullptr;
    XmlNode* previousSibling = nullptr;

    // Parses the node at cursor, which is advanced past what the node consumed. textStart is where the
    // source offsets count from; textEnd is the terminating zero, which nothing reads past.
    virtual bool Parse(const char*& cursor, const char* textStart, const char* textEnd) = 0;
    // Appends the node and its children at indent spaces; returns builder.
    virtual StringBuilder& Write(StringBuilder& builder, uint32_t indent) const = 0;

    // The first, last, next or previous node whose value equals name ignoring case, searching forward
    // from the first child or the next sibling, backward from the last child or the previous sibling.
    XmlNode* FirstChild(const char* name) const;
    XmlNode* LastChild(const char* name) const;
    XmlNode* NextSibling(const char* name) const;
    XmlNode* PreviousSibling(const char* name) const;

    // Appends node as the last child and takes a reference to it.
    void LinkEndChild(XmlNode* node);
    // Unlinks a child of this node and drops the reference; false when node is not a child here.
    bool RemoveChild(XmlNode* node);

    int32_t IntValue() const;
    float FloatValue() const;

    // The node written at indent 0; empty when nothing was written.
    String ToString() const;

    // This node as an element, or null for any other type.
    XmlElement* ToElement();
    const XmlElement* ToElement() const;

protected:
    explicit XmlNode(uint32_t nodeType) : type(nodeType) {}
    // Releases the children in order.
    ~XmlNode() override;
};

class XmlAttribute : public RefCounted {
public:
    int32_t sourceOffset = -1;
    uint32_t type = XmlNode::kAttribute;
    XmlDocument* document = nullptr;
    String name;
    String value;
    XmlAttribute* next = nullptr;
    XmlAttribute* previous = nullptr;
    XmlElement* owner = nullptr;

    XmlAttribute() = default;
    XmlAttribute(XmlDocument* doc, const String& attributeName, const String& attributeValue)
        : document(doc), name(attributeName), value(attributeValue)
    {
    }

    // name = value, with a quoted value decoded and an unquoted one taken as it stands up to white
    // space, "/" or ">".
    bool Parse(const char*& cursor, const char* textStart, const char* textEnd);
    // The escaped name, "=" and the escaped value in double quotes, or in single quotes when the value
    // holds a double quote.
    void Write(StringBuilder& builder) const;

    // Shares the string.
    void SetValue(const String& text) { value = text; }
    int32_t IntValue() const;
    float FloatValue() const;
};

class XmlElement : public XmlNode {
public:
    XmlAttribute* firstAttribute = nullptr;
    XmlAttribute* lastAttribute = nullptr;

    XmlElement() : XmlNode(kElement) {}
    explicit XmlElement(const String& tagName) : XmlNode(kElement) { value = tagName; }

    bool Parse(const char*& cursor, const char* textStart, const char* textEnd) override;
    StringBuilder& Write(StringBuilder& builder, uint32_t indent) const override;

    // The first attribute named name, compared exactly or ignoring case.
    XmlAttribute* FindAttribute(const char* name, bool caseSensitive) const;
    // The first attribute when name is null, else the first named name ignoring case.
    XmlAttribute* FirstAttributeNamed(const char* name) const;

    // Appends with the element as owner and takes a reference.
    void AppendAttribute(XmlAttribute* attribute);
    // Unlinks, clears the attribute's links and drops the reference; false when it is not ours.
    bool RemoveAttribute(XmlAttribute* attribute);
    void ClearAttributes();

    // True only when the attribute exists and its value is not empty; out is untouched otherwise.
    // Integer forms keep the low bits of the integer conversion; bool is a value of "true" in any case;
    // uint32 scans the value with "%u".
    bool GetAttribute(const char* name, String& out, bool caseSensitive = false) const;
    bool GetAttribute(const char* name, bool& out, bool caseSensitive = false) const;
    bool GetAttribute(const char* name, double& out, bool caseSensitive = false) const;
    bool GetAttribute(const char* name, float& out, bool caseSensitive = false) const;
    bool GetAttribute(const char* name, int32_t& out, bool caseSensitive = false) const;
    bool GetAttribute(const char* name, int16_t& out, bool caseSensitive = false) const;
    bool GetAttribute(const char* name, int8_t& out, bool caseSensitive = false) const;
    bool GetAttribute(const char* name, uint8_t& out, bool caseSensitive = false) const;
    bool GetAttribute(const char* name, uint32_t& out, bool caseSensitive = false) const;

    // An existing attribute (found as FindAttribute finds it) takes the value in its place in the list;
    // otherwise a new one is appended. Typed values are formatted: bool "true"/"false", reals "%f",
    // unsigned "%u", signed "%d".
    void SetAttribute(const char* name, const String& text, bool caseSensitive = false);
    void SetAttribute(const char* name, const char* text, bool caseSensitive = false);
    void SetAttribute(const char* name, bool flag, bool caseSensitive = false);
    void SetAttribute(const char* name, double number, bool caseSensitive = false);
    void SetAttribute(const char* name, float number, bool caseSensitive = false);
    void SetAttribute(const char* name, uint8_t number, bool caseSensitive = false);
    void SetAttribute(const char* name, uint32_t number, bool caseSensitive = false);
    void SetAttribute(const char* name, int8_t number, bool caseSensitive = false);
    void SetAttribute(const char* name, int32_t number, bool caseSensitive = false);

protected:
    ~XmlElement() override;
};

inline XmlElement* XmlNode::ToElement()
{
    return type == kElement ? static_cast<XmlElement*>(this) : nullptr;
}

inline const XmlElement* XmlNode::ToElement() const
{
    return type == kElement ? static_cast<const XmlElement*>(this) : nullptr;
}

class XmlComment : public XmlNode {
public:
    XmlComment() : XmlNode(kComment) {}
    bool Parse(const char*& cursor, const char* textStart, const char* textEnd) override;
    StringBuilder& Write(StringBuilder& builder, uint32_t indent) const override;
};

// Markup the model does not interpret ("<!DOCTYPE ...>", "<![CDATA[...", "<?name ...>", a stray "</x>"):
// its value is everything between "<" and the first ">".
class XmlUnknown : public XmlNode {
public:
    XmlUnknown() : XmlNode(kUnknown) {}
    bool Parse(const char*& cursor, const char* textStart, const char* textEnd) override;
    StringBuilder& Write(StringBuilder& builder, uint32_t indent) const override;
};

class XmlText : public XmlNode {
public:
    XmlText() : XmlNode(kText) {}
    explicit XmlText(const String& text) : XmlNode(kText) { value = text; }
    bool Parse(const char*& cursor, const char* textStart, const char* textEnd) override;
    StringBuilder& Write(StringBuilder& builder, uint32_t indent) const override;
};

class XmlDeclaration : public XmlNode {
public:
    String version;
    String encoding;
    String standalone;

    XmlDeclaration() : XmlNode(kDeclaration) {}
    bool Parse(const char*& cursor, const char* textStart, const char* textEnd) override;
    StringBuilder& Write(StringBuilder& builder, uint32_t indent) const override;
};

class XmlDocument : public XmlNode {
public:
    XmlDocument() : XmlNode(kDocument) { document = this; }
    // Parses text at once; the result is not kept (the children show what was read).
    explicit XmlDocument(const char* text);
    // Public so that owners may hold a document by value; such a document is never released.
    ~XmlDocument() override = default;

    // Appends the top-level nodes of the zero-terminated text. A failed parse leaves the nodes linked so
    // far; nothing reports where it stopped other than their source offsets.
    bool Parse(const char* text);
    bool Parse(const char*& cursor, const char* textStart, const char* textEnd) override;
    StringBuilder& Write(StringBuilder& builder, uint32_t indent) const override;

    // Whether an element whose end tag names another element succeeds, leaving the cursor at the foreign
    // end tag. Plain documents refuse.
    virtual bool OnEndTagMismatch(const String& elementName, const char* position);
    // Decodes a named entity other than the five predefined ones at text ("&name;"), storing the bytes it
    // spans and the code point. Plain documents refuse, which fails the parse.
    virtual bool ResolveEntity(const char* text, const char* textEnd, uint32_t& length, uint32_t& codePoint);
};

// Appends text with "&", "<", ">" and both quotes as entities and bytes below 0x20 or from 0x80 up as
// "&#xNN;". A well-formed hexadecimal reference already in the text ("&#x", hexadecimal digits, ";") is
// kept as it stands.
void XmlEscape(const String& text, StringBuilder& builder);
