#pragma once
// The talk points' view of the game, set by the test: named characters (opaque handles), whether a
// character's motion plays, the camera animation's progress, the player's visibility, a conversation
// window that opens or not and whose state the test sets, and the event bits. Each call that changes
// something is recorded as a line: "motion NAME N once|loop", "camera NAME N aim|plain", "camera-mode M",
// "visible 0|1", "reset-camera", "talk LABEL", "look NAME HEIGHT". Installs itself while it lives.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game2/menu/NpcTalkWorld.h"

class FakeNpcTalkWorld final : public NpcTalkWorld {
public:
    FakeNpcTalkWorld() { SetNpcTalkWorld(this); }
    ~FakeNpcTalkWorld() { SetNpcTalkWorld(nullptr); }
    FakeNpcTalkWorld(const FakeNpcTalkWorld&) = delete;
    FakeNpcTalkWorld& operator=(const FakeNpcTalkWorld&) = delete;

    // The handle of a named character the test puts on the stage (never looked into).
    Actor* AddActor(const std::string& name)
    {
        names.push_back(name);
        Actor* handle = reinterpret_cast<Actor*>(&handles[names.size() - 1]);
        actors[name] = handle;
        return handle;
    }

    Actor* FindActor(const char* name) override
    {
        ++lookups;
        auto it = actors.find(name);
        return it != actors.end() ? it->second : nullptr;
    }
    bool IsMotionPlaying(Actor*) override { return motionPlaying; }
    void PlayMotion(Actor* actor, int32_t motion, bool loop, float) override
    {
        calls.push_back("motion " + Name(actor) + " " + std::to_string(motion) + (loop ? " loop" : " once"));
    }
    void PlayMotionCamera(Actor* actor, int32_t motion, bool aim) override
    {
        calls.push_back("camera " + Name(actor) + " " + std::to_string(motion) + (aim ? " aim" : " plain"));
    }
    void LookAtPlayer(Actor* actor, float height) override
    {
        calls.push_back("look " + Name(actor) + " " + std::to_string(height).substr(0, 4));
    }
    void SetCameraMode(int32_t mode) override { calls.push_back("camera-mode " + std::to_string(mode)); }
    float CameraAnimationProgress() override { return cameraProgress; }
    bool PlayerVisible() override { return playerVisible; }
    void SetPlayerVisible(bool visible) override
    {
        playerVisible = visible;
        calls.push_back(std::string("visible ") + (visible ? "1" : "0"));
    }
    void ResetPlayerCamera() override { calls.push_back("reset-camera"); }
    Talk* StartTalk(const char* label) override
    {
        calls.push_back(std::string("talk ") + label);
        if (!talkOpens)
            return nullptr;
        liveTalkState = 2;
        return reinterpret_cast<Talk*>(&talkHandle);
    }
    int32_t LiveTalkState() override { return liveTalkState; }
    bool EventBit(int32_t bit) override { return bits.count(bit) != 0; }
    void SetEventBit(int32_t bit) override { bits.insert(bit); }

    // The recorded lines since the last call, that start with prefix.
    std::vector<std::string> Take(const std::string& prefix = "")
    {
        std::vector<std::string> taken;
        for (const std::string& call : calls)
            if (call.rfind(prefix, 0) == 0)
                taken.push_back(call);
        calls.clear();
        return taken;
    }

    bool motionPlaying = false;
    float cameraProgress = -1.0f;
    bool playerVisible = true;
    bool talkOpens = true;
    int32_t liveTalkState = -1; // -1 none lives
    std::set<int32_t> bits;
    int32_t lookups = 0;
    std::vector<std::string> calls;

private:
    std::string Name(Actor* actor) const
    {
        for (const auto& [name, handle] : actors)
            if (handle == actor)
                return name;
        return actor == nullptr ? "none" : "?";
    }

    std::vector<std::string> names;
    std::map<std::string, Actor*> actors;
    long handles[8] = {};
    long talkHandle = 0;
};
