/*
 * Runs the revival flash from two signals: the clock counter and the alpha of spark 0, which
 * stands in for the whole spark layer. SetUp has to come first, since it caches the bones, starts
 * the tint and sets the clock running. Update then reads the alphas left by the previous update,
 * decides on ending, recolouring and stopping, moves the sparks and streaks, and steps the layers'
 * fades last. The streaks depend on the sparks too, taking their colour from spark 0.
 */
#include "game2/chrfx/DestRevive.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/chrfx/EffectTurns.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kReviveSparkHalf = 2.0f;
constexpr uint16_t kReviveSparkFadeIn = 60;
constexpr uint16_t kReviveRecolourFrames = 20;
constexpr uint16_t kReviveTintUpdates = 10;
constexpr uint16_t kReviveStreakRise = 10;
constexpr uint16_t kReviveStreakFadeOut = 40;
constexpr uint16_t kReviveSparkStop = 60;
constexpr uint16_t kReviveStreakStop = 20;
constexpr float kReviveSparkTurn = 0.5f;
constexpr float kReviveStreakLength = 12.0f;
constexpr int32_t kReviveStreakEvery = 4;
constexpr float kReviveDark[4] = {30.0f, 30.0f, 30.0f, 255.0f};
constexpr float kReviveWhite[4] = {255.0f, 255.0f, 255.0f, 255.0f};

// The node's world position is the translation column of its world matrix, so it is as fresh as
// the last matrix update of the model.
Vec3 ReviveNodePoint(const ModelNode* node)
{
    return {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
}

bool ReviveQuadActive(const EffectQuad& quad)
{
    return (quad.flags & EffectPrim::kEnabled) != 0;
}

// The enabled bit doubles as the streaks' free list: EmitStreak takes a quad with the bit clear
// and Update clears it again. The other flag bits are kept.
void SetReviveQuadActive(EffectQuad& quad, bool active)
{
    quad.flags = active ? quad.flags | EffectPrim::kEnabled : quad.flags & ~EffectPrim::kEnabled;
}

ModelNode* FindReviveNode(Model* model, const char* name)
{
    if (model == nullptr || model->firstRoot == nullptr)
        return nullptr;
    return ModelNode::FindByKey(model->firstRoot, PackNodeName(name), true);
}

} // namespace

const char* const DestRevive::kBoneNames[kBones] = {"HEAD",   "NECK",   "SHOLDERL", "SHOLDERR", "ELBOWL", "ELBOWR",
                                                     "WRISTL", "WRISTR", "SPINEB",   "WAIST",    "HIPL",   "HIPR",
                                                     "KNEEL",  "KNEER",  "ANKLEL",   "ANKLER"};

// Bone indices: 0 HEAD, 1 NECK, 2 SHOLDERL, 3 SHOLDERR, 4 ELBOWL, 5 ELBOWR, 6 WRISTL, 7 WRISTR, 8 SPINEB,
// 9 WAIST, 10 HIPL, 11 HIPR, 12 KNEEL, 13 KNEER, 14 ANKLEL, 15 ANKLER.
const int32_t DestRevive::kBonePairs[kPairs][2] = {{0, 1},  {2, 4},   {3, 5},   {4, 6},  {5, 7},  {1, 8},
                                                   {8, 9},  {9, 10},  {9, 11},  {10, 12}, {11, 13}, {12, 14},
                                                   {13, 15}, {1, 2},  {1, 3},   {8, 2},  {8, 3}};

DestRevive* DestRevive::Create(Model* body)
{
    DestRevive* revive = new DestRevive();
    revive->SetUp(body);
    return revive;
}

bool DestRevive::SetUp(Model* body)
{
    model = body;
    streaks.BindImage(FindEffectImage("resurrection-flash-01.BIN"), 0);
    sparks.BindImage(FindEffectImage("resurrection-flash-02.BIN"), 0);
    if (!sparks.SetUpBatch(&sparks.texture) || !streaks.SetUpBatch(&streaks.texture))
        return false;
    for (int32_t i = 0; i < kSparks; ++i) {
        sparks.Link(i, true, true);
        EffectQuad& quad = sparks.quads[i];
        quad.SetSquare(kReviveSparkHalf);
        // Alpha starts at 1 rather than 0 because Update takes an alpha of 0 on spark 0 as the end
        // of the effect.
        quad.color = {150.0f, 30.0f, 30.0f, 1.0f};
        quad.FadeTo(kReviveSparkFadeIn, 255);
        quad.rotation = {0.0f, 0.0f, float(GameRandom::Below(361))};
        // The factor runs from 0 to 2 in steps of 0.01. At 0 the spark sits on the pair's second
        // bone, at 1 on the first, and above 1 it lies beyond the first bone on the same line.
        sparkFactor[i] = float(GameRandom::Below(201)) * 0.01f;
    }
    for (int32_t i = 0; i < kStreaks; ++i) {
        streaks.Link(i, false, false);
        EffectQuad& quad = streaks.quads[i];
        quad.SetUv(0, 0.0f, 0.0f);
        quad.SetUv(1, 1.0f, 0.0f);
        quad.SetUv(2, 1.0f, 1.0f);
        quad.SetUv(3, 0.0f, 1.0f);
    }
    // A name the model lacks leaves a null entry here, which PlaceOnBones skips.
    for (int32_t b = 0; b < kBones; ++b)
        bones[b] = FindReviveNode(model, kBoneNames[b]);
    // The current tint must be set before StartTint, which derives its steps from it. Going from
    // 255 to 30 in ten updates gives a step of -22.5.
    for (int c = 0; c < 4; ++c)
        tint.current[c] = kReviveWhite[c];
    StartTint(kReviveDark, 1.0f / float(kReviveTintUpdates));
    PlaceOnBones();
    clock.flags |= EffectClock::kRunning;
    stopped = 0;
    recoloured = 0;
    return true;
}

// The length is fixed at kReviveTintUpdates whatever the factor, so the factor has to be one over
// that count for the tint to arrive without a jump. Starting from the current value lets a new
// tint take over in the middle of an old one.
void DestRevive::StartTint(const float target[4], float stepFactor)
{
    tint.counter = 0;
    tint.length = kReviveTintUpdates;
    for (int c = 0; c < 4; ++c) {
        tint.target[c] = target[c];
        tint.step[c] = (target[c] - tint.current[c]) * stepFactor;
    }
    tint.fading = 1;
}

void DestRevive::PlaceOnBones()
{
    for (int32_t i = 0; i < kSparks; ++i) {
        // The sparks are dealt round the pairs in turn: 200 sparks over 17 pairs give the first 13
        // pairs 12 sparks and the last 4 pairs 11.
        const int32_t* pair = kBonePairs[i % kPairs];
        const ModelNode* first = bones[pair[0]];
        const ModelNode* second = bones[pair[1]];
        if (first == nullptr || second == nullptr)
            continue;
        const Vec3 a = ReviveNodePoint(first), b = ReviveNodePoint(second);
        const float f = sparkFactor[i];
        sparks.quads[i].SetPosition({b.x + (a.x - b.x) * f, b.y + (a.y - b.y) * f, b.z + (a.z - b.z) * f});
    }
}

void DestRevive::EmitStreak()
{
    const ModelNode* waist = FindReviveNode(model, "WAIST");
    if (waist == nullptr)
        return;
    // The first inactive quad is reused. A streak lives about 50 frames and one starts every
    // fourth, so roughly 13 of the 60 are busy at a time.
    EffectQuad* streak = nullptr;
    for (EffectQuad& quad : streaks.quads)
        if (!ReviveQuadActive(quad)) {
            streak = &quad;
            break;
        }
    if (streak == nullptr)
        return;
    SetReviveQuadActive(*streak, true);
    streak->SetPosition(ReviveNodePoint(waist));
    // e is the streak's tilt in degrees, 45 to 90, and f pushes its foot outward as it leans. At
    // 90 the foot is at 0 and the head 12 straight up; at 45 the foot is at 3 and the head about
    // 8.5 up and 11.5 out. The random turn about Y below spreads the streaks round the waist.
    const float e = float(45 + GameRandom::Below(46));
    const float f = 3.0f * (1.0f - (e - 45.0f) / 45.0f);
    Mtx34 lean;
    Mtx34MakeAxisRotation(&lean, 'X', -e * kRadiansPerDegree);
    const Vec3 up = TurnVector(lean, {0.0f, 0.0f, 1.0f});
    const float headY = kReviveStreakLength * up.y;
    const float headZ = f + kReviveStreakLength * up.z;
    streak->SetCorner(0, 1.0f, 0.0f, f);
    streak->SetCorner(1, 1.0f, headY, headZ);
    streak->SetCorner(2, -1.0f, headY, headZ);
    streak->SetCorner(3, -1.0f, 0.0f, f);
    const EffectColor& lead = sparks.quads[0].color;
    // The alpha of 1 keeps Update from retiring the new streak as already dark before its rise has
    // begun.
    streak->color = {float(int32_t(lead.r)), float(int32_t(lead.g)), float(int32_t(lead.b)), 1.0f};
    streak->FadeTo(kReviveStreakRise, 255);
    streak->rotation = {0.0f, float(GameRandom::Below(361)), 0.0f};
}

void DestRevive::Stop()
{
    // Without this guard a repeated call would start the fade-outs again.
    if (stopped != 0)
        return;
    stopped = 1;
    sparks.FadeOut(kReviveSparkStop);
    streaks.FadeOut(kReviveStreakStop);
}

void DestRevive::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    // This only requests the end and returns, so the model keeps the last tint it was given.
    if (sparks.quads[0].GetAlpha() == 0.0f) {
        killRequest = 1;
        return;
    }
    // The counter stays past the threshold from here on, so the flag is what makes the recolouring
    // happen once.
    if (recoloured == 0 && clock.counter >= kRecolourCounter) {
        recoloured = 1;
        for (EffectQuad& quad : sparks.quads)
            if (ReviveQuadActive(quad))
                quad.FadeToColor(kReviveRecolourFrames, 255, 255, 160, 255);
        for (EffectQuad& quad : streaks.quads)
            if (ReviveQuadActive(quad))
                quad.FadeToColor(kReviveRecolourFrames, 150, 150, 60, 255);
        StartTint(kReviveWhite, 0.1f);
    }
    if (tint.fading != 0) {
        for (int c = 0; c < 4; ++c)
            tint.current[c] += tint.step[c];
        if (++tint.counter == tint.length) {
            // Landing exactly on the target removes the rounding error of the added steps, which
            // the truncation to whole numbers below could turn into a channel one too low.
            for (int c = 0; c < 4; ++c)
                tint.current[c] = tint.target[c];
            tint.fading = 0;
        }
    }
    if (model != nullptr) {
        // Channel 0 ends up in the top byte and channel 3 in the lowest, so the dark tint 30, 30,
        // 30, 255 packs to 0x1E1E1EFF.
        uint32_t packed = 0;
        for (int c = 0; c < 4; ++c)
            packed = packed << 8 | (uint32_t(int32_t(tint.current[c])) & 0xFFu);
        model->SetColor(packed);
    }
    // Both conditions must hold: a spark still short of full alpha at 160 frames delays the stop
    // until it is lit.
    if (sparks.quads[0].GetAlpha() == 255.0f && clock.counter >= kStopCounter)
        Stop();
    PlaceOnBones();
    for (EffectQuad& quad : sparks.quads)
        quad.AddRotationZ(kReviveSparkTurn);
    if (EffectClock::IsEveryNthFrame(clock, kReviveStreakEvery))
        EmitStreak();
    for (EffectQuad& quad : streaks.quads) {
        if (!ReviveQuadActive(quad))
            continue;
        // A fully lit streak turns round and fades out; the layer update below moves its alpha off
        // 255, so the next pass does not start the fade again.
        if (quad.GetAlpha() == 255.0f)
            quad.FadeTo(kReviveStreakFadeOut, 0);
        else if (quad.GetAlpha() == 0.0f)
            SetReviveQuadActive(quad, false);
    }
    sparks.Update();
    streaks.Update();
}

void DestRevive::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    BeginStandardDraw();
    sparks.Draw();
    streaks.Draw();
    EndStandardDraw();
}

void DestRevive::OnKill()
{
    // Only the textures are let go here; the model and its bone nodes belong to the boss.
    streaks.ReleaseTexture();
    sparks.ReleaseTexture();
}
