/*
 * SettingsFileTest gives each test its own data folder, file system and platform services, so a
 * test can place settings text with WriteFile, run the settings code and compare the result
 * through ReadFile. The two fakes implement the interfaces that the settings code calls; they
 * count calls or keep listeners in public fields that tests read directly. SetUp depends on its
 * order, since the data folder must be redirected before the services work out their save
 * location, and TearDown undoes it in reverse.
 */
#pragma once
// A process for settings tests: the host file system with the Saved Games folder in a temporary folder,
// the platform services with their save location, and fakes of the window and the presentation.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/PlatformServices.h"
#include "engine/app/Settings.h"
#include "engine/files/FileSystem.h"
#include "engine/files/HostFileSystem.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

class FakeSettingsWindow : public SettingsWindow {
public:
    bool IsFullScreen() override { return fullScreen; }
    bool IsBorderlessFullScreen() override { return borderless; }
    void ApplyWindowMode() override { ++applied; }
    void ToggleFullScreen() override { ++toggled; }
    CommandLoop* WindowLoop() override { return nullptr; }
    void LinkListeners(MoveNode* move, SizeNode* size, FullScreenNode* full) override
    {
        moves.Add(move);
        sizes.Add(size);
        fullScreens.Add(full);
    }

    bool fullScreen = false;
    bool borderless = true;
    int applied = 0;
    int toggled = 0;
    ListenerList<int32_t, int32_t> moves;
    ListenerList<int32_t, int32_t> sizes;
    ListenerList<bool> fullScreens;
};

class FakePresentation : public SettingsPresentation {
public:
    void RequestPresentationUpdate() override { ++updates; }
    int updates = 0;
};

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.Ok());
        // With this, kFile's leading "data" folder is the data home, so the test stays out of the
        // user's own files.
        env.Set("XDG_DATA_HOME", temp.Path("data").c_str());
        ASSERT_TRUE(FileSystem::Create(RefPtr<FileSystemDriver>(new HostFileSystem())));
        // The program's read-only mounts: any host mount serves an absolute path.
        FileSystem::MountFolder(false, String(temp.WinPath().c_str()));
        services = ComPtr<PlatformServices>(new PlatformServices());
        services->Init(String("KVZ2\\saves"));
    }
    void TearDown() override
    {
        // The services go first, while the file system still exists; left to the member's
        // destructor, they would be released after Shutdown.
        services.Reset();
        FileSystem::Shutdown();
    }

    // Relative to temp: the ini file lies in KVZ2 itself, one level above the saves folder given
    // to Init.
    static constexpr const char* kFile = "data/KVZ2/kvz2.ini";

    void WriteFile(const std::string& text) { temp.Write(kFile, text); }
    std::string ReadFile() { return temp.Read(kFile); }

    // Declared first and so destroyed last, after the environment and the services that refer to
    // its path.
    TempFolder temp;
    ScopedEnvironment env;
    ComPtr<PlatformServices> services;
};

// The file the game writes from default values.
inline const char* const kDefaultSettingsFile = "[Version]\r\nVersion=12\r\n\r\n"
                                                "[Graphics]\r\nWindowPos=0,0\r\nWindowSize=1280,960\r\n"
                                                "Force169AspectRatio=true\r\nEnableFullScreen=true\r\nEnableAA=1\r\n"
                                                "EnableEnhancedShadows=true\r\n\r\n"
                                                "[Audio]\r\nSoundVolume=1.000000\r\nMusicVolume=1.000000\r\n\r\n"
                                                "[Pad]\r\nEnableVibration=true\r\nEnableInverseY=false\r\n"
                                                "EnableInverseX=false\r\n\r\n"
                                                "[Extras]\r\nEnableEngSubtitles=true\r\nEnableMiniMap=true\r\n";
