#include "game2/menu/CatCareRules.h"

#include <cstdint>

#include "game2/menu/CatSaveRecord.h"

namespace CatCareRules {

Outcome ResultOutcome(int32_t weight, int32_t mood, int32_t loss)
{
    // Kept in the loaded range: repeated games would otherwise drive it below it, even negative, into the
    // lap game's arithmetic and the save.
    int64_t newWeight = static_cast<int64_t>(weight) - loss;
    if (newWeight < CatSaveRecord::kMinWeight)
        newWeight = CatSaveRecord::kMinWeight;
    if (newWeight > CatSaveRecord::kMaxWeight)
        newWeight = CatSaveRecord::kMaxWeight;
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
