#pragma once
// Reads values out of an XML document through a stack of cursor levels. Each level is a list of nodes
// whose last entry is its current node (which may be null); lookups search the levels from the top down.
// Levels hold plain pointers: nodes live as long as the reader's document, which the reader owns.
// Names are compared ignoring case.
#include <cstdint>

#include "engine/core/Array.h"
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/core/XmlNode.h"

class File;

class XmlReader : public RefCounted {
public:
    XmlReader() = default;

    // Each load replaces the document and drops the levels, then parses; the result is the parse's.
    // The text stays with the reader until the next load.
    bool LoadFile(const String& path);
    bool LoadStream(File& stream);
    bool LoadString(const String& text);

    // Resolves "/"-separated names from the document (empty segments skipped, so "a//b" is "a/b" and an
    // empty path is the document) and pushes a level holding the node. False, with nothing pushed, when
    // a segment is missing.
    bool PushPath(const char* path);
    // As PushPath, but pushes the first of the resolved node and its following siblings of the same name
    // that is an element whose attribute (a missing one counts as empty) equals value.
    bool PushPathWhere(const char* path, const char* attribute, const char* value);
    // On every level appends the current node's first child named name (null when there is none); true
    // when some level found one.
    bool Enter(const char* name);
    // On every level replaces the current node by its next sibling named name, or null; true when some
    // level is left with a node.
    bool Next(const char* name);
    // Drops the last n entries of every level (n <= 0: none; at most what a level holds).
    void Back(int32_t n);
    void PopLevel();
    void ClearLevels();
    uint32_t LevelCount() const { return levels.Count(); }

    // The first child named name of a level's current node, from the top level down.
    XmlNode* FindChild(const char* name) const;

    // An attribute of the child element named child: the first attribute when attribute is null. Ints and
    // floats are the text conversions, bool is a non-zero integer. False with out untouched when the
    // child, the element or the attribute is missing.
    bool GetAttributeBool(const char* child, const char* attribute, bool& out) const;
    bool GetAttributeInt(const char* child, const char* attribute, int32_t& out) const;
    bool GetAttributeFloat(const char* child, const char* attribute, float& out) const;
    bool GetAttributeString(const char* child, const char* attribute, String& out) const;
    XmlAttribute* GetAttributeNode(const char* child, const char* attribute) const;

    // The value of the child's first child, converted as above; a child without children reads as false,
    // 0, 0.0 or the empty string and still gives true. False with out untouched when there is no child.
    bool GetTextBool(const char* child, bool& out) const;
    bool GetTextInt(const char* child, int32_t& out) const;
    bool GetTextFloat(const char* child, float& out) const;
    bool GetTextString(const char* child, String& out) const;
    // Clears out and fills it with the child's text split at separator, empty pieces kept. False when the
    // child is missing or the separator is empty.
    bool GetTextList(const char* child, StringArray& out, const String& separator) const;

    const XmlDocument& Document() const { return document; }

private:
    using Level = Array<XmlNode*>;

    bool Load(const String& text);
    // The node the path leads to from the document, or null.
    XmlNode* Resolve(const char* path) const;
    static XmlNode* Current(const Level& level) { return level.count != 0 ? level.items[level.count - 1] : nullptr; }
    // The text of the child's first child (empty when it has none); false when there is no such child.
    bool ChildText(const char* child, String& out) const;

    XmlDocument document;
    Array<Level> levels;
    String text;
};
