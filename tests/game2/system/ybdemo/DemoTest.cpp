// The cut-scene task: starting, streaming the list and parts, building the objects, the end, holding,
// skipping and giving up on files that never come.
#include "DemoRun.h"

#include "game2/motion/AnimInstance.h"
#include "game2/system/ybdemo/DemoCamera.h"

namespace {

TEST_F(DemoRun, StartRefusesUnknownNamesAndMissingListsWithNothingChanged)
{
    // With a stage manager present, a start that got past its checks would log a stage fade. The
    // empty log below therefore shows that the refusal comes first.
    host.stageManager = true;
    Provide("0500", DemoSceneFiles{});
    // Start looks the list up in onDisc, while the reads are served from files. Erasing it here
    // makes the start fail; erasing it only from files lets the scene start and then wait.
    onDisc.erase("DEMO/P0500.BIN");
    for (const char* name : {"0105", "500", "", "0500"}) {
        EXPECT_FALSE(StartScene(name)) << name;
        EXPECT_EQ(demo->State(), kDemoIdle) << name;
    }
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(host.log.empty()) << "first: " << host.log.front();
    EXPECT_EQ(Demo::currentDemoNumber, -1);
    EXPECT_EQ(Demo::cutsceneActive, 0);
}

TEST_F(DemoRun, StartFadesTheStageEndsSpecialModeStopsMusicAndRefusedStageFadeAbandons)
{
    Provide("0500", DemoSceneFiles{});
    host.stageManager = true;
    // The fade is the one step here that can be refused, and it is asked for first. After a
    // refusal nothing else has been touched, and the same scene can be started again below.
    host.stageFadeAccepted = false;
    EXPECT_FALSE(StartScene("0500"));
    EXPECT_EQ(host.log, std::vector<std::string>{"stage fade 0 0 255"});
    EXPECT_EQ(demo->State(), kDemoIdle);

    host.log.clear();
    host.stageFadeAccepted = true;
    EXPECT_TRUE(StartScene("0500"));
    EXPECT_EQ(host.log, (std::vector<std::string>{"stage fade 0 0 255", "end special mode", "stop music 5000",
                                                  "cut-scene started"}));
    EXPECT_EQ(demo->State(), kDemoWaitStage) << "with a stage manager the scene waits for the stage";
    EXPECT_EQ(Demo::currentDemoNumber, 500);
    EXPECT_FALSE(StartScene("0501")) << "another scene while one runs is ignored";
    EXPECT_EQ(demo->State(), kDemoWaitStage);
    // Both calls return false while a scene runs. Only the state tells them apart: another name
    // leaves it alone, the running name moves it to kDemoResume.
    EXPECT_FALSE(StartScene("0500")) << "the running one resumes";
    EXPECT_EQ(demo->State(), kDemoResume);
}

TEST_F(DemoRun, OnePartSceneBuildsItsObjectsPlaysAndEndsWithoutAnotherRead)
{
    DemoSceneFiles scene;
    Provide("0502", scene);
    ASSERT_TRUE(StartScene("0502"));
    ASSERT_TRUE(TickUntilState(kDemoPlaying));
    // The flag is still 0 on the tick that enters kDemoPlaying and is set by the next one, hence
    // the single Tick between the two checks.
    EXPECT_EQ(demo->lastPartPlaying, 0);
    Tick();
    EXPECT_EQ(demo->lastPartPlaying, 1) << "set on the first playing frame of the only part";

    EXPECT_EQ(demo->PartCount(), 1);
    ASSERT_EQ(cast.modelNames, std::vector<std::string>{"HERO"}) << "a node without a MODEL sub-table is ignored";
    const DemoModelSource& hero = cast.models[0];
    EXPECT_STREQ(hero.paramText, "a");
    EXPECT_EQ(hero.keywords.hasShadowY, 1);
    EXPECT_EQ(hero.keywords.shadowY, 25.0f);
    EXPECT_EQ(hero.keywords.texShadowParams[0], 3);
    EXPECT_EQ(hero.keywords.texShadowParams[2], -1);
    EXPECT_EQ(hero.keywords.texShadowParams[3], 7);
    EXPECT_EQ(cast.costumes.size(), 1u);
    EXPECT_TRUE(host.Logged("lens flare off")) << "a list without lensFlare switches it off";
    EXPECT_EQ(cast.trackLog.front(), "bind");
    EXPECT_NE(Demo::FindObject(kDemoCamera), nullptr);
    EXPECT_NE(Demo::FindObject(kDemoEffect), nullptr);
    EXPECT_NE(Demo::FindObject(kDemoSound), nullptr);
    EXPECT_EQ(Demo::FindObject(kDemoCaption), nullptr) << "no caption sets: the caption object ends at once";
    EXPECT_EQ(sound.calls.front(), "prepare 211 category 0") << "0502's sound track";

    ASSERT_TRUE(TickUntilState(kDemoIdle));
    // The last digit is the part: A05020 is part 0 of scene 0502. A05021 would be a part 1, which
    // a scene of one part must not ask for.
    EXPECT_EQ(CountReads("DEMO/A05020.BIN"), 1);
    EXPECT_EQ(CountReads("DEMO/A05021.BIN"), 0);
    EXPECT_EQ(DemoObject::First(), nullptr);
    EXPECT_TRUE(host.Logged("show actors"));
    EXPECT_TRUE(host.Logged("phase 0"));
    EXPECT_EQ(Demo::cutsceneActive, 0);
}

TEST_F(DemoRun, TheEndingBeginsAtItsKindsLeadBeforeTheCameraEnds)
{
    // Kinds 1 and 7 begin the fade one second before the end, 11 twenty frames before; others mark the end
    // two frames before and begin it from the holding state.
    const struct {
        // Leads are in camera time, 100 units to a frame: 6000 is 60 frames, 2000 is 20 and 200 is
        // 2.
        int32_t kind;
        float lead;
        const char* firstEndCall;
    } cases[] = {{1, 6000, "plane to black 6000"},
                 {7, 6000, "plane to black 6000"},
                 {11, 2000, "fade out 11 6000"},
                 {0, 200, "plane to black 6000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        DemoSceneFiles scene;
        scene.length = 12000;
        Provide("0700", scene);
        // Logged searches the whole log, and three of the cases wait for the same call. An entry
        // left from the case before would end the search on the first tick.
        host.log.clear();
        ASSERT_TRUE(StartScene("0700", c.kind));
        ASSERT_TRUE(TickUntilState(kDemoPlaying));
        // Fetched again for each case, since the objects of a scene are gone once it has ended.
        auto* camera = static_cast<DemoCamera*>(Demo::FindObject(kDemoCamera));
        float endAt = -1;
        for (int i = 0; i < 400 && endAt < 0; ++i) {
            // The frame is read before the tick that may move it. For kind 1 the two bounds below
            // leave 6000 < endAt <= 6100, the first whole frame with less than 6000 to go; for
            // kind 11 they leave 10000 < endAt <= 10100.
            const float before = camera->GetFrame();
            Tick();
            if (host.Logged(c.firstEndCall))
                endAt = before;
        }
        ASSERT_GE(endAt, 0);
        EXPECT_LT(12000.0f, endAt + c.lead);
        EXPECT_GE(12000.0f, endAt + c.lead - 100.0f) << "not a frame earlier";
        // The scene must be over before the next case, because a start with the running scene's
        // name returns false.
        ASSERT_TRUE(TickUntilState(kDemoIdle));
    }
}

TEST_F(DemoRun, EndActionOneHoldsAtTheEndUntilReleased)
{
    Provide("0800", DemoSceneFiles{});
    ASSERT_TRUE(StartScene("0800", 0, 1));
    ASSERT_TRUE(TickUntilState(kDemoHolding));
    // The hold has to last until the release, so it is watched for far longer than the few ticks
    // an ending would need to begin.
    for (int i = 0; i < 100; ++i)
        Tick();
    EXPECT_EQ(demo->State(), kDemoHolding);
    EXPECT_EQ(Demo::endHold, 1);
    Demo::endRelease = 1;
    Tick();
    EXPECT_EQ(demo->State(), kDemoEnding);
    ASSERT_TRUE(TickUntilState(kDemoIdle));
    // The flag is static and outlives this demo, so it is put back for whatever runs next.
    Demo::endRelease = 0;
}

TEST_F(DemoRun, ConfirmedSkipStopsTheSoundAtOnceAndEndsThroughHolding)
{
    DemoSceneFiles scene;
    // 60000 is 600 frames, so the natural end is far away and any ending seen here comes from the
    // skip.
    scene.length = 60000;
    Provide("0900", scene);
    ASSERT_TRUE(StartScene("0900"));
    ASSERT_TRUE(TickUntilState(kDemoPlaying));
    Tick();
    Tick();
    // Drops the calls made while starting, so that front() below is the first one the skip causes.
    sound.calls.clear();
    host.promptState = 2;
    Tick();
    ASSERT_FALSE(sound.calls.empty());
    // rfind with position 0 can only match at the very start, which makes it a prefix test. The
    // text between the prefix and the fade is left unchecked.
    EXPECT_EQ(sound.calls.front().rfind("stop ", 0), 0u) << sound.calls.front();
    EXPECT_NE(sound.calls.front().find("fade 6000"), std::string::npos);
    EXPECT_EQ(demo->State(), kDemoEnding) << "through state 11, which began the ending at once";
    EXPECT_TRUE(host.Logged("plane to black 6000"));
    ASSERT_TRUE(TickUntilState(kDemoIdle));
}

TEST_F(DemoRun, SkipIsIgnoredWhileDisabled)
{
    DemoSceneFiles scene;
    scene.length = 60000;
    Provide("0900", scene);
    ASSERT_TRUE(StartScene("0900"));
    ASSERT_TRUE(TickUntilState(kDemoPlaying));
    // The same prompt answer ends the scene in one tick in the test above. Here five ticks must
    // leave it playing.
    demo->SetSkipDisabled(1);
    host.promptState = 2;
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(demo->State(), kDemoPlaying);
    EXPECT_TRUE(host.Logged("prompt off"));
}

TEST_F(DemoRun, LaterPartsStreamThroughTheLoaderIntoTheOtherBuffer)
{
    ConvertingLoaderWork work;
    // The demo is not handed this loader; constructing it is enough for the parts to reach it. It
    // keeps a pointer to work, so work is declared first and destroyed last.
    BgLoader loader(&work);
    DemoSceneFiles scene;
    scene.parts = 3;
    Provide("1000", scene);
    ASSERT_TRUE(StartScene("1000"));
    ASSERT_TRUE(TickUntilState(kDemoPlaying));
    Tick();
    ASSERT_TRUE(TickUntilState(kDemoWaitConversion));
    EXPECT_EQ(demo->Context().loadBuffer, 1);
    // Conversions run only when the test drains them, so the state cannot move on by itself. After
    // the drain it still takes one Tick for the demo to notice.
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_EQ(demo->State(), kDemoWaitConversion) << "waits for the loader";
    loader.DrainMotionConversions();
    Tick();
    EXPECT_EQ(demo->State(), kDemoPlaying);
    ASSERT_TRUE(TickUntilState(kDemoWaitConversion));
    loader.DrainMotionConversions();
    // The last part is converted by now and plays to its end. The limit of 2000 ticks turns a
    // scene that never ends into a failed check instead of a hang.
    for (int i = 0; i < 2000 && demo->State() != kDemoIdle; ++i) {
        Tick();
        loader.DrainMotionConversions();
    }
    EXPECT_EQ(demo->State(), kDemoIdle);
    EXPECT_EQ(demo->PartsPlayed(), 2) << "the last part ends the scene before the counter counts it";
    for (const char* part : {"DEMO/A10000.BIN", "DEMO/A10001.BIN", "DEMO/A10002.BIN"})
        EXPECT_EQ(CountReads(part), 1) << part;
    // Three parts with three entries each: the old tracks are destroyed before the next part's are
    // bound, so two sets are never alive together.
    EXPECT_EQ(cast.trackLog, (std::vector<std::string>{"bind", "time 0", "destroy", "bind", "time 0", "destroy",
                                                       "bind", "time 0", "destroy"}))
        << "the event tracks follow each part";
}

TEST_F(DemoRun, FilesThatNeverComeAndAFullLoaderQueueEndTheSceneAfterBoundedRetries)
{
    // The list never reads; a later part's file is missing; the loader never takes a part (none runs).
    const struct {
        const char* what;
        bool listMissing;
        int32_t parts;
        bool partOneMissing;
    } cases[] = {{"list", true, 1, false}, {"part", false, 2, true}, {"queue", false, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DemoSceneFiles scene;
        scene.parts = c.parts;
        scene.length = 120000;
        Provide("1100", scene);
        // Only files loses the entry. The list stays in onDisc, so StartScene accepts the scene
        // and the read then fails on every try.
        if (c.listMissing)
            files.erase("DEMO/P1100.BIN");
        if (c.partOneMissing)
            files.erase("DEMO/A11001.BIN");
        host.log.clear();
        ASSERT_TRUE(StartScene("1100"));
        int ticks = 0;
        // Allows three times the retry limit, so a demo that retried forever would fail the state
        // check below. The count must also exceed one limit, which rules out giving up at the
        // first miss.
        while (ticks < 3 * Demo::kRetryLimit && demo->State() != kDemoIdle) {
            Tick();
            ++ticks;
        }
        EXPECT_EQ(demo->State(), kDemoIdle);
        EXPECT_GT(ticks, Demo::kRetryLimit) << "retried for a while first";
        EXPECT_TRUE(host.Logged("plane to black 6000")) << "ended like a skipped scene";
        EXPECT_TRUE(host.Logged("show actors"));
        EXPECT_EQ(DemoObject::First(), nullptr);
        // All cases use the name 1100, so both sets are emptied to keep the files of one case from
        // serving the next.
        files.clear();
        onDisc.clear();
    }
}

TEST_F(DemoRun, PauseHoldsObjectsAndResumeOnlyFromHolding)
{
    DemoSceneFiles scene;
    scene.length = 60000;
    Provide("1200", scene);
    ASSERT_TRUE(StartScene("1200"));
    ASSERT_TRUE(TickUntilState(kDemoPlaying));
    Tick();
    // Pause uses kDemoHolding, the same state in which a scene with end action 1 waits at its end.
    demo->Pause();
    EXPECT_EQ(demo->State(), kDemoHolding);
    EXPECT_TRUE(cast.tracks->paused);
    auto* camera = static_cast<DemoCamera*>(Demo::FindObject(kDemoCamera));
    const float frame = camera->GetFrame();
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_EQ(camera->GetFrame(), frame) << "a paused camera stands still";
    demo->Resume();
    EXPECT_EQ(demo->State(), kDemoPlaying);
    EXPECT_FALSE(cast.tracks->paused);
    // The second call finds the demo already playing and must change nothing.
    demo->Resume();
    EXPECT_EQ(demo->State(), kDemoPlaying);
    Tick();
    EXPECT_GT(camera->GetFrame(), frame);
}

TEST_F(DemoRun, EventTracksAreEvaluatedOncePerFrameAndObjectsOncePerTick)
{
    DemoSceneFiles scene;
    scene.length = 60000;
    Provide("1300", scene);
    ASSERT_TRUE(StartScene("1300"));
    ASSERT_TRUE(TickUntilState(kDemoPlaying));
    Tick();
    auto* camera = static_cast<DemoCamera*>(Demo::FindObject(kDemoCamera));
    const float frame = camera->GetFrame();
    const int evaluations = cast.tracks->evaluations;
    // With a step of three frames the tracks run three times, so no event in between is passed
    // over. The camera runs once and covers 3 x 100 units.
    Demo::SetFrameDelta(3);
    Tick();
    EXPECT_EQ(cast.tracks->evaluations - evaluations, 3);
    EXPECT_EQ(camera->GetFrame() - frame, 300.0f) << "one object update with a three-frame step";
    EXPECT_EQ(GameFrame.frames, 3) << "the frame delta is restored";
}

TEST_F(DemoRun, ReleaseAnimationDestroysClearsAndMarks)
{
    // A variable rather than a literal, because ReleaseAnimation takes the pointer by reference
    // and clears it. With nothing to release, the mark must stay 0.
    AnimInstance* none = nullptr;
    Demo::animReleased = 0;
    Demo::ReleaseAnimation(none);
    EXPECT_EQ(Demo::animReleased, 0);
    Ga2Writer writer;
    writer.roots.push_back(CameraTake("CAMERA1_", {0, 0, 0}, {0, 0, 1}, 600));
    LoadedMotion camera(writer);
    AnimInstance* instance = AnimInstance::Create(camera.motion, nullptr);
    ASSERT_NE(instance, nullptr);
    Demo::ReleaseAnimation(instance);
    EXPECT_EQ(instance, nullptr);
    EXPECT_EQ(Demo::animReleased, 1);
    Demo::animReleased = 0;
}

TEST_F(DemoRun, ConstructorMakesTheCurrentIdleDemoAndKillForgetsIt)
{
    // The fixture has made the demo and started nothing, so these are the values every scene
    // begins from.
    EXPECT_EQ(Demo::Current(), demo);
    EXPECT_EQ(demo->classIndex, Demo::kRegistryEntry);
    EXPECT_TRUE(Demo::IsIdle());
    EXPECT_EQ(demo->DemoNumber(), -1);
    EXPECT_EQ(demo->CaptionsEnabled(), 1);
    EXPECT_EQ(demo->speed, 1.0f);
    EXPECT_EQ(demo->volumeOverride, -1.0f);
    EXPECT_EQ(Demo::GetElapsedFrames(), 0u);
}

} // namespace

namespace {

TEST_F(DemoRun, TheListsSwitchesChooseLensFlareCostumeAndShadowDrawOrder)
{
    // STG1513 has its own stage, 57, while STG0101 falls back to 72 as in the demo table. KELOFF
    // leaves the costume out. SHADOWTYPE2 replaces the single S after the last digits with two S
    // passes between them.
    const struct {
        std::vector<std::string> extra;
        std::string model;
        const char* lensFlare;
        size_t costumes;
        const char* draws;
    } cases[] = {
        {{"lensFlare"}, "STG1513", "lens flare 57", 1, "B01E001SK"},
        {{"lensFlare"}, "STG0101", "lens flare 72", 1, "B01E001SK"},
        {{"KELOFF"}, "HERO", "lens flare off", 0, "B01E001SK"},
        {{"SHADOWTYPE2"}, "HERO", "lens flare off", 1, "B01E0S0S1K"},
    };
    // Drawn before the objects play and without a stage manager: the passes, then the black screen (K).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model + " " + c.extra[0]);
        DemoSceneFiles scene;
        scene.models = {c.model};
        scene.extraListItems = c.extra;
        Provide("1400", scene);
        // The log and the costume list grow from case to case. Uncleared, the second case would
        // count two costumes, and the fourth would find the third one's "lens flare off".
        host.log.clear();
        cast.costumes.clear();
        ASSERT_TRUE(StartScene("1400"));
        ASSERT_TRUE(TickUntilState(kDemoWaitObjects));
        EXPECT_TRUE(host.Logged(c.lensFlare));
        EXPECT_EQ(cast.costumes.size(), c.costumes);
        host.draws.clear();
        demo->Draw();
        EXPECT_EQ(host.draws, c.draws);
        // Ends the scene early. All cases share the name 1400, and starting it again while it runs
        // would resume it and return false.
        demo->Skip();
        ASSERT_TRUE(TickUntilState(kDemoIdle));
        host.draws.clear();
        demo->Draw();
        EXPECT_EQ(host.draws, "") << "nothing drawn between cut-scenes";
    }
}

TEST_F(DemoRun, WithoutAStageManagerTheScreenStaysBlackUntilTheObjectsPlay)
{
    Provide("1500", DemoSceneFiles{});
    ASSERT_TRUE(StartScene("1500"));
    // After one tick no objects are there to draw, so the black screen is the only entry.
    Tick();
    host.draws.clear();
    demo->Draw();
    EXPECT_EQ(host.draws, "K");
    ASSERT_TRUE(TickUntilState(kDemoPlaying));
    Tick();
    host.draws.clear();
    demo->Draw();
    // Only the K matters here; which passes are drawn depends on the scene's list and is checked
    // in the test above.
    EXPECT_EQ(host.draws.find('K'), std::string::npos);
    demo->Skip();
    ASSERT_TRUE(TickUntilState(kDemoIdle));
}

} // namespace

namespace {

TEST_F(DemoRun, ChapterEndCutscenesLoadTheirSoundGroupBeforeTheTrack)
{
    // Both scenes use track 265, but only 1505 is a chapter end. So 1505 has to load group 65
    // first, while 1508 goes straight to preparing its track.
    const struct {
        const char* name;
        const char* first;
    } cases[] = {{"1505", "load 65"}, {"1508", "prepare 265 category 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Provide(c.name, DemoSceneFiles{});
        sound.calls.clear();
        // One demo serves both cases, so the group is set back to -1 to keep the first case's
        // value from affecting the second.
        demo->soundGroup = -1;
        ASSERT_TRUE(StartScene(c.name));
        ASSERT_TRUE(TickUntilState(kDemoPlaying));
        ASSERT_FALSE(sound.calls.empty());
        EXPECT_EQ(sound.calls.front(), c.first);
        ASSERT_TRUE(TickUntilState(kDemoIdle));
    }
}

} // namespace
