// The keyword entries of a cut-scene model's sub-table as the task hands them to the model object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/system/ybdemo/DemoKeywords.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/ravav/RslWriter.h"

namespace {

// Builds a table in memory with one sub-table, HERO, that holds the model file first and then the
// given names in order, and runs ReadModelEntries on it. The bytes are a member so that the
// table's memory lives as long as the source the tests read.
struct ReadModel {
    std::vector<uint8_t> bytes;
    DemoModelSource source{};

    ReadModel(const std::vector<std::string>& entries, bool stageModel)
    {
        RslWriter model;
        model.stringTable = false;
        model.Item("HERO.GM2", {1, 2, 3, 4});
        // PARAM carries data, the text "p" with its terminator; a keyword entry is empty because
        // its name is all that counts.
        for (const std::string& name : entries)
            model.Item(name, name == "PARAM" ? std::vector<uint8_t>{'p', 0} : std::vector<uint8_t>{});
        RslWriter list;
        list.Table("HERO", model);
        bytes = list.Build(true);
        RslTable* table = RslTable::Open(bytes.data(), uint32_t(bytes.size()));
        RslTable* sub = table != nullptr ? table->FindTable("HERO") : nullptr;
        if (sub != nullptr)
            ReadModelEntries(*sub, stageModel, source);
    }
};

TEST(DemoKeywords, TextureShadowNeedsAStageModelAndNoNShadow)
{
    // The last two rows differ in where NSHADOW stands: it cancels the texture shadow from before
    // or after the keyword.
    const struct {
        std::vector<std::string> entries;
        bool stageModel;
        const char* texShadow; // null: none
        bool noShadow;
    } cases[] = {
        {{"TEXSHADOW", "J_HIP"}, true, "J_HIP", false},
        {{"TEXSHADOW", "J_HIP"}, false, nullptr, false},
        {{"NSHADOW", "TEXSHADOW", "J_HIP"}, true, nullptr, true},
        {{"TEXSHADOW", "J_HIP", "NSHADOW"}, true, nullptr, true},
    };
    for (const auto& c : cases) {
        ReadModel read(c.entries, c.stageModel);
        if (c.texShadow != nullptr)
            EXPECT_STREQ(read.source.keywords.texShadowNode, c.texShadow);
        else
            EXPECT_EQ(read.source.keywords.texShadowNode, nullptr);
        EXPECT_EQ(read.source.keywords.noShadow, c.noShadow ? 1 : 0);
    }
}

TEST(DemoKeywords, ParameterTextComesSecondAndKeywordValuesAreTheNextEntriesNames)
{
    // LINKTEXSHADOW takes the next two names, a model and a node, while SHADOWY and TEXSHADOWPARAM
    // take one each. PARAM is the second entry, right after the model file.
    ReadModel read({"PARAM", "LINKTEXSHADOW", "STAGEMDL", "J_ROOT", "SHADOWY", "-12", "TEXSHADOWPARAM",
                    "5 6 99999999999"},
                   true);
    EXPECT_STREQ(read.source.paramText, "p");
    EXPECT_STREQ(read.source.keywords.linkModel, "STAGEMDL");
    EXPECT_STREQ(read.source.keywords.linkNode, "J_ROOT");
    EXPECT_EQ(read.source.keywords.hasShadowY, 1);
    EXPECT_EQ(read.source.keywords.shadowY, -12.0f);
    EXPECT_EQ(read.source.keywords.hasTexShadowParams, 1);
    EXPECT_EQ(read.source.keywords.texShadowParams[0], 5);
    EXPECT_EQ(read.source.keywords.texShadowParams[1], 6);
    // 99999999999 does not fit 32 bits, so the third number stops at 2147483647.
    EXPECT_EQ(read.source.keywords.texShadowParams[2], INT32_MAX) << "clamped, not wrapped";
    EXPECT_EQ(read.source.keywords.texShadowParams[3], -1) << "absent";
}

TEST(DemoKeywords, AKeywordAtTheEndWithoutItsValueIsIgnored)
{
    for (const char* keyword : {"SHADOWY", "TEXSHADOW", "TEXSHADOWPARAM", "LINKTEXSHADOW"}) {
        // With HERO.GM2 in front, the keyword is both the second entry, where a parameter text
        // would stand, and the last, so no name follows it.
        ReadModel read({keyword}, true);
        EXPECT_EQ(read.source.paramText, nullptr) << "a keyword in second place is no parameter text";
        EXPECT_EQ(read.source.keywords.hasShadowY, 0) << keyword;
        EXPECT_EQ(read.source.keywords.texShadowNode, nullptr) << keyword;
        EXPECT_EQ(read.source.keywords.hasTexShadowParams, 0) << keyword;
        EXPECT_EQ(read.source.keywords.linkModel, nullptr) << keyword;
    }
    ReadModel link({"LINKTEXSHADOW", "STAGEMDL"}, true);
    EXPECT_EQ(link.source.keywords.linkModel, nullptr) << "the node after the model is missing";
}

} // namespace
