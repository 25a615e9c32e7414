#pragma once
// A live player for the state machine, over any actor fixture (the plain one, or one with a stage): the manager's player, with a real model whose common and set motions
// are all one 60-frame motion, the pad layer and its pad-input object, a fake heads-up display, the later
// player code faked (FakePlayerThinkParts, FakePlayerCombatParts) and the camera looking along +z. Motions are ended or moved on by
// hand: the tests step the state machine, not the model.
#include <cstring>

#include "game2/actor/ActorModelFixture.h"
#include "game2/camera/GameCamera.h"
#include "game2/player/Player.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/pad/PadInput.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/FakePlayerCombatParts.h"
#include "support/game2/FakePlayerParts.h"
#include "support/game2/FakePlayerThinkParts.h"

// PlayerType is the class of the playable character under test (the player or one of its subclasses).
template <class Base, class PlayerType = Player>
class PlayerFixtureOn : public Base {
protected:
    PlayerFixtureOn() : hud(this->trace), parts(this->trace), combat(this->trace), playerParts(this->trace)
    {
        GcPad::Init();
        gPadInput = &pad;
        savedEye = GameCamera::Instance().eye;
        savedTarget = GameCamera::Instance().target;
        savedMode = GameCamera::Instance().mode;
        GameCamera::Instance().eye = {0.0f, 10.0f, -50.0f};
        GameCamera::Instance().target = {0.0f, 10.0f, 0.0f};
        this->manager->playerCharacter = 0;
        this->manager->hud = &hud;
        savedPlayer = this->manager->player;
        this->manager->player = &player;
        motion = this->Load(6000);
        player.model = this->BuildModel();
        player.motions = new Motion*[Player::kCommonMotions];
        player.motionCount = Player::kCommonMotions;
        for (int32_t i = 0; i < Player::kCommonMotions; ++i)
            player.motions[i] = motion;
        player.setMotions = new Motion*[Player::kSetMotionCapacity];
        for (int32_t i = 0; i < Player::kSetMotionCapacity; ++i)
            player.setMotions[i] = motion;
        player.setMotionState = 4;
        // Its equipment is all there: nothing holds the weapon shows.
        for (PlayerEquipSlot& slot : player.equipSlots)
            slot.state = 10;
        player.bladeSoundState = 2;
        player.controlOn = 1;
        player.controlLocked = 0;
        player.PlayMotion(0, true, 0, true, 1.0f);
        this->trace.calls.clear();
    }
    ~PlayerFixtureOn() override
    {
        // The motions belong to the fixture's table, not to the player.
        delete[] player.motions;
        player.motions = nullptr;
        player.motionCount = 0;
        this->manager->player = savedPlayer;
        this->manager->hud = nullptr;
        GameCamera::Instance().eye = savedEye;
        GameCamera::Instance().target = savedTarget;
        GameCamera::Instance().mode = savedMode;
        gPadInput = nullptr;
        GcPad::Init();
    }

    // Set motion n of the motion-set-0 numbering, as the player's current set plays it.
    int32_t Set(int32_t n) const { return player.GetSetMotionNumber(n); }
    void Think(int32_t frames = 1)
    {
        for (int32_t i = 0; i < frames; ++i)
            player.Think();
    }
    // Pressed this frame (and held), held, or nothing on every button.
    static void Press(int32_t entry)
    {
        GcPad::State().buttons[entry].trigger = 1;
        GcPad::State().buttons[entry].hold = 1;
    }
    static void Hold(int32_t entry) { GcPad::State().buttons[entry].hold = 1; }
    static void ReleaseAll() { std::memset(GcPad::State().buttons, 0, sizeof GcPad::State().buttons); }
    static void Stick(float x, float y)
    {
        GcPad::State().leftX = x;
        GcPad::State().leftY = y;
    }
    // The current motion has run out.
    void EndMotion() { player.model->ResetMotionState(); }
    void MotionAt(float time) { player.model->SetMotionFrame(0, time, false); }

    FakeStatusDisplay hud;
    FakePlayerThinkParts parts;
    FakePlayerCombatParts combat;
    FakePlayerParts playerParts;
    PadInput pad;
    PlayerType player;
    Motion* motion = nullptr;

private:
    ManagedPlayer* savedPlayer = nullptr;
    Vec3 savedEye = {};
    Vec3 savedTarget = {};
    int32_t savedMode = 0;
};

using PlayerThinkFixture = PlayerFixtureOn<ActorModelFixture>;
