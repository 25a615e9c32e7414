#pragma once
// One thing a cut-scene shows or plays: the captions (kind 1), the player's costume (2), a model (3), the
// camera (4), the sound track (5) or the effect emitters (6). Every object lives in the one cut-scene
// object list (ObjectList), kept in ascending priority and, among equal priorities, in creation order.
// The cut-scene task moves objects from 4 to 5 (start), to 7 and 6 (Pause, Resume) and to 8 (end); the
// objects move themselves along the rest and the task deletes them once they reach 9. Destroying an
// object takes it out of the list. Main thread only.
#include <cstdint>

#include "libsrc2/ravav/data/GcNode.h"

class Model;
class Motion;

enum DemoObjectKind : int32_t {
    kDemoCaption = 1,
    kDemoCostume = 2,
    kDemoModel = 3,
    kDemoCamera = 4,
    kDemoSound = 5,
    kDemoEffect = 6,
};

enum DemoObjectState : int32_t {
    kDemoObjectBuilt = 0,
    kDemoObjectLoading = 1,
    kDemoObjectLoaded = 2,
    kDemoObjectPosing = 3,
    kDemoObjectReady = 4,
    kDemoObjectStart = 5,
    kDemoObjectPlaying = 6,
    kDemoObjectPaused = 7,
    kDemoObjectEnding = 8,
    kDemoObjectFinished = 9,
};

class DemoObject : public GcNode {
public:
    static constexpr int32_t kDefaultPriority = 256;
    static constexpr int32_t kCameraPriority = 216;
    static constexpr int32_t kModelPriority = 225;

    // Links the object into the list at priority, after every object of that priority or lower. The name
    // (null: empty) keeps at most 15 characters.
    DemoObject(const char* name, int32_t kind, int32_t priority = kDefaultPriority);

    // The head of the cut-scene object list; its next is the first object.
    static GcNode& ObjectList();
    static DemoObject* First();
    DemoObject* NextObject() const;

    virtual void SetCullFlag(uint8_t flag) { cullFlag = flag; }
    virtual void Seek(float) {}
    virtual bool IsReady() { return true; }
    // Whether the object plays the node whose first 8 characters are key.
    virtual bool HasNode(const char*) { return false; }
    // Stores the next part's motion in the part slot that is not playing.
    virtual void SetPartData(Motion*) {}
    virtual void Update() {}
    virtual void DrawFirst() {}
    virtual void DrawMain() {}
    virtual void DrawExtra() {}
    // Drawn with depth test and writes off.
    virtual void DrawBackground() {}
    virtual void SetUpLights() {}
    virtual float GetFrame() { return 0.0f; }
    virtual float GetLength() { return 0.0f; }
    virtual bool IsPlaying() { return false; }
    virtual Model* GetModel(int32_t) { return nullptr; }
    // The cut-scene's pause and resume; true when the object took them.
    virtual bool Pause()
    {
        state = kDemoObjectPaused;
        return true;
    }
    virtual bool Resume()
    {
        state = kDemoObjectPlaying;
        return true;
    }

    int32_t GetState() const { return state; }
    // Start playing from time (hundredths of a frame).
    bool PlayTo(float time)
    {
        state = kDemoObjectStart;
        startTime = time;
        return true;
    }
    bool SetStateTime(float time)
    {
        startTime = time;
        return true;
    }
    // Ends the object: it moves itself on to finished.
    bool SetState8()
    {
        state = kDemoObjectEnding;
        return true;
    }
    bool IsState4() const { return state == kDemoObjectReady; }
    bool IsState9() const { return state == kDemoObjectFinished; }
    void SetFlagB(uint8_t flag) { flagB = flag; }
    uint8_t GetReadyFlag() const { return readyFlag; }

    int32_t kind;
    int32_t state = kDemoObjectBuilt;
    float startTime = 0.0f; // hundredths of a frame
    char name[16] = {};
    int32_t endCounter = 0;
    uint8_t mirrored = 0;
    uint8_t cullFlag = 1;
    uint8_t visible = 1;
    uint8_t flagB = 0;
    uint8_t readyFlag = 0;
};
