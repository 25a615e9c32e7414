#include "engine/input/AppPointerContext.h"

#include <cmath>

#include "engine/app/GameHooks.h"
#include "engine/input/FrameInput.h"
#include "engine/input/GameInputSource.h"

namespace {

// Truncated toward zero; a value a device reported out of range saturates instead of overflowing.
int64_t Truncate(float value)
{
    if (!(std::fabs(value) < 2147483648.0f))
        return std::signbit(value) ? INT32_MIN : INT32_MAX;
    return int64_t(value);
}

} // namespace

bool AppPointerContext::GetCursorPosition(int32_t* x, int32_t* y, bool scaled)
{
    GameInputSource* source = CurrentGameInputSource();
    if (source == nullptr || !source->IsAppActive() || source->Input() == nullptr)
        return false;
    const PointerReader& pointer = source->Input()->pointer;
    if (!pointer.IsBound() || pointer.current.count < 2)
        return false;
    int64_t px = Truncate(pointer.current.items[0].second);
    int64_t py = Truncate(pointer.current.items[1].second);
    if (scaled) {
        int32_t width = 0;
        int32_t height = 0;
        source->OutputSize(&width, &height);
        if (width <= 0 || height <= 0)
            return false;
        px = px * kVirtualWidth / width;
        py = py * kVirtualHeight / height;
    }
    *x = int32_t(px);
    *y = int32_t(py);
    return true;
}

bool AppPointerContext::IsPointerEnabled() { return gameTickActive != 0; }
