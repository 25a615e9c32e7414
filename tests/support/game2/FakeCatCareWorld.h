#pragma once
// The cat care's view of the game, kept by the test: the record it hands out, whether a message window is
// open and whether the cat's motion plays. Every call is recorded as a line: "control ON SOLID",
// "visible V", "reward", "view EX EY EZ U" (the eye, rounded, and whether the camera stepped), "spawn",
// "slim", "pose", "place X Z", "scene N", "values W M", "message LABEL", "achievement KEY". Installs itself
// while it lives.
#include <cmath>
#include <string>
#include <vector>

#include "game2/menu/CatCareWorld.h"
#include "game2/menu/CatSaveRecord.h"

class FakeCatCareWorld final : public CatCareWorld {
public:
    FakeCatCareWorld() { SetCatCareWorld(this); }
    ~FakeCatCareWorld() { SetCatCareWorld(nullptr); }
    FakeCatCareWorld(const FakeCatCareWorld&) = delete;
    FakeCatCareWorld& operator=(const FakeCatCareWorld&) = delete;

    CatSaveRecord* Record() override { return record; }
    void SetPlayerControl(bool on, bool solidToo) override
    {
        calls.push_back("control " + std::to_string(on) + " " + std::to_string(solidToo));
    }
    void SetPlayerVisible(bool visible) override { calls.push_back("visible " + std::to_string(visible)); }
    void SetRewardFlag() override { calls.push_back("reward"); }
    void SetCameraView(const Vec3& eye, const Vec3&, bool update) override
    {
        calls.push_back("view " + Rounded(eye.x) + " " + Rounded(eye.y) + " " + Rounded(eye.z) + " " +
                        std::to_string(update));
    }
    Actor* SpawnCat(const Vec3&, const Vec3&) override
    {
        calls.push_back("spawn");
        // A handle the care only hands back.
        return reinterpret_cast<Actor*>(&catToken);
    }
    void SetCatSlim(Actor* cat) override { calls.push_back(Mine(cat) ? "slim" : "slim ?"); }
    void ResetCatPose(Actor* cat, const Vec3&, const Vec3&) override { calls.push_back(Mine(cat) ? "pose" : "pose ?"); }
    void PlaceCat(Actor*, const Vec3& at, const Vec3&) override
    {
        calls.push_back("place " + Rounded(at.x) + " " + Rounded(at.z));
    }
    void PlayCatScene(Actor*, int32_t motion) override { calls.push_back("scene " + std::to_string(motion)); }
    bool CatMotionPlaying(Actor*) override { return catMotionPlaying; }
    void SetCatValues(Actor*, int32_t weight, int32_t mood) override
    {
        calls.push_back("values " + std::to_string(weight) + " " + std::to_string(mood));
    }
    void StartMessage(const char* label) override { calls.push_back(std::string("message ") + label); }
    bool MessageActive() override { return messageActive; }
    void UnlockAchievement(const char* key) override { calls.push_back(std::string("achievement ") + key); }

    // The recorded calls since the last take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    size_t Count(const std::string& call) const
    {
        size_t n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }

    CatSaveRecord* record = nullptr;
    bool messageActive = false;
    bool catMotionPlaying = false;
    std::vector<std::string> calls;

private:
    static std::string Rounded(float v) { return std::to_string(int(std::lround(v))); }
    bool Mine(Actor* cat) const { return cat == reinterpret_cast<const Actor*>(&catToken); }
    int catToken = 0;
};
