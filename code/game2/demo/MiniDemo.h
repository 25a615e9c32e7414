#pragma once
// The mini-demo: a short scene played inside the running stage on one motion of the stage's "MINIDEMO"
// resources, with the player, stage characters and objects, the camera, sounds and effects as its elements.
// At most one exists (MiniDemo::Current); the cut-scene task steps it through MiniDemo::Update and draws
// it. It may play up to three parts (consecutive motions), pause and resume, and end in a stage change or
// a cut-scene. Times are in hundredths of a frame. The game around it is the installed MiniDemoScene.
// Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/data/GcNode.h"

class Motion;
class MiniDemoElement;
class MiniDemoScene;
class MiniDemoSoundElement;
class RslTable;

struct MiniDemoArgs {
    int32_t motionIndex = 0;
    int32_t soundBase = -1;
    uint8_t placeAtStagePosition = 0;
    int32_t playerFlagRestore = 0;
    int32_t pauseFlag = 0;
    float startFadeScale = 1.0f;
    uint8_t destroyAtEnd = 0;
    int32_t cameraReturnMode = -1;
};

class MiniDemo {
public:
    // A part sound that is still not prepared after this many frames is given up: the scene ends.
    static constexpr int32_t kSoundPrepareFrames = 600;

    // The game around every mini-demo; null refuses every start.
    static void SetScene(MiniDemoScene* scene);
    static MiniDemoScene* Scene();
    // Makes the current mini-demo; null while one exists or without a scene.
    static MiniDemo* Begin(const MiniDemoArgs& args);
    static MiniDemo* Current();
    // Steps the current mini-demo and destroys it once it is over.
    static void Update();
    // Destroys the current mini-demo and every element left (the stage going away).
    static void Discard();
    static void Draw();

    static bool IsRunning();
    static bool IsFinished();
    static bool IsLastPart();
    // Finished, or a length above 0 with at most n x 200 left.
    static bool IsEnd2(int32_t n);
    static Vec3 GetPlayerOffset();
    // Whether a stage wall (group bit 1: the one group the query mask 0xFFFFFFFD does not skip) lies on
    // the way from from to to (closer to from than to is: a wall beyond the target does not hide it). With
    // hit, the nearest such point is written there (each component the largest float when none). False
    // without a collision world.
    static bool TestLineOfSight(const Vec3& from, const Vec3& to, Vec3* hit);

    bool Step();
    bool UpdateElements();
    void StartElements(float time);
    bool AllElementsReady();
    bool AllElementsFinished();
    void Stop();
    void PauseElements();
    void ResetElements();
    // The script's resume: only in state 2 with pauseMode 2.
    bool Resume();
    // holdAtEnd and every element's hold byte.
    void SetEndPause();
    int32_t GetElementTime();
    float GetLength();
    MiniDemoElement* FindElementByKind(int32_t kind);
    MiniDemoElement* FindModelElement(const char* key);
    MiniDemoElement* FirstElement() const;
    void NextPart();
    bool Load();
    bool ChooseStartPosition();
    bool BeginEndTransition();
    bool IsEndTransitionDone();
    // The list head every element of the current mini-demo hangs off.
    static GcNode* ElementList();

    int32_t state = 0;
    int32_t motionIndex;
    int32_t soundBase;
    uint8_t placeAtStagePosition;
    RslTable* demoTable = nullptr;
    Motion* motion = nullptr;
    int32_t pauseMode;
    uint8_t holdAtEnd = 0;
    uint8_t paused = 0;
    uint8_t endRequested = 0;
    uint8_t keepCameraOnEnd = 0;
    uint8_t endTargetSet = 0;
    uint8_t savedPlayerFlag = 0;
    uint8_t endPositionSet = 0;
    uint8_t endRotationSet = 0;
    int32_t playerFlagRestore;
    Vec3 endTarget = {0, 0, 0};
    Vec3 endPosition = {0, 0, 0};
    Vec3 endRotation = {0, 0, 0};
    int32_t endKind = 0;
    uint8_t endWhenFinished = 0;
    char nextStageName[16] = {};
    char nextDemoName[16] = {};
    uint8_t stageChangeRequested = 0;
    uint8_t changeStageAtOnce = 0;
    int32_t stageEntry = 0;
    int32_t stageParam1 = 0;
    int32_t stageParam2 = 0;
    int32_t waitFinishedBeforeStageChange = 0;
    uint8_t cutsceneRequested = 0;
    uint8_t cameraStays = 0;
    float startTime = 0.0f;
    float shadowHeight = 0.0f;
    uint8_t watchEnd = 0;
    uint8_t freezeAtEnd = 0;
    uint8_t offsetSet = 0;
    uint8_t rotationSet = 0;
    Vec3 elementOffset = {0, 0, 0};
    Vec3 elementRotation = {0, 0, 0};
    uint8_t destroyAfterPlay = 0;
    float startFadeScale;
    int32_t lastPart = 0;
    int32_t part = 0;
    MiniDemoSoundElement* partSounds[3] = {};
    Vec3 nextPartPlayerPosition = {0, 0, 0};
    uint8_t repeatPart = 0;
    float speed = 1.0f;
    float slowRate = 1.0f;
    int32_t warp = 0;
    uint8_t bossWait = 0;
    uint8_t cameraEnabled = 1;
    uint8_t playerOffsetAtStart = 0;
    uint8_t hasOwnCamera = 0;
    Vec3 playerOffset = {0, 0, 0};
    uint8_t destroyAtEnd;
    int32_t startPositionIndex = -1;
    Vec3 startPosition = {0, 0, 0};
    Vec3 startRotation = {0, 0, 0};
    int32_t cameraReturnMode;
    uint8_t skipDisabled = 0;
    // Where the scripts want the player put once the scene is over: position and yaw, with two set flags.
    Vec3 delayedPlayerPosition = {0, 0, 0};
    float delayedPlayerYaw = 0.0f;
    uint8_t delayedPlacement[2] = {};
    int32_t delayedPlacementWords[2] = {};
    // Texture shadow of the scene's models: on, its receiver node name.
    uint8_t textureShadow = 0;
    char shadowNode[32] = {};

    ~MiniDemo();

private:
    explicit MiniDemo(const MiniDemoArgs& args, MiniDemoScene& scene);
    MiniDemo(const MiniDemo&) = delete;
    MiniDemo& operator=(const MiniDemo&) = delete;
    // The stop of the held or finished end: elements stopped, state 6, no message, camera stays.
    void StopAtEnd();
    void CaptureFade(bool drawOver);
    bool StepPlaying();
    bool StepEnded();
    // A part sound that never prepares: the elements stop and the scene leaves (logged once).
    void GiveUpOnSounds();
    void CreateElements(RslTable* models, RslTable* effects);
    void ReleaseMotion();

    MiniDemoScene& scene;
    int32_t prepareFrames = 0;
    // The stage's full motion list left the motion with the mini-demo.
    uint8_t ownsMotion = 0;
};
