#include "game2/menu/CatCareRules.h"

#include <cstdint>

namespace CatCareRules {

Outcome ResultOutcome(int32_t weight, int32_t mood, int32_t loss)
{
    // Not brought into the loaded range here: the cat keeps what the games leave (the lap game's
    // arithmetic takes any weight) until the next load clamps it. Only the sum is kept inside 32 bits.
    int64_t newWeight = static_cast<int64_t>(weight) - loss;
    if (newWeight < INT32_MIN)
        newWeight = INT32_MIN;
    if (newWeight > INT32_MAX)
        newWeight = INT32_MAX;
    int64_t newMood = static_cast<int64_t>(mood) - kMoodCost;
    Outcome outcome{};
    outcome.weight = static_cast<int32_t>(newWeight);
    outcome.lossSound = loss < kBigLoss ? kSoundSmallLoss : kSoundBigLoss;
    outcome.moodSound = -1;
    if (newMood < 0) {
        newMood = 0;
        outcome.moodSound = kSoundMoodGone;
    } else if (newMood <= kMoodCost) {
        outcome.moodSound = kSoundMoodLow;
    }
    outcome.mood = static_cast<int32_t>(newMood);
    return outcome;
}

bool GoalScene(bool goalBitSet, int32_t weight)
{
    return !goalBitSet && weight <= kGoalWeight;
}

} // namespace CatCareRules
