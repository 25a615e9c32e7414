/*
 * Stages the display after a boss's defeat: a name plate that wipes in and a stamp that spins as
 * it grows. Create loads the images, pauses the running cut scene, hides objects that are not the
 * boss's, tints the models and saves the film filter and stage colour settings before switching
 * them off. Update advances the timing and later resumes the scene, and Draw only reads the
 * progress. OnKill undoes the scene changes and writes the saved settings back, so it must run for
 * each display created.
 */
#include "game2/effect/BossDead.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/app/StoreClient.h"
#include "game2/effect/FilmFilter.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoObject.h"
#include "game2/ui/hud/DeadString.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

// Per boss kind 1 to 15: the prefix of the boss's cut-scene object names (the twin bosses of kind 9 share
// two letters) and its store achievement.
struct BossDeadKind {
    const char* code;
    const char* achievement;
};

// Rows are found by kind minus kFirstKind, so their order is fixed: kind 9 is the ninth row, "DS".
constexpr BossDeadKind kBossDeadKinds[] = {
    {"SKE", "ACH_BOSS_SKE"}, {"GYN", "ACH_BOSS_GYN"}, {"AMA", "ACH_BOSS_AMA"}, {"MGN", "ACH_BOSS_MGN"},
    {"SPU", "ACH_BOSS_SPU"}, {"POP", "ACH_BOSS_POP"}, {"LEZ", "ACH_BOSS_LEZ"}, {"CEW", "ACH_BOSS_CEW"},
    {"DS", "ACH_BOSS_DS"},   {"JPY", "ACH_BOSS_JPY"}, {"MOE", "ACH_BOSS_MOE"}, {"GSR", "ACH_BOSS_GSR"},
    {"AST", "ACH_BOSS_AST"}, {"RKT", "ACH_BOSS_RKT"}, {"JBJ", "ACH_BOSS_JBJ"},
};

constexpr int32_t kKoKind = 4;
constexpr int32_t kDisintegratedKind = 11;
constexpr int32_t kTwinKind = 9;
// The last kind whose plate has a variant outside the second language.
constexpr int32_t kRegionalPlateKind = 15;
constexpr int32_t kEnglish = 1;
constexpr int32_t kFrench = 3;
constexpr int32_t kSpanish = 4;
constexpr uint32_t kDefeatTint = 0xFF0000FFu;
constexpr uint32_t kPlainTint = 0xFFFFFFFFu;
// Full after 30 frames; the stamp's rate below fills in 40.
constexpr float kNameRate = 1.0f / 30.0f;
constexpr float kStampRate = 0.025f;
// 27 degrees a frame, so three full turns take about 40 frames and end together with the stamp's
// growth.
constexpr float kStampSpin = 0.4712389f;
constexpr int32_t kStampTurns = 3;
constexpr float kNameTilt = 0.1f;
constexpr float kStampTilt = 0.2f;
constexpr float kCentreX = 427.0f;
constexpr float kNameY = 160.0f;
constexpr float kStampY = 320.0f;
constexpr uint32_t kDepthTestAndWrite = 0x010301;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Guards each lookup in kBossDeadKinds; a kind outside the range would index past the table.
bool BossKind(int32_t kind)
{
    return kind >= BossDead::kFirstKind && kind <= BossDead::kLastBossKind;
}

bool DeathMatchMode()
{
    // With no main task the answer is false, so achievements are not held back.
    return MainTask::current != nullptr && MainTask::current->deathMatchMode != 0;
}

const char* LanguageSuffix(int32_t language)
{
    // Language 1 and any unlisted number fall through to the English images.
    switch (language) {
    case 2: return "_GE.BIN";
    case 3: return "_FR.BIN";
    case 4: return "_SP.BIN";
    case 5: return "_IT.BIN";
    case 6: return "_CS.BIN";
    case 7: return "_CT.BIN";
    default: return "_EN.BIN";
    }
}

void BindNamed(RslTable* table, const std::string& name, GcTexture* texture)
{
    // A missing table or name leaves n at -1, and the texture is then initialised from null data
    // with size 0.
    const int32_t n = table != nullptr ? table->IndexOfItem(name.c_str()) : -1;
    void* data = n >= 0 ? table->GetItemData(n) : nullptr;
    const uint32_t size = data != nullptr ? table->GetItemSize(n) : 0;
    GcTexture::InitFromImage(static_cast<GcTextureImage*>(data), texture, 0, 1, 0, false, size);
}

Model* ObjectModel(DemoObject* object)
{
    const Demo* demo = Demo::Current();
    return object->GetModel(demo != nullptr ? demo->context->playBuffer : 0);
}

void TintModel(DemoObject* object, uint32_t rgba)
{
    Model* model = ObjectModel(object);
    if (model != nullptr && model->firstRoot != nullptr)
        ModelNode::SetColor(model->firstRoot, rgba, true);
}

// A rectangle of the given corners about the origin, turned by angle and moved to (x, y), drawn with the
// texture's u range 0 to uMax.
void DrawTurnedQuad(GcTexture* texture, const float (&corners)[4][2], float angle, float x, float y, float uMax)
{
    float sine, cosine;
    SinTableSinCos(angle, &sine, &cosine);
    float at[4][2];
    // Turning comes before moving, so the quad spins about its own centre. The corner (10, 0)
    // turned by 90 degrees at (427, 160) lands on (427, 170).
    for (int i = 0; i < 4; ++i) {
        at[i][0] = corners[i][0] * cosine - corners[i][1] * sine + x;
        at[i][1] = corners[i][0] * sine + corners[i][1] * cosine + y;
    }
    GcSetZMode(kDepthTestAndWrite);
    GcDrawSprite2DQuad(texture, kWhite, at[0][0], at[0][1], at[1][0], at[1][1], at[2][0], at[2][1], at[3][0],
                       at[3][1], 0.0f, 0.0f, uMax, 1.0f);
}

} // namespace

const char* BossDead::BossCode(int32_t kind)
{
    return BossKind(kind) ? kBossDeadKinds[kind - kFirstKind].code : "";
}

const char* BossDead::AchievementKey(int32_t kind)
{
    return BossKind(kind) ? kBossDeadKinds[kind - kFirstKind].achievement : "";
}

std::string BossDead::NamePlateImage(int32_t kind, int32_t language)
{
    if (!BossKind(kind))
        return std::string();
    // Kind 1 gives "2x_SKE_name.BIN"; kind 15 in language 4 gives "2x_JBJ_name_EU.BIN".
    std::string name = std::string("2x_") + BossCode(kind) + "_name";
    if (kind == kRegionalPlateKind && language != kEnglish)
        name += "_EU";
    return name + ".BIN";
}

std::string BossDead::StampImage(int32_t kind, int32_t language)
{
    // The result is a lookup key, so the spelling of these names matters. Kind 12 has its own
    // image in languages 3 and 4 only; in language 2 it takes "2x_Dead_GE.BIN".
    const bool female = kind == 6 || kind == 12 || kind == 14;
    if (female && language == kFrench)
        return "2x_Dead_fimale_FR.BIN";
    if (female && language == kSpanish)
        return "2x_Dead_fimale_SP.BIN";
    // Tested before the suffix is added, since this stamp is the same in all languages.
    if (kind == kKoKind)
        return "2x_K.O.BIN";
    return std::string(kind == kDisintegratedKind ? "2x_Disintegrated" : "2x_Dead") + LanguageSuffix(language);
}

void BossDead::UnlockAchievement(int32_t kind)
{
    if (DeathMatchMode() || !BossKind(kind))
        return;
    StoreClient::UnlockAchievement(AchievementKey(kind));
}

BossDead* BossDead::Create(int32_t kind, RslTable* table)
{
    auto* display = new BossDead();
    display->kind = kind;
    const int32_t language = GameSystem.gameLanguage;
    if (BossKind(kind)) {
        BindNamed(table, NamePlateImage(kind, language), &display->nameTexture);
        std::snprintf(display->bossCode, sizeof display->bossCode, "%s", BossCode(kind));
    }
    // Any other kind keeps an empty code: its filter below hides nothing and gives every object back.
    BindNamed(table, StampImage(kind, language), &display->stampTexture);
    display->overlay = DeadString::Create(kind, table);

    Demo* demo = Demo::Current();
    if (demo != nullptr && !Demo::IsIdle())
        demo->Pause();
    const size_t prefix = kind == kTwinKind ? 2 : 3;
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
        // Models are tinted before the name test, so those about to be hidden turn red too.
        // Effects are exempt from hiding whatever their name.
        if (object->kind == kDemoModel)
            TintModel(object, kDefeatTint);
        if (object->kind != kDemoEffect && std::strncmp(object->name, display->bossCode,
                                                        std::min(prefix, std::strlen(display->bossCode))) != 0)
            object->visible = 0;
    }
    // Read before the switch-off on the next line; OnKill restores from this copy. The stage
    // values below follow the same order.
    display->savedFilmFilterOn = FilmFilter::Enabled() ? 1 : 0;
    FilmFilter::SetEnabled(false);
    if (StageManager* stage = StageManager::Instance()) {
        display->savedStageColourOn = stage->stageColourOn;
        display->savedPersistentTint = stage->colourFlash.persistentTint;
        stage->stageColourOn = 0;
        stage->colourFlash.persistentTint = 0;
    }
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play(kSound, 0);
    UnlockAchievement(kind);
    return display;
}

void BossDead::Update()
{
    if (EffectKillIfRequested(*this))
        return;
    clock.Advance();
    Demo* demo = Demo::Current();
    // Set again on each update, so a cut scene that becomes current after Create is silenced as
    // well.
    if (demo != nullptr)
        demo->volumeOverride = 0.0f;
    const float s = GameFrame.framesAsFloat;
    // The two shown flags latch: nothing here clears them, so each progress value climbs to 1 and
    // stays there.
    if (clock.counter >= kNameAt)
        nameShown = 1;
    if (nameShown != 0)
        nameProgress = std::min(nameProgress + s * kNameRate, 1.0f);
    if (clock.counter >= kStampAt)
        stampShown = 1;
    if (stampShown != 0) {
        stampProgress = std::min(stampProgress + s * kStampRate, 1.0f);
        if (stampTurns < kStampTurns) {
            stampAngle += s * kStampSpin;
            // The excess is carried into the next turn. At one frame per update the 14th step
            // reaches 6.597, which counts one turn and leaves 0.314.
            if (stampAngle > kTwoPi) {
                ++stampTurns;
                stampAngle -= kTwoPi;
            }
        }
        // Drops the remainder after the last turn, so the stamp comes to rest at exactly its tilt.
        if (stampTurns >= kStampTurns)
            stampAngle = 0.0f;
    }
    // Waits for both the full-size stamp and the minimum time, then asks on each update from there
    // on.
    if (stampProgress >= 1.0f && clock.counter > kResumeAfter && demo != nullptr)
        demo->Resume();
}

void BossDead::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    GcSetDrawState(1, 3, 1, 0, 1);
    if (nameShown != 0) {
        const float w = nameTexture.width, h = nameTexture.height;
        const float left = -w / 2;
        // The right edge and the texture's u range grow together, so the plate is uncovered from
        // the left without stretching. For a width of 400 at progress 0.5, x runs from -200 to 0
        // and u from 0 to 0.5.
        const float corners[4][2] = {
            {left, -h / 2}, {left + w * nameProgress, -h / 2}, {left + w * nameProgress, h / 2}, {left, h / 2}};
        DrawTurnedQuad(&nameTexture, corners, kNameTilt, kCentreX, kNameY, nameProgress);
    }
    if (stampShown != 0) {
        // Scales both halves about the centre, so the stamp grows outwards from its place. An odd
        // width loses its half pixel: 255 gives 127.
        const float halfW = float(stampTexture.width >> 1) * stampProgress;
        const float halfH = float(stampTexture.height >> 1) * stampProgress;
        const float corners[4][2] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
        DrawTurnedQuad(&stampTexture, corners, stampAngle - kStampTilt, kCentreX, kStampY, 1.0f);
    }
}

void BossDead::OnKill()
{
    // Ends the silence that Update kept at 0.
    if (Demo* demo = Demo::Current())
        demo->volumeOverride = -1.0f;
    GcTexture::Release(&nameTexture);
    GcTexture::Release(&stampTexture);
    if (overlay != nullptr) {
        overlay->flags &= ~DeadString::kDrawOverlay;
        overlay->Kill();
        overlay = nullptr;
    }
    for (DemoObject* object = DemoObject::First(); object != nullptr; object = object->NextObject()) {
        if (object->kind == kDemoModel)
            TintModel(object, kPlainTint);
        // Compares the whole name, unlike the prefix test in Create: "SKE01" differs from "SKE"
        // and is made visible.
        if (std::strncmp(object->name, bossCode, sizeof object->name) != 0)
            object->visible = 1;
    }
    // The filter and the stage's colour switches come back as the defeat found them.
    FilmFilter::SetEnabled(savedFilmFilterOn != 0);
    // The stage is looked up afresh instead of being kept from Create, so its absence by now is
    // harmless.
    if (StageManager* stage = StageManager::Instance()) {
        stage->stageColourOn = savedStageColourOn;
        stage->colourFlash.persistentTint = savedPersistentTint;
    }
}
