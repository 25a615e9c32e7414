/*
 * Keeps the light table, the ambient and tint slots and the point light in one shared state, and
 * fills them from a model's light nodes or from defaults. Switching an entry on or off clears
 * assignmentValid, so that the graphics lights are handed out again; other writes through
 * SetLightEntry set tableChanged, which ConsumeLightChanges turns into the same request. Once
 * entries have light ids, ComputeNodeMasks combines them with the nodes' exclusion flags into the
 * masks that drawing uses.
 */
#include "game2/model/Lighting.h"

#include <cstring>

#include "game2/model/GeometryRoutines.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawState.h"
#include "game2/model/SineTable.h"

namespace Lighting {
namespace {

constexpr float kQuarterPi = 0.78539816f;

State g_state;

LightEntry& Entry(int32_t group, int32_t index)
{
    return g_state.entries[kPerGroup * group + index];
}

void SwitchEntry(LightEntry& entry, bool on)
{
    if ((entry.enabled != 0) != on)
        g_state.assignmentValid = 0;
    entry.enabled = on ? 1 : 0;
}

uint32_t PackRgba(const uint8_t rgba[4])
{
    return uint32_t(rgba[0]) << 24 | uint32_t(rgba[1]) << 16 | uint32_t(rgba[2]) << 8 | rgba[3];
}

void UnpackRgba(uint32_t value, uint8_t rgba[4])
{
    rgba[0] = uint8_t(value >> 24);
    rgba[1] = uint8_t(value >> 16);
    rgba[2] = uint8_t(value >> 8);
    rgba[3] = uint8_t(value);
}

// A light that is on, with the given colour and intensity 1 and every other field of its record 0.
LightEntry WhiteLight(uint8_t level, Vec3 direction)
{
    // Value-initialised, so lightId is 0, which would be a real id. The callers pass on only the
    // record part, so it never reaches the table.
    LightEntry light{};
    light.enabled = 1;
    light.colour[0] = light.colour[1] = light.colour[2] = level;
    light.intensity = 1.0f;
    light.direction = direction;
    light.coneAngle = kQuarterPi;
    return light;
}

const LightEntry* RecordOf(const ModelNode* node)
{
    return node != nullptr ? node->light : nullptr;
}

// The record flag that keeps entry e (0 to 11) off a node.
constexpr uint32_t kExclusionBit[12] = {13, 18, 19, 20, 14, 15, 16, 17, 21, 22, 23, 24};

void ComputeNodeMasks(ModelNode* node, bool lightingOff)
{
    // A node without meshes keeps its old masks, but its children are still visited.
    if (node->meshCount != 0) {
        // Both masks start full and lose the bits of lights that must not reach the node: an entry
        // with bit 8 and stgCancel turns the stage mask into 0xF7. The point light's bit 4 belongs
        // to no entry, so it stays set unless lighting is off.
        uint32_t stage = 0xFF, character = 0xFF;
        for (int32_t e = 0; e < 12; ++e) {
            const LightEntry& entry = g_state.entries[e];
            // An unassigned entry has lightBit -1, whose complement is 0 and would clear the whole
            // mask.
            if (entry.lightId < 0)
                continue;
            const bool excluded = (node->record->flags & (1u << kExclusionBit[e])) != 0;
            if (excluded || entry.stgCancel != 0)
                stage &= ~uint32_t(entry.lightBit);
            if (excluded || entry.chrCancel != 0)
                character &= ~uint32_t(entry.lightBit);
        }
        node->lightMask[0] = lightingOff ? 0 : uint8_t(stage);
        node->lightMask[1] = lightingOff ? 0 : uint8_t(character);
    }
    for (ModelNode* child = node->firstChild; child != nullptr; child = child->nextSibling)
        ComputeNodeMasks(child, lightingOff);
}

} // namespace

State& GetState()
{
    return g_state;
}

void Init()
{
    g_state = State{};
    // Zeroed entries would claim graphics light 0, so the ids need an explicit -1.
    for (LightEntry& entry : g_state.entries) {
        entry.lightId = -1;
        entry.lightBit = -1;
    }
}

LightEntry* GetLightTable()
{
    return g_state.entries;
}

void ConsumeLightChanges()
{
    // Covers changes that leave the on state alone, such as new cancel flags, which also alter the
    // key and the node masks.
    if (g_state.tableChanged != 0)
        g_state.assignmentValid = 0;
    g_state.tableChanged = 0;
}

void SetLightEntry(int32_t group, int32_t index, const LightEntry* record)
{
    if (group < 0 || group >= kGroups || index < 0 || index >= kPerGroup)
        return;
    LightEntry& entry = Entry(group, index);
    g_state.tableChanged = 1;
    if (record == nullptr) {
        SwitchEntry(entry, false);
        return;
    }
    // Read before the copy, which overwrites enabled.
    const bool wasOn = entry.enabled != 0;
    entry.CopyRecord(*record);
    if ((entry.enabled != 0) != wasOn)
        g_state.assignmentValid = 0;
    // The fixed fields go in after the copy, so that the record's values do not survive in them.
    // Group 2 has none and keeps the record as given.
    if (group == 0 || group == 1 || group == 4) {
        entry.coneAngle = kQuarterPi;
        entry.spotFunction = 0;
    }
    if (group == 1)
        entry.direction = {1.0f, 0.0f, 0.0f};
    if (group == 3) {
        entry.coneAngle = 0.0f;
        entry.spotFunction = 0;
    }
    if (group == 0 || group == 3 || group == 4) {
        entry.brightness = 0.0f;
        entry.distance = 0.0f;
        entry.distanceFunction = 0;
    }
}

void ClearLights()
{
    for (LightEntry& entry : g_state.entries)
        SwitchEntry(entry, false);
}

void ResetLightSet()
{
    // These are the four entries switched on below. If they are on already, no on state changes,
    // and the present assignment can stay until ConsumeLightChanges sees the table mark.
    const bool keepAssignment = Entry(0, 0).enabled != 0 && Entry(0, 1).enabled != 0 && Entry(3, 0).enabled != 0 &&
                                Entry(4, 0).enabled != 0;
    const SineTable& sine = GeometrySineTable();
    const float angle = g_state.defaultLightAngle;
    const float s = sine.Sin(angle), c = sine.Cos(angle);
    // The vector is not of unit length; UpdateLightTable normalises it. A heading of 0 gives (-1,
    // -1, -1).
    const LightEntry directional = WhiteLight(128, {s - c, -1.0f, -s - c});
    Entry(0, 0).CopyRecord(directional);
    Entry(0, 1).CopyRecord(directional);
    // UpdateLightTable replaces this zero direction with (0, 1, 0) for group 3.
    Entry(3, 0).CopyRecord(WhiteLight(255, {0.0f, 0.0f, 0.0f}));
    Entry(4, 0).CopyRecord(WhiteLight(255, {0.0f, 0.0f, -1.0f}));
    if (!keepAssignment)
        g_state.assignmentValid = 0;
    g_state.tableChanged = 1;
    ClearAmbientSlots();
    SetAmbientSlot(0, true, 0x40404000);
    ClearTintSlots();
    SetTintSlot(0, true, 0x808080FF);
}

void ApplyModelLightSet(Model* model)
{
    if (model == nullptr || !model->HasLights()) {
        ResetLightSet();
        return;
    }
    const auto& tables = model->lightTables;
    ClearTintSlots();
    LightEntry secondChannel = WhiteLight(255, {0.0f, 0.0f, -1.0f});
    SetLightEntry(4, 0, &secondChannel);

    // Character lights come first and keep their own index, so that the directional lights below
    // take only entries still off. The same light also sets tint slot k, with alpha 255 in place
    // of the 0 that ComputeLitColour writes.
    for (int32_t k = 0; k < kModelLightsPerTable; ++k)
        if (const LightEntry* light = RecordOf(tables[int(ModelLightKind::Chr)][k])) {
            SetLightEntry(0, k, light);
            uint8_t lit[4];
            light->ComputeLitColour(lit);
            lit[3] = 255;
            SetTintSlot(k, light->enabled != 0, PackRgba(lit));
        }
    for (int32_t k = 0; k < kModelLightsPerTable; ++k)
        if (const LightEntry* light = RecordOf(tables[int(ModelLightKind::Amb)][k])) {
            uint8_t lit[4];
            light->ComputeLitColour(lit);
            SetAmbientSlot(k, light->enabled != 0, PackRgba(lit));
        }

    // Each directional slot claims the next switched-off entry of group 0; an empty slot leaves its entry off.
    int32_t next = 0;
    for (int32_t k = 0; k < kModelLightsPerTable; ++k) {
        while (next < kPerGroup && Entry(0, next).enabled != 0)
            ++next;
        // With entries 0 and 1 on and 2 and 3 off, the first two directional slots go to entries 2
        // and 3, and later ones are dropped.
        if (next == kPerGroup)
            break;
        SetLightEntry(0, next++, RecordOf(tables[int(ModelLightKind::Dir)][k]));
    }

    // Specular, point and spot lights fill their groups in table order, empty slots skipped. Specular
    // colours are doubled on a copy: doubling the model's own record would double again on every apply.
    int32_t taken = 0;
    for (const ModelNode* node : tables[int(ModelLightKind::Spc)])
        if (const LightEntry* light = RecordOf(node)) {
            // A component of 100 becomes 200, while 128 and above become 255 instead of wrapping.
            LightEntry doubled = *light;
            for (int c = 0; c < 3; ++c)
                doubled.colour[c] = doubled.colour[c] >= 128 ? 255 : uint8_t(doubled.colour[c] * 2);
            // A fifth light would get index 4, which SetLightEntry ignores.
            SetLightEntry(3, taken++, &doubled);
        }
    taken = 0;
    for (const ModelNode* node : tables[int(ModelLightKind::Pnt)])
        if (const LightEntry* light = RecordOf(node))
            SetLightEntry(1, taken++, light);
    taken = 0;
    for (const ModelNode* node : tables[int(ModelLightKind::Spt)])
        if (const LightEntry* light = RecordOf(node))
            SetLightEntry(2, taken++, light);

    // With four spot lights entry 11 holds the last of them; otherwise the "LG" node decides it.
    if (taken < kPerGroup && model->defaultLights[0] != nullptr)
        SetLightEntry(2, 3, model->defaultLights[0]->light);
}

void CaptureLightSet(int32_t index, Model* model)
{
    if (index < 0 || index >= kModelLightsPerTable)
        return;
    const ModelNode* node = model->lightTables[int(ModelLightKind::Dir)][index];
    if (node == nullptr)
        return;
    ClearTintSlots();
    if (node->light != nullptr)
        SetLightEntry(0, index, node->light);
}

void CopyModelLights(Model* model, float spotAngle)
{
    if (model == nullptr)
        return;
    // Character and ambient lights feed the tint and ambient slots, not the table: only the four kinds
    // that own a group are copied, each into its group at its own index.
    struct KindGroup {
        ModelLightKind kind;
        int32_t group;
    };
    static constexpr KindGroup kCopied[] = {
        {ModelLightKind::Dir, 0}, {ModelLightKind::Pnt, 1}, {ModelLightKind::Spt, 2}, {ModelLightKind::Spc, 3}};
    for (const KindGroup& copied : kCopied)
        for (int32_t k = 0; k < kModelLightsPerTable; ++k)
            if (const LightEntry* light = RecordOf(model->lightTables[int(copied.kind)][k])) {
                SetLightEntry(copied.group, k, light);
                // SetLightEntry writes a fixed cone angle in groups 0, 1 and 3, so spotAngle has
                // to be stored after it.
                Entry(copied.group, k).coneAngle = spotAngle;
            }
}

void SetPointLightFromModel(Model* model, int32_t index)
{
    if (index < 0 || index >= kModelLightsPerTable)
        return;
    // An empty slot leaves the entry as it is; passing the null on would switch the entry off.
    if (const LightEntry* light = RecordOf(model->lightTables[int(ModelLightKind::Pnt)][index]))
        SetLightEntry(1, index, light);
}

Vec3 GetCutSceneShadowDirection()
{
    const LightEntry& override = g_state.entries[kOverrideEntry];
    return override.enabled != 0 ? override.direction : g_state.entries[3].direction;
}

Vec3 GetStageShadowDirection()
{
    const LightEntry& override = g_state.entries[kOverrideEntry];
    return override.enabled != 0 ? override.direction : g_state.entries[0].direction;
}

void SetTintSlot(int32_t slot, bool enable, uint32_t rgba)
{
    if (slot < 0 || slot >= 4)
        return;
    g_state.tint[slot].enabled = enable ? 1 : 0;
    UnpackRgba(rgba, g_state.tint[slot].rgba);
    // The lowest enabled slot wins: with slots 1 and 2 on, the tint is slot 1's, and switching
    // slot 1 off makes it slot 2's. It is worked out anew here because this call may have changed
    // which slot comes first.
    g_state.currentTint = 0;
    for (const ColourSlot& tint : g_state.tint)
        if (tint.enabled != 0) {
            g_state.currentTint = PackRgba(tint.rgba);
            break;
        }
}

void GetTintSlot(int32_t slot, uint8_t* enable, uint32_t* rgba)
{
    if (slot < 0 || slot >= 4)
        return;
    if (enable != nullptr)
        *enable = g_state.tint[slot].enabled;
    if (rgba != nullptr)
        *rgba = PackRgba(g_state.tint[slot].rgba);
}

void ClearTintSlots()
{
    // Colours stay stored, so GetTintSlot still returns them after a clear.
    for (ColourSlot& tint : g_state.tint)
        tint.enabled = 0;
    g_state.currentTint = 0;
}

void SetAmbientSlot(int32_t slot, bool enable, uint32_t rgba)
{
    if (slot < 0 || slot >= 4)
        return;
    g_state.ambient[slot].enabled = enable ? 1 : 0;
    // The low byte is dropped, so the fourth component of an ambient sum stays 0.
    UnpackRgba(rgba & 0xFFFFFF00u, g_state.ambient[slot].rgba);
}

void GetAmbientSlot(int32_t slot, uint8_t* enable, uint32_t* rgba)
{
    if (slot < 0 || slot >= 4)
        return;
    if (enable != nullptr)
        *enable = g_state.ambient[slot].enabled;
    if (rgba != nullptr)
        *rgba = PackRgba(g_state.ambient[slot].rgba);
}

void ClearAmbientSlots()
{
    for (ColourSlot& ambient : g_state.ambient)
        ambient.enabled = 0;
}

void GetPointLight(uint8_t* enabled, Vec3* position, float* radius, uint32_t* rgba)
{
    const PointLight& point = g_state.point;
    if (enabled != nullptr)
        *enabled = point.enabled;
    if (position != nullptr)
        *position = point.position;
    if (radius != nullptr)
        *radius = point.radius;
    if (rgba != nullptr)
        *rgba = PackRgba(point.rgba);
}

void SetPointLightColor(uint32_t rgba, float radius)
{
    UnpackRgba(rgba, g_state.point.rgba);
    g_state.point.radius = radius;
    // Between EnableHeld and DisableHeld the graphics light is already loaded and must be loaded
    // again to show the change; otherwise the new values wait for the next load.
    if (ModelDraw.shadowTextureRender != 0)
        LoadPointLight();
}

bool SetPointLightEnabled(bool on)
{
    const bool previous = g_state.point.enabled != 0;
    if (previous != on) {
        g_state.point.enabled = on ? 1 : 0;
        if (ModelDraw.shadowTextureRender != 0)
            LoadPointLight();
    }
    return previous;
}

void ReloadPointLight()
{
    LoadPointLight();
}

} // namespace Lighting

// Takes the lighting-off flag once, from the model of the node passed in, and applies it to the
// whole subtree. The masks rest on the current light ids, so a new assignment makes them stale.
void ModelNode::ComputeLightMasks(ModelNode* node)
{
    Lighting::ComputeNodeMasks(node, (node->model->image->drawFlags[0] & 1) != 0);
}
