#pragma once
// The game's system record and the per-tick values that game code everywhere reads: the frame time of
// the current tick, the game camera and the view values derived from it, and the screen flash. The init
// hook clears and fills the record once; the game step writes the rest every tick. Main thread only,
// except where a field says otherwise.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/camera/CameraLookAt.h"
#include "libsrc2/ravav/render/GcTexture.h"

class BgLoader;
class GcCollWorld;
class GcLzFileReader;
class Task;

// The steps of the start-up sequence; it ends in kStartUpRunning for the rest of the run.
enum GameStartUpState : int32_t {
    kStartUpBegin = 0,
    kStartUpArmArchive = 300,
    kStartUpWaitArchive = 400,
    kStartUpFilmNoise = 500,
    kStartUpTaskSystem = 600,
    kStartUpClassLoaders = 700,
    kStartUpSetupTasks = 800,
    kStartUpRunning = 900,
};

struct GameSystemRecord {
    BgLoader* loader;            // the background loader thread "YBBgThread"
    int32_t gameLanguage;        // 0 to 7
    Task* blackPlaneTask;
    Task* bloomTask;
    int32_t framesPerTick;       // 1 after the init; then the step's value
    int32_t framesPerTickMinusOne;
    uint8_t* soundStreamBuffer;  // kSoundStreamBufferSize bytes, 32-byte aligned
    GcCollWorld* collisionWorld;
    GcLzFileReader* lzReader;
    uint8_t* lzBuffer;           // kLzBufferSize bytes, zero-filled: the reader's two halves
    uint8_t* modelWorkArea;      // kModelWorkAreaSize bytes, zero-filled, in three parts (see below)
    int32_t startUpState;        // GameStartUpState
    uint8_t screenFlash;         // set by ScreenFlashRequest, cleared by the fill it causes
    uint32_t screenFlashColour;  // RGBA as GcFillRect2D takes it
    uint8_t filmNoiseEnabled;
    uint8_t playerColliders;     // 1 from start-up state 400 on
    int64_t playTime[3];         // in 1/6000 s; saturate at INT64_MAX
    int64_t previousTickTime;    // console ticks (OsGetTicks) of the previous tick
    GcTexture footShadowTexture; // "footShadow.BIN" of the global archive
    GcTexture heartTexture;      // "Effect\HF_Hart.BIN" of the global archive, bound by the base set-up
};

constexpr uint32_t kLzBufferSize = 0x400000;
constexpr uint32_t kLzHalfSize = 0x200000;
constexpr uint32_t kSoundStreamBufferSize = 0x180000;
constexpr uint32_t kModelWorkAreaSize = 201600;
// Offsets of the second and third part of the model work area.
constexpr uint32_t kModelWorkAreaSecond = 72000;
constexpr uint32_t kModelWorkAreaThird = 158400;

extern GameSystemRecord GameSystem;

// The frame time of the current tick.
struct GameFrameTime {
    int32_t frames;          // 60 Hz frames this tick stands for; 1 before the first tick
    int32_t framesMinusOne;
    float framesAsFloat;
    float secondsPerFrame;   // 1/60
};

extern GameFrameTime GameFrame;

// What the draw half of the step derives from the render layer's camera, for the actors, the body
// dynamics and the effects.
struct GameViewState {
    float fieldOfView;       // radians
    float aspect;
    float playerDistance;    // horizontal, camera to player
    Vec3 forwardNormal;      // (dx, 0, dz) towards the player
    float forwardDistance;   // -(normal . camera position)
    Vec3 sideNormal;         // (dz, 0, -dx)
    float sideDistance;
    Vec3 shadowDirection;    // horizontal, opposite to the main light; (0, 0, 1) without horizontal length
    // Set by the player camera to keep its field of view and aspect (and the camera record) for one tick.
    uint8_t keepView;
};

extern GameViewState GameView;

// Covers the whole screen with colour for exactly one frame: the fill is drawn by the next draw half.
void ScreenFlashRequest(uint32_t colour);

// Binds the global archive's image of that name to texture (wrap mode 0, filter 1); a missing image
// leaves an all-zero texture, with the archive's warning.
void BindGlobalImage(const char* name, GcTexture* texture);

// counter + amount, held at INT64_MAX instead of wrapping; amount is never negative.
int64_t AddPlayTime(int64_t counter, int64_t amount);
