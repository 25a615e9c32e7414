#pragma once
// The blend enemies change motions with where a state names no other.
inline constexpr float kEnemyMotionBlend = 0.2f;
