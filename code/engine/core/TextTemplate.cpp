#include "engine/core/TextTemplate.h"

#include <cstring>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/UnicodeHelper.h"

namespace {

bool IsSpace(char b)
{
    return UnicodeHelper::IsWhitespace(UnicodeHelper::FromByte(b));
}

const char* SkipSpace(const char* p)
{
    while (*p != 0 && IsSpace(*p))
        ++p;
    return p;
}

bool At(const char* p, const char* word)
{
    return strncmp(p, word, strlen(word)) == 0;
}

bool AtDirective(const char* p)
{
    return At(p, "<!-- ");
}

bool AtReference(const char* p)
{
    return p[0] == '$' && p[1] == '(';
}

// Appends nodes to a parent's child list in text order.
class ChildAppender {
public:
    explicit ChildAppender(TemplateNode* parent) : parent(parent), last(parent->firstChild.Get())
    {
        while (last != nullptr && last->nextSibling)
            last = last->nextSibling.Get();
    }

    TemplateNode* Append(uint32_t kind, const String& name)
    {
        TemplateNode* node = new TemplateNode(kind, name);
        node->parent = parent;
        if (last == nullptr)
            parent->firstChild = node;
        else
            last->nextSibling = node;
        last = node;
        return node;
    }

private:
    TemplateNode* parent;
    TemplateNode* last;
};

} // namespace

TemplateNode::~TemplateNode()
{
    // A long sibling list is released in a loop, not by one destructor calling the next.
    RefPtr<TemplateNode> next = std::move(nextSibling);
    while (next && next->RefCount() == 1) {
        RefPtr<TemplateNode> after = std::move(next->nextSibling);
        next = std::move(after);
    }
}

void TemplateNode::Reset()
{
    output.length = 0;
    output.indent = 0;
    for (TemplateNode* child = firstChild.Get(); child != nullptr; child = child->nextSibling.Get())
        child->Reset();
}

StringTemplate::StringTemplate() : root(new TemplateNode(TemplateNode::Block, String())) {}

StringTemplate::~StringTemplate()
{
    for (int32_t b = 31; b >= 0; --b) {
        while (Variable* entry = buckets[b]) {
            buckets[b] = entry->next;
            delete entry;
        }
    }
    variableCount = 0;
}

bool StringTemplate::Parse(const String& text)
{
    const char* cursor = text.CStr();
    return ParseNodes(root.Get(), cursor) && cursor == text.CStr() + text.Length();
}

bool StringTemplate::ParseNodes(TemplateNode* parent, const char*& cursor)
{
    uint32_t depth = 0;
    for (TemplateNode* up = parent->parent; up != nullptr; up = up->parent)
        ++depth;
    return ParseNodesAt(parent, cursor, depth);
}

bool StringTemplate::ParseNodesAt(TemplateNode* parent, const char*& cursor, uint32_t depth)
{
    ChildAppender children(parent);
    for (;;) {
        const char* p = cursor;
        if (*p == 0)
            return true;

        if (AtReference(p)) {
            const char* close = strchr(p + 2, ')');
            if (close == nullptr)
                return false;
            children.Append(TemplateNode::Variable, String(p + 2, uint32_t(close - (p + 2))));
            cursor = close + 1;
            continue;
        }

        if (AtDirective(p)) {
            p += 5;
            bool begin;
            if (At(p, "BEGIN:")) {
                begin = true;
                p += 6;
            } else if (At(p, "END:")) {
                begin = false;
                p += 4;
            } else {
                return false;
            }
            p = SkipSpace(p);
            const char* nameStart = p;
            while (*p != 0 && !IsSpace(*p))
                ++p;
            const String name(nameStart, uint32_t(p - nameStart));
            p = SkipSpace(p);
            if (!At(p, "-->"))
                return false;
            p += 3;
            const char* rest = p;
            while (*rest != '\n' && *rest != 0 && IsSpace(*rest))
                ++rest;
            if (*rest == '\n')
                p = rest + 1;

            if (!begin) {
                cursor = p;
                return true;
            }
            if (depth + 1 > kMaxBlockDepth)
                return false;
            cursor = p;
            TemplateNode* block = children.Append(TemplateNode::Block, name);
            if (!ParseNodesAt(block, cursor, depth + 1))
                return false;
            continue;
        }

        const char* end = p;
        while (*end != 0 && !AtReference(end) && !AtDirective(end))
            ++end;
        children.Append(TemplateNode::Text, String(p, uint32_t(end - p)));
        cursor = end;
    }
}

StringTemplate::Variable* StringTemplate::FindVariable(const String& name) const
{
    for (Variable* entry = buckets[name.Hash() & 31]; entry != nullptr; entry = entry->next) {
        if (entry->name.Equal(name))
            return entry;
    }
    return nullptr;
}

void StringTemplate::SetVariable(const String& name, const String& value)
{
    if (Variable* entry = FindVariable(name)) {
        entry->value = value;
        return;
    }
    Variable*& head = buckets[name.Hash() & 31];
    head = new Variable{name, value, head};
    ++variableCount;
}

TemplateNode* StringTemplate::FindBlock(const char* path) const
{
    TemplateNode* node = root.Get();
    if (path == nullptr || *path == 0)
        return node;
    for (const char* component = path;;) {
        const char* dot = strchr(component, '.');
        const uint32_t n = dot != nullptr ? uint32_t(dot - component) : uint32_t(strlen(component));
        TemplateNode* found = nullptr;
        for (TemplateNode* child = node->firstChild.Get(); child != nullptr; child = child->nextSibling.Get()) {
            if (child->kind == TemplateNode::Block && child->name.Length() == n && n != 0 &&
                StrCompareNoCaseN(child->name.CStr(), component, n) == 0) {
                found = child;
                break;
            }
        }
        if (found == nullptr)
            return nullptr;
        node = found;
        if (dot == nullptr)
            return node;
        component = dot + 1;
    }
}

void StringTemplate::EmitBlock(TemplateNode* block)
{
    if (block == nullptr)
        return;
    StringBuilder& out = block->output;
    for (TemplateNode* child = block->firstChild.Get(); child != nullptr; child = child->nextSibling.Get()) {
        switch (child->kind) {
        case TemplateNode::Text:
            out.Append(child->name.CStr(), child->name.Length());
            break;
        case TemplateNode::Variable:
            if (const Variable* entry = FindVariable(child->name)) {
                out.Append(entry->value.CStr(), entry->value.Length());
            } else {
                out.Format("$(%s)", child->name.CStr());
                DebugLog("undefined string template variable: %s", child->name.CStr());
            }
            break;
        default:
            if (child->output.length != 0)
                out.Append(child->output.data, child->output.length);
            break;
        }
    }
    if (autoReset) {
        for (TemplateNode* child = block->firstChild.Get(); child != nullptr; child = child->nextSibling.Get())
            child->Reset();
    }
}

void StringTemplate::EmitBlock(const char* path)
{
    EmitBlock(FindBlock(path));
}

void StringTemplate::EmitBlock(const char* first, const char* second)
{
    char path[511];
    if (sprintf_s(path, sizeof path, "%s.%s", first, second) < 0)
        return;
    EmitBlock(path);
}

String StringTemplate::GetText()
{
    TemplateNode* top = root.Get();
    EmitBlock(top);
    if (top->output.data == nullptr)
        return String();
    return String(top->output.data, top->output.length);
}

void StringTemplate::Reset()
{
    root->Reset();
}
