#pragma once
// The settings file's text: section headers "[name]", key/value lines "key=value", comments starting with
// ";" or "#", and blank lines. IniDocument keeps every line it reads, in file order, so that writing it back
// reproduces the file with a few normalisations: "#" comments become ";" comments, the spaces around "="
// and around comment text go, unclassifiable lines come back empty and every line ends in CR LF.
//
// Text is taken byte for byte: no byte-order mark, no code-page conversion, no escapes. Section names are
// compared exactly (case-sensitive); keys without regard to case (StrCompareNoCase).
//
// A section's entries are the nodes after its header up to the next header. Nodes before the first header
// belong to no section: they are kept and written, but no lookup reaches them. When two headers share a
// name, lookups see the later one; both stay in the list.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/files/File.h"

class IniNode : public RefCounted {
public:
    enum Kind : int32_t { kSection = 0, kComment = 1, kKeyValue = 2, kBlank = 3 };

    IniNode(int32_t kind, const String& text, const String& value) : kind(kind), text(text), value(value) {}

    int32_t kind;
    String text;  // section name, comment text or key; empty for a blank line
    String value; // the value of a key/value line; empty otherwise
    RefPtr<IniNode> next;
    IniNode* previous = nullptr; // not owning
};

namespace IniSection {
// Scans the entries of section (comments and blank lines skipped, up to the next header); the first
// key/value node whose key matches key without regard to case gives value. False, value untouched, when
// none does or section is null.
bool FindValue(const IniNode* section, const char* key, String& value);
} // namespace IniSection

class IniDocument : public RefCounted {
public:
    static constexpr uint32_t kBucketCount = 32;

    IniDocument() = default;
    ~IniDocument() override { Clear(); }

    // Appends one node per line of stream (a last line without a line feed included); never clears first.
    // A stream that ends or breaks off mid-way ends the parse with what was read kept. Always true.
    bool Parse(File& stream);
    // Every node as one line ending in CR LF. True.
    bool Write(File& stream);
    bool ParseText(const String& text);
    bool ToText(String& text);

    IniNode* AddSection(const String& name);
    IniNode* AddKeyValue(const String& key, const String& value);
    IniNode* AddComment(const String& text);
    IniNode* AddBlankLine();

    // The last header of that exact name, or null.
    IniNode* FindSection(const String& name) const;
    // The first key/value node of the section, or null.
    static IniNode* FirstKeyValue(const IniNode* section);
    // Replaces the value of the section's first entry with that key; without one, inserts a key/value
    // node directly after the header.
    void SetValue(IniNode* section, const String& key, const String& value);
    // A key/value node linked directly after position (a node of this document).
    IniNode* InsertKeyValueAfter(IniNode* position, const String& key, const String& value);
    // The indexed header; else a new one appended, after a blank line when the document is not empty.
    IniNode* GetOrAddSection(const String& name);
    // Removes every entry of the named section; when a header follows, one blank line is left between the
    // two headers. Nothing for an unknown name.
    void ClearSection(const String& name);
    // Drops every node and empties the index.
    void Clear();

    IniNode* First() const { return first.Get(); }
    IniNode* Last() const { return last; }
    uint32_t SectionCount() const { return sectionCount; }

private:
    struct IndexEntry {
        String name;
        IniNode* node;
    };

    IniNode* Append(int32_t kind, const String& text, const String& value);
    // Links node into the list directly after position.
    void InsertAfter(IniNode* position, const RefPtr<IniNode>& node);
    // Takes node out of the list; the caller holds a reference when it still needs it.
    void Unlink(IniNode* node);
    void Index(IniNode* section);
    // One line of a parse, without its line feed.
    void AddLine(const char* bytes, uint32_t length);

    RefPtr<IniNode> first;
    IniNode* last = nullptr;
    Array<IndexEntry> buckets[kBucketCount];
    uint32_t sectionCount = 0;
};
