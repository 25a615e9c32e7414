/*
 * Runs a billboard mark whose height comes from a small bounce simulation and whose lifetime is
 * decided by its alpha. Spawn starts a fade in, and Stop turns it into a fade out. Step notices
 * zero alpha and requests the kill, which a later Update carries out.
 */
#include "game2/effect/Question.h"

#include "game2/effect/EffectTask.h"
#include "game2/system/main/GameSystem.h"

Question::Question() : Task(kClassIndex)
{
    BindGlobalImage("Effect\\HF_hatena.BIN", &texture);
    quad.flags = (quad.flags | EffectPrim::kBillboard) & ~(EffectPrim::kEnabled | EffectPrim::kRotate);
    if (batch.Setup(EffectPrimBatch::kQuads, &texture, true, false))
        batch.Add(&quad);
    flags |= kSetUp;
}

Question* Question::Spawn(const Vec3& at)
{
    Question* mark = new Question();
    // Starting from 0x32, the flags are now 0x3B, with the active and drawn bits already set.
    mark->flags = uint8_t((mark->flags & ~kModeMask) | kShown);
    mark->base = at;
    mark->offset = 0.0f;
    mark->velocity = 1.0f;
    mark->amplitude = 1.0f;
    mark->quad.flags |= EffectPrim::kEnabled;
    mark->quad.SetPosition(at);
    mark->quad.SetSquare(2.0f);
    // The starting alpha must not be 0, or the first step would take the mark for faded out and
    // end it.
    mark->quad.color = {255.0f, 255.0f, 255.0f, 10.0f};
    mark->quad.FadeTo(kFadeFrames, 255);
    return mark;
}

Task* Question::CreateDefault()
{
    return Spawn({0, 0, 0});
}

void Question::Stop(int32_t frames)
{
    // Update does not read the mode; reaching zero alpha is what ends the task, so an inactive or
    // held mark does not finish.
    flags = uint8_t((flags & ~kModeMask) | kFading);
    quad.FadeTo(uint16_t(frames < 0 ? 0 : frames > 0xffff ? 0xffff : frames), 0);
}

void Question::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & (kSetUp | kActive | kHeld)) == (kSetUp | kActive))
        Step();
}

void Question::Step()
{
    if (!clock.Advance())
        return;
    if (amplitude != 0.0f) {
        // Velocity drops before it is applied: 0.9, 0.8 and so on lift the mark about 4.5 above
        // its base on the first rise.
        velocity -= 0.1f;
        offset += amplitude * velocity;
        // Each bounce keeps 0.8 of the last; below 0.01 the mark stops where it is.
        if (offset < 0.0f) {
            amplitude *= 0.8f;
            if (amplitude < 0.01f)
                amplitude = 0.0f;
            velocity = -velocity;
        }
    }
    quad.SetPosition({base.x, base.y + offset, base.z});
    if (quad.GetAlpha() == 0.0f)
        killRequest = 1;
    batch.Update();
}

void Question::Draw()
{
    if ((flags & (kSetUp | kActive | kDrawn)) != (kSetUp | kActive | kDrawn))
        return;
    EffectDrawBegin();
    batch.Draw();
    EffectDrawEnd();
}

void Question::OnKill()
{
    batch.Reset();
    GcTexture::Release(&texture);
}
