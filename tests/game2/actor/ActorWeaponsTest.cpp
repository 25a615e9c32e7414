// Weapon models on the hands with their effects, the blade tip the actor follows, and the body and blade
// points other code aims at.
#include <gtest/gtest.h>

#include "game2/actor/ActorModelFixture.h"
#include "game2/model/Model.h"
#include "support/game2/FakeEffectMaker.h"

namespace {

// Checks how an actor hangs weapon models on its hand nodes, which blade effects start with them,
// and how the blade and body points are worked out. The tests build small models from named nodes,
// call the methods with an explicit Actor:: so that no override steps in, and then read the effect
// slots and the trace. The fake effect maker writes to the fixture's trace, so one log covers
// making, killing and switching effects. Counts add up until a test clears the trace.
class ActorWeapons : public ActorModelFixture {
protected:
    // The base fixture is constructed before the members, so trace already exists when effects
    // takes it.
    ActorWeapons() : effects(trace) { effects.makes = true; }

    // An actor whose model has both hand nodes.
    RecordingActor* Armed(int32_t kind)
    {
        RecordingActor* actor = Join("NPC", kind);
        actor->model = BuildModel({Gm2Node("WPN_R"), Gm2Node("WPN_L")});
        return actor;
    }

    FakeEffectMaker effects;
};

TEST_F(ActorWeapons, BeamWeaponInTheRightHandGetsTrailBeamAndHeatOnce)
{
    RecordingActor* actor = Armed(44);
    Model* beam = BuildModel({Gm2Node("LASERT"), Gm2Node("LASERB"), Gm2Node("HEAT")});

    ASSERT_TRUE(actor->Actor::AttachWeapon(beam, 3, nullptr));
    EXPECT_EQ(trace.Count("sword-trail 10"), 1);
    EXPECT_EQ(trace.Count("sword-laser"), 1);
    EXPECT_EQ(trace.Count("laser-attach LASERT LASERB"), 1);
    EXPECT_EQ(trace.Count("heat"), 1);
    // Hand value 3 hangs the weapon on WPN_R and fills slot 1 of the effect arrays; slot 0 stays
    // empty.
    EXPECT_NE(actor->bladeTracks[1], nullptr);
    EXPECT_NE(actor->bladeTrails[1], nullptr);
    EXPECT_NE(actor->heatEffects[1], nullptr);
    EXPECT_EQ(actor->bladeTracks[0], nullptr);
    EXPECT_EQ(effects.effect.colour, 0x690ACD00u) << "the beam trail is (105, 10, 205)";
    EXPECT_EQ(beam->attachedTo, actor->model->FindNodeByName("WPN_R"));

    // A second attach of the same model to the same hand succeeds but finds the slots filled, so
    // it must not stack a second set of effects.
    trace.calls.clear();
    ASSERT_TRUE(actor->Actor::AttachWeapon(beam, 3, nullptr));
    EXPECT_EQ(trace.Count("sword-trail 10") + trace.Count("sword-laser") + trace.Count("heat"), 0);
    EXPECT_FALSE(actor->Actor::AttachWeapon(nullptr, 3, nullptr));
}

TEST_F(ActorWeapons, EffectsFollowTheWeaponKindAndTheActorKind)
{
    struct Case {
        int32_t kind;
        std::vector<Gm2Writer::Node> nodes;
        int32_t trails, lasers, heats;
        uint32_t colour;
    };
    // The node pair picks the trail colour: the LASER pair gives 0x690ACD00, the WPN pair
    // 0xFA41BE00, which is (250, 65, 190). A beam needs the LASER pair and a kind that has one. No
    // case has a HEAT node, so heat stays at 0.
    const Case cases[] = {
        {19, {Gm2Node("LASERT"), Gm2Node("LASERB")}, 1, 0, 0, 0x690ACD00u}, // no beam for this kind
        {44, {Gm2Node("WPN_T"), Gm2Node("WPN_B")}, 1, 0, 0, 0xFA41BE00u},   // a plain blade
        {44, {Gm2Node("LASERB"), Gm2Node("WPN_T")}, 0, 0, 0, 0u},           // half of each pair
    };
    for (const Case& c : cases) {
        trace.calls.clear();
        // All cases share one fake effect. The last case makes no trail, so without the reset it
        // would still show the colour and flags of the case before.
        effects.effect.colour = 0;
        effects.effect.trailFlags = 0;
        RecordingActor* actor = Armed(c.kind);
        ASSERT_TRUE(actor->Actor::AttachWeapon(BuildModel(c.nodes), 2, nullptr));
        EXPECT_EQ(trace.Count("sword-trail 10"), c.trails) << c.kind;
        // A full trail gives its oldest point up to the newest.
        EXPECT_EQ(effects.effect.trailFlags & SwordTrailEffect::kRollingHistory,
                  c.trails != 0 ? SwordTrailEffect::kRollingHistory : 0)
            << c.kind;
        EXPECT_EQ(trace.Count("sword-laser"), c.lasers) << c.kind;
        EXPECT_EQ(trace.Count("heat"), c.heats) << c.kind;
        EXPECT_EQ(effects.effect.colour, c.colour) << c.kind;
    }
}

TEST_F(ActorWeapons, DetachKillsTheHandsEffectsAndNeedsTheHandNode)
{
    RecordingActor* actor = Armed(44);
    Model* beam = BuildModel({Gm2Node("LASERT"), Gm2Node("LASERB"), Gm2Node("HEAT")});
    ASSERT_TRUE(actor->Actor::AttachWeapon(beam, 3, nullptr));
    trace.calls.clear();

    EXPECT_TRUE(actor->Actor::DetachWeapon(3, nullptr));
    // One kill for each slot filled by the attach: track, trail and heat.
    EXPECT_EQ(trace.Count("effect-kill"), 3);
    EXPECT_EQ(actor->bladeTracks[1], nullptr);
    EXPECT_EQ(actor->bladeTrails[1], nullptr);
    EXPECT_EQ(actor->heatEffects[1], nullptr);
    EXPECT_EQ(beam->attachedTo, nullptr);

    trace.calls.clear();
    EXPECT_TRUE(actor->Actor::DetachWeapon(2, nullptr)) << "an empty hand whose node exists";
    EXPECT_EQ(trace.Count("effect-kill"), 0);
    // A given node name is looked up on the actor's model, and the detach fails when the model has
    // no such node.
    EXPECT_FALSE(actor->Actor::DetachWeapon(2, "NOHAND"));
    EXPECT_FALSE(actor->Actor::DetachWeapon(5, nullptr)) << "another hand value needs a node name";
}

TEST_F(ActorWeapons, BladeGlowExtendsTheTipOfTheFirstWeaponWithBladeNodes)
{
    RecordingActor* actor = Join("NPC", 44);
    actor->weaponModel1 = BuildModel({NodeAt("WPN_T", 0, 10, 0), NodeAt("WPN_B", 0, 0, 0)});
    actor->weaponModel2 = BuildModel({NodeAt("LASERB", 0, 0, 0)}); // a base without a tip is passed over
    actor->bladeTip[0] = {1, 2, 3};

    actor->Actor::UpdateBladeGlow();
    // The tip is pushed out to 1.7 times the blade's length from its base: 0 + 10 x 1.7 = 17.
    EXPECT_FLOAT_EQ(actor->bladeTip[0].y, 17.0f);
    EXPECT_FLOAT_EQ(actor->bladeTip[0].x, 0.0f);
    // The update moves entry 0 to entry 1 before it writes the new tip, so the z of 3 set above
    // turns up here. Entry 2 holds the base.
    EXPECT_FLOAT_EQ(actor->bladeTip[1].z, 3.0f) << "the previous tip";
    EXPECT_FLOAT_EQ(actor->bladeTip[2].y, 0.0f) << "the blade base";

    actor->weaponModel2 = BuildModel({NodeAt("LASERT", 0, 0, 4), NodeAt("LASERB", 0, 0, 2)});
    actor->Actor::UpdateBladeGlow();
    // The blade runs from z 2 to z 4, so the tip is 2 + 2 x 1.7 = 5.4.
    EXPECT_FLOAT_EQ(actor->bladeTip[0].z, 5.4f) << "the second weapon first";
    EXPECT_FLOAT_EQ(actor->bladeTip[1].y, 17.0f);
}

TEST_F(ActorWeapons, BodyAndBladePoints)
{
    RecordingActor* actor = Join("NPC", 44);
    actor->model = BuildModel({NodeAt("HEAD", 0, 20, 0), NodeAt("BODY", 0, 12, 0)});
    Vec3 chest = {9, 9, 9};
    ASSERT_TRUE(actor->Actor::GetChestPosition(&chest));
    // The chest is half way between the two nodes: (20 + 12) / 2 = 16.
    EXPECT_FLOAT_EQ(chest.y, 16.0f);
    actor->model = BuildModel({NodeAt("BODY", 0, 12, 0)});
    chest = {9, 9, 9};
    // Without a HEAD node the call fails and leaves the caller's vector as it was, hence the 9.
    EXPECT_FALSE(actor->Actor::GetChestPosition(&chest));
    EXPECT_FLOAT_EQ(chest.y, 9.0f);

    Vec3 tip = {9, 9, 9};
    actor->Actor::GetBladeTipPosition(&tip);
    EXPECT_FLOAT_EQ(tip.y, 0.0f) << "no blade model";
    // The blade is the player's, though the method is called on another actor.
    player->bladeModel = BuildModel({NodeAt("LASERT", 0, 30, 0), NodeAt("LASERB", 0, 10, 0)});
    ActorManager::Instance()->playerCharacter = 0;
    actor->Actor::GetBladeTipPosition(&tip);
    // The point depends on the player character. On a blade from 10 to 30, character 0 gives 10 +
    // 0.1 x 20 = 12 and character 1 gives 10 + 0.5 x 20 = 20.
    EXPECT_FLOAT_EQ(tip.y, 12.0f);
    ActorManager::Instance()->playerCharacter = 1;
    actor->Actor::GetBladeTipPosition(&tip);
    EXPECT_FLOAT_EQ(tip.y, 20.0f);
}

TEST_F(ActorWeapons, WeaponVisibilitySwitchesTheModelsAndTheBladeEffects)
{
    RecordingActor* actor = Armed(44);
    Model* beam = BuildModel({Gm2Node("LASERT"), Gm2Node("LASERB"), Gm2Node("HEAT")});
    actor->weaponModel1 = beam;
    ASSERT_TRUE(actor->Actor::AttachWeapon(beam, 3, nullptr));
    trace.calls.clear();

    // Hiding switches the effects off and sets the fade to 0 but keeps them in their slots.
    // Nothing is attached again before the next call, so showing turns the same three back on.
    actor->Actor::SetWeaponVisible(false);
    EXPECT_EQ(actor->flags & (kActorWeaponsVisible | kActorBladeEffectsVisible), 0u);
    EXPECT_EQ(trace.Count("on 0"), 3) << "beam, trail and heat";
    EXPECT_FLOAT_EQ(effects.effect.fade, 0.0f);
    EXPECT_FALSE(beam->IsVisible());

    actor->Actor::SetWeaponVisible(true);
    EXPECT_NE(actor->flags & kActorWeaponsVisible, 0u);
    EXPECT_NE(actor->flags & kActorBladeEffectsVisible, 0u);
    EXPECT_EQ(trace.Count("on 1"), 3);
    EXPECT_TRUE(beam->IsVisible());
}

} // namespace
