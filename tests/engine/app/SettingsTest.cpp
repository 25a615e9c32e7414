/*
 * Checks how settings text becomes values, which changes mark the settings dirty, and how a save
 * reaches the file. The plain tests parse text straight into the document and touch no file, while
 * those on SettingsFileTest go through Load and RequestSave and compare the file's text. The
 * changed flag links the parts: setters, window notifications and an old version raise it, a
 * written document clears it, and RequestSave acts only while it is set. With a save loop the
 * write is posted and runs in the loop's Update; without one, or on the loop's own thread, it runs
 * at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/CommandLoop.h"
#include "SettingsTestSupport.h"

namespace {

// Parsing only fills the document; ReadDocument then carries its values over into the settings, so
// both steps are needed in this order.
void ReadText(Settings& settings, const char* text)
{
    settings.Document().ParseText(String(text));
    settings.ReadDocument();
}

TEST(Settings, ReadsEachValueForm)
{
    struct Case {
        const char* text;
        std::function<void(const Settings&)> check;
    };
    // Each text is read into new settings, so whatever it leaves out shows the default. A pair
    // needs exactly two parts: "1280," has an empty second part and gives 0, while "1,2,3" is
    // refused whole and leaves 1280 x 960.
    const Case cases[] = {
        {"[Graphics]\nWindowSize=1280,",
         [](const Settings& s) { EXPECT_EQ(s.WindowWidth(), 1280); EXPECT_EQ(s.WindowHeight(), 0); }},
        {"[Graphics]\nWindowSize=1,2,3",
         [](const Settings& s) { EXPECT_EQ(s.WindowWidth(), 1280); EXPECT_EQ(s.WindowHeight(), 960); }},
        {"[Graphics]\nWindowSize= 800 , 600 \nWindowPos=x,-4",
         [](const Settings& s) {
             EXPECT_EQ(s.WindowWidth(), 800);
             EXPECT_EQ(s.WindowHeight(), 600);
             // A part that is no number counts as 0 and does not spoil the other one. Negative
             // positions from the file are kept.
             EXPECT_EQ(s.WindowX(), 0);
             EXPECT_EQ(s.WindowY(), -4);
         }},
        {"[Audio]\nSoundVolume=1.5\nMusicVolume=-2\nCutsceneVolume=0.25",
         [](const Settings& s) {
             // Volumes are limited to 0 to 1: 1.5 becomes 1 and -2 becomes 0.
             EXPECT_EQ(s.SoundVolume(), 1.0f);
             EXPECT_EQ(s.MusicVolume(), 0.0f);
             EXPECT_EQ(s.CutsceneVolume(), 0.25f);
         }},
        {"[Graphics]\nEnableFullScreen=yEs\nForce43AspectRatio=ON\nForce169AspectRatio=2\nEnableAA=2",
         [](const Settings& s) {
             EXPECT_TRUE(s.FullScreen());
             EXPECT_TRUE(s.Force43());
             // A switch takes words in any case, but 2 is not among its true values and reads as
             // false, not as the default true. EnableAA is a number, so there the same 2 is kept.
             EXPECT_FALSE(s.Force169());
             EXPECT_EQ(s.AntiAliasing(), 2);
         }},
        {"[Graphics]\nEnableFullScreen=0\nEnableEnhancedShadows=1\nEnableAA=  -3 samples",
         [](const Settings& s) {
             EXPECT_FALSE(s.FullScreen());
             EXPECT_TRUE(s.EnhancedShadows());
             // Leading spaces are skipped and reading stops at the first character after the
             // number. Text without a number, or one too large for 32 bits such as 4294967296,
             // leaves the default 1, as the next two cases show.
             EXPECT_EQ(s.AntiAliasing(), -3);
         }},
        {"[Graphics]\nEnableAA=many", [](const Settings& s) { EXPECT_EQ(s.AntiAliasing(), 1); }},
        {"[Graphics]\nEnableAA=4294967296", [](const Settings& s) { EXPECT_EQ(s.AntiAliasing(), 1); }},
        {"[Mouse]\nwalk=MOUSE_LMB",
         [](const Settings& s) { EXPECT_EQ(s.EffectiveAimSensitivity(), 0.3334f * 1.5f + 0.5f); }},
        {"[Mouse]\naim_sensitivity=0.2",
         [](const Settings& s) {
             EXPECT_EQ(s.AimSensitivity(), 0.2f);
             // The effective value is the raw one times 1.5 plus 0.5, here 0.2 to 0.8, held
             // between 0.5 and 2. It is worked out whenever a Mouse section exists, even one
             // without aim_sensitivity; with no such section it stays at the raw default 0.3334.
             // The comparison is exact, so the expected value repeats the same float arithmetic.
             EXPECT_EQ(s.EffectiveAimSensitivity(), 0.2f * 1.5f + 0.5f);
         }},
        {"[Mouse]\naim_sensitivity=9", [](const Settings& s) { EXPECT_EQ(s.EffectiveAimSensitivity(), 2.0f); }},
        {"[Mouse]\naim_sensitivity=-9", [](const Settings& s) { EXPECT_EQ(s.EffectiveAimSensitivity(), 0.5f); }},
        {"[Audio]\nSoundVolume=0.5", // no Mouse section: the effective value is left alone
         [](const Settings& s) { EXPECT_EQ(s.EffectiveAimSensitivity(), 0.3334f); }},
        {"[Pad]\nEnableVibration=no\nEnableInverseY=Y\nDeadzoneLS=0.3\n[Extras]\nEnableMiniMap=false",
         [](const Settings& s) {
             EXPECT_FALSE(s.Vibration());
             EXPECT_TRUE(s.InvertY());
             EXPECT_FALSE(s.InvertX());
             EXPECT_EQ(s.DeadzoneLS(), 0.3f);
             EXPECT_EQ(s.DeadzoneRS(), 0.1729736328125f);
             EXPECT_FALSE(s.MiniMap());
             EXPECT_TRUE(s.EngSubtitles());
             // Such a section still leaves the exit action on its button, while accept has none.
             EXPECT_EQ(s.PadBindings()[kActionExitGame], kPadBack); // a Pad section without bindings
             EXPECT_EQ(s.PadBindings()[kActionAccept], kUnbound);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings settings;
        ReadText(settings, c.text);
        c.check(settings);
    }
}

// A missing section keeps the current version 12 but marks a change, so that the next save adds
// it. A section whose version is missing or unreadable counts as version 0. A newer version, 13,
// is neither lowered nor marked.
TEST(Settings, OnlyAnOldOrMissingVersionMakesALoadDirty)
{
    struct Case {
        const char* text;
        bool changed;
        int32_t version;
    };
    const Case cases[] = {
        {"[Graphics]\nEnableAA=0", true, 12},
        {"[Version]\nVersion=11", true, 11},
        {"[Version]\nVersion=abc", true, 0},
        {"[Version]\n", true, 0},
        {"[Version]\nVersion=12", false, 12},
        {"[Version]\nVersion=13", false, 13},
    };
    for (const Case& c : cases) {
        Settings settings;
        ReadText(settings, c.text);
        EXPECT_EQ(settings.IsChanged(), c.changed) << c.text;
        EXPECT_EQ(settings.Version(), c.version) << c.text;
    }
}

TEST(Settings, SettersAndWindowListenersMarkChanges)
{
    Settings settings;
    FakeSettingsWindow window;
    settings.SetWindow(&window);
    EXPECT_EQ(Settings::Instance(), &settings);

    // Positions reported by the window are raised to at least 0, unlike those read from the file:
    // -20 is stored as 0.
    window.moves.Notify(-20, 35);
    EXPECT_EQ(settings.WindowX(), 0);
    EXPECT_EQ(settings.WindowY(), 35);
    EXPECT_TRUE(settings.IsChanged());

    settings.WriteDocument(); // clears the flag
    // The value is limited before it is compared: -1 becomes 0, which is already stored, so no
    // change is marked.
    window.moves.Notify(-1, 35); // the same stored position
    window.sizes.Notify(1280, 960);
    // Full screen is on by default, so this does alter the value, yet a report from the window
    // does not mark it as a change.
    window.fullScreens.Notify(false);
    EXPECT_FALSE(settings.IsChanged());
    EXPECT_FALSE(settings.FullScreen());

    settings.SetPadOptions(true, false, false); // what it holds already
    EXPECT_FALSE(settings.IsChanged());
    settings.SetPadOptions(true, true, false);
    EXPECT_TRUE(settings.IsChanged());
    EXPECT_TRUE(settings.InvertY());
    settings.WriteDocument();
    settings.SetMiniMap(settings.MiniMap()); // the other setters mark a change even for the same value
    EXPECT_TRUE(settings.IsChanged());

    window.sizes.Notify(1024, 768);
    EXPECT_EQ(settings.WindowWidth(), 1024);
}

// The window outlives the settings here, so a listener left behind would later call into a
// destroyed object. The inner scope makes the destructor run before the checks.
TEST(Settings, ListenersAndInstanceGoWithTheObject)
{
    FakeSettingsWindow window;
    {
        Settings settings;
        settings.SetWindow(&window);
    }
    EXPECT_EQ(Settings::Instance(), nullptr);
    EXPECT_TRUE(window.moves.IsEmpty());
    EXPECT_TRUE(window.fullScreens.IsEmpty());
}

TEST_F(SettingsFileTest, MissingFileIsWrittenWithTheDefaults)
{
    Settings settings;
    EXPECT_FALSE(settings.Load(true));
    EXPECT_EQ(ReadFile(), kDefaultSettingsFile);
    EXPECT_FALSE(settings.IsChanged());

    // A second object reads back what the first one wrote: the default file carries the current
    // version, so this load is not dirty.
    Settings again;
    EXPECT_TRUE(again.Load(true));
    EXPECT_FALSE(again.IsChanged());
    EXPECT_EQ(again.WindowWidth(), 1280);
    EXPECT_EQ(again.SoundVolume(), 1.0f);
}

// Saving merges into the parsed document. Keys the game writes get its own number format (0.8, set
// to 0.25, becomes 0.250000), while others such as CutsceneVolume and the bindings keep their
// text. Missing keys go in at their place among the existing ones, and a missing section, here
// Extras, is added at the end after a blank line. The comment survives, less the space after its
// semicolon.
TEST_F(SettingsFileTest, SaveKeepsTheKeysTheGameDoesNotWrite)
{
    WriteFile("; written by the tool\r\n[Version]\r\nVersion=12\r\n[Graphics]\r\nForce43AspectRatio=true\r\n"
              "EnableAA=4\r\n[Audio]\r\nSoundVolume=0.8\r\nCutsceneVolume=0.5\r\n"
              "[KeyboardAndMouse]\r\naccept=KEY_ENTER\r\n[Mouse]\r\naim_sensitivity=0.7\r\n"
              "[Pad]\r\nDeadzoneLS=0.2\r\nfire=GAMEPAD_R2\r\n");
    {
        Settings settings;
        ASSERT_TRUE(settings.Load(true));
        EXPECT_FALSE(settings.IsChanged());
        settings.SetSoundVolume(0.25f);
        settings.RequestSave(); // no save loop: saved at once
        EXPECT_FALSE(settings.IsChanged());
        EXPECT_FALSE(settings.IsSavePending());
    }
    EXPECT_EQ(ReadFile(), ";written by the tool\r\n[Version]\r\nVersion=12\r\n"
                          "[Graphics]\r\nWindowPos=0,0\r\nWindowSize=1280,960\r\nForce169AspectRatio=true\r\n"
                          "EnableFullScreen=true\r\nForce43AspectRatio=true\r\nEnableAA=4\r\n"
                          "EnableEnhancedShadows=true\r\n"
                          "[Audio]\r\nSoundVolume=0.250000\r\nMusicVolume=1.000000\r\nCutsceneVolume=0.5\r\n"
                          "[KeyboardAndMouse]\r\naccept=KEY_ENTER\r\n[Mouse]\r\naim_sensitivity=0.7\r\n"
                          "[Pad]\r\nEnableVibration=true\r\nEnableInverseY=false\r\nEnableInverseX=false\r\n"
                          "DeadzoneLS=0.2\r\nfire=GAMEPAD_R2\r\n"
                          "\r\n[Extras]\r\nEnableEngSubtitles=true\r\nEnableMiniMap=true\r\n");

    Settings reloaded;
    ASSERT_TRUE(reloaded.Load(true));
    EXPECT_TRUE(reloaded.Force43());
    EXPECT_EQ(reloaded.CutsceneVolume(), 0.5f);
    EXPECT_EQ(reloaded.SoundVolume(), 0.25f);
    EXPECT_EQ(reloaded.AimSensitivity(), 0.7f);
    EXPECT_EQ(reloaded.DeadzoneLS(), 0.2f);
    // The bindings are read by name: KEY_ENTER gives code 52 and GAMEPAD_R2 gives 15.
    EXPECT_EQ(reloaded.KeyboardBindings()[kActionAccept], 52);
    EXPECT_EQ(reloaded.PadBindings()[kActionFire], 15);
}

TEST_F(SettingsFileTest, SavesRunOnTheLoopOneAtATimeAndOnlyWhenSomethingChanged)
{
    WriteFile("[Version]\r\nVersion=11\r\n[Audio]\r\nSoundVolume=0.5\r\n");
    // Declared before the settings, so the test's reference to the loop outlasts them.
    RefPtr<CommandLoop> loop(new CommandLoop(64 * 1024, true, 0));
    Settings settings;
    settings.SetSaveLoop(loop.Get());
    ASSERT_TRUE(settings.Load(true));
    ASSERT_TRUE(settings.IsChanged()); // an old version is rewritten by the next save

    // A posted command moves the loop's write offset, so comparing offsets shows whether a request
    // posted anything.
    uint32_t before = loop->WriteOffset();
    settings.RequestSave();
    uint32_t afterFirst = loop->WriteOffset();
    settings.RequestSave();
    EXPECT_NE(afterFirst, before);
    EXPECT_EQ(loop->WriteOffset(), afterFirst); // the second request found a save pending
    EXPECT_TRUE(settings.IsSavePending());
    EXPECT_EQ(ReadFile(), "[Version]\r\nVersion=11\r\n[Audio]\r\nSoundVolume=0.5\r\n"); // not yet written

    // Runs the posted save on this thread. Only now is the file rewritten, with version 12 in
    // place of 11.
    loop->Update();
    EXPECT_FALSE(settings.IsSavePending());
    EXPECT_FALSE(settings.IsChanged());
    std::string saved = ReadFile();
    EXPECT_NE(saved.find("Version=12\r\n"), std::string::npos);
    EXPECT_NE(saved.find("SoundVolume=0.500000\r\n"), std::string::npos);

    settings.RequestSave(); // nothing changed since: nothing posted
    // Equal offsets mean that the loop has nothing left to run.
    EXPECT_EQ(loop->WriteOffset(), loop->ReadOffset());
    EXPECT_FALSE(settings.IsSavePending());

    // On the loop's own thread the save runs at once.
    loop->AttachToCurrentThread();
    // A new change is needed, or the request would do nothing and the unchanged offset would prove
    // nothing. Attaching any earlier would have made the first requests save at once too.
    settings.SetMiniMap(false);
    before = loop->WriteOffset();
    settings.RequestSave();
    EXPECT_EQ(loop->WriteOffset(), before);
    EXPECT_FALSE(settings.IsChanged());
    EXPECT_NE(ReadFile().find("EnableMiniMap=false\r\n"), std::string::npos);
}

TEST_F(SettingsFileTest, SaveWithoutASaveLocationKeepsTheChangeForTheNextTry)
{
    // Lets go of the old services before the new ones are constructed; the assignment alone would
    // release them only afterwards.
    services.Reset();
    services = ComPtr<PlatformServices>(new PlatformServices()); // no save-state manager
    Settings settings;
    settings.SetMiniMap(false);
    settings.RequestSave();
    // A failed save must keep the changed flag, or the retry below would find nothing to do. The
    // pending flag must still drop, since a pending save turns further requests away.
    EXPECT_TRUE(settings.IsChanged());
    EXPECT_FALSE(settings.IsSavePending());
    EXPECT_FALSE(temp.Exists(kFile));

    services->Init(String("KVZ2\\saves"));
    settings.RequestSave();
    EXPECT_FALSE(settings.IsChanged());
    EXPECT_NE(ReadFile().find("EnableMiniMap=false\r\n"), std::string::npos);
}

// Four parts are required, though a part that is no number counts as 0. Larger values keep their
// low eight bits, so 300 becomes 44. With three parts the call fails and the caller's bytes stay
// as they were.
TEST(Settings, ReadsFourBytesOnlyFromFourNumbers)
{
    Settings settings;
    settings.Document().ParseText(String("[Extras]\nColor= 1, 2 ,300,x\nShort=1,2,3\n"));
    const IniNode* extras = settings.Document().FindSection("Extras");
    uint8_t bytes[4] = {9, 9, 9, 9};
    EXPECT_FALSE(settings.ReadBytes4(extras, "Short", bytes));
    EXPECT_EQ(bytes[0], 9);
    // Key names match without regard to case: the text has Color.
    EXPECT_TRUE(settings.ReadBytes4(extras, "color", bytes));
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 2);
    EXPECT_EQ(bytes[2], uint8_t(300));
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(settings.ReadString(extras, "Missing", String("d")), String("d"));
}

} // namespace
