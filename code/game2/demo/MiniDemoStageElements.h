#pragma once
// The mini-demo elements that play no character model: the camera (kind 2) drives the game camera on the
// scene's "CAMERA1_" track, the effect element (kind 4) spawns effects from the "EFFECT" track, and the
// bike element (kind 6) plays the scene on the player's bike or on a bike model of its own.
#include <memory>

#include "game2/demo/MiniDemoElement.h"

class MiniDemoEffectTrack;
class RslTable;
struct MotionDataNode;

class MiniDemoCameraElement final : public MiniDemoElement {
public:
    MiniDemoCameraElement(GcNode* head, MiniDemoScene& scene, Motion* motion, int32_t returnMode, uint8_t holdAtEnd);
    ~MiniDemoCameraElement() override;

    bool Start(float time) override;
    void SetOffset(float x, float y, float z) override;
    void SetRotation(float x, float y, float z) override;
    float GetTime() override;
    bool Update() override;

    int32_t returnMode;
    int32_t modeAtStart = 0;
    float savedFieldOfView = 0.0f;
    Vec3 endTarget = {0, 0, 0};
    Vec3 endPosition = {0, 0, 0};
    Vec3 endRotation = {0, 0, 0};
    uint8_t endTargetSet = 0;
    uint8_t endPositionSet = 0;
    uint8_t endRotationSet = 0;
    uint8_t holdAtEnd;

private:
    bool End();
    bool ended = false;
};

class MiniDemoEffectElement final : public MiniDemoElement {
public:
    struct Entry {
        float channels[9] = {};
        char name[9] = {};
        uint8_t started = 0;
        RslTable* resource = nullptr;
    };

    MiniDemoEffectElement(GcNode* head, MiniDemoScene& scene, Motion* motion, RslTable* effectTable);
    ~MiniDemoEffectElement() override;

    bool Update() override;
    // The entry named by the 8-character key; null when none.
    Entry* FindEntry(const char* key);

    RslTable* effectTable;
    std::unique_ptr<MiniDemoEffectTrack> animation;
    std::unique_ptr<Entry[]> entries;
    int32_t entryCount = 0;

private:
    void LoadEntries();
    void StepEntries();
    void EndEntries();
};

class MiniDemoBikeElement final : public MiniDemoElement {
public:
    // Over the player's bike when there is one, else over own (which it takes; null makes no element).
    MiniDemoBikeElement(GcNode* head, MiniDemoScene& scene, Motion* motion, MotionDataNode* node, const char* nodeName,
                        std::unique_ptr<MiniDemoModel> own);
    ~MiniDemoBikeElement() override;

    bool Start(float time) override;
    void SetOffset(float x, float y, float z) override;
    void SetRotation(float x, float y, float z) override;
    float GetTime() override;
    MiniDemoModel* GetModel() override;
    bool Update() override;
    bool Draw() override;

    MotionDataNode* node;
    std::unique_ptr<MiniDemoModel> model;
    Vec3 savedBikePosition = {0, 0, 0};
    Vec3 savedBikeRotation = {0, 0, 0};
    float pausedTime = 0.0f;

private:
    bool End();
};
