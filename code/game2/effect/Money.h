#pragma once
// One money drop: the amount split into small, middle and large pieces (at most a given number of them
// above ten), released as paper bills through the one shared bill task over 16.5 updates per digit of the
// amount, after which the drop ends whether or not the bills found room. Its class loader builds the ten
// money models of the global archive once, which nothing draws. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class Model;

class Money final : public Task {
public:
    static constexpr int32_t kClassIndex = 50;
    static constexpr int32_t kStateNew = 0;
    static constexpr int32_t kStateReleasing = 1000;
    static constexpr int32_t kStateDone = 1100;
    static constexpr int32_t kMaxDigits = 32;
    static constexpr float kSecondsPerDigit = 3.3f;
    static constexpr float kTimeStep = 0.2f;
    static constexpr int32_t kFlightSound = 454;
    static constexpr int32_t kModelCount = 10;
    // The money effect's shared count parameter; each stage set-up sets it to 50.
    static inline int32_t effectCount = 0;

    // The drop of amount at position in at most maxPieces pieces (when the amount is above ten); homeIn
    // lets every bill fly to the player.
    static Money* Spawn(const Vec3& position, int32_t amount, int32_t maxPieces, uint8_t homeIn);
    // The small, middle and large piece counts of amount under maxPieces.
    static void SplitPieces(int32_t amount, int32_t maxPieces, int32_t pieces[3]);

    // The class loader: the request marks the load asked for (false once asked); the poll builds the ten
    // models in one step and reports done on its next call.
    static bool LoadRequest();
    static bool LoadPoll();
    // Model i of the class (null before the load or when its file is missing or bad).
    static Model* ClassModel(int32_t i);

    void Update() override;

    Vec3 position{};
    char digits[kMaxDigits] = {};
    int32_t digitCount = 1;
    int32_t amount = 0;
    int32_t maxPieces = 0;
    uint8_t homeIn = 0;
    float rates[3] = {};
    float accumulators[3] = {};
    int16_t totals[3] = {};
    int16_t released[3] = {};
    float time = 0.0f;
    int32_t moneyState = kStateNew;

private:
    Money();
    void Release();
};
