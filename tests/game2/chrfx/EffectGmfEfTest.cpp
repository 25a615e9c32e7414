// The model effect: its timers' fractions (1 for a length of 0, 0 for a negative one), fades and scale
// changes that run their frames and hold their ends, the end on the update after a one-shot motion's last
// frame (never with a looping one, at the first update without a motion), timers that a held world holds
// while the motion still plays, and the model hung on another model's node and taken off it at the end.
#include <memory>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/EffectGmfEf.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/MotionData.h"
#include "support/game2/LoadedMotion.h"

namespace {

class ModelEffects : public ProjectileFixture {
protected:
    // The model image ("ROOT" with a child "TIP") and, when frames is positive, a motion of that many frames
    // moving the root.
    EffectGmfEf* MakeEffect(int frames, bool loop)
    {
        modelImage = std::make_unique<AlignedImage>(ProjectileStage::ModelImage({"TIP"}));
        EffectImage model = {modelImage->data(), modelImage->size};
        EffectImage motion;
        if (frames > 0) {
            Ga2Writer writer;
            writer.length = uint32_t(frames * 100);
            const float end = float(frames * 100);
            writer.roots = {KeyedTrack(
                "ROOT", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0.0, end, 10.0, end})}}}, uint32_t(end))};
            motionImage = std::make_unique<AlignedImage>(writer.Build(false));
            motion = {motionImage->data(), motionImage->size};
        }
        return Active(EffectGmfEf::Create(model, motion, loop));
    }

    // Updates until the effect is killed (at most limit); the count.
    static int UpdatesToEnd(EffectGmfEf* effect, int limit)
    {
        int n = 0;
        while (effect->state != kTaskDying && n < limit) {
            effect->Update();
            ++n;
        }
        return n;
    }

    std::unique_ptr<AlignedImage> modelImage;
    std::unique_ptr<AlignedImage> motionImage;
};

TEST_F(ModelEffects, ATimersFractionIsOneForNoLengthAndZeroForANegativeOne)
{
    const struct {
        int32_t elapsed, length;
        float fraction;
    } cases[] = {{0, 0, 1.0f}, {300, 600, 0.5f}, {600, 600, 1.0f}, {5, -1, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ((EffectTimer{c.elapsed, c.length}.Fraction()), c.fraction) << c.elapsed << "/" << c.length;
    EffectTimer timer{0, 250};
    timer.Advance(100);
    timer.Advance(100);
    timer.Advance(100);
    EXPECT_EQ(timer.elapsed, 250) << "held at its length";
}

TEST_F(ModelEffects, FadesAndScaleChangesRunTheirFramesAndHoldTheirEnds)
{
    EffectGmfEf* effect = MakeEffect(10, true);
    ASSERT_NE(effect->model, nullptr);
    ASSERT_NE(effect->motion, nullptr);
    effect->FadeAlphaTo(55);
    effect->ScaleTo({3.0f, 1.0f, 1.0f});
    for (int n = 0; n < 3; ++n)
        effect->Update();
    EXPECT_EQ(effect->alpha, 155) << "half of its 6 frames";
    EXPECT_EQ(effect->model->alpha, 155);
    EXPECT_FLOAT_EQ(effect->model->scale.x, 2.0f);
    for (int n = 0; n < 10; ++n)
        effect->Update();
    EXPECT_EQ(effect->alpha, 55);
    EXPECT_FLOAT_EQ(effect->scale.x, 3.0f);
    effect->ScaleTo(5.0f, 5.0f, 5.0f, 0);
    effect->Update();
    EXPECT_FLOAT_EQ(effect->model->scale.y, 5.0f) << "a change of no length jumps at once";
    DaRidiziVude::gameTimeScale = 0.5f;
    effect->FadeAlphaTo(255);
    for (int n = 0; n < 6; ++n)
        effect->Update();
    EXPECT_EQ(effect->alpha, 155) << "at half time the fade is half done";
    effect->Kill();
}

TEST_F(ModelEffects, AOneShotMotionEndsItOnTheUpdateAfterItsLastFrameALoopingOneNever)
{
    const struct {
        int frames;
        bool loop;
        int updates; // 0: still alive after 50
    } cases[] = {{3, false, 4}, {3, true, 0}, {0, false, 1}};
    for (const auto& c : cases) {
        EffectGmfEf* effect = MakeEffect(c.frames, c.loop);
        const int n = UpdatesToEnd(effect, 50);
        if (c.updates == 0) {
            EXPECT_EQ(effect->state, kTaskActive) << c.frames << " " << c.loop;
            effect->Kill();
        } else {
            EXPECT_EQ(n, c.updates) << c.frames << " " << c.loop;
            EXPECT_EQ(effect->state, kTaskDying);
        }
        TaskManager::Flush();
    }
}

TEST_F(ModelEffects, AHeldWorldHoldsTheTimersButNotTheMotion)
{
    FakeActor& player = UsePlayer();
    EffectGmfEf* effect = MakeEffect(10, false);
    effect->FadeAlphaTo(0);
    player.worldFrozen = true;
    for (int n = 0; n < 4; ++n)
        effect->Update();
    EXPECT_EQ(effect->alpha, 255);
    EXPECT_EQ(effect->alphaTimer.elapsed, 0);
    EXPECT_FLOAT_EQ(effect->model->GetMotionFrame(0), 400.0f);
    player.worldFrozen = false;
    effect->Kill();
}

TEST_F(ModelEffects, AnAttachedModelHangsOnTheNodeUntilTheEffectEnds)
{
    EffectGmfEf* holder = MakeEffect(0, false);
    auto holderImage = std::move(modelImage);
    EffectGmfEf* effect = MakeEffect(2, false);
    ModelNode* tip = holder->model->FindNodeByName("TIP");
    ASSERT_NE(tip, nullptr);
    effect->AttachTo(tip);
    EXPECT_EQ(tip->attachedModel, effect->model);
    EXPECT_EQ(effect->model->attachedTo, tip);
    EXPECT_EQ(effect->attachedNode, tip);
    EXPECT_EQ(UpdatesToEnd(effect, 10), 3);
    EXPECT_EQ(tip->attachedModel, nullptr) << "taken off the node at its end";
    holder->Kill();
}

} // namespace
