/*
 * Runs a breakable object that carries animated wave billboards. Loading resets its state and
 * binds the wave texture, Think advances the frame counter and the aim point, and Draw turns that
 * counter into the billboards' angle. A hit is first filtered by CanBeHit, then ReceiveDamage
 * takes life and marks the object broken when LoseLife answers false.
 */
#include "game2/enemy/simple/SonicWaveObject.h"

#include "game2/enemy/EnemyPlayer.h"
#include "game2/enemy/simple/CommonObjectRules.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr const char* kWaveTable = "EFFECT_SONICWAVE";
// Depth test on (less or equal), no depth writes.
constexpr uint32_t kWaveZMode = 0x301;
constexpr int32_t kWaveAlphaBlend = 3;

// The player's grabs and throws (its motions 85 to 92) never hurt these objects.
bool PlayerHoldsOrThrowsForWaves()
{
    EnemyPlayer& player = GetEnemyPlayer();
    if (player.IsGrabMotion())
        return true;
    const Actor* body = player.Body();
    return body != nullptr && body->motionId >= 85 && body->motionId <= 92;
}

} // namespace

SonicWaveObject::~SonicWaveObject()
{
    // The flag tells whether LoadResources bound the texture, so an unbound one is not released.
    if (textureBound != 0)
        GcTexture::Release(&waveTexture);
}

bool SonicWaveObject::LoadResources()
{
    const bool loaded = CommonCharacter::LoadResources();
    broken = locked = 0;
    frameCounter = 0;
    // Makes the next draw search the effect points again, as the model may have changed with the
    // load.
    pointsFound = 0;
    bodyRadius = 10.0f;
    StageManagerLink* stage = DaRidiziVude::stageManager;
    RslTable* list = stage != nullptr ? stage->StageList() : nullptr;
    RslTable* table = list != nullptr ? list->FindTableDeep(kWaveTable) : nullptr;
    // A texture that is already bound is kept on a repeated load, so it is not bound twice.
    // Without a stage, a list or a usable item the flag stays 0 and the waves are drawn with a
    // null texture.
    if (textureBound == 0 && table != nullptr && table->entryCount >= 1) {
        void* image = table->GetItemData(0);
        const uint32_t size = table->GetItemSize(0);
        if (image != nullptr && size >= kGcTextureHeaderSize) {
            GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), &waveTexture, 0, 1, 0, false, size);
            textureBound = 1;
        }
    }
    return loaded;
}

bool SonicWaveObject::Think()
{
    frameCounter += 1;
    aimPoint = AimPointAbovePlayer(*this);
    return CommonCharacter::Think();
}

bool SonicWaveObject::CanBeHit(int32_t attackId, int32_t sameHitCheck, bool)
{
    if (broken != 0 || locked != 0)
        return false;
    return !RefusesRepeatHit(*this, attackId, sameHitCheck);
}

bool SonicWaveObject::ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion,
                                    float knock, uint32_t kindBits, const Vec3& direction, bool charged,
                                    Actor* attacker)
{
    // Comes before RecordHit, so a hit during a grab or throw leaves neither a record nor a loss
    // of life.
    if (PlayerHoldsOrThrowsForWaves())
        return false;
    RecordHit(*this, damage, kindBits, attackerMotion);
    if (!LoseLife(*this, damage)) {
        ReceiveHit(damage, reactionMotion, guardType, attackerMotion, knock, kindBits, direction, charged, attacker,
                   0.0f);
        MarkBroken(*this, broken);
    }
    return true;
}

bool SonicWaveObject::Draw()
{
    CommonCharacter::Draw();
    DrawWaves();
    return true;
}

void SonicWaveObject::DrawWaves()
{
    uint32_t fogType = 0, fogColour = 0;
    float fogStart = 0.0f, fogEnd = 0.0f;
    // Read before the fog is switched off, because these values are put back at the end.
    GcGetFog(&fogType, &fogStart, &fogEnd, &fogColour);
    GcEnableFog(false);
    // The search is repeated on each draw until it succeeds once; after that the stored nodes are
    // reused.
    if (pointsFound == 0 && CollectEffectPoints(model, wavePoints, "SVOBND"))
        pointsFound = 1;
    GcSetDrawState(0, kWaveAlphaBlend, 1, 0, 1);
    GcSetZMode(kWaveZMode);
    // 60 frames give 90 degrees, converted to radians; all the billboards share this angle.
    const float angle = float(frameCounter) * kWaveTurn * kRadiansPerDegree;
    for (ModelNode* node : wavePoints) {
        if (node == nullptr || model == nullptr)
            continue;
        // Drawn anew for each point on each draw, which makes the waves flicker. The remainder 0
        // to 5 gives t from 0.5 to 1.0, so the colour's low byte runs from about 50 to 100 and the
        // size from 1.5 to 3.0 together.
        const float t = float(CrtRand() % 6 + 5) * 0.1f;
        const Mtx34& world = model->GetNodeMatrix(node, true);
        const uint32_t colour = 0xFFFFFF00u | uint32_t(t * 100.0f);
        GcDrawBillboardRotated3D(textureBound != 0 ? &waveTexture : nullptr, colour, world.m[0][3], world.m[1][3],
                                 world.m[2][3], t * 3.0f, angle);
    }
    GcSetBlendPreset(kWaveAlphaBlend);
    GcEnableFog(true);
    GcSetFog(fogType, fogStart, fogEnd, fogColour);
}
