// Fuzz target of the XML object model: any bytes as a document. Parsing stays inside the text (an
// exact-size copy with its terminator, so the sanitizers see any read past it), every attribute reads
// through the typed getters and the typed-value text forms, the path reader walks the same text, and
// the written form of a document that parsed reads back. Comments are written as they stand and
// non-ASCII attribute names as references, neither of which reads back, so the read-back is checked
// for ASCII texts without comments.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/TypedValue.h"
#include "engine/core/XmlNode.h"
#include "engine/core/XmlReader.h"

namespace {

bool ReadsAttributes(const XmlNode* node, bool& hasComment)
{
    for (; node != nullptr; node = node->nextSibling) {
        hasComment = hasComment || node->type == XmlNode::kComment;
        if (const XmlElement* element = node->ToElement()) {
            for (const XmlAttribute* a = element->firstAttribute; a != nullptr; a = a->next) {
                if (a->owner != element)
                    return false;
                const char* name = a->name.CStr();
                bool flag;
                double real;
                int8_t small;
                uint32_t unsignedValue;
                element->GetAttribute(name, flag);
                element->GetAttribute(name, real);
                element->GetAttribute(name, small);
                element->GetAttribute(name, unsignedValue);
                TypedValue value;
                String text;
                if (TypedValue::FromText(a->value, value) && !TypedValue::ToText(value, text))
                    return false;
            }
        }
        if (!ReadsAttributes(node->firstChild, hasComment))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x7FFFFFFE)
        return 0;
    auto* text = static_cast<char*>(malloc(size + 1));
    if (text == nullptr)
        return 0;
    if (size != 0)
        memcpy(text, data, size);
    text[size] = 0;

    bool ascii = true;
    for (size_t i = 0; i < size && text[i] != 0; ++i)
        ascii = ascii && uint8_t(text[i]) < 0x80;

    XmlDocument document;
    const bool parsed = document.Parse(text);
    bool hasComment = false;
    if (!ReadsAttributes(document.firstChild, hasComment))
        abort();
    const String written = document.ToString();
    if (parsed && ascii && !hasComment) {
        XmlDocument again;
        if (!again.Parse(written.CStr()))
            abort();
    }

    RefPtr<XmlReader> reader(new XmlReader());
    reader->LoadString(String(text, uint32_t(size)));
    const XmlNode* root = reader->Document().firstChild;
    if (root != nullptr && reader->PushPath(root->value.CStr())) {
        const char* child = root->firstChild != nullptr ? root->firstChild->value.CStr() : "x";
        StringArray list;
        int32_t number;
        reader->GetTextList(child, list, String(","));
        reader->GetAttributeInt(child, nullptr, number);
        reader->Enter(child);
        reader->Next(child);
        reader->Back(3);
    }
    free(text);
    return 0;
}
