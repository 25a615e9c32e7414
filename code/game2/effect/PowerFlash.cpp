/*
 * Lights a set of glow quads on a model's body nodes and lets them fade together. The constructor
 * prepares everything once, and Start can then be used again whenever the glow is idle. While
 * active, Update moves the quads after the body before it advances their fade. The alpha of the
 * first quad stands for all, since they share one fade.
 */
#include "game2/effect/PowerFlash.h"

#include "game2/actor/Actor.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kHalfSize = 10.0f;

// Held while a stage's actors run with the player ready and the world stands still for effects.
bool GlowHeld()
{
    ActorManager* manager = ActorManager::Instance();
    ManagedPlayer* player = Actor::Player();
    return manager != nullptr && manager->setUpState == 2 && player != nullptr && player->IsEquipmentReady() &&
           !EffectCanUpdate();
}

} // namespace

// The right knee comes before the left one, unlike the other pairs.
const char* const PowerFlash::kNodeNames[kQuads] = {
    "HEAD",   "NECK",   "SHOLDERL", "SHOLDERR", "ELBOWL", "ELBOWR", "WRISTL", "WRISTR",
    "SPINEB", "WAIST",  "HIPL",     "HIPR",     "KNEER",  "KNEEL",  "ANKLEL", "ANKLER",
};

PowerFlash::PowerFlash(Model* m) : Task(kClassIndex), model(m)
{
    quadCount = kQuads;
    quads = std::make_unique<EffectQuad[]>(kQuads);
    BindGlobalImage("Effect\\ho_explosion03.BIN", &texture);
    if (batch.Setup(EffectPrimBatch::kQuads, &texture, true, false)) {
        for (int32_t i = 0; i < kQuads; ++i) {
            quads[i].flags = (quads[i].flags | EffectPrim::kEnabled | EffectPrim::kBillboard) & ~EffectPrim::kRotate;
            batch.Add(&quads[i]);
        }
    }
    // The flags go from 0x22 to 0x2A here, drawn but idle; Start adds the active bit to make 0x3A.
    flags |= kSetUp;
}

PowerFlash* PowerFlash::Spawn(Model* m)
{
    return new PowerFlash(m);
}

Task* PowerFlash::CreateDefault()
{
    return Spawn(nullptr);
}

void PowerFlash::Start(int32_t frames, uint32_t colour)
{
    if ((flags & kSetUp) == 0 || (flags & (kActive | kHeld)) != 0)
        return;
    flags |= kActive;
    const float r = float(colour & 0xff), g = float((colour >> 8) & 0xff), b = float((colour >> 16) & 0xff);
    for (int32_t i = 0; i < quadCount; ++i) {
        EffectQuad& quad = quads[i];
        quad.SetSquare(kHalfSize);
        quad.color = {r, g, b, 255.0f};
        // The clamp comes before the narrowing to 16 bits, where 70000 frames would otherwise wrap
        // to 4464.
        quad.FadeTo(uint16_t(frames < 0 ? 0 : frames > 0xffff ? 0xffff : frames), 0);
    }
    // Placing the quads here gives them current positions even if a draw comes before the next
    // update.
    PlaceOnBody();
}

bool PowerFlash::PlaceOnBody()
{
    if (model == nullptr)
        return false;
    for (int32_t i = 0; i < quadCount; ++i) {
        const ModelNode* node = model->FindNodeByName(kNodeNames[i]);
        // The last column of the node's world matrix is its translation.
        if (node != nullptr)
            quads[i].SetPosition({node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]});
    }
    return true;
}

void PowerFlash::Update()
{
    if (GlowHeld() || EffectKillIfRequested(*this))
        return;
    // One masked comparison demands set up and active, and also that the held bit is clear.
    if ((flags & (kSetUp | kActive | kHeld)) != (kSetUp | kActive))
        return;
    PlaceOnBody();
    // Idle again from the tick after the fade ended; then it can be started anew.
    if (quads[0].GetAlpha() == 0.0f)
        flags &= ~kActive;
    batch.Update();
}

void PowerFlash::Draw()
{
    if ((flags & (kSetUp | kActive | kDrawn)) != (kSetUp | kActive | kDrawn))
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    batch.Draw();
    EffectDrawEnd();
}

void PowerFlash::OnKill()
{
    quads.reset();
    batch.Reset();
    // The quads were freed above, so the list ends must not keep pointing at them.
    batch.head = batch.tail = nullptr;
    batch.count = 0;
    GcTexture::Release(&texture);
}

bool StartNoGuardGlow(Actor& character, int32_t frames, uint32_t colour)
{
    Task* task = character.modelEffect;
    // The class index is the type check that makes the cast below valid.
    if (task == nullptr || task->classIndex != PowerFlash::kClassIndex)
        return false;
    static_cast<PowerFlash*>(task)->Start(frames, colour);
    // True means that a glow exists, even if Start ignored the call because it was still running.
    return true;
}
