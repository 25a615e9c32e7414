#pragma once
// Model lighting: the global table of 20 lights (5 groups of 4: 0 directional, character lights first; 1
// point; 2 spot, entry 11 the override light of a model's "LG" node; 3 specular; 4 second-channel, entry
// 16 + k paired with entry k), four ambient slots, four tint slots and the point light.
//
// Up to six enabled table lights get a graphics light each (ids 0 to 5 with mask bits 1, 8, 16, 32, 64,
// 128; graphics light 2, bit 4, is the point light's). The assignment is redone lazily by the first
// ApplyLightSet after any entry was switched on or off, and its key changes with it, which tells the
// model drawing to recompute its nodes' light masks. Stage materials are lit through a node's mask 0 and
// toon materials through mask 1; a light can be cancelled for either side. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/model/LightEntry.h"

class Model;
struct ModelNode;

namespace Lighting {

constexpr int32_t kGroups = 5;
constexpr int32_t kPerGroup = 4;
constexpr int32_t kEntries = kGroups * kPerGroup;
constexpr int32_t kAssignable = 6;
constexpr int32_t kOverrideEntry = 11;
constexpr int32_t kSecondChannelEntry = 16;
constexpr uint32_t kPointLightBit = 4; // graphics light 2

struct ColourSlot {
    uint8_t enabled;
    uint8_t rgba[4];
};

struct PointLight {
    uint8_t enabled;
    Vec3 position;
    uint8_t rgba[4];
    float radius;
};

struct State {
    LightEntry entries[kEntries];
    // 5 bits per assigned light at bit 5 x id: ((stgCancel ? 8 : 0) | (chrCancel ? 4 : 0) | index) x 2 | group.
    uint32_t key;
    // The bits of the assigned lights of groups 0 to 2.
    uint32_t characterMask;
    uint8_t assignmentValid;
    uint8_t tableChanged;
    ColourSlot ambient[4];
    ColourSlot tint[4];
    uint32_t currentTint; // 0xRRGGBBAA of the first enabled tint slot, 0 when none
    // Entry e: the saturated sum of the enabled ambient slots whose bit is clear in e.
    uint8_t ambientTable[16][4];
    PointLight point;
    int32_t loadedMode; // the mode LoadLights loaded last; 0 after the light objects were rebuilt
    float defaultLightAngle; // radians: the heading of the default directional lights
};

State& GetState();
// Start-up: every light off and unassigned, slots empty, the point light off.
void Init();

// --- the light table ---
// Loads the light nodes of model into the table, ambient and tint slots; no model, or one without light
// nodes, gets the default light set.
void ApplyModelLightSet(Model* model);
void ResetLightSet();
void ClearLights();
// Clears the table's change mark; a change since the last call drops the cached light assignment.
void ConsumeLightChanges();
// Copies record (fields enabled to owner) into entry 4 x group + index with the group's fixed fields; no
// record switches the entry off. Groups 0 to 4 and indices 0 to 3; others are ignored.
void SetLightEntry(int32_t group, int32_t index, const LightEntry* record);
void CaptureLightSet(int32_t index, Model* model);
// Every directional, point, spot and specular light node of model into its group at the node's own index,
// with the cone angle spotAngle; the table is marked changed. Other entries keep what they hold.
void CopyModelLights(Model* model, float spotAngle);
void SetPointLightFromModel(Model* model, int32_t index);
LightEntry* GetLightTable();
// The direction of light 11 when it is on, else light 3's (cut-scenes) or light 0's (stage).
Vec3 GetCutSceneShadowDirection();
Vec3 GetStageShadowDirection();

// --- slots; slot numbers 0 to 3, others ignored (getters leave their outputs untouched) ---
void SetTintSlot(int32_t slot, bool enable, uint32_t rgba);
void GetTintSlot(int32_t slot, uint8_t* enable, uint32_t* rgba);
void ClearTintSlots();
void SetAmbientSlot(int32_t slot, bool enable, uint32_t rgba);
void GetAmbientSlot(int32_t slot, uint8_t* enable, uint32_t* rgba);
void ClearAmbientSlots();

// --- the point light ---
// Null outputs are skipped; the colour comes back as 0xRRGGBBAA.
void GetPointLight(uint8_t* enabled, Vec3* position, float* radius, uint32_t* rgba);
void SetPointLightColor(uint32_t rgba, float radius);
// Returns the previous setting.
bool SetPointLightEnabled(bool on);
void ReloadPointLight();

// --- per tick and per draw (LightingGraphics.cpp) ---
// Directions, view-space positions and directions, and lit colours of every assigned light.
void UpdateLightTable();
void ApplyLightSet();
void ApplyPointLightOnly();
void LoadPointLight();
// Mode 1 stage materials, 2 toon materials; nothing when that mode was loaded last.
void LoadLights(int32_t mode);
void Disable();
void EnableHeld();
void DisableHeld();

// --- debug listings (LightingDump.cpp) ---
void DumpToLog();
void DumpToScreen(int32_t column, int32_t row);

} // namespace Lighting
