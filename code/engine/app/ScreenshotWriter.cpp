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
    // Written under a name of its own and renamed once whole, so that an image's name never stands for a
    // part of one, whatever stops the write (a full disk, the process killed).
    const std::string part = path + ".part";
    FILE* file = std::fopen(part.c_str(), "wb");
    bool whole = file != nullptr && std::fprintf(file, "P6\n%d %d\n255\n", width, height) > 0;
    for (size_t i = 0; whole && i < size_t(width) * size_t(height); ++i)
        whole = std::fwrite(rgba + 4 * i, 1, 3, file) == 3;
    if (file != nullptr && std::fclose(file) != 0)
        whole = false;
    std::error_code error;
    if (whole)
        std::filesystem::rename(part, path, error);
    if (!whole || error) {
        std::filesystem::remove(part, error);
        std::fprintf(stderr, "kvz2: the screenshot %s cannot be written\n", path.c_str());
    }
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
