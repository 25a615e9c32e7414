#pragma once
// The cat care's arithmetic that outlives any one action: what an exercise's result does to the cat, the
// sounds that tell the player how it went, and when the weight goal starts the closing scene. The goal
// scene plays once: its event bit stays set afterwards.
#include <cstdint>

namespace CatCareRules {

constexpr int32_t kGoalWeight = 4999;   // grams; at or below it the goal is reached
constexpr int32_t kMoodCost = 10;       // every exercise's result
constexpr int32_t kBigLoss = 300;       // grams from which the loss counts as big
constexpr int32_t kSoundSmallLoss = 71;
constexpr int32_t kSoundBigLoss = 72;
constexpr int32_t kSoundMoodGone = 2838;
constexpr int32_t kSoundMoodLow = 2839;
constexpr int32_t kIntroSeenBit = 849;
constexpr int32_t kGoalReachedBit = 850;

struct Outcome {
    int32_t weight;
    int32_t mood;
    int32_t lossSound;
    int32_t moodSound; // -1 none
};

// The cat after a result that lost that many grams: the mood falls by 10 and stops at 0. The weight falls
// by the loss unclamped (below 1000 g too), held only within 32 bits.
Outcome ResultOutcome(int32_t weight, int32_t mood, int32_t loss);
// The closing scene starts when the goal was never reached before and the weight is now at it or below.
bool GoalScene(bool goalBitSet, int32_t weight);

} // namespace CatCareRules
