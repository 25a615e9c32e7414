// Keeps the frames the program presents at the sample's screens, for the README's pictures: the first
// logo's movie, the title's menu and, in play, the pause menu. Each is one run of the program's own start-up
// in a child process, driven by the pad as a player would drive it, which keeps the presented frame the
// scene asks for as a binary PPM image and ends. Run in the sample's game folder, with XDG_DATA_HOME and
// XDG_RUNTIME_DIR pointing at folders of the caller's (the title's and the pause menu's runs write a save
// whose first slot is in use there, so that the title opens on its menu; the logo's run removes it).
//
//   sample-screens FOLDER     writes FOLDER/logo.ppm, FOLDER/title.ppm and FOLDER/pause.ppm
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Bootstrap.h"
#include "game2/system/main/GameMain.h"
#include "program/SampleScreenScenes.h"
#include "support/PresentedFrames.h"
#include "support/Zlib.h"
#include "support/game2/SaveFileWriter.h"

namespace {

// Only stops a run that never reaches its scene.
constexpr int kFrameLimit = 3000;

GameHookTable g_game;
std::string g_frame;
bool g_armed = false;

template <typename Scene>
Scene& SceneOf()
{
    static Scene scene;
    return scene;
}

bool Init()
{
    presented_frames::Install();
    return g_game.init == nullptr || g_game.init();
}

// Whether the kept frame shows its screen plainly: some pixel is bright (the menus' words are; the logo
// movie's greys brighten from near black).
bool Shows(const std::string& path)
{
    const presented_frames::Frame frame = presented_frames::ReadPresentedFrame(path);
    for (uint8_t channel : frame.rgb)
        if (channel > 100)
            return true;
    return false;
}

// While the scene shows, its next presented frame is kept; the run ends once a kept frame shows the screen
// plainly.
template <typename Scene>
bool Tick()
{
    const bool result = g_game.tick();
    const bool showing = SceneOf<Scene>().Step();
    if (g_armed && !presented_frames::Pending()) {
        if (Shows(g_frame))
            _exit(0);
        g_armed = false;
    }
    if (showing && !g_armed) {
        presented_frames::CaptureNext(g_frame);
        g_armed = true;
    }
    return result;
}

std::string SavePath()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    return std::string(data != nullptr ? data : "") + "/KVZ2/saves/savedata.bin";
}

bool WriteUsedSave()
{
    const std::vector<uint8_t> file = SaveFileBytes([](SaveImage& image) { image.SetSlotState(0, kSlotSavedLast); });
    const std::string bytes = ZlibCompress(std::string(file.begin(), file.end()));
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(SavePath()).parent_path(), error);
    std::ofstream out(SavePath(), std::ios::binary | std::ios::trunc);
    return out.write(bytes.data(), std::streamsize(bytes.size())).good();
}

// Runs the program's start-up for one scene in a child; true once its frame is on disk.
template <typename Scene>
bool Keep(const std::string& path, bool usedSave)
{
    if (usedSave ? !WriteUsedSave() : std::filesystem::exists(SavePath()) && !std::filesystem::remove(SavePath())) {
        std::fprintf(stderr, "sample-screens: the save file %s cannot be prepared\n", SavePath().c_str());
        return false;
    }
    std::remove(path.c_str());
    const pid_t child = fork();
    if (child == 0) {
        setenv(kFrameLimitVariable, std::to_string(kFrameLimit).c_str(), 1);
        g_game = GameMainHooks();
        g_frame = path;
        GameHookTable hooks = g_game;
        hooks.init = Init;
        hooks.tick = Tick<Scene>;
        _exit(RunProgram(hooks) & 0xFF);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) {
        std::fprintf(stderr, "sample-screens: the run ended (status %d) before its frame %s was kept\n", status,
                     path.c_str());
        return false;
    }
    std::printf("sample-screens: %s\n", path.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample-screens FOLDER (run in the sample's game folder)\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const bool kept = Keep<sample_game::LogoScene>(folder + "/logo.ppm", false) &&
                      Keep<sample_game::TitleScene>(folder + "/title.ppm", true) &&
                      Keep<sample_game::PauseScene>(folder + "/pause.ppm", true);
    return kept ? 0 : 1;
}
