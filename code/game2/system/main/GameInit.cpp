#include "game2/system/main/GameInit.h"

#include <cstdlib>
#include <cstring>

#include "console/ax/AxSampleMemory.h"
#include "console/heap/GcAlloc.h"
#include "console/mtx/GcMatrixStack.h"
#include "console/os/OsReport.h"
#include "console/os/OsTime.h"
#include "engine/app/Language.h"
#include "game2/model/Lighting.h"
#include "game2/model/ViewFrustum.h"
#include "game2/sound/GameSoundControl.h"
#include "game2/sound/SoundStartUp.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/SystemNoticeImage.h"
#include "game2/system/gfx/GcGameDraw2D.h"
#include "game2/system/main/GameLoaderWork.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/main/ModelScenePort.h"
#include "game2/model/VertexAnim.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/file/GcDisc.h"
#include "libsrc2/ravav/file/GcLzFileReader.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

GameBlockAllocator g_allocator = nullptr;

// The console video mode the game asks for: 640 x 480, displayed from x 5 over 711 pixels (the render
// layer widens every mode to its 16:9 frame).
GcVideoMode g_videoMode = {0, 640, 480, 480, 5, 0, 711, 480, 0, 0, 0, {}, {}};

GameLoaderWork g_loaderWork;

// Voices play streams straight from the stream buffer, so it is sample memory (a test's allocator, when
// one is set, stands for both).
uint8_t* TakeSoundStreamBuffer()
{
    if (g_allocator != nullptr)
        return TakeGameBlock(32, kSoundStreamBufferSize);
    return static_cast<uint8_t*>(AxAllocSampleMemory(kSoundStreamBufferSize));
}

void GiveBackSoundStreamBuffer(uint8_t* buffer)
{
    if (g_allocator != nullptr)
        free(buffer);
    else
        AxFreeSampleMemory(buffer);
}

// The three large blocks, all or none: a failure here must leave no service half started.
bool TakeLargeBlocks()
{
    GameSystem.soundStreamBuffer = TakeSoundStreamBuffer();
    GameSystem.lzBuffer = TakeGameBlock(32, kLzBufferSize);
    GameSystem.modelWorkArea = TakeGameBlock(32, kModelWorkAreaSize);
    if (GameSystem.soundStreamBuffer != nullptr && GameSystem.lzBuffer != nullptr && GameSystem.modelWorkArea != nullptr)
        return true;
    GiveBackSoundStreamBuffer(GameSystem.soundStreamBuffer);
    free(GameSystem.lzBuffer);
    free(GameSystem.modelWorkArea);
    GameSystem.soundStreamBuffer = nullptr;
    GameSystem.lzBuffer = nullptr;
    GameSystem.modelWorkArea = nullptr;
    return false;
}

} // namespace

uint8_t* TakeGameBlock(size_t alignment, size_t size)
{
    void* block = g_allocator != nullptr ? g_allocator(alignment, size) : aligned_alloc(alignment, size);
    if (block != nullptr)
        memset(block, 0, size);
    return static_cast<uint8_t*>(block);
}

void SetGameBlockAllocator(GameBlockAllocator allocator)
{
    g_allocator = allocator;
}

bool GameInit()
{
    GameSystem = GameSystemRecord{};
    GcSetAllocEnabled(1);
    GcSetAllocRetry(1);
    if (!TakeLargeBlocks())
        return false;
    ModelScenePort* scene = GamePortSet.scene;

    GcRenderInit(&g_videoMode);
    GcRender.aspectCorrection = 1;
    GcResetMatrices();
    // The game's own 2D drawing (system text, fades, interface pieces) goes through the library.
    SetGameDraw(&GcGameDraw2D());

    GcFileSystemInit();
    GameSystem.gameLanguage = SelectGameLanguage();
    // The light table lives for the whole run; nothing is culled until the first tick builds the view.
    Lighting::Init();
    ViewFrustum::Reset();
    if (scene != nullptr)
        scene->ResetLighting();

    GcDebugFontInit();
    GcDebugSelectPrintStyle(2);
    GcDebugTextReset();
    GcDebugTextClear();
    BindSystemNotices();

    GcPad::Init();

    // The sound start-up: the audio voice engine and the middleware's clock run from here on, then the
    // game's sound layer over the stream buffer.
    // A sound layer without its heaps or load thread would leave the base set-up waiting for ever.
    StartSoundSystem();
    if (GameSoundControl* sound = GamePortSet.sound; sound != nullptr &&
        !sound->Initialize(GameSystem.soundStreamBuffer, kSoundStreamBufferSize))
        return false;

    auto* reader = new GcLzFileReader();
    if (!reader->Create(GameSystem.lzBuffer)) {
        delete reader;
        return false;
    }
    GameSystem.lzReader = reader;
    DaRidiziVude::fileReader = reader;

    // The loader's locks exist from its construction, before its thread starts.
    auto* loader = new BgLoader(&g_loaderWork);
    if (!loader->Start()) {
        delete loader;
        return false;
    }
    GameSystem.loader = loader;

    GameSystem.collisionWorld = StartGcCollWorld();
    InitScriptSystem();

    if (scene != nullptr) {
        scene->EmptyDeferredLists();
        scene->ResetLighting();
    }
    GameSystem.filmNoiseEnabled = 1;
    GameSystem.playTime[0] = GameSystem.playTime[1] = GameSystem.playTime[2] = 0;
    // No shared image holder is made for the job mini-games here: none of them reads one, so an object that
    // only held reset values would be carried for nothing.
    VertexAnim::InitWaveTable(kVertexWaveSpeed);
    return true;
}

void GameInitTiming()
{
    GameSystem.startUpState = kStartUpBegin;
    GameSystem.framesPerTick = 1;
    GameSystem.framesPerTickMinusOne = 0;
    GameSystem.previousTickTime = OsGetTicks();
}

bool GameInitHook()
{
    BuildSinTable();
    if (!GameInit()) {
        OsErrorReport("code\\game2\\system\\main", 207, "ybapp initialize failed!");
        return false;
    }
    GameInitTiming();
    return true;
}
