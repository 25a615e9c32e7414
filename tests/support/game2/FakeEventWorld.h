/*
 * Queries from the event scripts are answered out of public fields that a test writes directly,
 * while acting calls mostly become lines in calls through Add. Some acting calls also write the
 * fields that queries read, so later queries see their effect: placing the player changes its
 * position and yaw, and playing a motion changes the current one. Plain setters such as the camera
 * hold only store their value, and event sounds go to a list of their own, so neither shows in
 * calls. The destructor registers null whatever is installed, so two of these must not overlap in
 * life.
 */
#pragma once
// The player and its bike as the event objects see them, set by the test: a position and yaw, a ground
// material, gates and motions, a bike with its handlebar; every call that acts is recorded as a line of
// text. Installs itself while it lives.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game2/system/script/EventWorld.h"

class FakeEventWorld final : public EventWorld {
public:
    FakeEventWorld() { SetEventWorld(this); }
    ~FakeEventWorld() { SetEventWorld(nullptr); }

    // Without a player the output is left untouched, so a caller must test the answer before it
    // reads the position.
    bool PlayerPosition(Vec3* position) override
    {
        if (hasPlayer)
            *position = player;
        return hasPlayer;
    }
    float PlayerYaw() override { return playerYaw; }
    const char* PlayerGroundMaterial() override { return groundMaterial; }
    void SetPlayerCameraHold(bool on) override { cameraHold = on; }
    void ResetPlayerCameraRelative() override { Add("camera-relative"); }
    void InitPlayerCamera() override { Add("init-camera"); }
    bool PlayerHasControl() override { return control; }
    bool PlayerStanceMotionCurrent() override { return stance; }
    bool PlayerRiding() override { return riding; }
    float PlayerMotionFrame() override { return motionFrame; }
    void PlayPlayerMotion(int32_t motion, bool loop, float frame, float blend) override
    {
        // Motion 12 looped from frame 0 with blend 0.5 gives "motion 12 loop 0 0.5".
        Add("motion " + std::to_string(motion) + (loop ? " loop " : " once ") + Number(frame) + " " + Number(blend));
        // Only the motion number changes here; motionPlaying and motionFrame stay as the test set
        // them, so PlayerMotionPlaying can still answer false for the motion just started.
        currentMotion = motion;
    }
    void MovePlayerForward(float distance) override
    {
        // Yaw 0 moves along +z and a yaw of a quarter turn along +x; the height is kept. The step
        // adds no line to calls and shows only in the position and in moves.
        player.x += distance * std::sin(playerYaw);
        player.z += distance * std::cos(playerYaw);
        ++moves;
    }
    int32_t PlayerActionMode() override { return actionMode; }
    bool PlayerCharging() override { return charging; }
    int32_t PlayerMotion() override { return currentMotion; }
    bool PlayerEventHeld() override { return eventHeld; }
    bool PlayerFreeToAct() override { return freeToAct; }
    bool StatusDisplayBusy() override { return statusBusy; }
    void SetPlayerInEventArea(bool on) override { inEventArea = on; }
    void EndPlayerSpecialMode() override { Add("end-special-mode"); }
    void EndPlayerBatteryCharge() override { Add("end-battery-charge"); }
    void PlacePlayer(const Vec3& position, float yaw) override
    {
        Add("place " + Number(position.x) + "," + Number(position.y) + "," + Number(position.z) + " " + Number(yaw));
        player = position;
        playerYaw = yaw;
    }
    bool PlayerMotionPlaying(int32_t motion) override { return motionPlaying && motion == currentMotion; }
    void StartPlayerScriptedMove() override { Add("scripted-move"); }
    void SetPlayerActionMode(int32_t mode) override { actionMode = mode; }
    void SetPlayerControl(bool on) override
    {
        control = on;
        Add(on ? "control 1" : "control 0");
    }
    void FreezePlayer(bool frozen) override { Add(frozen ? "freeze 1" : "freeze 0"); }
    // The height of the point is left out of the line.
    void TurnPlayerToward(const Vec3& point) override { Add("turn " + Number(point.x) + "," + Number(point.z)); }
    int32_t PlayerGroundKind() override { return groundKind; }
    bool StatusDisplayOff() override { return statusOff; }
    void SetStatusDisplayOff(bool off) override { statusOff = off; }
    void ShowPrompt(int32_t layout) override { Add("prompt " + std::to_string(layout)); }
    void ClosePrompt(int32_t layout) override { Add("prompt-close " + std::to_string(layout)); }
    void PlayEventSound(int32_t sound) override { sounds.push_back(sound); }
    void HoldActorUpdate() override { Add("hold-actors"); }
    void StopAllSounds() override { Add("stop-sounds"); }
    bool BikePosition(Vec3* position) override
    {
        if (hasBike)
            *position = bike;
        return hasBike;
    }
    float BikeYaw() override { return bikeYaw; }
    bool BikeHandleNode(Vec3* position) override
    {
        // A handle needs a bike: with hasBike false the answer is false even while hasHandle is
        // true.
        if (hasBike && hasHandle)
            *position = handle;
        return hasBike && hasHandle;
    }
    // A missing player wins over everything and gives -1, then a missing bike gives 4. As
    // bikeState also starts at 4, a test must set another value to tell a present bike from an
    // absent one.
    int32_t BikeState() override { return !hasPlayer ? -1 : hasBike ? bikeState : 4; }
    void SettleBike() override { Add("settle-bike"); }

    static std::string Number(float v)
    {
        char text[32];
        // %g keeps six significant digits and drops trailing zeros, so 2.0f becomes "2" and 1.5f
        // "1.5"; expected lines must be written that way.
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    void Add(const std::string& call) { calls.push_back(call); }
    // Counts whole lines that match exactly, so "motion 12" does not find "motion 12 loop 0 0.5".
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    bool hasPlayer = true;
    Vec3 player{};
    float playerYaw = 0.0f;
    const char* groundMaterial = nullptr;
    bool cameraHold = false;
    bool control = true;
    bool stance = true;
    bool riding = false;
    float motionFrame = 0.0f;
    int32_t currentMotion = 0;
    bool motionPlaying = false;
    int moves = 0;
    int32_t actionMode = 0;
    bool charging = false;
    bool eventHeld = false;
    bool freeToAct = true;
    bool statusBusy = false;
    bool inEventArea = false;
    int32_t groundKind = 0;
    bool statusOff = false;
    std::vector<int32_t> sounds;
    bool hasBike = true;
    Vec3 bike{};
    float bikeYaw = 0.0f;
    bool hasHandle = true;
    Vec3 handle{};
    int32_t bikeState = 4;
    std::vector<std::string> calls;
};
