#pragma once
// A store of script variables: six typed arrays (int8, int16, int32, int64, float, string) addressed by
// index, and an enabled switch. Every index below an array's count is a variable. Arrays only grow, in
// powers of two from 4 elements; a store whose switch is off refuses every reserve, so its arrays keep
// their sizes. Number arrays come from the memory hooks and are zero-filled; the string array comes from
// the text hooks as an array of strings without buffers.
#include <cstdint>
#include <type_traits>

#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptString.h"

template <typename T>
struct ScriptArray {
    T* elements = nullptr;
    uint32_t count = 0;
};

using ScriptCharArray = ScriptArray<int8_t>;
using ScriptShortArray = ScriptArray<int16_t>;
using ScriptIntArray = ScriptArray<int32_t>;
using ScriptLongArray = ScriptArray<int64_t>;
using ScriptFloatArray = ScriptArray<float>;
using ScriptTextArray = ScriptArray<ScriptString>;

struct ScriptVarStore {
    ScriptCharArray int8s;
    ScriptShortArray int16s;
    ScriptIntArray int32s;
    ScriptLongArray int64s;
    ScriptFloatArray floats;
    ScriptTextArray texts;
    // 1 from construction; 0 locks the arrays at their sizes.
    uint8_t enabled = 1;

    constexpr ScriptVarStore() = default;
    ~ScriptVarStore() { Clear(); }
    ScriptVarStore(const ScriptVarStore&) = delete;
    ScriptVarStore& operator=(const ScriptVarStore&) = delete;

    template <typename T>
    ScriptArray<T>& Array();
    template <typename T>
    const ScriptArray<T>& Array() const { return const_cast<ScriptVarStore*>(this)->Array<T>(); }

    // True when the array of T holds at least n elements afterwards. Refused when the store is locked;
    // otherwise n is raised to 4 and, if the array is shorter, to a power of two, and the array is
    // reallocated with its old elements kept. A failed allocation keeps the old array and gives false.
    template <typename T>
    bool Reserve(uint32_t n);
    // The same by type code; false for a code above 5.
    bool Reserve(uint8_t typeCode, uint32_t n);

    // The element at index, or zero outside the array.
    template <typename T>
    T Get(int32_t index) const
    {
        static_assert(kIsScriptNumber<T>);
        const ScriptArray<T>& a = Array<T>();
        return index >= 0 && uint32_t(index) < a.count ? a.elements[index] : T(0);
    }
    // False outside the array (out untouched).
    template <typename T>
    bool Get(int32_t index, T* out) const;
    // Writes the element. An index at or past the count first reserves index + 1 elements; a negative index,
    // or a reserve that is refused, fails.
    template <typename T>
    bool Set(int32_t index, T value);

    // The string at index, or null outside the array (string arrays never grow by a write).
    ScriptString* Text(int32_t index);
    const ScriptString* Text(int32_t index) const;
    // A copy of the string at index; false outside the array.
    bool GetText(int32_t index, ScriptString* out) const;
    // Copies value into the string at index; false outside the array.
    bool SetText(int32_t index, const ScriptString& value);

    // Releases all six arrays; every count becomes 0. The enabled switch is kept.
    void Clear();
    // Clears, then reserves the five number arrays with these counts and the string array with 4.
    bool Setup(uint32_t int8Count, uint32_t int16Count, uint32_t int32Count, uint32_t int64Count,
        uint32_t floatCount);
};

static_assert(sizeof(ScriptVarStore) == 52, "six arrays of pointer and count, then the enabled byte");

template <>
inline ScriptCharArray& ScriptVarStore::Array<int8_t>() { return int8s; }
template <>
inline ScriptShortArray& ScriptVarStore::Array<int16_t>() { return int16s; }
template <>
inline ScriptIntArray& ScriptVarStore::Array<int32_t>() { return int32s; }
template <>
inline ScriptLongArray& ScriptVarStore::Array<int64_t>() { return int64s; }
template <>
inline ScriptFloatArray& ScriptVarStore::Array<float>() { return floats; }
template <>
inline ScriptTextArray& ScriptVarStore::Array<ScriptString>() { return texts; }

// The one store shared by every VM (storage 1). Game code outside the script machine reads and writes its
// arrays too, reserving an element before writing it.
extern ScriptVarStore ScriptGlobalVars;

// What script start-up does to the shared store: clears it, reserves 64 int8, 64 int16, 64 int32 and 64 int64
// variables, 4 floats (a request of 0 raised to the minimum) and 4 strings, locks it so the arrays keep
// these sizes for the life of the process, and sets int32 variable 0 to 0.
bool InitScriptGlobalVars();
