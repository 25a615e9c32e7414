#pragma once
// Counts repeated taps on one spot: a touch that begins within 0.2 s of the last ended touch and within
// 100 units of where it ended counts one tap more; any other touch start returns the count to 0.
#include "engine/core/RefCounted.h"
#include "engine/input/TouchInterface.h"

class TouchTapTracker {
public:
    static constexpr float MaxInterval = 0.2f;
    static constexpr int32_t MaxDistance = 100;

    TouchTapTracker() = default;
    ~TouchTapTracker() { SetDevice(nullptr); }
    TouchTapTracker(const TouchTapTracker&) = delete;
    TouchTapTracker& operator=(const TouchTapTracker&) = delete;

    // Listens to the device's touch interface (null stops listening); false when it has none.
    bool SetDevice(InputDevice* device);
    // Runs the timer since the last ended touch.
    void Advance(float dt) { timer += dt; }
    int32_t TapCount() const { return taps; }

private:
    static void OnTouch(void* target, const TouchEvent* event);

    ComPtr<TouchInterface> touch;
    int32_t lastX = -1000;
    int32_t lastY = -1000;
    float timer = 0.0f;
    int32_t taps = 0;
};
