// A scene's parameter text: handed to the other readers, then the effect set of the auxiliary buses and
// the 3D listener's unit distance, each key searched from the text's start.
#include <gtest/gtest.h>

#include "game2/model/ModelDrawState.h"
#include "game2/model/ModelShadowPass.h"
#include "game2/sound/SoundEffectTable.h"
#include "game2/system/main/GamePorts.h"
#include "game2/system/main/SceneParamText.h"
#include "support/CallTrace.h"
#include "support/game2/FakeAuxEffectBuses.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeGameSoundControl.h"
#include "game2/stage/StageDrawParams.h"
#include "support/game2/FakeSceneParamReaders.h"
#include "support/game2/SceneTexts.h"
#include "support/mw/PanicCapture.h"
#include "support/SestWriter.h"

namespace {

// Compared whole with what the capture collected, so the path, the condition's wording and the
// closing newline all count; a change to any of them in the listener's assertion has to be
// repeated here.
constexpr const char* kDistanceReport =
    "code\\mw\\snd\\snd_sound3dlistener:92 Panic:MW:Failed assertion unitDistance > 0.0f\n";

// Runs the scene text against fakes. The sound control and the readers write into one shared
// trace, so their relative order can be checked, while the buses keep a call list of their own.
// The effect table holds a single set, "cave", whose first slot is effect 3 with the parameters 1
// 2 3 0 0 0.
class SceneParamTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GamePortSet.sound = &sound;
        GamePortSet.paramReaders = &readers;
        SoundEffectTable::SetBuses(&buses);
        SestWriter::Record cave;
        cave.name = "cave";
        cave.effects[0] = {3, {1, 2, 3, 0, 0, 0}};
        writer.records = {cave};
        table = writer.Build();
        ASSERT_TRUE(SoundEffectTable::Init(table.data(), uint32_t(table.size())));
        // Anything the set-up made the buses record is dropped, so the lists compared below hold
        // the scene text's calls alone.
        buses.calls.clear();
    }
    void TearDown() override
    {
        // The table is cleared while the buses are still installed; the global pointers go next,
        // before the fakes they name are destroyed with the fixture.
        SoundEffectTable::Clear();
        SoundEffectTable::SetBuses(nullptr);
        GamePortSet = GamePorts{};
    }

    // Declared before the two fakes that take a reference to it, so it is built first and
    // destroyed last.
    CallTrace trace;
    FakeGameSoundControl sound{trace};
    FakeSceneParamReaders readers{trace};
    FakeAuxEffectBuses buses;
    SestWriter writer;
    // A member rather than a local of SetUp, so the bytes given to Init stay alive for the whole
    // test body.
    std::vector<uint8_t> table;
};

TEST_F(SceneParamTextTest, TheUnitDistanceTakesPositiveNumbersAndReportsTheRestKeepingTheOldOne)
{
    struct Case {
        const char* text;
        const char* applied; // null: none
        bool reported;
    } cases[] = {
        {"#SOUNDUNITDISTANCE 0050 #EOF", "unit-distance 50", false},
        {"#SOUNDUNITDISTANCE 2.5 #EOF", "unit-distance 2.5", false},
        {"#SOUNDUNITDISTANCE 0 #EOF", nullptr, true},
        {"#SOUNDUNITDISTANCE -3 #EOF", nullptr, true},
        {"#SOUNDUNITDISTANCE A #EOF", nullptr, true},   // taken as a number, and converts to 0
        {"#SOUNDUNITDISTANCE @7 #EOF", nullptr, true},  // the same
        {"#SOUNDUNITDISTANCE ## #EOF", nullptr, false}, // not a number: nothing changes
        {"#SOUNDUNITDISTANCE #EOF", nullptr, false},
        {"#OTHER 5 #EOF", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PanicCapture panics;
        trace.calls.clear();
        ApplySceneText(c.text);
        // Both possible values are summed, so the result is 1 when something was applied and 0
        // otherwise; which of the two it was is settled by the next check.
        EXPECT_EQ(trace.Count("unit-distance 50") + trace.Count("unit-distance 2.5"), c.applied != nullptr);
        if (c.applied != nullptr) {
            EXPECT_EQ(trace.Count(c.applied), 1) << trace.Text();
        }
        EXPECT_EQ(panics.Reports(), c.reported ? std::vector<std::string>{kDistanceReport} : std::vector<std::string>{});
    }
}

TEST_F(SceneParamTextTest, TheEffectSetIsFoundAnywhereAndItsAbsenceClearsBothBuses)
{
    FakeStageManager stage;
    ModelDraw = ModelDrawState{};
    ApplySceneText("#SOUNDUNITDISTANCE 10 #DRAWORDER 3 #SOUNDEFFECT cave #SHADOW_COLOR 1 2 3 260 #EOF");
    // Both buses are emptied before the new effect is created and appended to bus 0.
    EXPECT_EQ(buses.calls, (std::vector<std::string>{"clear 0", "clear 1", "create 3 1 2 3 0 0 0", "append 0 #1"}));
    EXPECT_EQ(trace.Text(), "filter unit-distance 10");
    EXPECT_EQ(StageDraw().drawOrder, 3) << "the stage's draw parameters are read from the same text";
    EXPECT_EQ(ModelDraw.shadowColour[2], 3) << "and the shadow colour";
    EXPECT_EQ(ModelDraw.shadowColour[3], 4) << "the low byte of 260";
    ModelDraw = ModelDrawState{};
    EXPECT_EQ(stage.bloomTexts.size(), 1u) << "bloom settings only while a stage manager exists";

    buses.calls.clear();
    ApplySceneText("#SOUNDEFFECT nowhere #EOF");
    EXPECT_TRUE(buses.calls.empty()) << "an unknown set changes nothing";

    // A text without the effect key still empties both buses, and only then is effect #1
    // destroyed. That it was there to destroy shows that the unknown name had left it alone.
    ApplySceneText("#SOUNDUNITDISTANCE 10 #EOF");
    EXPECT_EQ(buses.calls, (std::vector<std::string>{"clear 0", "clear 1", "destroy #1"}))
        << "the previous scene's set is gone";
}

TEST_F(SceneParamTextTest, ATextWhoseEndMarkerLiesPastItsSizeIsReadByNoReader)
{
    // The item ends inside "#EOF": whatever follows it in memory belongs to another file.
    const std::string item = "#SOUNDUNITDISTANCE 10 #DRAWORDER 3 #SHADOW_COLOR 1 2 3 4 #SOUNDEFFECT cave #EOF";
    // All four bytes are 9, so the untouched colour is recognised whatever the byte order.
    SetShadowColorRgba(0x09090909u);
    // One byte short: the final "F" is in memory but outside the stated size, so the end marker
    // does not count as found.
    ApplySceneParamText(item.data(), int32_t(item.size()) - 1);
    EXPECT_EQ(trace.Count("unit-distance 10"), 0) << trace.Text();
    EXPECT_EQ(StageDraw().drawOrder, 0);
    EXPECT_EQ(ModelDraw.shadowColour[0], 9);
    EXPECT_EQ(buses.calls, (std::vector<std::string>{"clear 0", "clear 1"})) << "no set is named";

    ApplySceneParamText(item.data(), int32_t(item.size()));
    EXPECT_EQ(trace.Count("unit-distance 10"), 1) << "the whole item is read";
    EXPECT_EQ(StageDraw().drawOrder, 3);
    EXPECT_EQ(ModelDraw.shadowColour[0], 1);
    // The draw state is global and outlives the fixture, so it goes back to its defaults for later
    // tests.
    ModelDraw = ModelDrawState{};
}

} // namespace
