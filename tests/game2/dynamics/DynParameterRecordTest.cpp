// A body's parameter record: used only when its table is there, the record inside it and of the body's
// size; otherwise the body stays still and the report names the body, the table and what was wrong, once.
#include <gtest/gtest.h>

#include <string>

#include "DynChainFixture.h"
#include "game2/dynamics/DynChainNodeDesc.h"
#include "game2/dynamics/DynParameterRecord.h"
#include "support/engine/OsLogCapture.h"

namespace {

using DynParameterRecordTest = DynChainFixture;

TEST_F(DynParameterRecordTest, AnUnusableRecordIsRefusedAndReportedOncePerBodyAndTable)
{
    Pack({{"HAIRB"}, {"null"}});
    const struct {
        const char* body;
        uint8_t record;
        const char* item;
        int32_t bytes;
        const char* says;
    } cases[] = {
        {"kind A", 0, "gone", DynChainNodeDesc::kBytes, "kind A: its parameter table \"gone\" is missing"},
        {"kind B", 7, "chainTEST", DynChainNodeDesc::kBytes,
         "kind B: record 7 lies past parameter table \"chainTEST\" of 2 records"},
        {"kind C", 1, "chainTEST", 60, "kind C: parameter table \"chainTEST\" holds 44-byte records, not 60"},
    };
    for (const auto& c : cases) {
        OsLogCapture log;
        GameDataRef ref;
        Open(ref, c.record, c.item);
        EXPECT_EQ(DynParameterRecord(ref, c.bytes, c.body), nullptr) << c.body;
        EXPECT_EQ(DynParameterRecord(ref, c.bytes, c.body), nullptr) << c.body;
        ASSERT_EQ(log.lines.size(), 1u) << c.body << ": once, however often a body asks";
        EXPECT_EQ(log.lines[0].rfind(std::string("dynamics: ") + c.says, 0), 0u) << log.lines[0];
    }

    OsLogCapture log;
    GameDataRef ref;
    Open(ref, 1);
    EXPECT_EQ(DynParameterRecord(ref, DynChainNodeDesc::kBytes, "kind D"), ref.GetRecord());
    EXPECT_NE(ref.GetRecord(), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
