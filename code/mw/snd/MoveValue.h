#pragma once
// A value ramped linearly to a target over a number of steps, one step per sound frame.
#include <cstdint>

namespace mw::snd {

template <typename Value, typename Count>
class MoveValue {
public:
    explicit MoveValue(Value initial = Value()) : origin(initial), target(initial) {}

    // Target at once when done, else the point done / count of the way from the origin.
    Value GetValue() const
    {
        if (IsFinished())
            return target;
        return origin + (target - origin) * Value(done) / Value(count);
    }
    // The current value becomes the origin; a count of 0 or less reaches the target at once.
    void SetTarget(Value value, Count steps)
    {
        origin = GetValue();
        target = value;
        count = steps;
        done = 0;
    }
    void Update()
    {
        if (done < count)
            ++done;
    }
    bool IsFinished() const { return done >= count; }
    // Steps still to go; 0 once finished.
    Count GetRemainingCount() const { return IsFinished() ? Count(0) : Count(count - done); }

private:
    Value origin;
    Value target;
    Count count = 0;
    Count done = 0;
};

} // namespace mw::snd
