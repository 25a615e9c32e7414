#pragma once
// Builds "SCR0" script program images for tests and benchmarks, in either byte order: functions with
// their code, imports and string literals, laid out as header, tables, records, then names, argument
// types, code and texts, every part 4-byte aligned.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

enum class ScriptByteOrder { Host, Swapped };

// Emits instruction words. Jumps take word indices inside the same function's code.
class ScriptCode {
public:
    ScriptCode& Int8(int8_t v) { return Emit({0x4000, uint16_t(uint8_t(v))}); }
    ScriptCode& Int16(int16_t v) { return Emit({0x4001, uint16_t(v)}); }
    ScriptCode& Int32(int32_t v) { return Emit({0x4002, uint16_t(uint32_t(v)), uint16_t(uint32_t(v) >> 16)}); }
    ScriptCode& Int64(int64_t v);
    ScriptCode& Float(float v);
    ScriptCode& String(uint16_t index) { return Emit({0x4005, index}); }
    // Storage: 0 the VM's own variables, 1 the shared globals, 3 the frame's locals.
    ScriptCode& Var(uint8_t type, uint8_t storage, uint16_t index)
    {
        return Emit({uint16_t(0x6000 | type | storage << 3), index});
    }
    ScriptCode& HostVar(uint8_t type, uint16_t index, uint16_t object, uint16_t element)
    {
        return Emit({uint16_t(0x6000 | type | 2 << 3), index, object, element});
    }
    ScriptCode& Call(uint16_t function) { return Emit({0x2000, function}); }
    ScriptCode& CallImport(uint16_t import) { return Emit({0x2100, import}); }
    ScriptCode& CallHostObject(int16_t first, uint16_t object, int16_t second)
    {
        return Emit({0x2200, uint16_t(first), object, uint16_t(second)});
    }
    ScriptCode& Op(uint16_t number) { return Emit({number}); }
    ScriptCode& EndStatement() { return Emit({0xA000}); }
    ScriptCode& Return() { return Emit({0xC000}); }
    ScriptCode& ReturnValue() { return Emit({0x0108}); }
    // Pops a condition: true skips the next three words (a JumpTo), false goes on.
    ScriptCode& Skip() { return Emit({0x0101}); }
    // An int16 literal of the distance, then the jump word: three words, landing on target.
    ScriptCode& JumpTo(uint32_t target);
    // A jump whose target comes later: JumpAhead writes it and gives its place, LandJump(place) aims it at
    // the code that follows.
    uint32_t JumpAhead();
    ScriptCode& LandJump(uint32_t jump);
    ScriptCode& Reserve(uint16_t type, uint16_t highest) { return Emit({0x0109, type, highest}); }
    ScriptCode& Word(uint16_t w) { return Emit({w}); }

    uint32_t Here() const { return uint32_t(words.size()); }

    std::vector<uint16_t> words;

private:
    ScriptCode& Emit(std::initializer_list<uint16_t> list)
    {
        words.insert(words.end(), list);
        return *this;
    }
};

struct ScriptAsmFunction {
    std::string name;
    bool hasName = true;
    uint16_t resultType = 2;
    std::vector<uint16_t> argTypes;
    // Without a type array the record's argument-type offset is 0 (argCount stays argTypes.size()).
    bool hasArgTypes = true;
    // Overrides argCount when set (for records that claim more arguments than they list).
    int argCountOverride = -1;
    bool exported = false;
    ScriptCode code;
};

class ScriptAssembler {
public:
    // References stay valid while the assembler lives.
    ScriptAsmFunction& AddFunction(const std::string& name, uint16_t resultType = 2,
        std::vector<uint16_t> argTypes = {}, bool exported = false);
    ScriptAsmFunction& AddImport(const std::string& name, uint16_t resultType = 2, std::vector<uint16_t> argTypes = {});
    uint16_t AddString(const std::string& text);
    // The index the next AddImport gets.
    uint16_t ImportCount() const { return uint16_t(imports.size()); }

    std::vector<uint8_t> Build(ScriptByteOrder order = ScriptByteOrder::Host) const;

    // Header flag word in host bit order (bit 0 = converted).
    uint32_t headerFlags = 0;

private:
    std::deque<ScriptAsmFunction> functions;
    std::deque<ScriptAsmFunction> imports;
    std::vector<std::string> strings;
};
