/*
 * Builds the text by testing the word against a constant table of single-bit masks and appending
 * the name of each match.
 */
#include "console/ax/AxMixerControlNames.h"

#include "engine/core/StringBuilder.h"

namespace {

struct BitName {
    uint32_t bit;
    const char* name;
};

// Table order is output order, so entries stay sorted by ascending bit.
constexpr BitName kNames[] = {
    {0x1, "AX_PB_MIXCTRL_L"},           {0x2, "AX_PB_MIXCTRL_R"},           {0x4, "AX_PB_MIXCTRL_LR_RAMP"},
    {0x8, "AX_PB_MIXCTRL_S"},           {0x10, "AX_PB_MIXCTRL_S_RAMP"},     {0x10000, "AX_PB_MIXCTRL_A_L"},
    {0x20000, "AX_PB_MIXCTRL_A_R"},     {0x40000, "AX_PB_MIXCTRL_A_LR_RAMP"}, {0x80000, "AX_PB_MIXCTRL_A_S"},
    {0x100000, "AX_PB_MIXCTRL_A_S_RAMP"}, {0x200000, "AX_PB_MIXCTRL_B_L"},  {0x400000, "AX_PB_MIXCTRL_B_R"},
    {0x800000, "AX_PB_MIXCTRL_B_LR_RAMP"}, {0x1000000, "AX_PB_MIXCTRL_B_S"}, {0x2000000, "AX_PB_MIXCTRL_B_S_RAMP"},
    {0x4000000, "AX_PB_MIXCTRL_C_L"},   {0x8000000, "AX_PB_MIXCTRL_C_R"},   {0x10000000, "AX_PB_MIXCTRL_C_LR_RAMP"},
    {0x20000000, "AX_PB_MIXCTRL_C_S"},  {0x40000000, "AX_PB_MIXCTRL_C_S_RAMP"}, {0x80000000, "AX_PB_MIXCTRL_C_DPL2"},
};

} // namespace

String AxMixCtrlToString(uint32_t mixerControl)
{
    StringBuilder text;
    for (const BitName& entry : kNames) {
        if ((mixerControl & entry.bit) == 0)
            continue;
        // Tests the text and not the table position, because earlier entries may have been
        // skipped: 0x10002 gives "AX_PB_MIXCTRL_R|AX_PB_MIXCTRL_A_L", with no leading separator.
        if (text.length != 0)
            text.AppendChar('|');
        text.AppendString(String(entry.name));
    }
    return text.ToString();
}
