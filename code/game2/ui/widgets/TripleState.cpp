/*
 * Eases three values toward a goal, one step per call. SetGoal only writes targets; Step runs
 * EaseToward1 on each axis, copies the results into values and folds the three axis states into
 * one summary.
 */
#include "game2/ui/widgets/TripleState.h"

int32_t EaseToward1(EaseAxis& axis, float rate, float minimumStep)
{
    if (axis.target > axis.current) {
        float step = (axis.target - axis.current) * rate;
        if (step < minimumStep)
            step = minimumStep;
        // Landing exactly on the target does not count as an arrival: going from 9 to 10 with a
        // step of 1 reports kMovingUp, and the next call kAtTarget.
        if (axis.current + step > axis.target) {
            axis.current = axis.target;
            axis.state = EaseAxis::kArrived;
        } else {
            axis.current += step;
            axis.state = EaseAxis::kMovingUp;
        }
    } else if (axis.target < axis.current) {
        float step = (axis.target - axis.current) * rate;
        // The step is negative on this side, so the minimum is applied with its sign turned.
        if (step > -minimumStep)
            step = -minimumStep;
        if (axis.current + step < axis.target) {
            axis.current = axis.target;
            axis.state = EaseAxis::kArrived;
        } else {
            axis.current += step;
            axis.state = EaseAxis::kMovingDown;
        }
    } else {
        axis.state = EaseAxis::kAtTarget;
    }
    return axis.state;
}

void TripleState::SetGoal(float x, float y, float z)
{
    const float goal_[3] = {x, y, z};
    for (int32_t i = 0; i < 3; ++i) {
        goal[i] = goal_[i];
        axes[i].target = goal_[i];
    }
}

int32_t TripleState::Step(float rate, float minimumStep)
{
    int32_t atTarget = 0, arrived = 0;
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t state = EaseToward1(axes[i], rate, minimumStep);
        values[i] = axes[i].current;
        atTarget += state == EaseAxis::kAtTarget;
        arrived += state == EaseAxis::kArrived;
    }
    // Two axes arriving in the same step still give kMoving, though all three values are then at
    // the goal; the next step gives kResting.
    summary = atTarget == 3 || (atTarget == 2 && arrived == 1) ? kResting : kMoving;
    return summary;
}
