// An instance loading its resource list from the disc: the program, motions, model table and the title
// image of the game language.
#include "ScriptRuntimeFixture.h"
#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "game2/motion/Motion.h"
#include "support/Ga2Writer.h"
#include "support/Gct0Writer.h"
#include "support/engine/MemoryArchive.h"
#include "support/engine/OsLogCapture.h"
#include "support/ravav/RslWriter.h"

namespace {

// The width is the mark by which the tests tell which title image was loaded.
Bytes Title(uint16_t width)
{
    Gct0Writer w;
    w.width = width;
    return w.Build();
}

// The bytes carry no terminating zero, as strlen leaves it out, so whatever reads such an item has
// to go by its size.
Bytes Text(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

// A nested table as the files have them: its names go to the one string table of the whole list.
RslWriter Nested()
{
    RslWriter table;
    table.stringTable = false;
    return table;
}

// Mounts an archive in memory with three resource lists and drives the load by hand. The instance
// posts requests and takes results in its own Update, while the ResourceLoader does its work only
// when a test updates it, so each state between the two can be observed.
class ScriptResources : public ScriptRuntimeTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because it starts the script system that the instances of
        // these tests need.
        ScriptRuntimeTest::SetUp();
        archive = MemoryArchive::MountNew();
        ASSERT_TRUE(archive);
        loop = new ResourceLoader();
        ScriptAssembler a;
        a.AddFunction("Main").code.Return();
        RslWriter list;
        list.Table("SCRIPT", Nested().Item("EV01.SCR", a.Build(ScriptByteOrder::Swapped)));
        // Three motions for three slots: a named one, an unnamed one built in the writer's other
        // form, and bytes that are no motion. The bad one is last, so the test can see that the
        // slots before it are still filled.
        list.Table("MOTION", Nested()
                                 .Item("WALK.GA2", Ga2Writer().Build(false))
                                 .Unnamed(Ga2Writer().Build(true))
                                 .Item("BROKEN.GA2", Text("not a motion at all")));
        list.Table("MODEL", Nested().Item("CAR.GM2", Text("model bytes")));
        // The image is an unnamed item beside a nested table that holds the position as text.
        // "TITLE_F" leaves that table out on purpose, which lets a test see what the position is
        // without it.
        list.Table("TITLE", Nested().Unnamed(Title(8)).Table("POSITION", Nested().Item("X", Text("12.5")).Item("Y", Text("40"))));
        list.Table("TITLE_F", Nested().Unnamed(Title(16)));
        archive->Add("SCRIPT/EV01.RSL", list.Build(true));
        // A file of no bytes and a list whose only table is empty are different cases: the first
        // has no list structure to parse at all.
        archive->Add("SCRIPT/EMPTY.RSL", Bytes());
        archive->Add("SCRIPT/BARE.RSL", RslWriter().Table("MOTION", Nested()).Build(true));
    }
    void TearDown() override
    {
        // The base deletes the remaining instances first, while the loader and the mounted files
        // they may still use exist. The loader is released next and the file system is shut down
        // last. The language is global and would otherwise leak into later tests.
        ScriptRuntimeTest::TearDown();
        GameSystem.gameLanguage = 0;
        loop.Reset();
        FileSystem::Shutdown();
    }
    // Loads the list into a new instance: the open and read are posted in one tick, taken in the next.
    ScriptInstance* Load(const char* path)
    {
        // CreateAndLoad returns an id, not a pointer, so the instance has to be found again before
        // it can be updated.
        ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::CreateAndLoad(path));
        instance->Update();
        EXPECT_EQ(instance->LoadState(), kScriptReading);
        // The read is carried out here, between the two instance updates. Without this call the
        // second Update would find no finished data and the instance would not be loaded.
        loop->Update();
        instance->Update();
        return instance;
    }

    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loop;
};


TEST_F(ScriptResources, AListGivesItsProgramMotionsModelsAndTitle)
{
    ScriptInstance* instance = Load("SCRIPT/EV01.RSL");
    EXPECT_EQ(instance->LoadState(), kScriptLoaded);
    // The file name is cleared once the load is through.
    EXPECT_STREQ(instance->FileName(), "");
    EXPECT_TRUE(ScriptInstance::IsLoaded(instance->Id()));
    ASSERT_NE(instance->Program(), nullptr);
    EXPECT_NE(instance->Program()->FindFunctionByName("Main", false), nullptr);
    ASSERT_NE(instance->motions[0], nullptr);
    EXPECT_EQ(instance->motions[0]->state, kMotionReady);
    ASSERT_NE(instance->motions[1], nullptr) << "an unnamed motion is converted bare";
    EXPECT_EQ(instance->motions[1]->soundRow, -1);
    EXPECT_EQ(instance->motions[2], nullptr) << "a motion that does not convert leaves its slot empty";
    EXPECT_NE(instance->modelTable, nullptr);
    EXPECT_TRUE(instance->titlePresent);
    EXPECT_EQ(instance->title.width, 8);
    // The position is stored as text and parsed: "12.5" becomes 12.5 and "40" becomes 40.
    EXPECT_EQ(instance->titleX, 12.5f);
    EXPECT_EQ(instance->titleY, 40.0f);
    EXPECT_NE(instance->CallFunction("Main", kScriptInt32, 0), nullptr);

    ScriptInstance::Delete(instance);
}

TEST_F(ScriptResources, TheTitleFollowsTheGameLanguage)
{
    // Languages 0, 6 and 7 take the "TITLE" image of width 8 and language 3 the "TITLE_F" image of
    // width 16. Language 2 finds no title in this list, and the load must still succeed without
    // one.
    const struct {
        int32_t language;
        bool present;
        uint16_t width;
    } cases[] = {{0, true, 8}, {3, true, 16}, {6, true, 8}, {7, true, 8}, {2, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        GameSystem.gameLanguage = c.language;
        ScriptInstance* instance = Load("SCRIPT/EV01.RSL");
        EXPECT_EQ(instance->titlePresent, c.present);
        if (c.present) {
            EXPECT_EQ(instance->title.width, c.width);
        }
        // Width 8 is the only title that comes with a position; for width 16 and for no title the
        // x stays at the 0 of a new instance.
        EXPECT_EQ(instance->titleX, c.width == 8 ? 12.5f : 0.0f) << "no \"POSITION\" keeps the position";
        ScriptInstance::Delete(instance);
    }
}

TEST_F(ScriptResources, AMissingFileRetriesAndListsWithoutScriptRunNothing)
{
    ScriptInstance* missing = ScriptInstance::FindById(ScriptInstance::CreateAndLoad("SCRIPT/NONE.RSL"));
    // The loader is not updated here: the file is not found at the open, so the instance stays in
    // the requested state however many ticks pass.
    for (int tick = 0; tick < 3; ++tick)
        missing->Update();
    EXPECT_EQ(missing->LoadState(), kScriptLoadRequested);
    EXPECT_FALSE(missing->RequestLoad("SCRIPT/EV01.RSL")) << "still loading";

    ScriptInstance* bare = Load("SCRIPT/BARE.RSL");
    EXPECT_EQ(bare->LoadState(), kScriptLoaded);
    EXPECT_EQ(bare->Program(), nullptr);
    EXPECT_EQ(bare->motions[0], nullptr);
    // A call on an instance without a program answers null instead of failing, so a caller has to
    // check the result.
    EXPECT_EQ(bare->CallFunction("Main", kScriptInt32, 0), nullptr);

    ScriptInstance* empty = Load("SCRIPT/EMPTY.RSL");
    EXPECT_EQ(empty->LoadState(), kScriptLoaded) << "an empty file loads as a list of nothing";
    EXPECT_EQ(empty->Program(), nullptr);
}

// A list whose read fails gives zeros, never a program: the instance opens it again on the next tick, as it
// does while the file is not there, and the log names it once.
TEST_F(ScriptResources, AListWhoseReadFailsIsOpenedAgainAsAMissingOneUntilItReads)
{
    archive->FailReads("SCRIPT/EV01.RSL");
    OsLogCapture log;
    ScriptInstance* instance = ScriptInstance::FindById(ScriptInstance::CreateAndLoad("SCRIPT/EV01.RSL"));
    // One attempt takes two rounds: the instance opens the list and the loader's read fails, then
    // the next Update sees the failure and falls back to requesting. Six rounds therefore make
    // three opens, in rounds 0, 2 and 4.
    for (int tick = 0; tick < 6; ++tick) {
        instance->Update();
        loop->Update();
    }
    EXPECT_NE(instance->LoadState(), kScriptLoaded);
    EXPECT_EQ(instance->Program(), nullptr);
    const std::vector<std::string> opened = archive->Opened();
    EXPECT_EQ(std::count(opened.begin(), opened.end(), "SCRIPT/EV01.RSL"), 3) << "opened on every other tick";
    EXPECT_EQ(log.Count("\"SCRIPT/EV01.RSL\" is in the data archives but could not be read"), 1u)
        << testing::PrintToString(log.lines);

    archive->MendReads("SCRIPT/EV01.RSL");
    // The limit of three rounds keeps a broken retry from looping forever. A mended list needs one
    // round to open and read and another to take the data.
    for (int tick = 0; tick < 3 && instance->LoadState() != kScriptLoaded; ++tick) {
        instance->Update();
        loop->Update();
    }
    EXPECT_EQ(instance->LoadState(), kScriptLoaded);
    EXPECT_NE(instance->Program(), nullptr);
}

} // namespace
