#pragma once
// A chain table in a data pack, opened the way a body names it, and a node tree to build chains on:
// ROOT - HIPS - SPINE - NECK - HEAD, with HAIRA and HAIRB below HEAD (HAIRB under HAIRA) and EAR beside
// HAIRA, and TIP below HAIRB; every node one unit above its parent.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game2/dynamics/DynChain.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/system/data/GdPack.h"
#include "support/GdPackWriter.h"
#include "support/game2/DynChainTableWriter.h"
#include "support/game2/FakeNodeTreeModel.h"

class DynChainFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Matrix44 up = kMatrix44Identity;
        up.SetRow(3, {0.0f, 1.0f, 0.0f, 1.0f});
        const int32_t root = model.Add("ROOT", -1);
        const int32_t hips = model.Add("HIPS", root, up);
        const int32_t spine = model.Add("SPINE", hips, up);
        const int32_t neck = model.Add("NECK", spine, up);
        const int32_t head = model.Add("HEAD", neck, up);
        const int32_t hairA = model.Add("HAIRA", head, up);
        const int32_t hairB = model.Add("HAIRB", hairA, up);
        model.Add("TIP", hairB, up);
        model.Add("EAR", head, up);
        SetDynamicsStep(1.0f / 60.0f);
    }

    // Indexes a pack holding table under "chainTEST.gd" (and nothing else when table is empty), and the
    // extra entries (name without ".gd", bytes).
    void Pack(const std::vector<DynChainRecordSpec>& table,
              const std::vector<std::pair<std::string, Bytes>>& extra = {})
    {
        GdPackWriter writer;
        writer.Add("otherTEST.gd", Bytes(40, 0));
        if (!table.empty())
            writer.Add("chainTEST.gd", DynChainTable(table));
        for (const auto& [name, bytes] : extra)
            writer.Add(name + ".gd", bytes);
        Bytes& image = images.emplace_back(writer.Build());
        pack = &packs.emplace_back();
        ASSERT_TRUE(pack->Index(image.data(), uint32_t(image.size())));
    }
    // A reference to record of the item, opened as a chain table.
    void Open(GameDataRef& ref, uint8_t record, const std::string& item = "chainTEST")
    {
        const std::string field = DynChainField(item, record);
        ref.Open(pack, kDynChainData, field.c_str());
    }
    // Sets up body on record of the pack's chain table; false for an empty chain.
    bool Build(DynBody& body, uint8_t record, const std::string& item = "chainTEST")
    {
        GameDataRef ref;
        Open(ref, record, item);
        return body.points.Setup(model, ref, nullptr);
    }
    // The index of a chain node's model node in the tree.
    static int32_t Index(const DynChainNode& node) { return FakeNodeTreeModel::IndexOf(node.node); }

    FakeNodeTreeModel model;
    std::deque<Bytes> images;
    std::deque<GdPack> packs;
    GdPack* pack = nullptr;
};
