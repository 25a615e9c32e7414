/*
 * Drives DemoModel through its states against a fake scene that logs drawing and set-up calls as
 * text in one shared trace. A test makes models by name, steps them with Update, sets fields of
 * the model or of the fake instances by hand, and compares the trace and the model's fields.
 * Instances are numbered in the order they are made, so the order in which a test creates its
 * models decides what i0, i1 or scene.made[0] refer to. The trace is cleared after set-up, which
 * leaves just the calls of the step being checked.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game2/system/ybdemo/DemoModel.h"
#include "support/game2/FakeDemoScene.h"

namespace {

// A parameter text's size, as the cut-scene's files give it with the text.
int32_t TextSize(const char* text)
{
    // The terminator is not counted, so "#EOF" has size 4.
    return int32_t(std::strlen(text));
}

// An address with no Motion behind it: the code under test may pass it on or compare it, but must
// not read through it.
Motion* const kModelPart = reinterpret_cast<Motion*>(0x1000);

class DemoModelTest : public testing::Test {
protected:
    // The name alone selects the kind of model, and the scene's partCount at this moment affects
    // how many instances are made, so set it before the call.
    std::unique_ptr<DemoModel> Make(const char* name)
    {
        return std::make_unique<DemoModel>(name, nullptr, 0, kModelPart, nullptr, nullptr, scene);
    }
    // Runs the object to its playing state with the trace cleared.
    void Play(DemoModel& model)
    {
        model.Update(); // 0 -> 3
        model.Update(); // 3 -> 4
        // The model waits in state 4 until it is told to start, so the state is written by hand
        // and the next Update does the start.
        model.state = kDemoObjectStart;
        model.Update();
        trace.calls.clear();
    }
    // Searching backwards from position 0 can match only at the very beginning, so this is a
    // starts-with test: "i" picks the calls of all instances, "i0" those of the first.
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& call : trace.calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }

    // Must stay declared before the scene, which takes a reference to it when it is constructed.
    CallTrace trace;
    FakeDemoScene scene{trace};
};

TEST_F(DemoModelTest, TheNameDecidesTheKindOfModelAndItsInstances)
{
    // Two instances let one part load while another plays, so a model with one part gets one, and
    // so does a stage even with three parts. Near misses such as BGX, STG3102 and OBJ5301 show
    // that the prefix alone does not settle the kind.
    struct Case {
        const char* name;
        int32_t parts;
        bool stage, background, noFog, breakables;
        size_t instances;
    } const cases[] = {
        {"CHR001", 2, false, false, false, false, 2}, {"CHR001", 1, false, false, false, false, 1},
        {"STG3103", 3, true, false, false, true, 1},  {"STG3102", 3, true, false, false, false, 1},
        {"BG1", 2, false, true, false, false, 2},     {"BGX", 2, false, false, false, false, 2},
        {"SKY01", 2, false, false, true, false, 2},   {"OBJ5310", 2, false, false, true, false, 2},
        {"OBJ5301", 2, false, false, false, false, 2},
    };
    for (const Case& c : cases) {
        // Forgets the previous model's instances, so that the count and made[0] belong to this
        // case's model.
        scene.made.clear();
        scene.partCount = c.parts;
        auto model = Make(c.name);
        EXPECT_EQ(model->isStage, c.stage) << c.name;
        EXPECT_EQ(model->isBackground, c.background) << c.name;
        EXPECT_EQ(model->noFogModel, c.noFog) << c.name;
        EXPECT_EQ(model->checksBreakables, c.breakables) << c.name;
        EXPECT_EQ(scene.made.size(), c.instances) << c.name << " with " << c.parts << " parts";
        EXPECT_EQ(scene.made[0]->modelType, c.name);
        EXPECT_EQ(model->Priority(), DemoObject::kModelPriority);
    }
}

TEST_F(DemoModelTest, TheParameterTextSetsTintFogAndSceneAndWritesTheBloomsEveryTime)
{
    // The whole trace is compared, order included. COLOR_SCALE comes out one lower than written (1
    // gives 0, 2 gives 1) and as 1 when absent. Colours are packed as hex bytes with FF for a
    // missing alpha, so 16 32 48 becomes 102030FF, while BACK_COLOR is divided by 255, so 51
    // becomes 0.200. An enable of 256 comes out as 0, as its low byte would.
    struct Case {
        const char* text;
        std::vector<std::string> calls;
    } const cases[] = {
        {"#THRESHOLD_BLOOM_ENABLE 1 #EOF",
         {"shared-blocks", "cutscene-started", "colour-scale 1", "bloom far 0 FFFFFFFF threshold 1 FFFFFFFF"}},
        {"#TOON_COLOR 16 32 48 #FAR_BLOOM_ENABLE 256 #FAR_BLOOM_COLOR 1 2 3 4 #COLOR_SCALE 1 #EOF",
         {"shared-blocks", "cutscene-started", "tint 102030FF", "colour-scale 0",
          "bloom far 0 01020304 threshold 0 FFFFFFFF"}},
        {"#BACK_COLOR 255 0 51 #PROJECTION 10 5000.5 #THRESHOLD_COLOR 9 8 7 #COLOR_SCALE 2 #EOF",
         {"shared-blocks", "cutscene-started", "clear 1.000 0.000 0.200", "colour-scale 1", "projection 10 5000.5",
          "bloom far 0 FFFFFFFF threshold 0 090807FF"}},
    };
    for (const Case& c : cases) {
        auto model = Make("STG0101");
        trace.calls.clear();
        EXPECT_TRUE(model->ReadDrawParams(c.text, TextSize(c.text)));
        EXPECT_EQ(trace.calls, c.calls) << c.text;
    }

    // Fog numbers 0-5 map onto the graphics fog types; one outside turns the fog off.
    const int32_t fogTypes[][2] = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 0}, {-1, 0}};
    for (const auto& fog : fogTypes) {
        auto model = Make("SKY01");
        const std::string text = "#FOG " + std::to_string(fog[0]) + " 1 2 3 100.5 900 #EOF";
        ASSERT_TRUE(model->ReadDrawParams(text.c_str(), TextSize(text.c_str())));
        EXPECT_EQ(model->fogOverride, 1);
        EXPECT_EQ(model->fogType, fog[1]) << fog[0];
        EXPECT_EQ(model->fogColour, 0x010203FFu);
        EXPECT_EQ(model->fogStart, 100.5f);
        EXPECT_EQ(model->fogEnd, 900.0f);
    }

    // Without its end marker the text is refused and nothing is written.
    auto model = Make("STG0101");
    // Set beforehand so that a refused text, which leaves the 1, can be told from an accepted one,
    // which clears it.
    model->toonEnabled = 1;
    trace.calls.clear();
    scene.stageManager = false;
    EXPECT_FALSE(model->ReadDrawParams("#TOON_COLOR 1 2 3", TextSize("#TOON_COLOR 1 2 3")));
    EXPECT_TRUE(trace.calls.empty());
    EXPECT_EQ(model->toonEnabled, 1);
    EXPECT_TRUE(model->ReadDrawParams("#EOF", 4));
    EXPECT_EQ(model->toonEnabled, 0) << "cleared by every read";
    EXPECT_TRUE(Calls("bloom").empty()) << "no stage manager";
}

TEST_F(DemoModelTest, BackgroundCardsDrawOnlyInTheBackgroundPassAndOthersOnlyInTheMain)
{
    // Each model here gets two instances, so the card owns i0 and i1, the box i2 and i3, and the
    // model made last starts at i4.
    auto card = Make("BG1");
    auto box = Make("BOX");
    Play(*card);
    Play(*box);
    card->DrawMain();
    box->DrawBackground();
    EXPECT_TRUE(Calls("i").empty());
    card->DrawBackground();
    box->DrawMain();
    EXPECT_EQ(Calls("i"), (std::vector<std::string>{"i0 draw scale 1 1 1", "i2 draw scale 1 1 1"}));

    // Nothing draws before state 3 or once ended.
    auto fresh = Make("BOX2");
    fresh->DrawMain();
    EXPECT_EQ(Calls("i4").size(), 0u);
}

TEST_F(DemoModelTest, AMirroredDrawAddsAFlippedCopyAndLeavesScaleOne)
{
    auto model = Make("CHR001");
    Play(*model);
    // A scale other than 1 shows that the flipped copy is drawn with 1 -1 1 and not with the
    // instance's own scale negated, and that the 2 is not put back afterwards.
    scene.made[0]->scale[0] = scene.made[0]->scale[1] = scene.made[0]->scale[2] = 2.0f;
    model->mirrored = 1;
    model->DrawMain();
    EXPECT_EQ(Calls("i0"), (std::vector<std::string>{"i0 draw scale 2 2 2", "i0 draw scale 1 -1 1"}));
    EXPECT_EQ(scene.made[0]->scale[1], 1.0f);
    EXPECT_EQ(scene.made[0]->scale[0], 1.0f);

    // A hidden object or a visibility track keyed 0 draws nothing.
    trace.calls.clear();
    model->visible = 0;
    model->DrawMain();
    model->visible = 1;
    // Channel 9 of the timeline's root is the visibility track; at 0 it hides the model even
    // though visible is 1 again.
    scene.lastTimeline->root.Set(9, 0.0f);
    model->DrawMain();
    EXPECT_TRUE(Calls("i0 draw").empty());
}

TEST_F(DemoModelTest, SkyModelsDrawWithoutFogUnlessTheTextGivesOneAndToonTintsWithoutOwnTint)
{
    auto sky = Make("SKY01");
    Play(*sky);
    // Without a fog from the text the sky turns fog off but still passes this colour along.
    sky->fogColour = 0x11223344u;
    sky->DrawMain();
    EXPECT_EQ(Calls("fog"), std::vector<std::string>{"fog-off 11223344"});

    const char* kSkyText = "#FOG 2 10 20 30 5 50 #TOON_COLOR 1 1 1 #EOF";
    // Fog number 2 maps to type 4, and 10 20 30 becomes 0A141EFF. The tint has to be the first
    // call, ahead of the draw it applies to.
    ASSERT_TRUE(sky->ReadDrawParams(kSkyText, TextSize(kSkyText)));
    trace.calls.clear();
    sky->DrawMain();
    EXPECT_EQ(trace.calls.front(), "tint 010101FF");
    EXPECT_EQ(Calls("fog"), std::vector<std::string>{"fog 4 0A141EFF 5 50"});

    trace.calls.clear();
    // The sky still has its toon colour from the text, but an instance with a tint of its own
    // suppresses it.
    scene.made[0]->ownTint = true;
    auto plain = Make("CHR001");
    Play(*plain);
    sky->DrawMain();
    plain->DrawMain();
    EXPECT_TRUE(Calls("tint").empty());
    EXPECT_EQ(Calls("fog").size(), 1u) << "an ordinary model leaves the fog alone";
}

TEST_F(DemoModelTest, TheNextPartTakesOverWhenTheMotionEndsAndTheLastEndsTheObject)
{
    Motion* const nextPart = reinterpret_cast<Motion*>(0x2000);
    scene.frameDelta = 2.0f;
    auto model = Make("CHR001");
    Play(*model);
    FakeDemoModelInstance& first = *scene.made[0];
    FakeDemoModelInstance& second = *scene.made[1];
    EXPECT_EQ(first.motionUpdates, 2) << "the bind's own update and one playing step";

    // The following part is put in place by hand, and clearing playing reports the current motion
    // as ended. The switch also needs the other instance loaded: load state 0 is still loading, 2
    // is ready.
    model->partMotion[1] = nextPart;
    first.playing = false;
    second.loadState = 0;
    model->Update();
    EXPECT_EQ(model->slot, 0) << "the other instance is still loading: keep stepping";
    second.loadState = 2;
    trace.calls.clear();
    model->Update();
    EXPECT_EQ(model->slot, 1);
    EXPECT_EQ(model->partMotion[0], nullptr);
    EXPECT_EQ(trace.calls, std::vector<std::string>{"i1 frame 100"}) << "(N - 1) x 100 with N = 2 frames";

    // No part follows the second one, so the end of its motion moves the object to its ending
    // state.
    second.playing = false;
    model->Update();
    EXPECT_EQ(model->state, DemoModel::kEnding);
    // Five updates in the ending state release nothing. The sixth could, but finds an instance
    // loading and holds back; the seventh releases both instances once, including the one whose
    // part was already dropped.
    for (int i = 0; i < 5; ++i)
        model->Update();
    EXPECT_EQ(first.releases + second.releases, 0) << "released from the sixth frame on";
    first.loadState = 0;
    model->Update();
    EXPECT_EQ(first.releases, 0) << "not while an instance is loading";
    first.loadState = 2;
    model->Update();
    EXPECT_EQ(model->state, DemoModel::kDone);
    EXPECT_EQ(first.releases, 1);
    EXPECT_EQ(second.releases, 1);
}

TEST_F(DemoModelTest, TheBreakableStageShowsOrHidesTheNumberedObjects)
{
    // Made first, so that made[0] is the stage's single instance, whose node decides between
    // broken and intact.
    auto stage = Make("STG3104");
    auto kept = Make("OBJ0202");
    auto broken = Make("OBJ0210");
    auto flagged = Make("OBJ0300");
    auto other = Make("CHR0210");
    // A hidden node means broken: OBJ0210 disappears while OBJ0202 stays. OBJ0300 stays too,
    // although its bit has not been set yet.
    scene.made[0]->nodesShown["v_eria00"] = false;
    Play(*stage);
    stage->Update();
    EXPECT_EQ(Calls("breakables").back(), "breakables broken");
    EXPECT_EQ(kept->visible, 1);
    EXPECT_EQ(broken->visible, 0);
    EXPECT_EQ(flagged->visible, 1);
    EXPECT_EQ(other->visible, 1);

    scene.made[0]->nodesShown["v_eria00"] = true;
    // The bit's number is the one in the object's name, so bit 300 keeps OBJ0300 on show while
    // OBJ0202 and OBJ0210, without theirs, are hidden. CHR0210 shares a number with an object but
    // not the prefix, and is left alone in both cases.
    scene.eventBits[300] = true;
    stage->Update();
    EXPECT_EQ(Calls("breakables").back(), "breakables intact");
    EXPECT_EQ(kept->visible, 0) << "shown exactly when its event bit is set";
    EXPECT_EQ(broken->visible, 0);
    EXPECT_EQ(flagged->visible, 1);

    scene.made[0]->nodesShown.clear();
    trace.calls.clear();
    stage->Update();
    EXPECT_TRUE(Calls("breakables").empty()) << "no node, no check";
}

} // namespace
