#pragma once
// The counters' and motel menus' view of the game, kept by the test: the player's battle-mode flag, the
// locker codes taken out, the magazines read, the stage music's handle, the screen fade and the system
// message window. Each call that moves something is recorded as a line: "hud-closed", "battle 0|1",
// "weapon-rack", "camera-reset", "talk-flag-cleared", "player-motion N once|loop", "own-motion N",
// "cut N once|loop", "cut-stop", "stage-motion N once|loop" ("stage-motion stop" for null), "message LABEL
// ITEM", "music-restart" (N: the motion's index among Motions(), -1 for another).
// Installs itself while it lives.
#include <set>
#include <string>
#include <vector>

#include "game2/menu/CounterWorld.h"

class FakeCounterWorld final : public CounterWorld {
public:
    static constexpr int32_t kMotions = 16;

    FakeCounterWorld() { SetCounterWorld(this); }
    ~FakeCounterWorld() { SetCounterWorld(nullptr); }
    FakeCounterWorld(const FakeCounterWorld&) = delete;
    FakeCounterWorld& operator=(const FakeCounterWorld&) = delete;

    // Sixteen distinct motion handles of a room's "PC_MOTION" list (never looked into).
    Motion* const* Motions() const { return motions; }

    void CloseHud() override { calls.push_back("hud-closed"); }
    void SetBattleMode(bool on) override
    {
        battleMode = on;
        calls.push_back(std::string("battle ") + (on ? "1" : "0"));
    }
    void RefreshWeaponRack() override { calls.push_back("weapon-rack"); }
    bool RemoveFromLocker(uint32_t code) override
    {
        removed.push_back(code);
        return true;
    }
    void ResetCameraMode() override { calls.push_back("camera-reset"); }
    void ClearTalkSceneFlag() override { calls.push_back("talk-flag-cleared"); }
    void PlayPlayerMotion(Motion* motion, bool loop) override
    {
        calls.push_back("player-motion " + std::to_string(Index(motion)) + (loop ? " loop" : " once"));
    }
    void PlayPlayerOwnMotion(int32_t motion, float) override { calls.push_back("own-motion " + std::to_string(motion)); }
    void PlayCameraCut(Motion* motion, bool loop) override
    {
        calls.push_back("cut " + std::to_string(Index(motion)) + (loop ? " loop" : " once"));
    }
    void StopCameraCut() override { calls.push_back("cut-stop"); }
    void PlayStageModelMotion(Motion* motion, bool loop, float) override
    {
        calls.push_back(motion == nullptr ? std::string("stage-motion stop")
                                          : "stage-motion " + std::to_string(Index(motion)) + (loop ? " loop" : " once"));
    }
    bool StartSystemMessage(const char* label, const char* item) override
    {
        calls.push_back(std::string("message ") + label + " " + item);
        messageLive = messageOpens;
        return messageOpens;
    }
    bool SystemMessageLive() override { return messageLive; }
    uint32_t StageMusicHandle() override { return musicHandle; }
    uint32_t RestartStageMusic() override
    {
        calls.push_back("music-restart");
        return musicHandle;
    }
    bool ScreenFadeDone() override { return fadeDone; }
    bool MagazineRead(int32_t magazine) override { return read.count(magazine) != 0; }
    void MarkMagazineRead(int32_t magazine) override { read.insert(magazine); }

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

    bool battleMode = true;
    std::vector<uint32_t> removed;
    bool messageOpens = true;
    bool messageLive = false;
    uint32_t musicHandle = 0;
    bool fadeDone = true;
    std::set<int32_t> read;
    std::vector<std::string> calls;

private:
    int32_t Index(Motion* motion) const
    {
        for (int32_t i = 0; i < kMotions; ++i)
            if (motions[i] == motion)
                return i;
        return -1;
    }

    char handles[kMotions] = {};
    Motion* motions[kMotions] = {
        reinterpret_cast<Motion*>(&handles[0]),  reinterpret_cast<Motion*>(&handles[1]),
        reinterpret_cast<Motion*>(&handles[2]),  reinterpret_cast<Motion*>(&handles[3]),
        reinterpret_cast<Motion*>(&handles[4]),  reinterpret_cast<Motion*>(&handles[5]),
        reinterpret_cast<Motion*>(&handles[6]),  reinterpret_cast<Motion*>(&handles[7]),
        reinterpret_cast<Motion*>(&handles[8]),  reinterpret_cast<Motion*>(&handles[9]),
        reinterpret_cast<Motion*>(&handles[10]), reinterpret_cast<Motion*>(&handles[11]),
        reinterpret_cast<Motion*>(&handles[12]), reinterpret_cast<Motion*>(&handles[13]),
        reinterpret_cast<Motion*>(&handles[14]), reinterpret_cast<Motion*>(&handles[15])};
};
