#include "engine/core/XmlNode.h"

#include <cstring>

#include "engine/core/Format.h"

namespace {

bool NameMatches(const XmlNode* node, const char* name)
{
    return StrCompareNoCase(node->value.CStr(), name) == 0;
}

// Children and attributes are the same doubly linked list over their own link fields.
template <typename T, T* T::*Next, T* T::*Previous>
struct LinkedList {
    static void Append(T*& first, T*& last, T* item)
    {
        item->*Previous = last;
        item->*Next = nullptr;
        if (last != nullptr)
            last->*Next = item;
        else
            first = item;
        last = item;
    }

    static void Unlink(T*& first, T*& last, T* item)
    {
        if (item->*Previous != nullptr)
            (item->*Previous)->*Next = item->*Next;
        else
            first = item->*Next;
        if (item->*Next != nullptr)
            (item->*Next)->*Previous = item->*Previous;
        else
            last = item->*Previous;
        item->*Next = nullptr;
        item->*Previous = nullptr;
    }
};

using ChildList = LinkedList<XmlNode, &XmlNode::nextSibling, &XmlNode::previousSibling>;
using AttributeList = LinkedList<XmlAttribute, &XmlAttribute::next, &XmlAttribute::previous>;

} // namespace

XmlNode::~XmlNode()
{
    XmlNode* child = firstChild;
    while (child != nullptr) {
        XmlNode* next = child->nextSibling;
        child->Release();
        child = next;
    }
}

XmlNode* XmlNode::FirstChild(const char* name) const
{
    for (XmlNode* node = firstChild; node != nullptr; node = node->nextSibling)
        if (NameMatches(node, name))
            return node;
    return nullptr;
}

XmlNode* XmlNode::LastChild(const char* name) const
{
    for (XmlNode* node = lastChild; node != nullptr; node = node->previousSibling)
        if (NameMatches(node, name))
            return node;
    return nullptr;
}

XmlNode* XmlNode::NextSibling(const char* name) const
{
    for (XmlNode* node = nextSibling; node != nullptr; node = node->nextSibling)
        if (NameMatches(node, name))
            return node;
    return nullptr;
}

XmlNode* XmlNode::PreviousSibling(const char* name) const
{
    for (XmlNode* node = previousSibling; node != nullptr; node = node->previousSibling)
        if (NameMatches(node, name))
            return node;
    return nullptr;
}

void XmlNode::LinkEndChild(XmlNode* node)
{
    node->AddRef();
    node->parent = this;
    ChildList::Append(firstChild, lastChild, node);
}

bool XmlNode::RemoveChild(XmlNode* node)
{
    if (node == nullptr || node->parent != this)
        return false;
    ChildList::Unlink(firstChild, lastChild, node);
    node->parent = nullptr;
    node->Release();
    return true;
}

int32_t XmlNode::IntValue() const
{
    return StrToInt(value.CStr());
}

float XmlNode::FloatValue() const
{
    return float(StrToDouble(value.CStr()));
}

String XmlNode::ToString() const
{
    StringBuilder builder;
    Write(builder, 0);
    return builder.length == 0 ? String() : builder.ToString();
}

int32_t XmlAttribute::IntValue() const
{
    return StrToInt(value.CStr());
}

float XmlAttribute::FloatValue() const
{
    return float(StrToDouble(value.CStr()));
}

XmlElement::~XmlElement()
{
    ClearAttributes();
}

XmlAttribute* XmlElement::FindAttribute(const char* name, bool caseSensitive) const
{
    for (XmlAttribute* attribute = firstAttribute; attribute != nullptr; attribute = attribute->next) {
        const char* own = attribute->name.CStr();
        if (caseSensitive ? strcmp(own, name) == 0 : StrCompareNoCase(own, name) == 0)
            return attribute;
    }
    return nullptr;
}

XmlAttribute* XmlElement::FirstAttributeNamed(const char* name) const
{
    return name == nullptr ? firstAttribute : FindAttribute(name, false);
}

void XmlElement::AppendAttribute(XmlAttribute* attribute)
{
    attribute->AddRef();
    attribute->owner = this;
    AttributeList::Append(firstAttribute, lastAttribute, attribute);
}

bool XmlElement::RemoveAttribute(XmlAttribute* attribute)
{
    if (attribute == nullptr || attribute->owner != this)
        return false;
    AttributeList::Unlink(firstAttribute, lastAttribute, attribute);
    attribute->owner = nullptr;
    attribute->Release();
    return true;
}

void XmlElement::ClearAttributes()
{
    XmlAttribute* attribute = firstAttribute;
    firstAttribute = nullptr;
    lastAttribute = nullptr;
    while (attribute != nullptr) {
        XmlAttribute* next = attribute->next;
        attribute->Release();
        attribute = next;
    }
}

namespace {

// Converts the attribute's value into out when the attribute exists and its value is not empty.
template <typename T, typename Convert>
bool ReadAttribute(const XmlElement& element, const char* name, bool caseSensitive, T& out, Convert convert)
{
    const XmlAttribute* attribute = element.FindAttribute(name, caseSensitive);
    if (attribute == nullptr || attribute->value.IsEmpty())
        return false;
    convert(attribute->value, out);
    return true;
}

// The integer forms keep the low bits of the 32-bit conversion.
template <typename T>
void ToInteger(const String& text, T& to)
{
    to = T(StrToInt(text.CStr()));
}

} // namespace

bool XmlElement::GetAttribute(const char* name, String& out, bool caseSensitive) const
{
    return ReadAttribute(*this, name, caseSensitive, out, [](const String& text, String& to) { to = text; });
}

bool XmlElement::GetAttribute(const char* name, bool& out, bool caseSensitive) const
{
    return ReadAttribute(*this, name, caseSensitive, out,
        [](const String& text, bool& to) { to = StrCompareNoCase(text.CStr(), "true") == 0; });
}

bool XmlElement::GetAttribute(const char* name, double& out, bool caseSensitive) const
{
    return ReadAttribute(*this, name, caseSensitive, out,
        [](const String& text, double& to) { to = StrToDouble(text.CStr()); });
}

bool XmlElement::GetAttribute(const char* name, float& out, bool caseSensitive) const
{
    return ReadAttribute(*this, name, caseSensitive, out,
        [](const String& text, float& to) { to = float(StrToDouble(text.CStr())); });
}

bool XmlElement::GetAttribute(const char* name, int32_t& out, bool caseSensitive) const
{
    return ReadAttribute(*this, name, caseSensitive, out, ToInteger<int32_t>);
}

bool XmlElement::GetAttribute(const char* name, int16_t& out, bool caseSensitive) const
{
    return ReadAttribute(*this, name, caseSensitive, out, ToInteger<int16_t>);
}

bool XmlElement::GetAttribute(const char* name, int8_t& out, bool caseSensitive) const
{
    return ReadAttribute(*this, name, caseSensitive, out, ToInteger<int8_t>);
}

bool XmlElement::GetAttribute(const char* name, uint8_t& out, bool caseSensitive) const
{
    return ReadAttribute(*this, name, caseSensitive, out, ToInteger<uint8_t>);
}

bool XmlElement::GetAttribute(const char* name, uint32_t& out, bool caseSensitive) const
{
    return ReadAttribute(*this, name, caseSensitive, out,
        [](const String& text, uint32_t& to) { StrScanf(text.CStr(), "%u", &to); });
}

XmlDocument::XmlDocument(const char* text) : XmlDocument()
{
    Parse(text);
}

bool XmlDocument::OnEndTagMismatch(const String&, const char*)
{
    return false;
}

bool XmlDocument::ResolveEntity(const char*, const char*, uint32_t&, uint32_t&)
{
    return false;
}
