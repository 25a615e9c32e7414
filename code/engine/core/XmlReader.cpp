/*
 * Parses XML text into a node tree and reads typed values out of it. The loaders funnel into Load,
 * which empties the levels before it touches the tree, because the levels hold bare pointers into
 * it. PushPath and PushPathWhere start levels from the document; Enter, Next and Back then move
 * the levels together. The getters reach their child through FindChild, so a level pushed later
 * takes precedence and an earlier one supplies the children it lacks.
 */
#include "engine/core/XmlReader.h"

#include "engine/core/Format.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Stream.h"

bool XmlReader::Load(const String& source)
{
    ClearLevels();
    while (document.firstChild != nullptr)
        document.RemoveChild(document.firstChild);
    text = source;
    return document.Parse(text.CStr());
}

bool XmlReader::LoadFile(const String& path)
{
    RefPtr<File> file = FileSystem::Open(path, 1);
    // A file that cannot be opened leaves the current document and levels as they were, since Load
    // is not reached.
    if (!file)
        return false;
    return Load(Stream::ReadAllText(*file));
}

bool XmlReader::LoadStream(File& stream)
{
    return Load(Stream::ReadAllText(stream));
}

bool XmlReader::LoadString(const String& source)
{
    return Load(source);
}

XmlNode* XmlReader::Resolve(const char* path) const
{
    // The walk starts at the document node itself, so a null path, like an empty one, yields the
    // document. The cast is needed because the levels store mutable nodes while this lookup is
    // const.
    XmlNode* node = const_cast<XmlDocument*>(&document);
    const char* p = path != nullptr ? path : "";
    while (*p != 0) {
        const char* start = p;
        while (*p != 0 && *p != '/')
            ++p;
        if (p != start) {
            // Takes the first match and never backtracks: "a/b" fails when the first "a" has no
            // "b", even if a second "a" has one.
            node = node->FirstChild(String(start, uint32_t(p - start)).CStr());
            if (node == nullptr)
                return nullptr;
        }
        if (*p == '/')
            ++p;
    }
    return node;
}

bool XmlReader::PushPath(const char* path)
{
    XmlNode* node = Resolve(path);
    if (node == nullptr)
        return false;
    Level level;
    level.Append(node);
    levels.Append(level);
    return true;
}

bool XmlReader::PushPathWhere(const char* path, const char* attribute, const char* value)
{
    XmlNode* node = Resolve(path);
    if (node == nullptr)
        return false;
    const String name = node->value;
    for (; node != nullptr; node = node->NextSibling(name.CStr())) {
        const XmlElement* element = node->ToElement();
        if (element == nullptr)
            continue;
        const XmlAttribute* found = element->FirstAttributeNamed(attribute);
        // Values are compared ignoring case too, and a null value counts as empty, so it matches
        // an element that lacks the attribute.
        if (StrCompareNoCase(found != nullptr ? found->value.CStr() : "", value != nullptr ? value : "") == 0) {
            Level level;
            level.Append(node);
            levels.Append(level);
            return true;
        }
    }
    return false;
}

bool XmlReader::Enter(const char* name)
{
    bool found = false;
    for (Level& level : levels) {
        XmlNode* current = Current(level);
        XmlNode* child = current != nullptr ? current->FirstChild(name) : nullptr;
        // Appends even a null child, so every level grows by one entry and a single Back(1) undoes
        // the call on all of them.
        level.Append(child);
        found = found || child != nullptr;
    }
    return found;
}

bool XmlReader::Next(const char* name)
{
    bool any = false;
    for (Level& level : levels) {
        if (level.count == 0)
            continue;
        // A reference, so the step overwrites the last entry and the level's depth stays the same.
        // After Enter and any number of Next calls, including the one that returned false, one
        // Back(1) is enough.
        XmlNode*& current = level.items[level.count - 1];
        if (current != nullptr)
            current = current->NextSibling(name);
        any = any || current != nullptr;
    }
    return any;
}

void XmlReader::Back(int32_t n)
{
    if (n <= 0)
        return;
    // A level emptied here stays in the list and still counts in LevelCount; only PopLevel or
    // ClearLevels removes it.
    for (Level& level : levels)
        for (int32_t i = 0; i < n && level.count != 0; ++i)
            level.PopBack();
}

void XmlReader::PopLevel()
{
    if (levels.count != 0)
        levels.PopBack();
}

void XmlReader::ClearLevels()
{
    levels.Clear();
}

XmlNode* XmlReader::FindChild(const char* name) const
{
    for (uint32_t i = levels.count; i-- > 0;) {
        const XmlNode* current = Current(levels.items[i]);
        if (current == nullptr)
            continue;
        if (XmlNode* child = current->FirstChild(name))
            return child;
    }
    return nullptr;
}

XmlAttribute* XmlReader::GetAttributeNode(const char* child, const char* attribute) const
{
    // The search settles on the topmost level that has the child. If that child lacks the
    // attribute, lower levels are not tried.
    XmlNode* node = FindChild(child);
    const XmlElement* element = node != nullptr ? node->ToElement() : nullptr;
    return element != nullptr ? element->FirstAttributeNamed(attribute) : nullptr;
}

bool XmlReader::GetAttributeBool(const char* child, const char* attribute, bool& out) const
{
    const XmlAttribute* found = GetAttributeNode(child, attribute);
    if (found != nullptr)
        out = found->IntValue() != 0;
    return found != nullptr;
}

bool XmlReader::GetAttributeInt(const char* child, const char* attribute, int32_t& out) const
{
    const XmlAttribute* found = GetAttributeNode(child, attribute);
    if (found != nullptr)
        out = found->IntValue();
    return found != nullptr;
}

bool XmlReader::GetAttributeFloat(const char* child, const char* attribute, float& out) const
{
    const XmlAttribute* found = GetAttributeNode(child, attribute);
    if (found != nullptr)
        out = found->FloatValue();
    return found != nullptr;
}

bool XmlReader::GetAttributeString(const char* child, const char* attribute, String& out) const
{
    const XmlAttribute* found = GetAttributeNode(child, attribute);
    if (found != nullptr)
        out = found->value;
    return found != nullptr;
}

bool XmlReader::ChildText(const char* child, String& out) const
{
    const XmlNode* node = FindChild(child);
    if (node == nullptr)
        return false;
    // Only the first child counts: "<a>x<b/>y</a>" reads as "x".
    out = node->firstChild != nullptr ? node->firstChild->value : String();
    return true;
}

bool XmlReader::GetTextBool(const char* child, bool& out) const
{
    String value;
    if (!ChildText(child, value))
        return false;
    out = StrToInt(value.CStr()) != 0;
    return true;
}

bool XmlReader::GetTextInt(const char* child, int32_t& out) const
{
    String value;
    if (!ChildText(child, value))
        return false;
    out = StrToInt(value.CStr());
    return true;
}

bool XmlReader::GetTextFloat(const char* child, float& out) const
{
    String value;
    if (!ChildText(child, value))
        return false;
    out = float(StrToDouble(value.CStr()));
    return true;
}

bool XmlReader::GetTextString(const char* child, String& out) const
{
    return ChildText(child, out);
}

bool XmlReader::GetTextList(const char* child, StringArray& out, const String& separator) const
{
    String value;
    // Splitting at an empty separator would never advance.
    if (separator.IsEmpty() || !ChildText(child, value))
        return false;
    // Cleared only after both checks have passed, so a failed call keeps the old contents.
    // Splitting "a,,b" at "," gives "a", "" and "b".
    out.Clear();
    value.Split(separator, out, false);
    return true;
}
