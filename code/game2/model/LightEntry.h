#pragma once
// One light: an entry of the global light table (5 groups of 4), and the light record that every light
// node of a model keeps, filled from the node. The record part runs from enabled to owner; what follows is
// the table's own (lit colour, graphics light, view-space values) and is never copied between entries.
#include <cstdint>

#include "console/gx/GxStateBlock.h"
#include "console/mtx/MtxTypes.h"

class Model;
struct ModelNode;

struct LightEntry {
    uint8_t enabled;
    uint8_t chrCancel; // does not light character materials (light mask 1)
    uint8_t stgCancel; // does not light stage materials (light mask 0)
    uint8_t characterLight;
    uint8_t colour[4]; // red, green, blue, 0
    float intensity;
    Vec3 direction;
    Vec3 position;
    float brightness; // reached at the reference distance
    float distance;
    int32_t distanceFunction; // 0 off, 1 gentle, 2 medium, 3 steep
    float coneAngle;          // radians
    int32_t spotFunction;     // 0 off, 1 flat, 2 cosine
    float shininess;
    Model* owner; // when set, the light lights only that model
    uint8_t litColour[4];
    GxLightObj lightObject;
    int32_t lightId;  // graphics light 0 to 5, -1 for none
    int32_t lightBit; // that light's bit in a light mask, -1 for none
    Vec3 viewPosition;
    Vec3 viewDirection;

    // Colour x intensity per component, truncated and clamped to 0..255; the fourth byte is 0.
    void ComputeLitColour(uint8_t out[4]) const;
    // Copies the record part (enabled to owner) of record.
    void CopyRecord(const LightEntry& record);
    // A direction of exactly (0, 0, 0) becomes (1, 0, 0).
    static void EnsureDirection(LightEntry& entry);
    // Fills the node's light record from the node's record and world matrix at build time; refreshes its
    // on state, direction and position after each matrix update. The node's lightKind must be set.
    static void FromNode(LightEntry& entry, const ModelNode& node);
    static void UpdateFromNode(LightEntry& entry, const ModelNode& node);
};
