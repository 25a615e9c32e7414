/*
 * Answers the mini-games' pressed, held and repeat questions from the pad layer's records. Each
 * query goes through PadRecord and must test its -1 before using it as an index.
 */
#include "game2/system/minigame/PadQueries.h"

#include "libsrc2/ravav/pad/GcPad.h"

namespace {

// Indexed by input number: input 6 reads the Y record and 7 the X record.
constexpr int32_t kRecords[10] = {kGcPadAnyUp, kGcPadAnyDown, kGcPadAnyRight, kGcPadAnyLeft, kGcPadA,
                                  kGcPadB,     kGcPadY,       kGcPadX,        kGcPadStartAgain, kGcPadBack};

// The record of an input, or -1 for a number outside 0 to 9.
int32_t PadRecord(int32_t input)
{
    return input >= 0 && input < 10 ? kRecords[input] : -1;
}

} // namespace

bool PadPressed(int32_t input)
{
    const int32_t record = PadRecord(input);
    return record >= 0 && GcPad::State().buttons[record].trigger != 0;
}

bool PadHeld(int32_t input)
{
    const int32_t record = PadRecord(input);
    return record >= 0 && GcPad::State().buttons[record].hold != 0;
}

bool PadRepeat(int32_t input, int32_t period)
{
    if (input == 6 || input == 7)
        return false;
    const int32_t record = PadRecord(input);
    return record >= 0 && GcPad::IsRepeated(record, period);
}
