/*
 * Turns a model's light nodes into light records and works out the byte colour a record shines
 * with. FromNode writes a whole record from the node, and UpdateFromNode later refreshes only what
 * moves or switches with it. CopyRecord carries the record part from one entry to another without
 * touching the target's graphics-side fields.
 */
#include "game2/model/LightEntry.h"

#include <cstddef>
#include <cstring>

#include "game2/model/Model.h"
#include "game2/system/util/GameScalar.h"

namespace {

constexpr float kQuarterPi = 0.78539816f;

// Light kinds of a light node (ModelNode::lightKind).
constexpr int8_t kDirectional = 0;
constexpr int8_t kPoint = 1;
constexpr int8_t kSpot = 2;
constexpr int8_t kSpecular = 3;

// Flag bits of a light node's record.
constexpr uint32_t kChrCancelFlag = 1u << 25;
constexpr uint32_t kStgCancelFlag = 1u << 26;
constexpr uint32_t kOwnModelFlag = 1u << 30;

uint32_t Bits(float f)
{
    uint32_t bits;
    memcpy(&bits, &f, 4);
    return bits;
}

float Float(uint32_t bits)
{
    float f;
    memcpy(&f, &bits, 4);
    return f;
}

// Minus the world Z axis (the console matrix's third column).
Vec3 NegatedWorldZ(const ModelNode& node)
{
    return {-node.world.m[0][2], -node.world.m[1][2], -node.world.m[2][2]};
}

Vec3 WorldTranslation(const ModelNode& node)
{
    return {node.world.m[0][3], node.world.m[1][3], node.world.m[2][3]};
}

bool HasPosition(int8_t kind)
{
    return kind == kPoint || kind == kSpot;
}

// Point and ambient lights have no direction of their own.
bool HasDirection(int8_t kind)
{
    return kind == kDirectional || kind == kSpot || kind == kSpecular;
}

} // namespace

void LightEntry::ComputeLitColour(uint8_t out[4]) const
{
    for (int c = 0; c < 3; ++c) {
        // A colour of 100 at intensity 1.5 gives 150, and 200 at intensity 2 gives 400, stored as
        // 255; a negative intensity gives 0.
        const float v = float(colour[c]) * intensity;
        // Clamped in float first, so that huge and NaN products give 255 and 0 rather than a wrapped value.
        out[c] = v >= 255.0f ? 255 : v > 0.0f ? uint8_t(TruncToInt32(v)) : 0;
    }
    out[3] = 0;
}

void LightEntry::CopyRecord(const LightEntry& record)
{
    // Copies by byte range, so a field that belongs to the record must stay declared before
    // litColour. The light id and bit behind it keep the target's values.
    memcpy(this, &record, offsetof(LightEntry, litColour));
}

void LightEntry::EnsureDirection(LightEntry& entry)
{
    if (entry.direction.x == 0.0f && entry.direction.y == 0.0f && entry.direction.z == 0.0f)
        entry.direction = {1.0f, 0.0f, 0.0f};
}

void LightEntry::FromNode(LightEntry& entry, const ModelNode& node)
{
    const ModelNodeRecord& record = *node.record;
    const int8_t kind = node.lightKind;
    entry.enabled = node.visible;
    entry.chrCancel = (record.flags & kChrCancelFlag) != 0 ? 1 : 0;
    entry.stgCancel = (record.flags & kStgCancelFlag) != 0 ? 1 : 0;
    // word124 holds the bits of a float, so it is reinterpreted and not converted as a number.
    entry.intensity = Float(record.word124);
    memcpy(entry.colour, &record.positionFormat, 3);
    entry.colour[3] = 0;
    entry.characterLight = 0;
    entry.shininess = ModelBigEndianFloat(record.word132);
    entry.owner = (record.flags & kOwnModelFlag) != 0 ? node.model : nullptr;
    entry.direction = HasDirection(kind) ? NegatedWorldZ(node) : Vec3{1.0f, 0.0f, 0.0f};
    entry.position = HasPosition(kind) ? WorldTranslation(node) : Vec3{0.0f, 0.0f, 0.0f};
    if (HasPosition(kind)) {
        // For these kinds the record's box fields carry light settings. The third centre component
        // is really an integer whose bits sit in a float field, so converting it by value would
        // give a wrong function number.
        entry.distance = record.boxCentre[0];
        entry.brightness = record.boxCentre[1];
        entry.distanceFunction = int32_t(Bits(record.boxCentre[2]));
    } else {
        entry.distance = entry.brightness = 0.0f;
        entry.distanceFunction = 0;
    }
    if (kind == kSpot) {
        entry.coneAngle = record.boxHalfExtents[0];
        entry.spotFunction = int32_t(record.word108);
    } else {
        entry.coneAngle = kQuarterPi;
        entry.spotFunction = 0;
    }
}

void LightEntry::UpdateFromNode(LightEntry& entry, const ModelNode& node)
{
    // Colour, intensity and falloff keep what FromNode stored, and a kind without a direction or
    // position keeps the defaults given there.
    entry.enabled = node.visible;
    if (HasDirection(node.lightKind)) {
        const Vec3 z = NegatedWorldZ(node);
        entry.direction = {z.x / node.scale[0], z.y / node.scale[1], z.z / node.scale[2]};
    }
    if (HasPosition(node.lightKind))
        entry.position = WorldTranslation(node);
}
