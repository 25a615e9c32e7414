#pragma once
// The mini-demo elements that play a character model: the player (kind 0), a stage character or object
// (kind 1, on its own model or on a stage actor's) and the stage model itself (kind 1).
#include <memory>

#include "game2/demo/MiniDemoElement.h"

class MiniDemoActor;
class MiniDemoPlayer;
struct MotionDataNode;

class MiniDemoPlayerElement final : public MiniDemoElement {
public:
    // Moves the player to the scene placement and binds the node's track on its model.
    MiniDemoPlayerElement(GcNode* head, MiniDemoScene& scene, MiniDemoPlayer& player, Motion* motion,
                          MotionDataNode* node, const char* nodeName);

    bool Start(float time) override;
    void SetOffset(float x, float y, float z) override;
    void SetRotation(float x, float y, float z) override;
    float GetTime() override;
    MiniDemoModel* GetModel() override;
    bool Update() override;
    bool Draw() override;

    MotionDataNode* node;
    MiniDemoPlayer& player;
    float pausedTime = 0.0f;
    Vec3 savedPosition;
    Vec3 savedRotation;
    Vec3 endTarget = {0, 0, 0};
    Vec3 endPosition = {0, 0, 0};
    Vec3 endRotation = {0, 0, 0};
    uint8_t endTargetSet = 0;
    uint8_t endPositionSet = 0;
    uint8_t endRotationSet = 0;

private:
    void ShadowOn(bool resetTilt);
    bool End();
};

class MiniDemoModelElement final : public MiniDemoElement {
public:
    // Over a model of its own (taken), or over a stage actor's model (actor non-null, model borrowed).
    MiniDemoModelElement(GcNode* head, MiniDemoScene& scene, std::unique_ptr<MiniDemoModel> model,
                         MiniDemoActor* actor, Motion* motion, MotionDataNode* node, const char* nodeName);
    ~MiniDemoModelElement() override;

    void SetShadowTexture(Model* receiver, const char* nodeName);
    bool Start(float time) override;
    void SetOffset(float x, float y, float z) override;
    void SetRotation(float x, float y, float z) override;
    float GetTime() override;
    MiniDemoModel* GetModel() override;
    bool Update() override;
    bool Draw() override;

    MotionDataNode* node;
    std::unique_ptr<MiniDemoModel> ownModel;
    MiniDemoModel* model;
    MiniDemoActor* actor;
    Vec3 savedPosition = {0, 0, 0};
    Vec3 savedRotation = {0, 0, 0};
    uint8_t textureShadow = 0;
    char fullName[9] = {};

private:
    bool End();
};

class MiniDemoStageElement final : public MiniDemoElement {
public:
    MiniDemoStageElement(GcNode* head, MiniDemoScene& scene, MiniDemoModel& stageModel, Motion* motion,
                         MotionDataNode* node, const char* nodeName);

    bool Start(float time) override;
    float GetTime() override;
    MiniDemoModel* GetModel() override;
    bool Update() override;

    MotionDataNode* node;
    MiniDemoModel& model;
    uint8_t isStage = 1;

private:
    void Relight();
};
