#pragma once
// A mini-demo element's model over the game's Model: motion slot 0 bound with blend 1.0, the shadow plane,
// the projected texture shadow and drawing. An owned model goes back to the model pool on Release; a
// borrowed one (an actor's, the stage's) is only forgotten.
#include "game2/demo/MiniDemoScene.h"

class GameMiniDemoModel final : public MiniDemoModel {
public:
    GameMiniDemoModel(Model* model, bool owns) : model(model), owns(owns) {}
    ~GameMiniDemoModel() override { Release(); }
    // A model built now from the image (converted in place), or null when it does not build.
    static GameMiniDemoModel* FromImage(void* image, uint32_t size);

    Model* GetModel() override { return model; }
    void StopSlots(int32_t count) override;
    void BindMotion(Motion* motion, MotionDataNode* node) override;
    void SetSlotWeights(float slot0, float slot1, float slot2) override;
    void SetFrame(float frame) override;
    void SetLoop(bool loop) override;
    void StepMotion(float frames, const char* name) override;
    void UpdateMatrices() override;
    void ResetMotionState() override;
    bool IsMotionPlaying() override;
    float GetTime() override;
    float GetEndFrame() override;
    void SetSpeed(float speed) override;
    void SetShadowPlane(bool on, float height) override;
    void ResetShadowTilt() override;
    void SetPosition(const Vec3& position) override;
    void SetRotation(const Vec3& rotation) override;
    void SetCulling(bool on) override;
    void SetModelType(const char* name) override;
    void SetTreeVisible(bool visible) override;
    void SetShadowTexture(Model* receiver, const char* node) override;
    void QueueShadowDraw() override;
    void AddToShadowList() override;
    void Draw() override;
    void RefreshStageLight() override;
    void Release() override;

private:
    Model* model;
    bool owns;
};
