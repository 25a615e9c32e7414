/*
 * Lets a test run display code against a game that is only fields: queries return them, and
 * requests are stored back into a field, counted, or appended to a vector in call order. Stored
 * requests such as the gauge lock and the camera mode show in later queries; counted and appended
 * ones change no answer. There is no clock or simulation, so a value moves only when the test or a
 * storing call moves it.
 */
#pragma once
// The game around the heads-up display as a test sets it: plain fields answer the queries, and what the
// display, the mission result and the side-mission countdown ask of it is recorded. Installs itself while
// it lives.
#include <cstdint>
#include <string>
#include <vector>

#include "game2/ui/hud/HudWorld.h"

class FakeHudWorld final : public HudWorld {
public:
    FakeHudWorld() { SetHudWorld(this); }
    ~FakeHudWorld() { SetHudWorld(nullptr); }
    FakeHudWorld(const FakeHudWorld&) = delete;
    FakeHudWorld& operator=(const FakeHudWorld&) = delete;

    bool StageRunning() override { return stageRunning; }
    bool DisplayOff() override { return displayOff; }
    int32_t AreaKind() override { return areaKind; }
    int32_t GamePhase() override { return gamePhase; }
    int32_t FlowState() override { return flowState; }
    bool FieldPlayPhase() override { return fieldPlay; }
    // Just one bit can read as set at a time: with setEventBit at 12, EventBit(12) is true and
    // EventBit(13) false. The default -1 matches no bit number from 0 up.
    bool EventBit(int32_t bit) override { return bit == setEventBit; }
    // Only notes the request; EventBit goes on answering true for that bit until the test changes
    // setEventBit.
    void ClearEventBit(int32_t bit) override { cleared.push_back(bit); }
    bool StageScriptRunning() override { return scriptRunning; }
    int32_t KillCount() override { return killCount; }
    bool MiniDemoFreezes() override { return miniDemoFreezes; }
    bool PlayerExists() override { return playerExists; }
    float PlayerLife() override { return life; }
    Vec3 PlayerPosition() override { return position; }
    bool PlayerInChargeMotion() override { return inChargeMotion; }
    bool GaugeLocked() override { return gaugeLocked; }
    void SetGaugeLocked(bool locked) override { gaugeLocked = locked; }
    bool InBossBattle() override { return bossBattle; }
    bool BatteryDisplayAllowed() override { return batteryDisplay; }
    float BatteryLevel() override { return battery; }
    float ChargeLevel() override { return charge; }
    float BikeValue() override { return bikeValue; }
    bool WorldHeldForMissions() override { return worldHeld; }
    void SetBattleMode(bool on) override { battleMode = on; }
    void ResetMissionState() override { ++missionResets; }
    void StopBladeHum() override { ++humStops; }
    bool HasBike() override { return hasBike; }
    void ReleaseBikeDropObject() override { ++dropReleases; }
    void InitPlayerCamera() override { ++cameraInits; }
    int32_t CameraMode() override { return cameraMode; }
    // CameraMode reports 3 from here on, so a caller that saved the earlier mode can hand it to
    // RestoreCameraMode to get back. Entering twice leaves the same state as entering once.
    void EnterFixedCamera() override
    {
        if (cameraMode != 3)
            cameraMode = 3;
    }
    // Keeps the first vector alone; the second is dropped and cannot be checked through this fake.
    void SetFixedCamera(const Vec3& p, const Vec3&) override { fixedAt.push_back(p); }
    void RestoreCameraMode(int32_t mode) override { cameraMode = mode; }
    void LeaveScreenCovered() override { ++covers; }
    void StartScreenCover(int32_t duration, int32_t alpha) override
    {
        coverStarts.push_back(std::to_string(duration) + "/" + std::to_string(alpha));
    }
    void SetMenuVolumes(int32_t volume) override { menuVolume = volume; }
    // The second argument is not kept. The sounds vector holds the numbers in play order,
    // duplicates included, for CountOf to tally.
    void PlaySound(int32_t sound, int32_t) override { sounds.push_back(sound); }

    int32_t CountOf(int32_t sound) const
    {
        int32_t n = 0;
        for (int32_t s : sounds)
            n += s == sound ? 1 : 0;
        return n;
    }

    bool stageRunning = true;
    bool displayOff = false;
    int32_t areaKind = 0;
    int32_t gamePhase = 0;
    int32_t flowState = 0;
    bool fieldPlay = false;
    int32_t setEventBit = -1;
    std::vector<int32_t> cleared;
    bool scriptRunning = false;
    int32_t killCount = 0;
    bool miniDemoFreezes = false;
    bool playerExists = true;
    float life = 100.0f;
    Vec3 position{};
    bool inChargeMotion = false;
    bool gaugeLocked = false;
    bool bossBattle = false;
    bool batteryDisplay = false;
    float battery = 0;
    float charge = 0;
    float bikeValue = 0;
    bool worldHeld = false;
    bool battleMode = false;
    int32_t missionResets = 0;
    int32_t humStops = 0;
    bool hasBike = false;
    int32_t dropReleases = 0;
    int32_t cameraInits = 0;
    int32_t cameraMode = 0;
    std::vector<Vec3> fixedAt;
    int32_t covers = 0;
    std::vector<std::string> coverStarts;
    int32_t menuVolume = 128;
    std::vector<int32_t> sounds;
};
