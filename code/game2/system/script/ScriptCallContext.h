#pragma once
// The record of one call across the script boundary: a name, a result type, up to 18 argument types and
// the value objects that carry the arguments and the result. The VM fills a context when a script calls a
// host function; the host fills one to start a script function by name.
#include <cstdint>

#include "game2/system/script/ScriptString.h"
#include "game2/system/script/ScriptValue.h"
#include "libsrc2/ravav/data/GcNode.h"

class ScriptVM;
struct ScriptFunctionRecord;

// The 32-bit search key of a name: the class of its first character in the top byte, the sum of the
// classes of all its characters cut to 24 bits below. Classes: 'A'-'Z' 0-25, 'a'-'z' 26-51, any other byte
// 50. A null name has key 0, the empty name 0x32000000.
uint32_t ScriptNameKey(const char* name);

class ScriptCallContext : public GcNode {
public:
    static constexpr uint32_t kMaxArgs = 18;
    static constexpr uint32_t kNameSize = 64;
    static constexpr uint32_t kRepeatFlag = 1;

    ScriptCallContext() = default;
    ~ScriptCallContext() override;

    // The context unlinked, name copied (at most 63 characters; null gives the empty name), count cut to
    // 18, argument types 0 and no value objects.
    void Init(const char* name, uint16_t resultType, uint16_t argCount);
    // The first of the letters C S I L F T gives the result type (0-5), each later one an argument type,
    // up to 18; other characters are skipped.
    void InitFromSignature(const char* name, const char* letters);
    void InitFromContext(const ScriptCallContext& other);
    // False (the context then describes nothing callable) for a record whose signature a context cannot
    // hold: more than 18 arguments, or arguments without a type array.
    bool InitFromRecord(const ScriptFunctionRecord& record);

    // Name, result type, count and argument types equal.
    bool SameSignature(const ScriptCallContext& other) const;
    // The record has a name equal to this one, equal result type, count and argument types; a record
    // without an argument-type array matches only a count of 0.
    bool Matches(const ScriptFunctionRecord* record) const;

    // The value object, created by its type code on first use; null outside the count, for a code above 5
    // or when the memory hook gives nothing.
    ScriptValue* ArgValue(uint32_t i);
    ScriptValue* ResultValue();
    void ClearValues();

    // 0, 0.0 or the empty string for a missing argument.
    int8_t ArgInt8(uint32_t i) const;
    int16_t ArgInt16(uint32_t i) const;
    int32_t ArgInt32(uint32_t i) const;
    int64_t ArgInt64(uint32_t i) const;
    float ArgFloat(uint32_t i) const;
    ScriptString ArgText(uint32_t i) const;
    // Copies the argument's text into out, cut to size - 1 bytes and zero-terminated, so script text can
    // never run past a handler's buffer. False for a missing argument or size 0; an argument without text
    // leaves out untouched.
    bool CopyArgText(uint32_t i, char* out, uint32_t size) const;

    // False when the value object cannot be had.
    bool SetArgInt8(uint32_t i, int8_t v);
    bool SetArgInt16(uint32_t i, int16_t v);
    bool SetArgInt32(uint32_t i, int32_t v);
    bool SetArgInt64(uint32_t i, int64_t v);
    bool SetArgFloat(uint32_t i, float v);
    bool SetArgText(uint32_t i, const ScriptString& v);

    int8_t ResultInt8() const;
    int16_t ResultInt16() const;
    int32_t ResultInt32() const;
    int64_t ResultInt64() const;
    float ResultFloat() const;
    ScriptString ResultText() const;
    bool SetResultInt32(int32_t v);
    bool SetResultInt64(int64_t v);
    bool SetResultFloat(float v);
    bool SetResultText(const ScriptString& v);

    // 0xFFFF outside the count.
    uint16_t ArgType(uint32_t i) const { return i < argCount && i < kMaxArgs ? argTypes[i] : 0xFFFF; }
    // Changes the type of argument i, dropping its value object; false outside the count.
    bool SetArgType(uint32_t i, uint16_t type);

    const char* Name() const { return name; }
    uint16_t ResultType() const { return resultType; }
    uint16_t ArgCount() const { return argCount; }
    ScriptVM* CallingVM() const { return vm; }
    // A handler that wants to be called again with the same arguments sets the repeat flag.
    void SetRepeat(bool on) { flags = on ? flags | kRepeatFlag : flags & ~kRepeatFlag; }
    bool Repeat() const { return (flags & kRepeatFlag) != 0; }

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* block);

private:
    friend class ScriptVM;

    const ScriptValue* Arg(uint32_t i) const { return i < argCount ? args[i] : nullptr; }

    char name[kNameSize] = {};
    uint16_t resultType = 0;
    ScriptValue* result = nullptr;
    uint16_t argCount = 0;
    uint16_t argTypes[kMaxArgs] = {};
    ScriptValue* args[kMaxArgs] = {};
    ScriptVM* vm = nullptr;
    uint32_t flags = 0;
};
