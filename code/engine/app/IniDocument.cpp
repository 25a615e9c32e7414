/*
 * Turns settings text into a doubly linked list of line nodes, edits that list and writes it back.
 * Parse cuts the stream into lines, AddLine picks the kind of each, and the Add methods link the
 * node at the end through Append. Ownership runs forward, from first through each next; last and
 * previous are plain pointers that every link change must keep in step. Headers also go into a
 * hash index of plain node pointers, which stays valid because ClearSection unlinks no header and
 * Clear empties the index along with the list.
 */
#include "engine/app/IniDocument.h"

#include "engine/files/MemoryStream.h"

bool IniSection::FindValue(const IniNode* section, const char* key, String& value)
{
    if (section == nullptr)
        return false;
    for (const IniNode* node = section->next.Get(); node != nullptr; node = node->next.Get()) {
        // The next header ends the section; without this stop, a key missing here would be
        // answered from a later section.
        if (node->kind == IniNode::kSection)
            break;
        if (node->kind == IniNode::kKeyValue && StrCompareNoCase(node->text.CStr(), key) == 0) {
            value = node->value;
            return true;
        }
    }
    return false;
}

bool IniDocument::Parse(File& stream)
{
    ByteArray line;
    for (;;) {
        char byte;
        if (stream.Read(&byte, 1) != 1) {
            // The text after the last line feed is a line of its own; nothing after it is none.
            if (line.Count() != 0)
                AddLine(reinterpret_cast<const char*>(line.Data()), line.Count());
            return true;
        }
        // Dropped wherever it stands, so CR LF and bare LF text parse alike.
        if (byte == '\r')
            continue;
        // Empty lines are added too, which keeps the spacing for Write: "a=1", an empty line and
        // "b=2" give three nodes.
        if (byte == '\n') {
            AddLine(reinterpret_cast<const char*>(line.Data()), line.Count());
            line.Clear();
            continue;
        }
        line.Append(uint8_t(byte));
    }
}

void IniDocument::AddLine(const char* bytes, uint32_t length)
{
    String text(bytes, length);
    int32_t special = -1;
    // The first of the four marks decides the kind, and later ones are plain text: "a=b;c" is key
    // "a" with value "b;c", while ";a=b" is a comment.
    for (uint32_t i = 0; i < length; ++i) {
        char c = bytes[i];
        if (c == ';' || c == '#' || c == '[' || c == '=') {
            special = int32_t(i);
            break;
        }
    }
    if (special < 0) {
        AddBlankLine();
        return;
    }
    int32_t rest = int32_t(length) - special - 1;
    switch (bytes[special]) {
    case ';':
    case '#':
        AddComment(text.Substring(special + 1, rest).Trim());
        break;
    case '=':
        AddKeyValue(text.Substring(0, special).Trim(), text.Substring(special + 1, rest).Trim());
        break;
    default: {
        // The name runs to the last "]" and is not trimmed. For "[Pad]" special is 0 and close is
        // 4, so three characters from index 1 are taken. "[Pad" has no closing bracket and takes
        // the rest of the line, which is "Pad" again.
        int32_t close = text.FindLastOf("]", int32_t(length) - 1);
        if (close < special)
            AddSection(text.Substring(special + 1, rest));
        else
            AddSection(text.Substring(special + 1, close - special - 1));
        break;
    }
    }
}

bool IniDocument::Write(File& stream)
{
    static const char kLineEnd[2] = {'\r', '\n'};
    for (IniNode* node = first.Get(); node != nullptr; node = node->next.Get()) {
        switch (node->kind) {
        case IniNode::kSection:
            stream.Write("[", 1);
            stream.Write(node->text.CStr(), node->text.Length());
            stream.Write("]", 1);
            break;
        case IniNode::kComment:
            stream.Write(";", 1);
            stream.Write(node->text.CStr(), node->text.Length());
            break;
        case IniNode::kKeyValue:
            stream.Write(node->text.CStr(), node->text.Length());
            stream.Write("=", 1);
            stream.Write(node->value.CStr(), node->value.Length());
            break;
        // A blank node has no text of its own; the line end below is its whole line.
        default:
            break;
        }
        stream.Write(kLineEnd, 2);
    }
    return true;
}

bool IniDocument::ParseText(const String& text)
{
    MemoryStream stream(text);
    return Parse(stream);
}

bool IniDocument::ToText(String& text)
{
    MemoryStream stream;
    Write(stream);
    text = String(reinterpret_cast<const char*>(stream.buffer), stream.length);
    return true;
}

// The returned pointer does not own the node: it is good only while the node stays linked or
// someone holds a reference.
IniNode* IniDocument::Append(int32_t kind, const String& text, const String& value)
{
    RefPtr<IniNode> node(new IniNode(kind, text, value));
    if (last == nullptr) {
        first = node;
    } else {
        node->previous = last;
        last->next = node;
    }
    last = node.Get();
    return last;
}

IniNode* IniDocument::AddSection(const String& name)
{
    IniNode* node = Append(IniNode::kSection, name, String());
    Index(node);
    return node;
}

IniNode* IniDocument::AddKeyValue(const String& key, const String& value)
{
    return Append(IniNode::kKeyValue, key, value);
}

IniNode* IniDocument::AddComment(const String& text)
{
    return Append(IniNode::kComment, text, String());
}

IniNode* IniDocument::AddBlankLine()
{
    return Append(IniNode::kBlank, String(), String());
}

void IniDocument::Index(IniNode* section)
{
    // The mask picks a bucket only because kBucketCount is a power of two: a hash of 37 gives 37 &
    // 31 = 5. FindSection must compute it the same way.
    Array<IndexEntry>& bucket = buckets[section->text.Hash() & (kBucketCount - 1)];
    for (IndexEntry& entry : bucket) {
        if (entry.name.Equal(section->text)) {
            // A repeated name redirects its entry to the newer header, so sectionCount counts
            // distinct names, not headers.
            entry.node = section;
            return;
        }
    }
    bucket.Append(IndexEntry{section->text, section});
    ++sectionCount;
}

IniNode* IniDocument::FindSection(const String& name) const
{
    const Array<IndexEntry>& bucket = buckets[name.Hash() & (kBucketCount - 1)];
    for (const IndexEntry& entry : bucket)
        if (entry.name.Equal(name))
            return entry.node;
    return nullptr;
}

IniNode* IniDocument::FirstKeyValue(const IniNode* section)
{
    if (section == nullptr)
        return nullptr;
    for (IniNode* node = section->next.Get(); node != nullptr && node->kind != IniNode::kSection;
         node = node->next.Get())
        if (node->kind == IniNode::kKeyValue)
            return node;
    return nullptr;
}

void IniDocument::InsertAfter(IniNode* position, const RefPtr<IniNode>& node)
{
    // The old successor is taken over before position->next is overwritten below, since that link
    // may hold the only reference to it.
    node->next = position->next;
    node->previous = position;
    if (node->next)
        node->next->previous = node.Get();
    else
        last = node.Get();
    position->next = node;
}

void IniDocument::Unlink(IniNode* node)
{
    // The caller may pass a pointer read from the very link that is replaced below. This reference
    // keeps the node alive until its own links are reset.
    RefPtr<IniNode> keep(node);
    RefPtr<IniNode> after = node->next;
    if (after)
        after->previous = node->previous;
    else
        last = node->previous;
    if (node->previous)
        node->previous->next = after;
    else
        first = after;
    node->next.Reset();
    node->previous = nullptr;
}

void IniDocument::SetValue(IniNode* section, const String& key, const String& value)
{
    if (section == nullptr)
        return;
    for (IniNode* node = section->next.Get(); node != nullptr && node->kind != IniNode::kSection;
         node = node->next.Get()) {
        if (node->kind == IniNode::kKeyValue && StrCompareNoCase(node->text.CStr(), key.CStr()) == 0) {
            node->value = value;
            return;
        }
    }
    // New entries go in front of the existing ones, so setting the new keys "a" and then "b"
    // leaves "b" above "a".
    InsertKeyValueAfter(section, key, value);
}

IniNode* IniDocument::InsertKeyValueAfter(IniNode* position, const String& key, const String& value)
{
    RefPtr<IniNode> node(new IniNode(IniNode::kKeyValue, key, value));
    InsertAfter(position, node);
    return node.Get();
}

IniNode* IniDocument::GetOrAddSection(const String& name)
{
    if (IniNode* section = FindSection(name))
        return section;
    if (first)
        AddBlankLine();
    return AddSection(name);
}

void IniDocument::ClearSection(const String& name)
{
    IniNode* section = FindSection(name);
    if (section == nullptr)
        return;
    // Comments and blank lines go as well. With "[A]", "x=1", ";c", "[B]" the loop unlinks two
    // nodes and stops at "[B]"; the blank line added afterwards separates the two headers.
    while (section->next && section->next->kind != IniNode::kSection)
        Unlink(section->next.Get());
    if (section->next)
        InsertAfter(section, RefPtr<IniNode>(new IniNode(IniNode::kBlank, String(), String())));
}

void IniDocument::Clear()
{
    // Released front to back, so a long list never unwinds through one nested destructor per line.
    RefPtr<IniNode> node = std::move(first);
    while (node) {
        // The link is emptied before the node is released, so destroying one node cannot set off
        // the destruction of the next.
        RefPtr<IniNode> after = std::move(node->next);
        node = std::move(after);
    }
    last = nullptr;
    for (Array<IndexEntry>& bucket : buckets)
        bucket.Clear();
    sectionCount = 0;
}
