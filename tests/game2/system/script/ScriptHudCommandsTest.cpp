// The heads-up display commands as scripts call them, over a published actor manager holding a real display:
// the result screens and their shared query, map-icon flashes of event-area circles and the mini map they
// open, the player status and its off switch, the count time, the interface flags, the commands that
// always fail, and sprite sets.
#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/sound/StageMusic.h"
#include "game2/sound/StageSound.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/flow/ScreenTransition.h"
#include "game2/system/script/EventAreaCircle.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/InterfaceFlags.h"
#include "game2/ui/hud/HudElements.h"
#include "game2/ui/hud/ScreenStatus.h"
#include "game2/ui/screens/MissionResult.h"
#include "libsrc2/ravav/pad/GameFrameStep.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeHudNeighbours.h"
#include "support/game2/FakeResultListFile.h"

namespace {

// Joins the script runtime to a real actor manager and puts a real ScreenStatus on it, with fakes
// for sound, the mini map and the result list file. Commands are run by name through call, with a
// signature whose first letter is the result type and the rest the arguments. Much of what they
// change is global, so SetUp saves or resets it and TearDown puts it back.
class ScriptHudCommandCalls : public ScriptRuntimeOver<ActorManagerFixture> {
protected:
    void SetUp() override
    {
        ScriptRuntimeOver<ActorManagerFixture>::SetUp();
        TaskManager::Init();
        SetGameSoundSlots(&sound);
        GameFrameStep = 1;
        SetResultListFileMaker(MakeFakeResultListFile);
        // The display is a task, so TaskManager::Init has to come before it. The commands find it
        // through manager->hud, not through this member.
        hud = ScreenStatus::Create(&elements);
        manager->hud = hud;
        StageMusic() = StageMusicState();
        savedAreas = StageSound::State();
        savedMark = TransitionLoadingMark();
        savedWeaponChange = InterfaceFlags::weaponChangeShow;
    }
    void TearDown() override
    {
        // The manager lets go of the display before the task is killed, so it never holds a
        // pointer to a dead one. Flush then clears out killed tasks, and the base TearDown comes
        // last because these steps still use the manager.
        DeleteAllEventAreaCircles();
        manager->hud = nullptr;
        TaskHandle(hud).Kill();
        TaskManager::Flush();
        TaskManager::Init();
        SetResultListFileMaker(nullptr);
        InterfaceFlags::weaponChangeShow = savedWeaponChange;
        InterfaceFlags::finishingBlowIconWait = 0;
        TransitionLoadingMark() = savedMark;
        TransitionEndlessIconFlash() = 0;
        CountTimePaused = false;
        StageSound::State() = savedAreas;
        StageMusic() = StageMusicState();
        SetGameSoundSlots(nullptr);
        ScriptRuntimeOver<ActorManagerFixture>::TearDown();
    }

    // Updates the held result until it waits to be closed; false when it never does.
    bool ResultWaitsToClose()
    {
        // The limit turns a screen that never reaches its waiting phase into a failed assertion
        // instead of a hang.
        for (int32_t update = 0; update < 2000; ++update) {
            // Fetched again on each pass, since an update may end with the display holding no
            // result.
            MissionResult* result = hud->HeldMissionResult();
            if (result == nullptr)
                return false;
            if (result->phase == 7)
                return true;
            result->Update();
        }
        return false;
    }
    int32_t CircleHandle(EventAreaCircle* circle) const { return EventAreaCircleHandle(circle); }

    FakeGameSoundSlots sound;
    FakeHudMiniMap map;
    HudElements elements;
    ScreenStatus* hud = nullptr;
    StageSoundState savedAreas;
    LoadingMarkFlags savedMark;
    int32_t savedWeaponChange = -1;
    ScriptCommandCall call;
};


TEST_F(ScriptHudCommandCalls, ResultScreensStartOnceAndTheirQueryKeepsOrClosesTheWaitingScreen)
{
    struct Case {
        const char* start;
        const char* query;
        int32_t type;
    };
    // The three command pairs share one held result and differ only in its type, so a query must
    // be tried against the screen its own start command made.
    for (const Case& c : {Case{"RankingUpProcess", "IsRankingUpProcess", 3},
                          Case{"StartCountDownProcess", "IsStartCountDownProcess", 4},
                          Case{"EndCountDownProcess", "IsEndCountDownProcess", 5}}) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(call.Int(c.query, "II", {0}), 1) << "no screen: finished";
        EXPECT_EQ(call.Int(c.start, "III", {2, 9}), 1);
        ASSERT_NE(hud->HeldMissionResult(), nullptr);
        EXPECT_EQ(hud->HeldMissionResult()->type, c.type);
        EXPECT_EQ(call.Int(c.start, "III", {2, 9}), 0) << "one runs already";
        // The query acts on a screen only once it waits to be closed, so the result is stepped
        // there by hand first.
        ASSERT_TRUE(ResultWaitsToClose());

        EXPECT_EQ(call.Int(c.query, "II", {1}), 0) << "kept open";
        EXPECT_NE(hud->HeldMissionResult(), nullptr);
        // The closing call itself still answers 0; the script sees 1 from its next call on, when
        // no result is held.
        EXPECT_EQ(call.Int(c.query, "II", {0}), 0) << "closed by this call";
        EXPECT_EQ(hud->HeldMissionResult(), nullptr);
        EXPECT_EQ(call.Int(c.query, "II", {0}), 1);
        // Clears away the closed screen's task before the next pair starts a screen of its own.
        TaskManager::Flush();
    }

    manager->hud = nullptr;
    EXPECT_EQ(call.Int("RankingUpProcess", "III", {2, 9}), 0) << "no display: nothing starts";
    // Without a display the query reports finished even when asked to keep the screen, so a script
    // polling it does not wait for ever.
    EXPECT_EQ(call.Int("IsRankingUpProcess", "II", {1}), 1);
    manager->hud = hud;
}

TEST_F(ScriptHudCommandCalls, IconFlashesTouchOnlyLiveCirclesAndOpenTheMiniMapWhenAsked)
{
    auto* circle = new EventAreaCircle(EventCircleParams{});
    const int32_t handle = CircleHandle(circle);
    struct Case {
        const char* command;
        uint8_t flash, sound;
        int32_t time;
        bool mapOpened;
    };
    // Columns are the flash, its sound byte, its time and whether the map opens. StopIconFlash has
    // sound 1 only because it leaves the byte alone: the loop presets it to 1, which also proves
    // that the two silent commands write 0.
    for (const Case& c : {Case{"SetIconFlash", 1, 1, 1080000, true}, Case{"StopIconFlash", 0, 1, 0, false},
                          Case{"SetIconFlashNoSe", 1, 0, 1080000, true}, Case{"SetIconFlashWithoutMap", 1, 0, 1080000, false}}) {
        SCOPED_TRACE(c.command);
        // Status 3 with counter 0 is a state the mini map can open from. It is set again for each
        // case because an opening moves them to 5 and 10.
        hud->status = 3;
        hud->counters[3] = 0;
        circle->mapFlashWithMap = 1;
        call.Int(c.command, "II", {handle});
        EXPECT_EQ(circle->mapFlash, c.flash);
        EXPECT_EQ(circle->mapFlashWithMap, c.sound);
        EXPECT_EQ(circle->mapFlashTime, c.time);
        EXPECT_EQ(hud->status, c.mapOpened ? 5 : 3);
        EXPECT_EQ(hud->counters[3], c.mapOpened ? 10 : 0);
    }

    // While this is nonzero the flash gets time -1 instead of 1080000. TearDown clears it, as it
    // is global.
    TransitionEndlessIconFlash() = 1;
    call.Int("SetIconFlash", "II", {handle});
    EXPECT_EQ(circle->mapFlashTime, -1) << "endless while the transitions ask for it";

    // Values that name no circle do nothing, not even open the map.
    hud->status = 3;
    hud->counters[3] = 0;
    // handle + 4 lies close to the live handle, so a lookup that accepted near values would be
    // caught.
    for (int32_t stray : {0, 12345, handle + 4}) {
        call.Int("SetIconFlash", "II", {stray});
        call.Int("StopIconFlash", "II", {stray});
    }
    EXPECT_EQ(hud->status, 3);
    // Still 1 from the earlier SetIconFlash: the stray StopIconFlash calls did not reach this
    // circle.
    EXPECT_EQ(circle->mapFlash, 1);

    // A map that animates its own opening is asked to, with the field-play flag.
    map.animated = true;
    call.Int("SetIconFlash", "II", {handle});
    EXPECT_EQ(map.shows, (std::vector<std::string>{"3 1 1"}));
    EXPECT_EQ(hud->status, 5);
}

TEST_F(ScriptHudCommandCalls, TheMiniMapOpensOnlyFromARunningDisplayAndLeavesAShowingElementAlone)
{
    // Option 1, status 3 and counter 0 open the map, giving 5 and 10. Counter 4 blocks it because
    // the element is still showing, while -6 does not, negative counts being those of hiding.
    // Option 0 or status 2 leaves both values as they were.
    struct Case {
        int32_t option, status, counter;
        int32_t statusAfter, counterAfter;
    };
    // Outside field play the flag is 0: a counter that runs, or a shown element, stops the opening.
    for (const Case& c : {Case{1, 3, 0, 5, 10}, Case{1, 3, 4, 3, 4}, Case{1, 3, -6, 5, 10}, Case{0, 3, 0, 3, 0},
                          Case{1, 2, 0, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.status << " " << c.counter);
        hud->miniMapOption = uint8_t(c.option);
        hud->status = c.status;
        hud->counters[3] = int16_t(c.counter);
        call.Int("VisibleMiniMap", "II", {1});
        EXPECT_EQ(hud->status, c.statusAfter);
        EXPECT_EQ(hud->counters[3], c.counterAfter);
    }
    call.Int("VisibleMiniMap", "II", {0});
    EXPECT_EQ(map.closes, (std::vector<bool>{false}));
}

TEST_F(ScriptHudCommandCalls, TheStatusOffSwitchKeepsThePlayerStatusClosed)
{
    // The switch is kept in two places, bit 4 of the manager's flags and the player's
    // displayEnable, so the test needs a player to see them agree.
    FakeActor* player = BuildPlayer();
    call.Int("SetDispStatusDisEnable", "II", {1});
    EXPECT_NE(manager->flags & 4u, 0u);
    // The manager's step takes the switch from the player's display byte, which the switch sets to agree.
    manager->UpdateHudVisibility();
    EXPECT_NE(manager->flags & 4u, 0u) << "the switch outlasts the manager's step";
    EXPECT_EQ(player->displayEnable, 0);
    // The answer is 0 although nothing is shown, so a script cannot tell from it that the switch
    // is on.
    EXPECT_EQ(call.Int("SetVisiblePcStatus", "II", {1}), 0);
    EXPECT_FALSE(hud->IsElementShown(0)) << "the status stays closed";

    call.Int("SetInGameMenuDisEnable", "II", {0});
    EXPECT_EQ(manager->flags & 4u, 0u) << "the same switch";
    manager->UpdateHudVisibility();
    EXPECT_EQ(manager->flags & 4u, 0u);
    EXPECT_EQ(player->displayEnable, 1);
    call.Int("SetVisiblePcStatus", "II", {1});
    EXPECT_TRUE(hud->IsElementShown(0));
    hud->counters[0] = 0; // its show count ran out
    call.Int("SetEffectStatusVisible", "II", {0});
    EXPECT_EQ(hud->counters[0], -10) << "every element starts its hiding count";

    // Taken out only for the next two calls and put back at the end. The two commands differ here:
    // one reports -1, the other 0.
    ActorManager::Install(nullptr);
    EXPECT_EQ(call.Int("SetVisiblePcStatus", "II", {1}), -1) << "fails without the actor manager";
    EXPECT_EQ(call.Int("SetEffectStatusVisible", "II", {1}), 0);
    ActorManager::Install(manager.get());
}

TEST_F(ScriptHudCommandCalls, TheCountTimeShowsPerInstanceAndClosingItFadesTheMusicOrTheAreaSounds)
{
    ScriptInstance* caller = ScriptInstance::FindById(ScriptInstance::Create());
    ScriptInstance* other = ScriptInstance::FindById(ScriptInstance::Create());
    // Id 0 in these commands stands for the calling script, which is read from CurrentScriptId;
    // any other value is looked up as an instance id.
    CurrentScriptId = caller->Id();
    call.Int("DispCountTime", "II", {0});
    call.Int("DispCountTime", "II", {other->Id()});
    EXPECT_EQ(caller->countDisplayState, 1);
    EXPECT_EQ(other->countDisplayState, 1);
    // No instance has this id, and the command has to cope with a failed lookup.
    call.Int("DispCountTime", "II", {9999});

    StageSound::State().volume = 0.6f;
    call.Int("CloseCountTime", "II", {0});
    EXPECT_EQ(caller->countDisplayState, 0);
    EXPECT_EQ(StageSound::State().targetVolume, 0.0f) << "no music: the area sounds ramp down";
    // The ramp is spread over 120 steps: from 0.6 that is -0.005 a step, reaching 0 at the last
    // one.
    EXPECT_FLOAT_EQ(StageSound::State().volumeStep, -0.6f / 120.0f);

    // With stage music playing, closing fades the music instead. The call log is cleared after the
    // start so that only the stop is compared.
    const uint32_t music = PlayStageBgm(40);
    sound.calls.clear();
    call.Int("CloseCountTime", "II", {other->Id()});
    EXPECT_EQ(other->countDisplayState, 0);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"stop " + std::to_string(music) + " fade 6000"}));

    // 2 pauses just as 1 would, because the argument ends up in a bool.
    call.Int("PauseCountTime", "II", {2});
    EXPECT_TRUE(CountTimePaused);
    call.Int("PauseCountTime", "II", {0});
    EXPECT_FALSE(CountTimePaused);
}

TEST_F(ScriptHudCommandCalls, InterfaceFlagsReadBackAsTheScriptsTestThem)
{
    struct Case {
        int32_t state;
        int32_t shown, idle;
    };
    // The two queries are not opposites: 10 counts as shown, 0 as idle, and 3 as neither, so a
    // script must not infer one from the other.
    for (const Case& c : {Case{10, 1, 0}, Case{0, 0, 1}, Case{3, 0, 0}}) {
        call.Int("SetWeaponChangeShow", "II", {c.state});
        EXPECT_EQ(call.Int("IsWeaponChangeShow", "I"), c.shown) << c.state;
        EXPECT_EQ(call.Int("TestWeaponChangeShow", "I"), c.idle) << c.state;
    }
    // Answers whether there was anything to reset: the loop left 3, so the first call changes it
    // to -1 and the second finds -1 already there.
    EXPECT_TRUE(ResetWeaponChangeShow());
    EXPECT_EQ(InterfaceFlags::weaponChangeShow, -1);
    EXPECT_FALSE(ResetWeaponChangeShow()) << "reset already";

    // The argument is reduced to 0 or 1 before it is stored, so 5 gives shown 1, and complement
    // holds the inverse.
    call.Int("SetLoadingMarkVisible", "II", {5});
    EXPECT_EQ(TransitionLoadingMark().shown, 1);
    EXPECT_EQ(TransitionLoadingMark().complement, 0);
    call.Int("SetLoadingMarkVisible", "II", {0});
    EXPECT_EQ(TransitionLoadingMark().shown, 0);
    EXPECT_EQ(TransitionLoadingMark().complement, 1);
    call.Int("BattleIconTodomeWait", "II", {3});
    EXPECT_EQ(InterfaceFlags::finishingBlowIconWait, 1);
}

TEST_F(ScriptHudCommandCalls, MapIconCommandsFailAndCheckPointsNeedTheMainTask)
{
    EXPECT_EQ(call.Int("SetMapIcon", "IFFF", {1.0f, 2.0f, 3.0f}), -1) << "always";
    struct Case {
        int32_t icon;
        int32_t seen;
    };
    // Only the low byte of the icon number decides: 256 is 0x100, low byte 0, and fails like 0,
    // while 0x1FF has low byte 0xFF and is accepted like 5.
    for (const Case& c : {Case{0, -1}, Case{256, -1}, Case{5, 0}, Case{0x1FF, 0}})
        EXPECT_EQ(call.Int("ClearMapIcon", "II", {c.icon}), c.seen) << c.icon;
    EXPECT_EQ(call.Int("SetCheckPoint", "II", {1}), 0) << "no MAIN task";
    EXPECT_EQ(call.Int("SetTargetIcon", "III", {0, 1}), 0) << "no actor on the entry";
    // A negative entry number gets the same answer as an entry with no actor.
    EXPECT_EQ(call.Int("SetTargetIcon", "III", {-3, 1}), 0);
}

TEST_F(ScriptHudCommandCalls, SpriteSetsAreHonouredOnlyWhileTheyLive)
{
    // A set is made on behalf of the calling script, so with CurrentScriptId at 0 there is no
    // owner and the command answers 0.
    CurrentScriptId = 0;
    EXPECT_EQ(call.Int("CreateHsScript", "I"), 0) << "no calling script";
    CurrentScriptId = ScriptInstance::Create();
    const int32_t set = call.Int("CreateHsScript", "I");
    ASSERT_NE(set, 0);
    EXPECT_EQ(ScriptSpriteSetImage(set), nullptr) << "nothing bound yet";
    call.Int("HsScriptInitSpriteSet", "III", {set, 4});
    // Binding yields an image object even when there is no data for it, so a non-null image does
    // not mean there is something to draw.
    const GcTexture* image = ScriptSpriteSetImage(set);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(GcTexture::GetDataSize(image), 0u) << "no sub-mission table: an empty image";

    for (int32_t stray : {0, set + 8, 77})
        call.Int("HsScriptInitSpriteSet", "III", {stray, 0});
    call.Int("DeleteHsScript", "II", {set});
    EXPECT_EQ(ScriptSpriteSetImage(set), nullptr);
    // A script may still hold the handle of a deleted set: deleting it again or binding to it must
    // neither fail nor bring the set back.
    call.Int("DeleteHsScript", "II", {set});
    call.Int("HsScriptInitSpriteSet", "III", {set, 0});
    EXPECT_EQ(ScriptSpriteSetImage(set), nullptr) << "a deleted set stays gone";
}

} // namespace
