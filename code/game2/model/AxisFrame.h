#pragma once
// Axis frame codes: 0 to 16, each naming a proper rotation whose rows are signed unit axes. Bone
// controllers describe how a bone's local axes sit against the axes they work in with them. Read against a
// matrix, +X stands for its row 0 and -Z for its negated row 2 (all four elements); read against the world,
// for the unit axes. Codes above 16 name the unchanged frame (+X, +Y, +Z). The Matrix44 operations on codes
// are declared with Matrix44.
#include <cstdint>

#include "game2/model/Matrix44.h"

inline constexpr uint32_t kAxisFrameCodeCount = 17;

class ModelBase;
struct ModelNode;

// The frame's X', Y' or Z' in world axes.
Vec4& AxisFrameX(Vec4& out, uint32_t code);
Vec4& AxisFrameY(Vec4& out, uint32_t code);
Vec4& AxisFrameZ(Vec4& out, uint32_t code);
// The (yaw, pitch, roll) that Matrix44::RotateXYZ turns the identity into the frame with, for codes 1, 2,
// 4 and 13; (0, 0, 0) for every other code.
Vec4& AxisFrameAngles(Vec4& out, uint32_t code);
// The node's world frame with its axes remapped by the code, keeping its world translation.
Matrix44 RemappedNodeWorld(ModelBase& model, ModelNode* node, uint32_t code);
