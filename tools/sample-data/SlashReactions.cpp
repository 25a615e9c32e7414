#include "SlashReactions.h"

#include "support/game2/LoadedMotion.h"
#include "support/game2/SampleGameNames.h"

namespace {

// A set list's entry i is set motion 127 + i; its item number is 1000 + i.
constexpr int32_t kFirstSetMotion = 127;
constexpr int32_t kSetItemBase = 1000;
// The plain combo's steps by set motion, the high row and the low one; the enders after them (233 and 238)
// and the counter step, the charge slashes and the finishing blows keep reaction 0.
constexpr int32_t kHighCombo[2] = {229, 232};
constexpr int32_t kLowCombo[2] = {234, 237};
// The channel a hit reads its reaction from.
constexpr uint16_t kReactionChannel = 6;

bool IsPlainComboStep(int32_t setMotion)
{
    return (setMotion >= kHighCombo[0] && setMotion <= kHighCombo[1]) ||
           (setMotion >= kLowCombo[0] && setMotion <= kLowCombo[1]);
}

} // namespace

std::optional<Ga2Writer::Track> PlayerFrameInfoTrack(int32_t number, uint32_t length)
{
    if (number < kSetItemBase || !IsPlainComboStep(number - kSetItemBase + kFirstSetMotion))
        return std::nullopt;
    const int32_t frames = int32_t(length / 100u);
    return KeyedTrack("FRM_INFO", {HeldValuesChannel(kReactionChannel, {{sample_game::kSlashReaction, frames}})},
                      length);
}
