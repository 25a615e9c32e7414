#pragma once
// Flag bits of the script machine: one process-wide bit array and one per VM. A 16-bit flag number with
// bit 15 clear names bit n of the process-wide array; with bit 15 set, bit (n AND 0x7FFF) of the VM's
// array. Bit b lies in word b / 32 at bit position b mod 32. An array that is missing or too short makes
// every test false and every set refused.
#include <cstdint>

struct ScriptFlagBits {
    uint32_t* words = nullptr;
    uint32_t wordCount = 0;

    // -1 for a bit outside the array, else the bit's state (0 or 1).
    int RawTest(uint32_t bit) const;
    // -1 for a bit outside the array; else sets the bit when value is 1 (result 1) and clears it for any
    // other value (result 0).
    int RawSet(uint32_t bit, int value);
    // Frees the words through the memory hooks; the array becomes empty.
    void Release();
};

// The process-wide array; script start-up leaves it empty.
ScriptFlagBits& ScriptGlobalFlags();

constexpr uint16_t kScriptVMFlag = 0x8000;

// True when the flag's bit exists and is set; the flag number picks the array.
bool ScriptTestFlag(const ScriptFlagBits& vmFlags, uint16_t flag);
// Sets (value 1) or clears (any other value) the flag's bit; false when its array is missing or too short.
bool ScriptSetFlag(ScriptFlagBits& vmFlags, uint16_t flag, int value);
// Forms bound to one array: the process-wide forms refuse numbers with bit 15 set, the VM forms numbers
// without it.
bool ScriptTestGlobalFlag(uint16_t flag);
bool ScriptSetGlobalFlag(uint16_t flag, int value);
bool ScriptTestVMFlag(const ScriptFlagBits& vmFlags, uint16_t flag);
bool ScriptSetVMFlag(ScriptFlagBits& vmFlags, uint16_t flag, int value);
