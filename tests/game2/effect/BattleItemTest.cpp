// Battle items as the hero meets them: what each kind needs and gives, the spin-up of a refused item, the
// delay before a new item can be taken, the collectibles' event bits, the models from the stage's tables,
// and the two drops of a defeated character.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game2/effect/BattleItem.h"
#include "game2/effect/PickupsInstall.h"
#include "game2/enemy/MoneyDropRequest.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/player/PlayerFixture.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/GameProgressRecord.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ByteImage.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/ravav/RslWriter.h"

namespace {

class BattleItemTest : public PlayerFixture {
protected:
    BattleItemTest()
    {
        TaskManager::Init();
        main = static_cast<YbGameTask*>(CreateYbGameTask());
        main->progress = &record;
        ProgressOptions::SetGameLevel(1);
        SetGameSoundSlots(&sounds);
        manager->hud = &hud;
        hero.maxLife = 60.0f;
        hero.life = 60.0f;
        hero.position = {0, 0, 0};
    }
    ~BattleItemTest() override
    {
        BattleItem::DeleteAll();
        MoneyDropRequest::DeleteAll();
        manager->hud = nullptr;
        SetGameSoundSlots(nullptr);
        main->progress = nullptr;
        MainTask::current = nullptr;
        main->Kill();
        TaskManager::Flush();
    }

    // An item of kind lying at the hero's feet, its 44 frames of delay already run.
    static BattleItem* Ready(int32_t kind)
    {
        auto* item = new BattleItem({0, 0, 0}, kind, 0, 1.0f, 10.0f);
        item->pickupDelay = 0;
        return item;
    }
    static bool Alive(const BattleItem* item)
    {
        for (BattleItem* i = BattleItem::First(); i != nullptr; i = static_cast<BattleItem*>(i->Next()))
            if (i == item)
                return true;
        return false;
    }

    // A stage list whose "BTLITEM" table holds the models of the given names.
    void StageWithModels(std::initializer_list<const char*> names)
    {
        RslWriter models, items, list;
        models.stringTable = items.stringTable = false;
        for (const char* name : names) {
            Gm2Writer writer;
            writer.roots = {Gm2Node("ROOT")};
            models.Item(name, writer.Build(true));
        }
        items.Table("MODEL", models);
        list.Table("BTLITEM", items);
        stageBytes = std::make_unique<AlignedImage>(list.Build(true));
        stage.stageList = RslTable::Open(stageBytes->data(), stageBytes->size);
        stage.stateValue = 17;
    }

    YbGameTask* main = nullptr;
    GameProgressRecord record{};
    FakeGameSoundSlots sounds;
    FakeStatusDisplay hud{trace};
    FakeStageManager stage;
    std::unique_ptr<AlignedImage> stageBytes;
};

TEST_F(BattleItemTest, EachKindIsTakenOnlyWhileItWouldGiveSomethingAndGivesItsShare)
{
    hero.SetBatteryMax(900, -1);
    const struct {
        const char* what;
        int32_t kind;
        int32_t difficulty;
        float life;
        int32_t charge;
        float gauge;
        bool taken;
        float lifeAfter;
        int32_t chargeAfter;
        int32_t notice;
    } cases[] = {
        {"health at full life", BattleItem::kHealth, 1, 60, 900, 0, false, 60, 900, -1},
        {"health below full", BattleItem::kHealth, 1, 30, 900, 0, true, 50, 900, 0},
        {"health at difficulty 2 gives a sixth", BattleItem::kHealth, 2, 30, 900, 0, true, 40, 900, 0},
        {"health never past the maximum", BattleItem::kHealth, 1, 59, 900, 0, true, 60, 900, 0},
        {"full health", BattleItem::kFullHealth, 1, 1, 900, 0, true, 60, 900, 2},
        {"battery at full charge", BattleItem::kBattery, 1, 60, 900, 0, false, 60, 900, -1},
        {"battery at difficulty 2 still gives a third", BattleItem::kBattery, 2, 60, 100, 0, true, 60, 400, 1},
        {"full battery", BattleItem::kFullBattery, 1, 60, 5, 0, true, 60, 900, 3},
        {"gauge item at a full gauge", BattleItem::kGauge, 1, 60, 900, 1.0f, false, 60, 900, -1},
        {"gauge item", BattleItem::kGauge, 1, 60, 900, 0.25f, true, 60, 900, 4},
        {"an unknown kind", 5000, 1, 1, 1, 0, false, 1, 1, -1},
    };
    for (const auto& c : cases) {
        ProgressOptions::SetGameLevel(c.difficulty);
        hero.life = c.life;
        hero.SetBatteryCharge(c.charge, -1);
        hero.gauge = c.gauge;
        trace.calls.clear();
        BattleItem* item = Ready(c.kind);
        BattleItem::UpdateAll();
        EXPECT_EQ(!Alive(item), c.taken) << c.what;
        EXPECT_FLOAT_EQ(hero.life, c.lifeAfter) << c.what;
        EXPECT_EQ(hero.GetBatteryCharge(-1), c.chargeAfter) << c.what;
        int notices = 0;
        for (const std::string& call : trace.calls)
            notices += call.rfind("notice ", 0) == 0;
        EXPECT_EQ(notices, c.notice >= 0 ? 1 : 0) << c.what;
        if (c.notice >= 0) {
            EXPECT_EQ(trace.Count("notice " + std::to_string(c.notice)), 1) << c.what;
        }
        BattleItem::DeleteAll();
    }
}

TEST_F(BattleItemTest, ACollectibleSetsItsEventBitAndPushesItsNoticeWithTheCharactersVoice)
{
    BattleItem::UpdateAll();
    BattleItem* item = Ready(950);
    EXPECT_FALSE(EventBits::Check(950));
    BattleItem::UpdateAll();
    EXPECT_FALSE(Alive(item));
    EXPECT_TRUE(EventBits::Check(950));
    EXPECT_EQ(trace.Count("notice 33"), 1);
    EXPECT_EQ(sounds.CountOf(430), 1);
    EXPECT_EQ(sounds.CountOf(643), 1) << "the hero's voice at the item";
}

TEST_F(BattleItemTest, ARefusedItemSpinsUpOncePerApproachAndIsTakenOnceLifeDrops)
{
    StageWithModels({"OBJ3011.GM2", "OBJ079.GM2"});
    BattleItem* item = Ready(BattleItem::kHealth);
    ASSERT_NE(item->itemModel, nullptr);
    ASSERT_NE(item->baseModel, nullptr);
    EXPECT_EQ(sounds.CountOf(427), 1) << "the item's arrival";

    BattleItem::UpdateAll();
    EXPECT_EQ(item->refused, 1);
    const float before = item->spin;
    BattleItem::UpdateAll();
    EXPECT_NEAR(item->spin - before, 1.01f, 1e-3f) << "spun up to 1.01 radians a frame";
    EXPECT_GE(item->spin, -3.1415927f);
    EXPECT_LT(item->spin, 3.1415927f);
    for (int i = 0; i < 178; ++i)
        BattleItem::UpdateAll();
    const float settled = item->spin;
    BattleItem::UpdateAll();
    float step = item->spin - settled;
    if (step < 0.0f)
        step += 6.2831855f;
    EXPECT_NEAR(step, 0.01f, 2e-3f) << "back to 0.01 after three seconds";

    // Staying close refuses no further; leaving and coming back spins it up again.
    hero.position = {0, 0, 50};
    BattleItem::UpdateAll();
    EXPECT_EQ(item->refused, 0);
    hero.position = {0, 0, 0};
    BattleItem::UpdateAll();
    EXPECT_EQ(item->refused, 1);
    EXPECT_FLOAT_EQ(item->refuse.target, 0.0f);

    hero.life = 50.0f;
    BattleItem::UpdateAll();
    EXPECT_FALSE(Alive(item)) << "taken while still touched";
    EXPECT_FLOAT_EQ(hero.life, 60.0f);
    EXPECT_EQ(sounds.CountOf(428), 1);
}

TEST_F(BattleItemTest, ANewItemUnderThePlayerWaits44FramesAndTheDyingPlayerTakesNothing)
{
    hero.life = 10.0f;
    auto* item = new BattleItem({0, 0, 0}, BattleItem::kHealth, 0, 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(item->position.y, 0.5f);
    EXPECT_EQ(item->itemModel, nullptr) << "no stage tables, no models";
    for (int frame = 1; frame < 44; ++frame) {
        BattleItem::UpdateAll();
        ASSERT_TRUE(Alive(item)) << frame;
    }
    hero.mainState = 13;
    BattleItem::UpdateAll();
    EXPECT_TRUE(Alive(item)) << "not while dying";
    hero.mainState = 0;
    BattleItem::UpdateAll();
    EXPECT_FALSE(Alive(item));
}

TEST_F(BattleItemTest, ADefeatedCharacterDropsItsItemAndItsMoneyCappedAtThePlayersMaximum)
{
    // Through the game's drops, as a defeated character asks for them.
    GameBattleItemDrops drops;
    Actor& grunt = hero;
    grunt.dropItemId = -1;
    grunt.moneyDrop = 0;
    drops.DropOnDefeat(grunt);
    EXPECT_EQ(BattleItem::First(), nullptr);
    EXPECT_EQ(MoneyDropRequest::First(), nullptr);
    grunt.dropItemId = BattleItem::kBattery;
    grunt.position = {5.0f, 0.0f, 7.0f};
    drops.DropOnDefeat(grunt);
    ASSERT_NE(BattleItem::First(), nullptr);
    EXPECT_EQ(BattleItem::First()->kind, BattleItem::kBattery);
    EXPECT_FLOAT_EQ(BattleItem::First()->pickupRadius, 10.0f);
    EXPECT_FLOAT_EQ(BattleItem::First()->position.x, 5.0f) << "where the character stands";

    hero.moneyMax = 1000;
    hero.money = 900;
    grunt.dropItemId = -1;
    grunt.moneyDrop = 500;
    grunt.typeId = 158;
    drops.DropOnDefeat(grunt);
    EXPECT_EQ(hero.money, 1000);
    EXPECT_EQ(trace.Count("notice 7"), 1);
    ASSERT_NE(MoneyDropRequest::First(), nullptr);
    EXPECT_EQ(MoneyDropRequest::First()->amount, 500);
    EXPECT_EQ(MoneyDropRequest::First()->coinLimit, 150);
    grunt.moneyDrop = 0;
    DropMoneyOnDefeat(grunt);
    EXPECT_EQ(MoneyDropRequest::LiveCount(), 1) << "nothing for no money";
}

} // namespace
