#pragma once
// The game as the script runtime sees it, set by the test: gates, a player position, actor types present,
// a collision model, battle bits, and a sub-mission end whose stage fade is refused until the test allows
// it, and a player in a battery-charge motion when the test says so. Every call that acts is recorded as
// a line of text.
#include <set>
#include <string>
#include <vector>

#include "game2/system/script/ScriptWorldLink.h"

class FakeScriptWorld final : public ScriptWorldLink {
public:
    bool ScriptsMayRun() override { return scriptsRun; }
    bool EventClockRuns() override { return clockRuns; }
    float GameTimeScale() override { return timeScale; }
    bool IsFieldPlayPhase() override { return fieldPlay; }
    void ShowHudElement(int32_t element) override { calls.push_back("show " + std::to_string(element)); }
    void SetHudFlashAtmIcon(bool on) override { calls.push_back(std::string("atm ") + (on ? "1" : "0")); }
    bool HasActorOfType(int32_t type) override { return actorTypes.count(type) != 0; }
    void DismountBikeAt(const Vec3& at, float yaw, const Vec3& bikeAt, float bikeYaw) override
    {
        calls.push_back("dismount " + Number(at.x) + "," + Number(at.y) + "," + Number(at.z) + " " + Number(yaw) +
                        " bike " + Number(bikeAt.x) + "," + Number(bikeAt.y) + "," + Number(bikeAt.z) + " " +
                        Number(bikeYaw));
    }
    bool SetPlayerDownAttackDisabled(bool on) override
    {
        if (!hasPlayer)
            return false;
        downAttackDisabled = on;
        return true;
    }
    GcCollModel* StageCharacterCollision() override { return collision; }
    bool PlayerPosition(Vec3* position) override
    {
        if (!hasPlayer)
            return false;
        *position = player;
        return true;
    }
    bool StartReturnStageFade() override
    {
        calls.push_back("stage fade");
        return fadeAccepted;
    }
    void FinishSubMissionStageChange() override { calls.push_back("sub-mission stage change"); }
    void SetPlayerWorldStop(bool on) override { calls.push_back(std::string("world-stop ") + (on ? "1" : "0")); }
    void SetPlayerScriptPause(bool on) override { calls.push_back(std::string("pc-pause ") + (on ? "1" : "0")); }
    void SetBattlePause(bool on) override { calls.push_back(std::string("battle-pause ") + (on ? "1" : "0")); }
    void EndPlayerSpecialMode() override { calls.push_back("end-special-mode"); }
    void StopPlayerWeaponEffects() override { calls.push_back("stop-weapon-effects"); }
    bool PlayerChargeMotionCurrent() override { return chargeMotion; }
    void EndPlayerBatteryCharge() override { calls.push_back("end-battery-charge"); }

    static std::string Number(float v)
    {
        char text[32];
        snprintf(text, sizeof text, "%g", v);
        return text;
    }

    bool scriptsRun = true;
    bool clockRuns = true;
    float timeScale = 1.0f;
    bool fieldPlay = true;
    bool hasPlayer = true;
    Vec3 player{};
    std::set<int32_t> actorTypes;
    bool downAttackDisabled = false;
    GcCollModel* collision = nullptr;
    bool fadeAccepted = false;
    bool chargeMotion = false;
    std::vector<std::string> calls;
};
