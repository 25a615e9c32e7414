/*
 * Reads and writes single flag bits in the process-wide array or in a VM's array, chosen by bit 15
 * of the flag number. The raw methods check the range and report -1 outside it; the flag functions
 * turn that into false, so a set never grows an array.
 */
#include "game2/system/script/ScriptFlags.h"

#include "game2/system/script/ScriptMemory.h"

int ScriptFlagBits::RawTest(uint32_t bit) const
{
    if (!words || bit / 32 >= wordCount)
        return -1;
    // Bit 37 is bit 5 of word 1; the shift binds tighter than the mask, so the result is 0 or 1.
    return int(words[bit / 32] >> (bit % 32) & 1);
}

int ScriptFlagBits::RawSet(uint32_t bit, int value)
{
    if (!words || bit / 32 >= wordCount)
        return -1;
    uint32_t mask = 1u << (bit % 32);
    if (value == 1) {
        words[bit / 32] |= mask;
        return 1;
    }
    words[bit / 32] &= ~mask;
    return 0;
}

void ScriptFlagBits::Release()
{
    ScriptMemFree(words);
    words = nullptr;
    wordCount = 0;
}

ScriptFlagBits& ScriptGlobalFlags()
{
    static ScriptFlagBits flags;
    return flags;
}

namespace {

uint32_t BitOf(uint16_t flag)
{
    // 0x8025 gives bit 37, since bit 15 only picks the array.
    return flag & uint16_t(~kScriptVMFlag);
}

} // namespace

bool ScriptTestGlobalFlag(uint16_t flag)
{
    return !(flag & kScriptVMFlag) && ScriptGlobalFlags().RawTest(flag) == 1;
}

bool ScriptSetGlobalFlag(uint16_t flag, int value)
{
    // Clearing returns 0, which still counts as success; only -1 is a refusal.
    return !(flag & kScriptVMFlag) && ScriptGlobalFlags().RawSet(flag, value) >= 0;
}

bool ScriptTestVMFlag(const ScriptFlagBits& vmFlags, uint16_t flag)
{
    return (flag & kScriptVMFlag) && vmFlags.RawTest(BitOf(flag)) == 1;
}

bool ScriptSetVMFlag(ScriptFlagBits& vmFlags, uint16_t flag, int value)
{
    return (flag & kScriptVMFlag) && vmFlags.RawSet(BitOf(flag), value) >= 0;
}

bool ScriptTestFlag(const ScriptFlagBits& vmFlags, uint16_t flag)
{
    return (flag & kScriptVMFlag) ? ScriptTestVMFlag(vmFlags, flag) : ScriptTestGlobalFlag(flag);
}

bool ScriptSetFlag(ScriptFlagBits& vmFlags, uint16_t flag, int value)
{
    return (flag & kScriptVMFlag) ? ScriptSetVMFlag(vmFlags, flag, value) : ScriptSetGlobalFlag(flag, value);
}
