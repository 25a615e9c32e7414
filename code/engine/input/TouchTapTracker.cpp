/*
 * Follows one touch interface as a listener. An ended touch stores its place and restarts the
 * timer, and the next begun touch is measured against both.
 */
#include "engine/input/TouchTapTracker.h"

#include "engine/input/InputDevice.h"

bool TouchTapTracker::SetDevice(InputDevice* device)
{
    InputListener listener = InputListener::Of(this, &OnTouch);
    if (touch) {
        touch->RemoveTouchListener(listener);
        touch.Reset();
    }
    if (device == nullptr)
        return true;
    if (FAILED(QueryInto(device, IID_TouchInterface, touch)))
        return false;
    touch->AddTouchListener(listener);
    return true;
}

void TouchTapTracker::OnTouch(void* target, const TouchEvent* event)
{
    auto* self = static_cast<TouchTapTracker*>(target);
    if (event->kind == TouchEnded) {
        self->lastX = event->x;
        self->lastY = event->y;
        self->timer = 0.0f;
    } else if (event->kind == TouchBegan) {
        // The first touch, at (0, 0) for instance, is 1000 units from the initial position on each
        // axis and leaves the count at 0; a quick second one nearby makes it 1.
        int64_t dx = int64_t(event->x) - self->lastX;
        int64_t dy = int64_t(event->y) - self->lastY;
        bool near = dx * dx + dy * dy <= int64_t(MaxDistance) * MaxDistance;
        self->taps = (self->timer < MaxInterval && near) ? self->taps + 1 : 0;
    }
}
