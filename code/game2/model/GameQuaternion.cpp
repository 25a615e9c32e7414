/*
 * Resets a rotation record to no rotation, and blends two rotations by weighting their components
 * and summing.
 */
#include "game2/model/GameQuaternion.h"

#include <cmath>

#include "console/mtx/Quaternion.h"

void Quaternion::SetIdentity()
{
    x = 0.0f;
    y = 0.0f;
    z = 0.0f;
    w = 1.0f;
    tail = 0;
}

Quat QuatBlendShortArc(const Quat& p, const Quat& q, float t)
{
    float d = QuatDot(&p, &q);
    float sign = 1.0f;
    if (d < 0.0f) {
        d = -d;
        sign = -1.0f;
    }
    float kp;
    float kq;
    // Near theta = 0 the division by sin theta breaks down, and a dot product rounded above 1
    // would make acos NaN; both go to the linear weights.
    if (d <= 0.99999f) {
        const double theta = std::acos(double(d));
        const double sinTheta = std::sin(theta);
        kp = float(std::sin(double(1.0f - t) * theta) / sinTheta);
        kq = float(std::sin(double(t) * theta) / sinTheta);
    } else {
        kp = 1.0f - t;
        kq = t;
    }
    kq *= sign;
    return {kp * p.x + kq * q.x, kp * p.y + kq * q.y, kp * p.z + kq * q.z, kp * p.w + kq * q.w};
}
