/*
 * Keeps the storage of script variables in arrays indexed by type. Reserve decides whether an
 * array must grow, takes a new block, carries the old elements over and only then releases the old
 * block, so a failed allocation loses nothing. Number writes can reach Reserve by themselves,
 * while string accesses work only within the present count. Growth moves the elements, so a
 * pointer into an array must not be kept across a reserve, Setup or Clear.
 */
#include "game2/system/script/ScriptVarStore.h"

#include <bit>
#include <cstring>
#include <memory>
#include <new>

#include "game2/system/script/ScriptMemory.h"

ScriptVarStore ScriptGlobalVars;

namespace {

constexpr uint32_t kMinElements = 4;
constexpr uint32_t kMaxElements = 0x80000000u;

// The byte count is formed in 64 bits because it can exceed a 32-bit size_t: 0x80000000 int16
// elements need 0x100000000 bytes, which would wrap to 0. Strings are constructed one by one,
// since the raw block holds no objects yet.
template <typename T>
T* AllocateElements(uint32_t n)
{
    uint64_t bytes = uint64_t(n) * sizeof(T);
    if (bytes > SIZE_MAX)
        return nullptr;
    if constexpr (std::is_same_v<T, ScriptString>) {
        void* block = ScriptTextAlloc(size_t(bytes));
        if (!block)
            return nullptr;
        T* elements = static_cast<T*>(block);
        for (uint32_t i = 0; i < n; ++i)
            ::new (static_cast<void*>(elements + i)) ScriptString();
        return elements;
    } else {
        void* block = ScriptMemAlloc(size_t(bytes));
        if (block)
            std::memset(block, 0, size_t(bytes));
        return static_cast<T*>(block);
    }
}

// Strings need their destructors run before the block goes back, and each block returns to the
// hook family it came from. Resetting pointer and count leaves a valid empty array for the next
// Reserve.
template <typename T>
void ReleaseElements(ScriptArray<T>& a)
{
    if constexpr (std::is_same_v<T, ScriptString>) {
        std::destroy_n(a.elements, a.count);
        ScriptTextFree(a.elements);
    } else {
        ScriptMemFree(a.elements);
    }
    a.elements = nullptr;
    a.count = 0;
}

} // namespace

template <typename T>
bool ScriptVarStore::Reserve(uint32_t n)
{
    if (!enabled)
        return false;
    ScriptArray<T>& a = Array<T>();
    if (n < kMinElements)
        n = kMinElements;
    if (a.count >= n)
        return true;
    // This check must precede the rounding: 0x80000000 is the largest power of two in 32 bits, and
    // bit_ceil is undefined for anything above it.
    if (n > kMaxElements)
        return false;
    // A request for 65 elements becomes 128, so a run of writes at rising indexes reallocates only
    // at each doubling.
    n = std::bit_ceil(n);
    T* elements = AllocateElements<T>(n);
    if (!elements)
        return false;
    if constexpr (std::is_same_v<T, ScriptString>) {
        // Moving keeps every old text without a new allocation that could fail half-way.
        for (uint32_t i = 0; i < a.count; ++i)
            elements[i] = std::move(a.elements[i]);
    } else if (a.count) {
        std::memcpy(elements, a.elements, a.count * sizeof(T));
    }
    ReleaseElements(a);
    a.elements = elements;
    a.count = n;
    return true;
}

// The template bodies are visible only in this source, so other sources link against these
// instantiations; a further element type needs its own line here.
template bool ScriptVarStore::Reserve<int8_t>(uint32_t);
template bool ScriptVarStore::Reserve<int16_t>(uint32_t);
template bool ScriptVarStore::Reserve<int32_t>(uint32_t);
template bool ScriptVarStore::Reserve<int64_t>(uint32_t);
template bool ScriptVarStore::Reserve<float>(uint32_t);
template bool ScriptVarStore::Reserve<ScriptString>(uint32_t);

bool ScriptVarStore::Reserve(uint8_t typeCode, uint32_t n)
{
    switch (typeCode) {
    case kScriptInt8: return Reserve<int8_t>(n);
    case kScriptInt16: return Reserve<int16_t>(n);
    case kScriptInt32: return Reserve<int32_t>(n);
    case kScriptInt64: return Reserve<int64_t>(n);
    case kScriptFloat: return Reserve<float>(n);
    case kScriptString: return Reserve<ScriptString>(n);
    default: return false;
    }
}

template <typename T>
bool ScriptVarStore::Get(int32_t index, T* out) const
{
    const ScriptArray<T>& a = Array<T>();
    if (index < 0 || uint32_t(index) >= a.count)
        return false;
    *out = a.elements[index];
    return true;
}

template <typename T>
bool ScriptVarStore::Set(int32_t index, T value)
{
    static_assert(kIsScriptNumber<T>);
    if (index < 0)
        return false;
    ScriptArray<T>& a = Array<T>();
    // The cast comes before the addition, so index 0x7FFFFFFF gives 0x80000000 without signed
    // overflow. The reference stays good after growth because it names the array record, not its
    // elements.
    if (uint32_t(index) >= a.count && !Reserve<T>(uint32_t(index) + 1))
        return false;
    a.elements[index] = value;
    return true;
}

template bool ScriptVarStore::Get<int8_t>(int32_t, int8_t*) const;
template bool ScriptVarStore::Get<int16_t>(int32_t, int16_t*) const;
template bool ScriptVarStore::Get<int32_t>(int32_t, int32_t*) const;
template bool ScriptVarStore::Get<int64_t>(int32_t, int64_t*) const;
template bool ScriptVarStore::Get<float>(int32_t, float*) const;
template bool ScriptVarStore::Set<int8_t>(int32_t, int8_t);
template bool ScriptVarStore::Set<int16_t>(int32_t, int16_t);
template bool ScriptVarStore::Set<int32_t>(int32_t, int32_t);
template bool ScriptVarStore::Set<int64_t>(int32_t, int64_t);
template bool ScriptVarStore::Set<float>(int32_t, float);

ScriptString* ScriptVarStore::Text(int32_t index)
{
    return index >= 0 && uint32_t(index) < texts.count ? &texts.elements[index] : nullptr;
}

const ScriptString* ScriptVarStore::Text(int32_t index) const
{
    // The cast is sound because the other overload only reads the store.
    return const_cast<ScriptVarStore*>(this)->Text(index);
}

bool ScriptVarStore::GetText(int32_t index, ScriptString* out) const
{
    const ScriptString* text = Text(index);
    if (!text)
        return false;
    *out = *text;
    return true;
}

bool ScriptVarStore::SetText(int32_t index, const ScriptString& value)
{
    ScriptString* text = Text(index);
    if (!text)
        return false;
    *text = value;
    return true;
}

void ScriptVarStore::Clear()
{
    ReleaseElements(int8s);
    ReleaseElements(int16s);
    ReleaseElements(int32s);
    ReleaseElements(int64s);
    ReleaseElements(floats);
    ReleaseElements(texts);
}

bool ScriptVarStore::Setup(uint32_t int8Count, uint32_t int16Count, uint32_t int32Count,
    uint32_t int64Count, uint32_t floatCount)
{
    // Clearing happens even when the store is locked; the reserves are then refused and the store
    // stays empty. Callers must therefore enable it first.
    Clear();
    bool ok = Reserve<int8_t>(int8Count);
    // The &= does not short-circuit, so the remaining arrays are still reserved after one fails.
    ok &= Reserve<int16_t>(int16Count);
    ok &= Reserve<int32_t>(int32Count);
    ok &= Reserve<int64_t>(int64Count);
    ok &= Reserve<float>(floatCount);
    ok &= Reserve<ScriptString>(kMinElements);
    return ok;
}

bool InitScriptGlobalVars()
{
    // A second start-up finds the store locked by the first; it is being set up anew, so it opens again.
    ScriptGlobalVars.enabled = 1;
    bool ok = ScriptGlobalVars.Setup(64, 64, 64, 64, 0);
    ScriptGlobalVars.enabled = 0;
    // The write works on a locked store because index 0 lies within the reserved elements. It
    // stands before ok so that it runs even when another array failed.
    return ScriptGlobalVars.Set<int32_t>(0, 0) && ok;
}
