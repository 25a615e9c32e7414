/*
 * Starts a shell script, placed in the temporary folder under the tool's file name, as a real
 * child process of the settings. Script and test talk through files there: exit_code and next.ini
 * go in; args.txt, saw_file and finished come out. The exit code decides whether the settings take
 * over the file the script left, and the fakes count what then reaches the window, the
 * presentation and the audio device. A first start waits inside Load, while a start by key or by
 * direct call has to be waited for with WaitForTool.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "SettingsTestSupport.h"
#include "support/Eventually.h"
#include "support/engine/FakeAudioDevice.h"

namespace {

// The settings file in the Saved Games folder, as the tool sees it through the inherited environment.
constexpr const char* kToolScript =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" > args.txt\n"
    "ini=\"$XDG_DATA_HOME/KVZ2/kvz2.ini\"\n"
    "if [ -f \"$ini\" ]; then echo yes > saw_file; fi\n"
    "sleep 0.2\n"
    "if [ -f next.ini ]; then cp next.ini \"$ini\"; fi\n"
    "echo done > finished\n"
    "exit $(cat exit_code 2>/dev/null || echo 0)\n";

// The tool is looked for in the current directory: each test runs in the temporary folder, where it
// writes a small stand-in for the tool.
class ConfigToolTest : public SettingsFileTest {
protected:
    // The base goes first because temp is used right after it. When an ASSERT fails here,
    // GoogleTest skips the test body but still runs TearDown.
    void SetUp() override
    {
        SettingsFileTest::SetUp();
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof(buffer)), nullptr);
        previous = buffer;
        ASSERT_EQ(chdir(temp.Path().c_str()), 0);
        settings.SetWindow(&window);
        settings.SetPresentation(&presentation);
    }
    void TearDown() override
    {
        // The working directory belongs to the whole process, so it is put back for the tests that
        // follow. EXPECT, not ASSERT, lets the base TearDown run even when this fails.
        EXPECT_EQ(chdir(previous.c_str()), 0);
        SettingsFileTest::TearDown();
    }

    // Sets up the script's next run: it ends with exitCode and first copies nextFile over the
    // settings file. With an empty nextFile no next.ini is written here.
    void InstallTool(int exitCode, const std::string& nextFile)
    {
        temp.Write("ConfigurationTool.exe", kToolScript);
        // The script is started as a program, so it needs the execute bit; its first line names
        // the shell.
        chmod(temp.Path("ConfigurationTool.exe").c_str(), 0755);
        temp.Write("exit_code", std::to_string(exitCode) + "\n");
        if (!nextFile.empty())
            temp.Write("next.ini", nextFile);
    }

    // Waits for a tool started from the game to end.
    bool WaitForTool()
    {
        return Eventually([&] { return !settings.IsToolRunning(); });
    }

    // Only the current state has the key down, which makes it a fresh press. The code indexes the
    // arrays unchecked and must lie below kKeyCodeCount.
    void PressKey(int32_t code)
    {
        uint8_t previousKeys[kKeyCodeCount] = {};
        uint8_t currentKeys[kKeyCodeCount] = {};
        currentKeys[code] = 1;
        settings.HandleHotKeys(KeyStates{kKeyCodeCount, currentKeys, previousKeys});
    }

    std::string previous;
    FakeSettingsWindow window;
    FakePresentation presentation;
    PublishedAudioEngine audio;
    // Declared last and so destroyed first, while the window and presentation it was given
    // pointers to still exist.
    Settings settings;
};

TEST_F(ConfigToolTest, FirstStartOnAJapaneseSystemWritesDefaultsThenWaitsForTheTool)
{
    env.Set("LC_ALL", "ja_JP.UTF-8");
    // Both values differ from the defaults (volume 1.0, full screen on), so finding them below
    // proves the file was read again after the tool ended.
    InstallTool(0, "[Version]\r\nVersion=12\r\n[Audio]\r\nSoundVolume=0.5\r\n[Graphics]\r\nEnableFullScreen=false\r\n");
    EXPECT_TRUE(settings.Load(false));

    EXPECT_EQ(temp.Read("saw_file"), "yes\n"); // the defaults existed before the tool started
    EXPECT_EQ(temp.Read("finished"), "done\n"); // and start-up went on only after it ended
    EXPECT_EQ(temp.Read("args.txt"), "ja\n");
    EXPECT_FALSE(settings.IsToolRunning());
    EXPECT_TRUE(settings.ToolSucceeded());
    EXPECT_EQ(settings.SoundVolume(), 0.5f);
    EXPECT_FALSE(settings.FullScreen());
    // A first start changes nothing on the window.
    EXPECT_EQ(window.toggled + window.applied + presentation.updates, 0);
    // Paused for the tool's run and playing again.
    EXPECT_EQ(audio.device->engineStops, 1);
    EXPECT_EQ(audio.device->engineStarts, 1);
    EXPECT_TRUE(audio.Playing());
}

// No InstallTool here, so there is nothing to start. The audio pause must be undone on this path
// too.
TEST_F(ConfigToolTest, MissingToolLeavesTheDefaultsAndStartUpGoesOn)
{
    env.Set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_FALSE(settings.Load(false));
    EXPECT_EQ(ReadFile(), kDefaultSettingsFile);
    EXPECT_FALSE(settings.IsToolRunning());
    EXPECT_FALSE(settings.ToolSucceeded());
    // Paused for the tool's run and playing again.
    EXPECT_EQ(audio.device->engineStops, 1);
    EXPECT_EQ(audio.device->engineStarts, 1);
    EXPECT_TRUE(audio.Playing());
}

TEST_F(ConfigToolTest, F11StartsTheToolInEnglishAndACancelChangesNothing)
{
    env.Set("LC_ALL", "ja_JP.UTF-8");
    WriteFile(kDefaultSettingsFile);
    ASSERT_TRUE(settings.Load(true));
    // The script copies next.ini whatever its exit code, so the file ends up with 0.1. The volume
    // stays 1.0 because code 3 keeps the settings from taking it over.
    InstallTool(3, "[Version]\r\nVersion=12\r\n[Audio]\r\nSoundVolume=0.1\r\n");
    PressKey(kKeyF11);
    // The script's sleep of 0.2 seconds keeps it alive for this check.
    EXPECT_TRUE(settings.IsToolRunning());
    ASSERT_TRUE(WaitForTool());

    EXPECT_EQ(temp.Read("args.txt"), "en\n");
    EXPECT_EQ(settings.SoundVolume(), 1.0f);
    EXPECT_FALSE(settings.ToolSucceeded());
    EXPECT_EQ(window.toggled + window.applied + presentation.updates, 0);
    EXPECT_EQ(audio.device->engineStarts, 1);
    EXPECT_TRUE(audio.Playing());
}

TEST_F(ConfigToolTest, AppliesTheToolsChangesToTheWindow)
{
    struct Case {
        const char* name;
        bool windowFullScreen;
        bool borderless;
        const char* graphics; // the Graphics section the tool leaves
        int toggled;
        int applied;
        int updates;
    };
    // The new setting is compared with what the window shows, not with the old setting: in the
    // third case it goes from false to true, yet nothing is called. A toggle also stands in for
    // the presentation update, as the second case changes 4:3 as well and expects no update.
    const Case cases[] = {
        {"only force 4:3, windowed", false, true, "EnableFullScreen=false\r\nForce43AspectRatio=true\r\n", 0, 0, 1},
        {"full screen switched on", false, true, "EnableFullScreen=true\r\nForce43AspectRatio=true\r\n", 1, 0, 0},
        {"window already shows it", true, true, "EnableFullScreen=true\r\n", 0, 0, 0},
        {"exclusive full screen kept", true, false, "EnableFullScreen=false\r\n", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("[Version]\r\nVersion=12\r\n[Graphics]\r\nEnableFullScreen=false\r\n");
        ASSERT_TRUE(settings.Load(true));
        // Settings and fakes are shared by all cases, so the counts restart after Load and before
        // the tool runs.
        window.toggled = window.applied = 0;
        window.fullScreen = c.windowFullScreen;
        window.borderless = c.borderless;
        presentation.updates = 0;
        InstallTool(0, std::string("[Version]\r\nVersion=12\r\n[Graphics]\r\n") + c.graphics);

        settings.LaunchConfigurationTool(false);
        ASSERT_TRUE(WaitForTool());
        EXPECT_TRUE(settings.ToolSucceeded());
        EXPECT_EQ(window.toggled, c.toggled);
        EXPECT_EQ(window.applied, c.applied);
        EXPECT_EQ(presentation.updates, c.updates);
    }
}

TEST_F(ConfigToolTest, F9AndF10ChangeThePictureWithoutMarkingTheSettingsChanged)
{
    WriteFile(kDefaultSettingsFile);
    ASSERT_TRUE(settings.Load(true));
    // Starting at 2 makes the first F10 wrap round: 2 to 0, then 0 to 1.
    settings.SetAntiAliasing(2);
    settings.WriteDocument(); // clears the changed flag

    PressKey(kKeyF9);
    EXPECT_TRUE(settings.Force43());
    EXPECT_EQ(presentation.updates, 1);
    PressKey(kKeyF10);
    EXPECT_EQ(settings.AntiAliasing(), 0);
    PressKey(kKeyF10);
    EXPECT_EQ(settings.AntiAliasing(), 1);
    EXPECT_FALSE(settings.IsChanged());

    // Both down at once: only F9 acts.
    uint8_t previousKeys[kKeyCodeCount] = {};
    uint8_t currentKeys[kKeyCodeCount] = {};
    currentKeys[kKeyF9] = currentKeys[kKeyF10] = 1;
    settings.HandleHotKeys(KeyStates{kKeyCodeCount, currentKeys, previousKeys});
    EXPECT_FALSE(settings.Force43());
    EXPECT_EQ(settings.AntiAliasing(), 1);
    // Held into the next frame: nothing.
    settings.HandleHotKeys(KeyStates{kKeyCodeCount, currentKeys, currentKeys});
    EXPECT_FALSE(settings.Force43());
    // One update for each of the two F9 presses that acted; the F10 presses added none.
    EXPECT_EQ(presentation.updates, 2);
    EXPECT_FALSE(settings.IsToolRunning());
}

} // namespace
