// The heads-up display's texture arrays from its list: each table to its array, the bike pictures by
// the game language, at most each array's count, and entries without an image left unbound.
#include <gtest/gtest.h>

#include <map>

#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/hud/ScreenStatusTextures.h"
#include "game2/ui/widgets/ScrollBar.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ravav/RslWriter.h"

namespace {

namespace Textures = ScreenStatusTextures;

// Hands out one texture per image, remembering which image (by its first byte) each stands for.
std::map<GameTexture*, uint8_t>& Made()
{
    // Shared by the maker, which is a plain function without a fixture to write to, and by the
    // tests that look the marks up.
    static std::map<GameTexture*, uint8_t> made;
    return made;
}

GameTexture* MarkingMaker(void* image, uint32_t)
{
    auto* texture = new GameTexture();
    // The first byte is copied at once, so a mark stays readable whatever happens to the image
    // later.
    Made()[texture] = *static_cast<uint8_t*>(image);
    return texture;
}

uint8_t Mark(GameTexture* texture)
{
    // 0 stands for an unbound entry, so the tests' marks start at 1. A texture that this maker did
    // not make throws in at().
    return texture != nullptr ? Made().at(texture) : 0;
}

// A nested table names its entries in the list's one string table, as the lists are made.
RslWriter Nested()
{
    RslWriter table;
    table.stringTable = false;
    return table;
}

// Entry i is eight bytes of the value first + i: Marked(7, 50) gives the marks 50 to 56.
RslWriter Marked(int32_t count, uint8_t first)
{
    RslWriter table = Nested();
    for (int32_t i = 0; i < count; ++i)
        table.Item("I" + std::to_string(i), Bytes(8, uint8_t(first + i)));
    return table;
}

class ScreenStatusPictures : public testing::Test {
protected:
    ~ScreenStatusPictures() override
    {
        // The arrays under test are static and outlive each test. They must forget their textures
        // before these are deleted, or the next test would find dangling pointers and count the
        // entries as already bound.
        Textures::Release(); // no graphics: only forgets
        for (auto& [texture, mark] : Made())
            delete texture;
        Made().clear();
    }
};

TEST_F(ScreenStatusPictures, EachTableFillsItsArrayUpToItsCount)
{
    // Four entries with a gap: marks 30 and 31, one without an image, then 33. The last one shows
    // that the gap keeps its place and the entry behind it does not move up.
    RslWriter balloon = Marked(2, 30);
    balloon.Unnamed(Bytes()); // an entry without an image
    balloon.Item("I3", Bytes(8, 33));
    RslWriter bike = Nested();
    bike.Table("US", Marked(7, 50)).Table("GR", Marked(7, 60)).Table("FR", Marked(2, 70));
    RslWriter list;
    list.Table("TEXTURE", Marked(12, 1))
        .Table("TENSION_TEXTURE", Marked(2, 20))
        .Table("BALLOON_TEXTURE", balloon)
        .Table("Qe_BIKE", bike)
        .Table("SLOT", Marked(10, 100));
    Bytes image = list.Build(true);
    // The table is opened on the bytes of the image, which therefore stays in scope as long as the
    // table is used.
    RslTable* table = RslTable::Open(image.data(), uint32_t(image.size()));
    ASSERT_NE(table, nullptr);

    // The result counts the textures bound: 11 of the 12 in TEXTURE, 3 of the 4 balloons, and only
    // the 2 bike pictures of the chosen language, 28 in all.
    EXPECT_EQ(Textures::BindAll(table, 3, MarkingMaker), 11 + 2 + 3 + 2 + 10);
    EXPECT_EQ(Mark(Textures::Status()[0]), 1);
    EXPECT_EQ(Mark(Textures::Status()[10]), 11) << "the twelfth entry is past the array";
    EXPECT_EQ(Mark(Textures::Tension()[1]), 21);
    EXPECT_EQ(Mark(Textures::Balloon()[1]), 31);
    EXPECT_EQ(Textures::Balloon()[2], nullptr) << "an entry without an image stays unbound";
    EXPECT_EQ(Mark(Textures::Balloon()[3]), 33);
    EXPECT_EQ(Mark(Textures::Bike()[0]), 70) << "language 3 takes the FR sub-table";
    EXPECT_EQ(Textures::Bike()[2], nullptr);
    EXPECT_EQ(Mark(Textures::Slot()[9]), 109);
    EXPECT_EQ(SharedScrollArrow(), nullptr) << "a list without the arrow's item leaves the bars without arrows";

    // Nothing is made a second time for a bound entry, and the entries that had no image still add
    // nothing.
    EXPECT_EQ(Textures::BindAll(table, 3, MarkingMaker), 0) << "bound entries are kept";

    struct Case {
        int32_t language;
        const char* name;
    };
    // Languages 0, 1 and 6 all take the US table, while 4 has a table name of its own and gets
    // null rather than US when the list lacks it.
    for (const Case& c : {Case{2, "GR"}, Case{3, "FR"}, Case{0, "US"}, Case{1, "US"}, Case{6, "US"}}) {
        RslTable* sub = Textures::FindLanguageTable(table->FindTable("Qe_BIKE"), c.language);
        EXPECT_EQ(sub, table->FindTable("Qe_BIKE")->FindTable(c.name)) << c.language;
    }
    EXPECT_EQ(Textures::FindLanguageTable(table->FindTable("Qe_BIKE"), 4), nullptr) << "no SP sub-table";
    EXPECT_EQ(Textures::BindAll(nullptr, 0, MarkingMaker), 0);
}

TEST_F(ScreenStatusPictures, TheLoadRunsOnceAndDoesNotWaitForAMissingList)
{
    ASSERT_TRUE(Textures::LoadRequest());
    EXPECT_FALSE(Textures::LoadRequest()) << "a load runs";
    // Each poll runs one step and returns true only when the load is done, so even a missing list
    // takes two polls.
    EXPECT_FALSE(Textures::LoadPoll()) << "step 100: the list is read (here it is missing)";
    EXPECT_TRUE(Textures::LoadPoll()) << "step 200: done";
    EXPECT_TRUE(Textures::Loaded());
    // A finished load refuses a new request just as a running one does; LoadPoll is what tells the
    // two apart, since it goes on returning true.
    EXPECT_FALSE(Textures::LoadRequest()) << "loaded for the rest of the run";
    EXPECT_TRUE(Textures::LoadPoll());
}

TEST_F(ScreenStatusPictures, TheListsItemOfTheArrowsNameIsEveryScrollBarsArrowUntilReleased)
{
    RslWriter list;
    // The arrow is an item of the list itself, beside the tables and not inside one, and it counts
    // as one more texture: 1 slot + 1 arrow = 2.
    list.Table("SLOT", Marked(1, 100)).Item("SharedScrollArrow", Bytes(8, 90));
    Bytes image = list.Build(true);
    RslTable* table = RslTable::Open(image.data(), uint32_t(image.size()));
    ASSERT_NE(table, nullptr);

    EXPECT_EQ(Textures::BindAll(table, 0, MarkingMaker), 2);
    EXPECT_EQ(Mark(SharedScrollArrow()), 90);
    EXPECT_EQ(Textures::BindAll(table, 0, MarkingMaker), 0) << "the bound arrow is kept";
    // Release also withdraws the arrow shared with the scroll bars, which would otherwise keep a
    // texture that is deleted after the test.
    Textures::Release();
    EXPECT_EQ(SharedScrollArrow(), nullptr);
}

} // namespace
