#pragma once
// The game around the camera, answered from fields and recorded: the stage number and collision, the
// collision-layer switches and far-bloom moves in order, the player's model, navel and gate, the warp
// counter with the mini-demo warp values given, the cut flag and the listener views. Installs itself while
// it lives.
#include <string>
#include <vector>

#include "game2/camera/GameCameraScene.h"

class FakeGameCameraScene final : public GameCameraScene {
public:
    FakeGameCameraScene() { SetGameCameraScene(this); }
    ~FakeGameCameraScene() { SetGameCameraScene(nullptr); }
    FakeGameCameraScene(const FakeGameCameraScene&) = delete;
    FakeGameCameraScene& operator=(const FakeGameCameraScene&) = delete;

    int32_t StageId() override { return stageId; }
    bool StageCollisionExists() override { return stageCollision; }
    void SetCollisionLayers(bool camera, bool character) override
    {
        layers.push_back(std::string(camera ? "camera" : "-") + "/" + (character ? "character" : "-"));
    }
    void MoveFarBloom(const Vec3& position) override { farBloom.push_back(position); }
    bool PlayerExists() override { return player; }
    Model* PlayerActiveModel() override { return activeModel; }
    bool PlayerInvulnerable() override { return invulnerable; }
    Vec3 PlayerNavel() override { return navel; }
    bool CameraMotionGate() override { return gate; }
    void SetCameraMotionGate(bool on) override { gate = on; }
    int32_t WarpCounter() override { return warp; }
    void SetWarpCounter(int32_t frames) override { warp = frames; }
    void SetMiniDemoWarp(int32_t frames) override { miniDemoWarps.push_back(frames); }
    void SetCameraCutFlag(const int32_t* value) override
    {
        cutFlag = true;
        if (value != nullptr)
            cutValue = *value;
    }
    void ClearCameraLookAt() override { ++lookAtClears; }
    void SetListenerView(const Vec3& target, const Vec3& eye, const Vec3&) override
    {
        listenerViews.push_back({eye, target});
    }

    struct ListenerView {
        Vec3 eye, target;
    };

    int32_t stageId = 1;
    bool stageCollision = false;
    std::vector<std::string> layers;
    std::vector<Vec3> farBloom;
    bool player = false;
    Model* activeModel = nullptr;
    bool invulnerable = false;
    Vec3 navel{};
    bool gate = false;
    int32_t warp = 0;
    std::vector<int32_t> miniDemoWarps;
    bool cutFlag = false;
    int32_t cutValue = 0;
    int32_t lookAtClears = 0;
    std::vector<ListenerView> listenerViews;
};
