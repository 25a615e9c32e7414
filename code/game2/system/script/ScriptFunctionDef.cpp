/*
 * Keeps the host functions in one key-sorted list and shortens searches with an index whose slots
 * point at the first entry of each class, the key's top byte. Link and Destroy both maintain that
 * index, so entries must enter through Create and leave through the Remove functions. Searches
 * start at the class slot and stop at the first larger key.
 */
#include "game2/system/script/ScriptFunctionDef.h"

#include <cstring>

#include "game2/system/script/ScriptMemory.h"
#include "game2/system/script/ScriptProgram.h"

namespace {

GcNode& Registry()
{
    static GcNode head;
    return head;
}

ScriptFunctionDef* g_classIndex[ScriptFunctionDef::kClassCount];

uint32_t ClassOf(uint32_t key) { return key >> 24; }

} // namespace

void* ScriptFunctionDef::operator new(size_t size) noexcept
{
    return ScriptMemAlloc(size);
}

void ScriptFunctionDef::operator delete(void* block)
{
    ScriptMemFree(block);
}

ScriptFunctionDef::~ScriptFunctionDef()
{
    signature.ClearValues();
}

ScriptFunctionDef* ScriptFunctionDef::Create(ScriptHostHandler handler, const ScriptCallContext& signature)
{
    auto* def = new ScriptFunctionDef;
    // The class's operator new is noexcept, so a failed allocation gives null here and the
    // constructor is not run.
    if (!def)
        return nullptr;
    def->signature.InitFromContext(signature);
    def->handler = handler;
    def->Link();
    return def;
}

ScriptFunctionDef* ScriptFunctionDef::Create(ScriptHostHandler handler, const char* name, uint16_t resultType, uint16_t argCount)
{
    if (!name)
        return nullptr;
    ScriptCallContext signature;
    signature.Init(name, resultType, argCount);
    return Create(handler, signature);
}

void ScriptFunctionDef::Link()
{
    key = ScriptNameKey(signature.Name());
    LinkSorted(&Registry(), int32_t(key));
    GcNode* before = Prev();
    // An entry that follows the list head or another class leads its own class. With 0x05000020
    // indexed, adding 0x05000010 lands before it and takes over slot 5.
    if (before == &Registry() || ClassOf(static_cast<ScriptFunctionDef*>(before)->key) != ClassOf(key))
        g_classIndex[ClassOf(key)] = this;
}

void ScriptFunctionDef::Destroy()
{
    uint32_t c = ClassOf(key);
    // The slot moves on before the delete, while the link to the next entry can still be read;
    // removing the last entry of a class leaves null.
    if (g_classIndex[c] == this) {
        auto* next = static_cast<ScriptFunctionDef*>(Next());
        g_classIndex[c] = next && ClassOf(next->key) == c ? next : nullptr;
    }
    delete this;
}

ScriptFunctionDef* ScriptFunctionDef::ClassFirst(uint32_t charClass)
{
    return charClass < kClassCount ? g_classIndex[charClass] : nullptr;
}

ScriptFunctionDef* ScriptFunctionDef::First()
{
    return static_cast<ScriptFunctionDef*>(Registry().Next());
}

ScriptFunctionDef* ScriptFunctionDef::Lookup(const ScriptCallContext& call)
{
    uint32_t key = ScriptNameKey(call.Name());
    for (auto* def = ClassFirst(ClassOf(key)); def; def = static_cast<ScriptFunctionDef*>(def->Next())) {
        if (def->key > key)
            break;
        // Definitions with different signatures can share a key, so an equal key alone is no
        // match.
        if (def->key == key && def->signature.SameSignature(call))
            return def;
    }
    return nullptr;
}

ScriptFunctionDef* ScriptFunctionDef::Lookup(const ScriptFunctionRecord& record)
{
    ScriptCallContext call;
    if (!record.Name() || !call.InitFromRecord(record) || std::strlen(record.Name()) >= ScriptCallContext::kNameSize)
        return nullptr;
    return Lookup(call);
}

bool ScriptFunctionDef::RemoveByName(const char* name)
{
    if (!name)
        return false;
    uint32_t key = ScriptNameKey(name);
    bool removed = false;
    auto* def = ClassFirst(ClassOf(key));
    while (def && def->key <= key) {
        // The successor is read first because Destroy frees def.
        auto* next = static_cast<ScriptFunctionDef*>(def->Next());
        if (def->key == key && std::strcmp(def->signature.Name(), name) == 0) {
            def->Destroy();
            removed = true;
        }
        def = next;
    }
    return removed;
}

bool ScriptFunctionDef::Remove(const ScriptCallContext& signature)
{
    // Among identical definitions the first in the list, the newest, goes; Lookup then finds the
    // older one again.
    ScriptFunctionDef* def = Lookup(signature);
    if (!def)
        return false;
    def->Destroy();
    return true;
}

bool ScriptFunctionDef::Remove(const char* name, uint16_t resultType, uint16_t argCount)
{
    ScriptCallContext signature;
    signature.Init(name, resultType, argCount);
    return Remove(signature);
}
