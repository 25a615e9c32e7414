#pragma once
// Text templates: literal text, variable references "$(name)" and named blocks
// "<!-- BEGIN: name -->" ... "<!-- END: name -->". Blocks serve as loops and conditionals: each emission
// appends one instance of the block to its own output, and a parent's instance takes whatever its inner
// blocks have accumulated since they were last reset. A generation runs Reset, then SetVariable and
// EmitBlock calls (inner blocks before the blocks that hold them), then GetText.
//
// Directives: "<!-- " (one space) then "BEGIN:" or "END:" (case-sensitive), optional white space, the name
// (a run of non-white-space bytes), optional white space, "-->". White space up to and including the first
// line feed after a directive is dropped, so a directive alone on its line leaves no empty line. An END
// closes the innermost open block whatever it names; a BEGIN without END runs to the end of the text.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/core/StringBuilder.h"

// One node of a parsed template. The tree owns itself: root -> first child -> next sibling.
class TemplateNode : public RefCounted {
public:
    enum Kind : uint32_t { Block = 0, Variable = 1, Text = 2 };

    uint32_t kind;
    String name; // block name, variable name, or the literal text itself
    RefPtr<TemplateNode> firstChild;
    RefPtr<TemplateNode> nextSibling;
    TemplateNode* parent = nullptr; // not counted
    StringBuilder output;           // a block's accumulated instances; its indent stays 0

    TemplateNode(uint32_t kind, const String& name) : kind(kind), name(name) {}

    // Empties the output of this node and of every node below it, keeping the storage.
    void Reset();

protected:
    ~TemplateNode() override;
};

class StringTemplate {
public:
    // Nesting deeper than this fails the parse rather than the stack.
    static constexpr uint32_t kMaxBlockDepth = 256;

    StringTemplate();
    ~StringTemplate();
    StringTemplate(const StringTemplate&) = delete;
    StringTemplate& operator=(const StringTemplate&) = delete;

    // Parses text below the root. True only when the whole text was read without error; a failed parse
    // keeps the nodes read before the fault.
    bool Parse(const String& text);
    // Appends the nodes read at cursor to parent, moving the cursor. True at the end of the text or after
    // a block end; false on a malformed directive or a "$(" without ")", with the cursor on it.
    bool ParseNodes(TemplateNode* parent, const char*& cursor);

    // Replaces the value of the variable with exactly this name, or adds it. Values persist across Reset.
    void SetVariable(const String& name, const String& value);
    // Dotted path of block names, each component compared without regard to case; "" is the root.
    TemplateNode* FindBlock(const char* path) const;
    // Appends one instance of the block to its output, then (auto-reset) empties its descendants.
    // A null block or a path that names none emits nothing.
    void EmitBlock(TemplateNode* block);
    void EmitBlock(const char* path);
    // The path "first.second", at most 510 characters; a longer one emits nothing.
    void EmitBlock(const char* first, const char* second);
    // Emits the root once and returns its output.
    String GetText();
    void Reset();

    TemplateNode* Root() const { return root.Get(); }
    uint32_t VariableCount() const { return variableCount; }

private:
    struct Variable {
        String name;
        String value;
        Variable* next;
    };

    Variable* FindVariable(const String& name) const;
    bool ParseNodesAt(TemplateNode* parent, const char*& cursor, uint32_t depth);

    RefPtr<TemplateNode> root;
    uint32_t variableCount = 0;
    Variable* buckets[32] = {};
    bool autoReset = true;
};
