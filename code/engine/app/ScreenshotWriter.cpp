#include "engine/app/ScreenshotWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/d3d11/PresentSink.h"

namespace {

struct ScreenshotState {
    std::string folder;
    uint32_t presented = 0; // touched by the presenting thread only once started
};

ScreenshotState& State()
{
    static ScreenshotState state;
    return state;
}

void WriteScreenshot(const uint8_t* rgba, int width, int height, void*)
{
    ScreenshotState& state = State();
    if (++state.presented % kScreenshotInterval != 0)
        return;
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05u.ppm", unsigned(state.presented));
    const std::string path = state.folder + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
        std::fwrite(rgba + 4 * i, 1, 3, file);
    std::fclose(file);
}

} // namespace

bool StartScreenshots(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
        return false;
    State().folder = folder;
    State().presented = 0;
    SetPresentSink(WriteScreenshot, nullptr);
    return true;
}
