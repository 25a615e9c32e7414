#include "game2/system/StandInGame.h"

#include "console/gx/GxPrimitive.h"
#include "engine/app/Bootstrap.h"
#include "game2/model/Lighting.h"
#include "game2/model/ViewFrustum.h"
#include "game2/sound/SoundStartUp.h"
#include "game2/system/SystemNoticeImage.h"
#include "game2/system/gfx/GcGameDraw2D.h"
#include "libsrc2/ravav/render/GcDebugText.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

bool GameInit()
{
    StartSoundSystem();
    GcRenderInit(nullptr);
    GcRender.aspectCorrection = 1;
    // The game's own 2D drawing (system text, fades, interface pieces) goes through the library from now on.
    SetGameDraw(&GcGameDraw2D());
    GcDebugFontInit();
    GcDebugSelectPrintStyle(2);
    GcDebugTextReset();
    BindSystemNotices();
    // The light table lives for the whole run; nothing is culled until the first tick builds the view.
    Lighting::Init();
    ViewFrustum::Reset();
    return true;
}

bool GameTick()
{
    GcDebugTextClear();
    // The tick's view: the frustum the model drawing culls against and the lights in view space.
    ViewFrustum::BuildFromRenderCamera();
    Lighting::UpdateLightTable();
    GcSetDrawState(1, 3, 1, 0, 1);
    GxFlush();
    GcEndFrame();
    return true;
}

bool GameFrameBegin() { return true; }
void GameFrameClear() {}

} // namespace

GameHookTable StandInGameHooks() { return ProgramGameHooks(GameInit, GameTick, GameFrameBegin, GameFrameClear); }
