#pragma once
// The short full-screen presentation that frames a mission: the three-two-one-GO countdown that starts a
// timed mission (type 4) and the cleared or failed picture at its end (types 0, 2, 6, 7, 8). The heads-up
// display holds the only one: it makes it (phase 1), places its four camera points around the player and
// sets phase 2, then Start opens the type's picture list (phases 3 to 5), presents (6), finishes (8) and
// waits in phase 7 until End kills it. Types 1 and 3 load nothing and type 5 shows nothing; they too
// finish after their empty presentation, so the scripts that wait for phase 7 go on. The music and effect
// menu volumes stay muted from Start (types 1, 2, 5, 7, 8) until the task is killed, which sets both to
// 128. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

struct GameTexture;
class RslTable;
class ScreenStatus;

// The picture list's file as the result reads it: opened by name, read whole asynchronously, polled.
class ResultListFile {
public:
    virtual ~ResultListFile() = default;
    virtual bool Open(const char* path) = 0;
    // The file's length rounded up to the read alignment.
    virtual uint32_t AlignedLength() = 0;
    // Starts the read of the whole file into buffer; false when it cannot start.
    virtual bool StartRead(void* buffer, uint32_t size) = 0;
    // The read has ended and the file is open and idle again.
    virtual bool ReadDone() = 0;
    // The read has ended without the file's bytes: the buffer holds zeros, and the reader goes the way it
    // goes when the file does not open.
    virtual bool ReadFailed() = 0;
    virtual void Close() = 0;
};

// The game library's file object behind ResultListFile; a test may put its own maker in its place (null
// puts the file object back).
using ResultListFileMaker = ResultListFile* (*)();
void SetResultListFileMaker(ResultListFileMaker maker);
// A list file from the installed maker (the other interface lists read through it too); null when none can
// be made.
ResultListFile* MakeResultListFile();

class MissionResult final : public Task {
public:
    static constexpr int32_t kClassIndex = 46;
    static constexpr int32_t kSparks = 60;
    static constexpr int32_t kParameters = 27;
    static constexpr int32_t kPoints = 4;
    static constexpr int32_t kCountDefault = 25;
    static constexpr int32_t kHoldFrames = 200;

    struct Spark {
        float size = 0;
        float level = 0;
        uint8_t held = 0;
    };

    MissionResult();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    // Refused (false) unless in phase 2. All parameters to 0, then by type; phase 3.
    bool Start(int32_t a, int16_t b, int16_t c, int32_t d, uint8_t e, int32_t type, int16_t f, int16_t g);
    // Refused (false) unless in phase 7; ends the task (and for types 2, 7, 8 leaves the screen covered).
    bool End();

    // The picture list of the type in the game language; null for a type without one.
    static const char* ListName(int32_t type, int32_t language);

    int32_t phase = 1;
    int32_t state = 0;
    int32_t type = 0;
    ResultListFile* file = nullptr;
    uint8_t* block = nullptr;
    uint32_t blockSize = 0;
    GameTexture** pictures = nullptr;
    int32_t pictureCount = 0;
    int16_t parameters[kParameters] = {};
    int16_t timer = 0;
    int16_t count = 0;
    Vec3 cameraPoints[kPoints] = {};
    Vec3 cameraTargets[kPoints] = {};
    int32_t savedCameraMode = 0;
    Spark sparks[kSparks];
    GameTexture* capture = nullptr;
    int32_t holdCounter = 0;
    int32_t darkness = 0;
    float slideX = -200.0f;
    float scale = 1.0f;
    // The heads-up display that holds the task; the countdown takes its life gauge down.
    ScreenStatus* owner = nullptr;

private:
    void OpenList();
    void ReadList();
    void BuildPictures();
    void Present();
    void StepCountdown();
    void StepDarkening();
    void ArmSparks();
    void FreeBlock();
    GameTexture* Picture(int32_t n) const;
    void DrawPicture(GameTexture* picture, float x, float y, uint32_t colour) const;
    void DrawCountdown(float width) const;
};
