// The effect of each table id of the spawn list, made from the record's vectors, channels and lists.
#include <cstdio>
#include <cstring>

#include "game2/effect/BloodSplash.h"
#include "game2/effect/BossDead.h"
#include "game2/effect/DBeamSowrd.h"
#include "game2/effect/DemoKelSword.h"
#include "game2/effect/EffectSpawnCodes.h"
#include "game2/effect/EffectSpawnList.h"
#include "game2/effect/FilmNoise.h"
#include "game2/effect/FinishSlash.h"
#include "game2/effect/SceneOverlays.h"
#include "game2/effect/ModelBeam.h"
#include "game2/effect/Snow.h"
#include "game2/effect/Strawberry.h"
#include "game2/effect/EyeBlur.h"
#include "game2/motion/AnimInstance.h"
#include "game2/player/Player.h"
#include "game2/system/script/ScriptPlayerAccess.h"
#include "game2/system/ybdemo/DemoObject.h"
#include "game2/model/Model.h"
#include "game2/system/util/GameScalar.h"
#include "game2/system/ybdemo/Demo.h"

namespace {

constexpr int32_t kSnowId = 0;
constexpr int32_t kBladeOnChannel = 9;
constexpr int32_t kBladeSizeChannel = 7;
constexpr int32_t kStrawberryId = 162;
constexpr int32_t kLastStrawberryId = 163;
// The players' beam colours on the cut-scene's beam models (0xRRGGBBAA).
constexpr uint32_t kSpawnedBeamColour = 0xFF69B040u;
// Index into SwordLaserParams::values, not a record channel.
constexpr int32_t kFadeElement = 5;
constexpr int32_t kFirstOverlayId = 26;
constexpr int32_t kLastOverlayId = 72;
constexpr int32_t kFirstBloodId = 73;
constexpr int32_t kLastBloodId = 140;
constexpr int32_t kFirstFinishSlashId = 141;
constexpr int32_t kLastFinishSlashId = 158;
constexpr int32_t kMonoId = 159;
constexpr int32_t kWhiteFadeId = 160;
constexpr int32_t kBlackFadeId = 161;
constexpr int32_t kFirstSubtitleId = 164;
constexpr int32_t kLastSubtitleId = 165;
// The overlays' mode field (alpha blending) and its switch to additive by channel 8.
constexpr int32_t kOverlayAdditive = 0;
constexpr float kDegreesPerRadian = 57.295776f;

// Each value falls back on its own when the record lacks that channel, so a record without a track
// still makes snow, at (0, 0, 150) with size 400. Channel 6 gives both of the equal size
// arguments.
Task* SpawnSnow(const EffectRecord* record, RslTable* resources)
{
    const Vec3 origin = {EffectRecordChannelOr(record, 0, 0.0f), EffectRecordChannelOr(record, 1, 0.0f),
                         EffectRecordChannelOr(record, 2, 150.0f)};
    const float size = EffectRecordChannelOr(record, 6, 400.0f);
    return Snow::Spawn(origin, resources, size, size, EffectRecordChannelOr(record, 7, 800.0f),
                       TruncToInt32(EffectRecordChannelOr(record, 8, 5.0f)));
}

Task* SpawnOverlay(EffectRecord* record, RslTable* resources)
{
    // The overlay is handed addresses inside the record rather than copies, so the record has to
    // stay in place for as long as the overlay reads through them.
    EfDemo2D* overlay = EfDemo2D::CreateWith(255, 255, 255, &record->translation.x, &record->scale.x, resources);
    // Channel 8 picks blending and draw priority together: 2 is additive, 3 is priority 9, 4 is
    // additive at priority 10, and anything below 1 is priority 8. The tests for 2, 3 and 4 are
    // exact, so 1 or 2.5 leaves the overlay as it was created, as does a missing channel.
    const float* mode = EffectRecordChannel(record, 8);
    if (mode == nullptr)
        return overlay;
    if (*mode == 2.0f) {
        overlay->blendPreset = kOverlayAdditive;
    } else if (*mode == 3.0f) {
        overlay->SetDrawPriority(9);
    } else if (*mode == 4.0f) {
        overlay->blendPreset = kOverlayAdditive;
        overlay->SetDrawPriority(10);
    } else if (*mode < 1.0f) {
        overlay->SetDrawPriority(8);
    }
    return overlay;
}

Task* SpawnBlood(int32_t id, const EffectRecord* record)
{
    const char* key = nullptr;
    char node[8] = {};
    // Fills key and node together; id 73, for example, gives model SKE11 and node BLD030.
    if (!EffectSpawnBloodSite(id, &key, node))
        return nullptr;
    Model* model = Demo::FindModel(key);
    ModelNode* site = model != nullptr ? model->FindNode(node, 0) : nullptr;
    // Covers both a model that is not found and a model without the node: no splash is made, since
    // there is no place to attach it.
    if (site == nullptr)
        return nullptr;
    return BloodSplash::SpawnAtNode(site, EffectRecordChannelOr(record, 6, 0.0f), EffectRecordChannelOr(record, 7, 1.0f),
                                    0.0f, EffectRecordChannelOr(record, 8, 1.0f), 0, nullptr);
}

Task* SpawnFinishSlash(int32_t id, const EffectRecord* record)
{
    // The caller admits only ids 141 to 158, the exact range of the finish list, so the key passed
    // here is not null.
    Model* model = Demo::FindModel(EffectSpawnFinishModel(id));
    if (model == nullptr)
        return nullptr;
    // A missing channel counts as 0. Channels 3 to 5 are angles in radians that the cut takes in
    // degrees: 1.5708 becomes about 90. The other six pass through unscaled.
    const auto at = [record](int32_t channel, float scale) { return EffectRecordChannelOr(record, channel, 0.0f) * scale; };
    FinishSlashCut cut;
    cut.p0 = {at(0, 1.0f), at(1, 1.0f), at(2, 1.0f)};
    cut.p1 = {at(3, kDegreesPerRadian), at(4, kDegreesPerRadian), at(5, kDegreesPerRadian)};
    cut.p2 = {at(6, 1.0f), at(7, 1.0f), at(8, 1.0f)};
    return FinishSlash::CreateForModel(model, cut);
}

Task* SpawnFilmNoise(const EffectRecord* record)
{
    // The record's translation and the x of its scale serve as four byte values here. Fractions
    // are dropped, and a value outside 0 to 255 wraps: 300 becomes 44.
    const uint8_t tint[4] = {uint8_t(TruncToInt32(record->translation.x)), uint8_t(TruncToInt32(record->translation.y)),
                             uint8_t(TruncToInt32(record->translation.z)), uint8_t(TruncToInt32(record->scale.x))};
    return FilmNoise::Create(tint);
}

Task* SpawnPlayerBlade(const EffectRecord* record, Model* defaultModel)
{
    // The caller's model is the fallback. While a demo is running, the first model of its costume
    // object takes over, but only when both the object and that model exist.
    Model* model = defaultModel;
    if (!Demo::IsIdle()) {
        DemoObject* costume = Demo::FindObject(kDemoCostume);
        Model* costumeModel = costume != nullptr ? costume->GetModel(0) : nullptr;
        if (costumeModel != nullptr)
            model = costumeModel;
    }
    // Without channel 6 the blade is created with -1 in place of a fade value.
    const float* fade = EffectRecordChannel(record, 6);
    return DemoKelSword::Create(model, fade != nullptr ? TruncToInt32(*fade) : -1);
}

DBeamSowrd* SpawnBlades(const char* modelKey, int32_t count, uint32_t colour, const SwordLaserParams& params)
{
    DBeamSowrd* blades = DBeamSowrd::Create(Demo::FindModel(modelKey), count, colour, params);
    blades->ClearAfterImages();
    return blades;
}

// Handles ids 2, 4, 6 and 7 only. CreateTableEffect sends 3 and 5 to SpawnModelBeam beforehand;
// here they would reach the default and make nothing.
Task* SpawnBeamBlade(int32_t id, const EffectRecord* record)
{
    switch (id) {
    case 2: {
        // The 0 at index 5 is only a placeholder: the fade element is overwritten below whether or
        // not the record has channel 6.
        SwordLaserParams row = {{60, 52, 1, 40, 255, 0, 500, 1000, 128, 255, 128, 0, 100, 94, 85, 77, 69, 61, 49, 19}};
        // The record names the fade; one without it keeps the green row's.
        const float* fade = EffectRecordChannel(record, 6);
        row.values[kFadeElement] = fade != nullptr ? TruncToInt32(*fade) : CutsceneBladeGreenParams.values[kFadeElement];
        return SpawnBlades("OBJ1100", 1, 0x5A5AFFFFu, row);
    }
    case 4: {
        // The colour given here lasts only when there is no script player; otherwise the player's
        // own blade colour replaces it.
        DBeamSowrd* blades = DBeamSowrd::Create(Demo::FindModel("OBJ1213"), 2, 0xFFFFFF40u, CutsceneBladeGreenParams);
        if (const Player* player = ScriptPlayer())
            blades->SetColor(player->GetBladeColor());
        blades->ClearAfterImages();
        return blades;
    }
    case 6: {
        Model* model = Demo::FindModel("RKT10");
        // Six blades on one model, each strung between its own pair of nodes: blade 0 runs from
        // LASER0T to LASER0B, blade 5 from LASER5T to LASER5B. The count passed here must match
        // the loop below.
        DBeamSowrd* blades = DBeamSowrd::Create(model, 6, 0xFFB7F6FFu, CutsceneBladeGreenParams);
        for (int32_t i = 0; i < 6; ++i) {
            char tip[16], base[16];
            std::snprintf(tip, sizeof tip, "LASER%dT", int(i));
            std::snprintf(base, sizeof base, "LASER%dB", int(i));
            blades->Attach(model != nullptr ? model->FindNode(tip, 0) : nullptr,
                           model != nullptr ? model->FindNode(base, 0) : nullptr, i);
        }
        blades->ClearAfterImages();
        return blades;
    }
    case 7:
        return SpawnBlades("OBJ1217", 1, 0xE632E640u, CutsceneBladePurpleParams);
    default:
        return nullptr;
    }
}

Task* SpawnModelBeam(const char* modelKey)
{
    ModelBeam* beam = ModelBeam::Create(Demo::FindModel(modelKey), 1.0f);
    // The player is only tested for, not read: with one present the beam takes the fixed colour,
    // otherwise it keeps the colour it was created with.
    if (ScriptPlayer() != nullptr)
        beam->colour = kSpawnedBeamColour;
    return beam;
}

Task* SpawnEyeBlur(int32_t id)
{
    static constexpr const char* kEyeModels[] = {"DSL12", "DSL11", "DSR10"};
    // The index is not checked, so the caller must pass 8, 9 or 10. Another id needs a longer
    // model list as well as a wider test in CreateTableEffect.
    Model* model = Demo::FindModel(kEyeModels[id - 8]);
    ModelNode* eye = model != nullptr ? model->FindNode("EYE", 0) : nullptr;
    return EyeBlur::Spawn(eye, -1.0f, id == 10 ? 0xFF1E1EFFu : 0xFFFF1E1Eu);
}

} // namespace

// The record must not be null: several branches read it directly, and EffectSpawnList::Spawn turns
// a null record away first. The ranges are tested in order and the first match returns, so an id
// that needs special handling must be tested before the range that contains it.
Task* CreateTableEffect(int32_t id, EffectRecord* record, Model* defaultModel, RslTable* resources)
{
    if (id == kSnowId)
        return SpawnSnow(record, resources);
    if (id == kPlayerBladeId)
        return SpawnPlayerBlade(record, defaultModel);
    // Must stay ahead of the test for 2 to 7, which also covers these two ids.
    if (id == 3 || id == 5)
        return SpawnModelBeam(id == 3 ? "OBJ1233" : "OBJ1211");
    if (id >= 2 && id <= 7)
        return SpawnBeamBlade(id, record);
    if (id >= 8 && id <= 10)
        return SpawnEyeBlur(id);
    // The animation instance comes from the record's track; a record without one still makes the
    // effect, with a null instance.
    if (id == kStrawberryId || id == kLastStrawberryId)
        return Strawberry::Create(record->track != nullptr ? record->track->instance : nullptr);
    // Ids 11 to 25 become display numbers 1 to 15.
    if (id >= kFirstBossDefeatId && id <= kLastBossDefeatId)
        return BossDead::Create(id - kFirstBossDefeatId + 1, resources);
    if (id >= kFirstOverlayId && id <= kLastOverlayId)
        return SpawnOverlay(record, resources);
    if (id >= kFirstBloodId && id <= kLastBloodId)
        return SpawnBlood(id, record);
    if (id >= kFirstFinishSlashId && id <= kLastFinishSlashId)
        return SpawnFinishSlash(id, record);
    switch (id) {
    case kMonoId:
        return Mono::Create();
    case kWhiteFadeId:
        // Both fades get the address of the record's scale, whereas the subtitles below get a copy
        // of it.
        return EffectFade::CreateWith(255, 255, 255, &record->scale.x);
    case kBlackFadeId:
        return EffectFade::CreateWith(0, 0, 0, &record->scale.x);
    case kFirstSubtitleId:
    case kLastSubtitleId: {
        // A local array that is gone once this call returns, so later changes to the record's
        // scale do not reach it. The second argument is 0 for id 164 and 1 for id 165.
        const float position[3] = {record->scale.x, record->scale.y, record->scale.z};
        return Subtitles::Create(position, id - kFirstSubtitleId, resources);
    }
    case EffectSpawnList::kFilmNoiseId:
        return SpawnFilmNoise(record);
    default:
        return nullptr;
    }
}

// Called on each list update for entries with the player's blade id. The cast is unchecked, so the
// task must be a DemoKelSword, as SpawnPlayerBlade makes it.
void DriveSpawnedBlade(Task* blade, const EffectRecord* record)
{
    auto* sword = static_cast<DemoKelSword*>(blade);
    // A missing channel leaves the blade's present state alone rather than resetting it; any value
    // but 0 switches it on.
    if (const float* on = EffectRecordChannel(record, kBladeOnChannel))
        sword->on = *on != 0.0f ? 1 : 0;
    if (const float* size = EffectRecordChannel(record, kBladeSizeChannel))
        sword->SetBladeScale(*size);
}
