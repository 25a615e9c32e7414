/*
 * Keeps the stage's copy of the lights, tints and ambient colours. Refresh fills it from a model's
 * light set through Lighting, Get and Set read and change single lights in it, and Apply writes
 * the whole copy back to Lighting. Changes made through Set therefore reach Lighting only with the
 * next Apply.
 */
#include "game2/stage/StageDrawLights.h"

#include "game2/stage/StageDrawParams.h"

namespace {

StageLightTable g_table;

bool InTable(int32_t group, int32_t index)
{
    return group >= 0 && group < Lighting::kGroups && index >= 0 && index < Lighting::kPerGroup;
}

} // namespace

StageLightTable& StageLights()
{
    return g_table;
}

namespace StageDrawLight {

void Refresh(Model* stageModel)
{
    // Read before the tint slots are cleared below, as Apply falls back on this tint.
    Lighting::GetTintSlot(0, nullptr, &g_table.defaultTint);
    Lighting::ConsumeLightChanges();
    Lighting::ClearAmbientSlots();
    Lighting::ClearTintSlots();
    Lighting::ApplyModelLightSet(stageModel);
    const LightEntry* lights = Lighting::GetLightTable();
    for (int32_t i = 0; i < Lighting::kEntries; ++i) {
        g_table.lights[i] = LightEntry{};
        g_table.lights[i].CopyRecord(lights[i]);
        // Only the lights of the first group get this step.
        if (i < Lighting::kPerGroup)
            LightEntry::EnsureDirection(g_table.lights[i]);
    }
    for (int32_t slot = 0; slot < 4; ++slot) {
        Lighting::GetTintSlot(slot, &g_table.tint[slot].enabled, &g_table.tint[slot].rgba);
        Lighting::GetAmbientSlot(slot, &g_table.colour[slot].enabled, &g_table.colour[slot].rgba);
    }
}

void Apply()
{
    // The table is flat: entry i is light i % kPerGroup of group i / kPerGroup.
    for (int32_t i = 0; i < Lighting::kEntries; ++i)
        Lighting::SetLightEntry(i / Lighting::kPerGroup, i % Lighting::kPerGroup, &g_table.lights[i]);
    Lighting::ClearAmbientSlots();
    for (int32_t slot = 0; slot < 4; ++slot)
        Lighting::SetAmbientSlot(slot, g_table.colour[slot].enabled != 0, g_table.colour[slot].rgba & 0xFFFFFF00u);
    Lighting::ClearTintSlots();
    bool any = false;
    for (int32_t slot = 0; slot < 4; ++slot) {
        // A tint counts only when enabled is exactly 1 and the slot is not disabled.
        if (g_table.tintDisabled[slot] == 0 && g_table.tint[slot].enabled == 1) {
            Lighting::SetTintSlot(slot, true, g_table.tint[slot].rgba);
            any = true;
        }
    }
    // Slot 0 gets a tint even when no slot qualifies: the toon colour if enabled, else the saved
    // default.
    if (!any)
        Lighting::SetTintSlot(0, true, StageDraw().toonEnabled ? StageDraw().toonColour : g_table.defaultTint);
}

// Out of range, the caller's record stays untouched.
void Get(int32_t group, int32_t index, LightEntry* record)
{
    if (InTable(group, index) && record != nullptr)
        record->CopyRecord(g_table.lights[group * Lighting::kPerGroup + index]);
}

void Set(int32_t group, int32_t index, const LightEntry& record)
{
    if (InTable(group, index))
        g_table.lights[group * Lighting::kPerGroup + index].CopyRecord(record);
}

} // namespace StageDrawLight
