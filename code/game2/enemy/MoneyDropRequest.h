#pragma once
// The show of a money drop: the amount is credited by the caller at once; each drop then waits its turn and
// makes a money pickup at the drop's position. Requests made together are staggered two a second (the
// delay is half the number of living requests, in whole seconds), and a request lives until its pickup
// has ended, so a burst keeps later drops waiting even after the first have appeared. The requests hang
// off one list, newest first. Times are in 1/6000 s. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/data/GcNode.h"

class MoneyDropRequest final : public GcNode {
public:
    static constexpr int32_t kPriority = 256;
    static constexpr int32_t kSecond = 6000;

    // Linked in front of every older request, with the delay GetNextDelay gave just before.
    MoneyDropRequest(const Vec3& position, int32_t amount, int32_t coinLimit, uint8_t flag);
    // Kills the pickup while it lives, and leaves the list.
    ~MoneyDropRequest() override;

    // Once a frame: the delays run down by the elapsed frames; a due request makes its pickup on the next
    // update (a failed one is tried again each frame); a request whose pickup has ended is deleted.
    static void UpdateAll();
    // Every request, and with it every pickup that still lives.
    static void DeleteAll();
    static void SetAllVisible(uint8_t flag);
    // The delay a request made now would get: (live requests / 2) seconds.
    static int32_t GetNextDelay();
    static int32_t LiveCount() { return liveCount; }
    // The first request (the newest), or null.
    static MoneyDropRequest* First();

    Task* moneyTask = nullptr;
    TaskHandle moneyHandle;
    Vec3 position;
    int32_t amount;
    uint8_t visible = 1;
    uint8_t spawned = 0;
    int32_t delay;
    int32_t coinLimit;
    uint8_t flag;

private:
    // One update; true when the request is to be deleted.
    bool Step();

    static int32_t liveCount;
};
