/*
 * Turns coat flaps by angles measured from how the head's world axes lie against the spine's.
 * Setup picks the mode and its nodes; Step clears the angles, measures the bend, fills the flaps
 * between by averages and then poses the nodes. The angles and nodes share one index order, so the
 * name lists must keep to the index constants.
 */
#include "game2/model/BreakPart.h"

#include <cmath>
#include <cstring>

#include "game2/model/Matrix44.h"
#include "game2/model/Model.h"

namespace {

constexpr int32_t kSpine = 0, kHead = 1, kMiddle = 2, kLeft = 3, kRight = 4, kLeftMiddle = 5, kRightMiddle = 6,
                  kLeftInner = 7, kRightInner = 8;
constexpr int32_t kCoatTypeCode = 32;

constexpr const char* kNineNodes[] = {"spineB",  "head",     "coverMA",  "coverLA", "coverRA",
                                      "coverL2A", "coverR2A", "coverL3A", "coverR3A"};
constexpr const char* kSevenNodes[] = {"spineB", "head", "coverM2A", "coverLA", "coverRA", "coverL2A", "coverR2A"};

// The angle grows in proportion to the measure and is full from the range on: in mode 1 a forward
// measure of 0.3 gives half of 65, or 32.5 degrees.
struct Tuning {
    float forwardRange, forwardAngle, sideRange, sideAngle;
};
// Mode 1: 65 and 45 degrees; mode 2: 35 and 27 degrees.
constexpr Tuning kTuning[3] = {{}, {0.6f, 1.1344640f, 0.6f, 0.7853982f}, {0.6f, 0.6108653f, 0.6f, 0.4712389f}};

float Dot3(const Vec4& a, const Vec4& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

void BreakPart::SetNodes(int32_t count, const char* const* names, ModelBase& model)
{
    nodeCount = count < kMaxNodes ? count : kMaxNodes;
    // Slots past the count are cleared, so going from nine nodes to seven leaves no old pointer
    // behind.
    for (int32_t i = 0; i < kMaxNodes; ++i)
        nodes[i] = i < nodeCount ? model.FindNodeByName(names[i]) : nullptr;
}

void BreakPart::Setup(ModelBase& model)
{
    if (model.GetTypeCode() == kCoatTypeCode) {
        mode = 2;
        SetNodes(7, kSevenNodes, model);
        return;
    }
    const char* name = model.GetTypeName();
    if (name != nullptr && (strcmp(name, "SLV10") == 0 || strcmp(name, "SLV15") == 0)) {
        mode = 1;
        SetNodes(9, kNineNodes, model);
    }
}

void BreakPart::Step(ModelBase& model)
{
    if (mode != 1 && mode != 2)
        return;
    for (float& angle : angles)
        angle = 0.0f;
    const Tuning& t = kTuning[mode];
    if (nodes[kSpine] != nullptr && nodes[kHead] != nullptr) {
        Matrix44 s, h;
        model.GetNodeMatrix44(s, nodes[kSpine], true);
        model.GetNodeMatrix44(h, nodes[kHead], true);
        const float f = 0.5f * std::fabs(Dot3(s.Row(1), h.Row(0))) + std::fmax(0.0f, -Dot3(h.Row(2), s.Row(1)));
        if (f > 0.0f)
            angles[kMiddle] = f >= t.forwardRange ? t.forwardAngle : t.forwardAngle * f / t.forwardRange;
        const Vec4 r1 = h.Row(1), r2 = h.Row(2);
        // The sign of g picks the side, so left and right are never both raised. In mode 2, g =
        // -0.3 turns the left flap 13.5 degrees.
        const float g = Dot3({r1.x + r2.x, r1.y + r2.y, r1.z + r2.z, 0.0f}, s.Row(0));
        const float size = std::fabs(g);
        const float share = size == 0.0f ? 0.0f : size >= t.sideRange ? 1.0f : size / t.sideRange;
        if (g < 0.0f)
            angles[kLeft] = share * t.sideAngle;
        else if (g > 0.0f)
            angles[kRight] = share * t.sideAngle;
    }
    // The inner flaps average the results of these two lines, so the order counts: left 45 and
    // middle 65 give 55 here and 60 for the inner one.
    angles[kLeftMiddle] = (angles[kLeft] + angles[kMiddle]) / 2.0f;
    angles[kRightMiddle] = (angles[kRight] + angles[kMiddle]) / 2.0f;
    if (mode == 1) {
        angles[kLeftInner] = (angles[kLeftMiddle] + angles[kMiddle]) / 2.0f;
        angles[kRightInner] = (angles[kRightMiddle] + angles[kMiddle]) / 2.0f;
    }
    for (int32_t i = kMiddle; i < nodeCount; ++i) {
        // A NaN is not above 0: such a flap stays as posed.
        if (!(angles[i] > 0.0f) || nodes[i] == nullptr)
            continue;
        Matrix44 pose;
        model.GetNodeMatrix44(pose, nodes[i], false);
        Matrix44::RotateXYZ(pose, {0.0f, -angles[i], 0.0f, 0.0f}, pose);
        model.SetNodeMatrix44(nodes[i], pose);
    }
}
