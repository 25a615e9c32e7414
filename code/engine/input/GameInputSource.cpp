/*
 * Keeps the one registered input source and answers the application's own source from the main
 * loop, the settings instance and its frame input. Registration stores a bare pointer, so a source
 * must outlive its registration.
 */
#include "engine/input/GameInputSource.h"

#include "engine/app/MainLoop.h"
#include "engine/app/Settings.h"
#include "engine/core/ServiceCensus.h"
#include "engine/input/FrameInput.h"
#include "engine/input/InputWindowState.h"

namespace {

GameInputSource* currentSource = nullptr;
const CensusEntry g_census("GameInputSource", [] { return currentSource != nullptr; });

} // namespace

bool AppGameInputSource::IsAppActive() { return IsInputWindowActive(); }

RumbleEffectPlayer* AppGameInputSource::Rumble() { return input != nullptr ? &input->rumble : nullptr; }

const Settings* AppGameInputSource::AppSettings() { return Settings::Instance(); }

void AppGameInputSource::OutputSize(int32_t* width, int32_t* height)
{
    // Without a main loop the size stays 0 by 0, so both outputs are still written.
    WindowSize size{0, 0};
    if (MainLoop* loop = MainLoop::Instance())
        size = loop->OutputSize();
    *width = size.width;
    *height = size.height;
}

void SetGameInputSource(GameInputSource* source) { currentSource = source; }

GameInputSource* CurrentGameInputSource() { return currentSource; }
