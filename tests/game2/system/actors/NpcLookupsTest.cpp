// Where NPC definitions, grunt motion groups, NPC resources and common-object models are found in the
// loaded stage's resource list.
#include <gtest/gtest.h>

#include <string>

#include "ActorManagerFixture.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ravav/RslWriter.h"

namespace {

// Builds resource lists in memory, opens them as the stage's tables and compares the bytes that
// the manager's lookups return. In the usual layout a lookup goes from the stage list through
// NPCRSL to the item NPCDEF, which is itself a complete file with the groups and a second NPCRSL.
// A stage loaded from a resource list holds those groups at its top level instead. Each payload
// has its own text, so a hit in the wrong group shows up as a mismatch.
RslWriter Nested()
{
    RslWriter table;
    // Only inner tables are written without a string table; the outer writers keep their default.
    table.stringTable = false;
    return table;
}

// A group table whose first item is the definition.
RslWriter Group(const std::string& definition)
{
    RslWriter group = Nested();
    group.Item("DEF", BytesOf(definition));
    return group;
}

// The NPC definition table as its own file: groups and the NPC resources.
Bytes NpcDefinitions()
{
    RslWriter resources = Nested();
    resources.Item("NPC000", BytesOf("npc-zero"));
    resources.Item("NPC001", BytesOf("npc-one"));
    RslWriter defs;
    defs.Table("ZAKOKNIFEMOT", Group("knife-moves"));
    defs.Table("ZAKOFiveMachineGunMOT", Group("five-mg-moves"));
    defs.Table("ZAKOCMNMOT_Five", Group("five-common"));
    defs.Table("EMPTYGROUP", Nested());
    defs.Table("NPCRSL", resources);
    return defs.Build(true);
}

// The data carries no length, so the caller passes one, which must not exceed the item's size.
// Null becomes a text of its own so that a failed lookup prints readably.
std::string Text(const void* data, size_t size)
{
    return data != nullptr ? std::string(static_cast<const char*>(data), size) : "<null>";
}

class NpcLookupsTest : public ActorManagerFixture {
protected:
    NpcLookupsTest()
    {
        RslWriter npcList = Nested();
        npcList.Item("NPCDEF", NpcDefinitions());
        RslWriter models = Nested();
        models.Item("obj0007.rsl", BytesOf("model-7"));
        models.Item("OBJ12345.RSL", BytesOf("model-12345"));
        RslWriter list;
        list.Table("NPCRSL", npcList);
        list.Table("CMNMODEL", models);
        stageBytes = list.Build(true);
        stage.stageList = RslTable::Open(stageBytes.data(), uint32_t(stageBytes.size()));
        stage.stateValue = 17;
    }

    // Kept as a member because stageList is opened on these bytes and is used throughout the test.
    Bytes stageBytes;
};

TEST_F(NpcLookupsTest, GruntMotionGroupsAreNamedAfterTheWeaponWithItsLetterCase)
{
    struct Case {
        int32_t variant;
        const char* definition;
    };
    for (const Case& c : {Case{4, "knife-moves"}, Case{12, "five-mg-moves"}, Case{0, "<null>"}, Case{-1, "<null>"},
                          Case{13, "<null>"}}) {
        const std::string expected = c.definition;
        // When nothing should be found, the length is 0. A wrong non-null result then reads no
        // bytes and gives an empty text, which still differs from "<null>".
        EXPECT_EQ(Text(manager->FindZakoMotionDef(c.variant), expected == "<null>" ? 0 : expected.size()), expected)
            << c.variant;
    }
    // The same number means different things to the two lookups: 4 is the knife group above but
    // the Five group here.
    EXPECT_EQ(Text(manager->FindZakoCommonMotionDef(4), 11), "five-common");
    EXPECT_EQ(manager->FindZakoCommonMotionDef(0), nullptr) << "missing group";
    EXPECT_EQ(manager->FindZakoCommonMotionDef(-1), nullptr);
    EXPECT_EQ(manager->FindNpcDef("EMPTYGROUP"), nullptr) << "a group without a first item";
}

TEST_F(NpcLookupsTest, NpcResourcesAndCommonModelsByIndexAndFourDigitName)
{
    const char* name = nullptr;
    EXPECT_EQ(Text(manager->FindNpcResource(1, &name), 7), "npc-one");
    EXPECT_STREQ(name, "NPC001");
    // The name output is optional, and an index past the last resource gives null.
    EXPECT_EQ(manager->FindNpcResource(2, nullptr), nullptr);
    EXPECT_EQ(Text(manager->FindCommonModel(7), 7), "model-7") << "OBJ0007.RSL, letter case ignored";
    // Four digits is a minimum width: 7 is padded to 0007, while 12345 keeps all five.
    EXPECT_EQ(Text(manager->FindCommonModel(12345), 11), "model-12345");
    EXPECT_EQ(manager->FindCommonModel(8), nullptr);
}

TEST_F(NpcLookupsTest, NothingIsFoundBeforeTheStageListIsReady)
{
    stage.stateValue = 16;
    EXPECT_EQ(manager->FindZakoMotionDef(4), nullptr);
    EXPECT_EQ(manager->FindNpcResource(0, nullptr), nullptr);
    EXPECT_EQ(manager->FindCommonModel(7), nullptr);
}

TEST_F(NpcLookupsTest, AStageLoadedFromAResourceListIsSearchedItselfInAnyState)
{
    RslWriter resources = Nested();
    resources.Item("NPC000", BytesOf("rsl-npc"));
    RslWriter list;
    list.Table("ZAKOKNIFEMOT", Group("rsl-knife"));
    list.Table("NPCRSL", resources);
    Bytes bytes = list.Build(true);
    stage.rslList = RslTable::Open(bytes.data(), uint32_t(bytes.size()));
    stage.fromRsl = true;
    // State 0 would block the usual layout, but a stage from a resource list is searched
    // regardless.
    stage.stateValue = 0;
    EXPECT_EQ(Text(manager->FindZakoMotionDef(4), 9), "rsl-knife");
    EXPECT_EQ(Text(manager->FindNpcResource(0, nullptr), 7), "rsl-npc");
    // The definition file behind stageList does have a group for 12, so null here proves that the
    // search does not fall back to it.
    EXPECT_EQ(manager->FindZakoMotionDef(12), nullptr);
    // Without its own list the lookup gives null, even though stageList could still supply the
    // knife group.
    stage.rslList = nullptr;
    EXPECT_EQ(manager->FindZakoMotionDef(4), nullptr);
}

} // namespace
