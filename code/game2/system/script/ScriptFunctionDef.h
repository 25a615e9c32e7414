#pragma once
// The host-function registry: every handler the game offers to scripts, kept in one list in ascending
// name-key order (the newest first among equal keys), with an index to the first definition of each of
// the 52 character classes, so that a lookup walks only the keys of one initial letter.
#include <cstdint>

#include "game2/system/script/ScriptCallContext.h"
#include "libsrc2/ravav/data/GcNode.h"

// Runs a call; true on success.
using ScriptHostHandler = bool (*)(ScriptCallContext& call);

class ScriptFunctionDef : public GcNode {
public:
    static constexpr uint32_t kClassCount = 52;

    // A new definition linked into the registry; null for a null name or a failed allocation.
    static ScriptFunctionDef* Create(ScriptHostHandler handler, const ScriptCallContext& signature);
    static ScriptFunctionDef* Create(ScriptHostHandler handler, const char* name, uint16_t resultType, uint16_t argCount);
    // The definition with the same key and full signature, or null. A record whose signature a context
    // cannot hold finds nothing.
    static ScriptFunctionDef* Lookup(const ScriptCallContext& call);
    static ScriptFunctionDef* Lookup(const ScriptFunctionRecord& record);
    // Removes every definition of the name, whatever its signature; true if any went.
    static bool RemoveByName(const char* name);
    // Removes the one definition of this signature; true if found.
    static bool Remove(const ScriptCallContext& signature);
    static bool Remove(const char* name, uint16_t resultType, uint16_t argCount);
    // The first definition of a character class, or null.
    static ScriptFunctionDef* ClassFirst(uint32_t charClass);
    // The registry's first definition (in key order), or null.
    static ScriptFunctionDef* First();

    ~ScriptFunctionDef() override;

    const ScriptCallContext& Signature() const { return signature; }
    ScriptHostHandler Handler() const { return handler; }
    uint32_t Key() const { return key; }

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block);

private:
    ScriptFunctionDef() = default;
    void Link();
    void Destroy();

    ScriptCallContext signature;
    ScriptHostHandler handler = nullptr;
    uint32_t key = 0;
};
