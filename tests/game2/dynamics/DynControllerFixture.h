#pragma once
// Controller bodies on a model of hanging strands: ROOT, HIPS 10 above it, and strands r = 0, 1, ... side
// by side one unit apart along X, each a root node "S<r>R" half a unit below HIPS and then its nodes
// "S<r>C<c>" one unit below one another down to the tip "S<r>C0" (so controller (r, c) has node S<r>C<c>).
// Bodies are set up from a data pack that the test fills with the tables.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game2/dynamics/DynControllerKinds.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/system/data/GdPack.h"
#include "support/GdPackWriter.h"
#include "support/game2/DynControllerParamWriter.h"
#include "support/game2/FakeNodeTreeModel.h"

class DynControllerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDynamicsStep(1.0f / 60.0f);
        root = model.Add("ROOT", -1);
        hips = model.Add("HIPS", root, Offset(0.0f, 10.0f, 0.0f));
    }
    void TearDown() override { SetDynamicsStep(1.0f / 60.0f); }

    // Back to ROOT and HIPS alone, nothing written, for the next case of a table.
    void ResetModel()
    {
        model.nodes.clear();
        model.writes.clear();
        model.writeCount = 0;
        model.typeName = "fake";
        SetUp();
    }

    static Matrix44 Offset(float x, float y, float z)
    {
        Matrix44 m = kMatrix44Identity;
        m.SetRow(3, {x, y, z, 1.0f});
        return m;
    }
    static std::string NodeName(int32_t r, int32_t c) { return "S" + std::to_string(r) + "C" + std::to_string(c); }

    // Strands of `nodes` nodes below their root, for strands 0 to count - 1.
    void Strands(int32_t count, int32_t nodes)
    {
        for (int32_t r = 0; r < count; ++r) {
            int32_t parent = model.Add("S" + std::to_string(r) + "R", hips, Offset(float(r), -0.5f, 0.0f));
            for (int32_t c = nodes - 1; c >= 0; --c)
                parent = model.Add(NodeName(r, c), parent, Offset(0.0f, -1.0f, 0.0f));
        }
        model.KeepPose();
    }
    int32_t Index(const std::string& name) { return FakeNodeTreeModel::IndexOf(model.NodeNamed(name)); }

    // Indexes a pack of the entries (name without ".gd", bytes).
    GdPack* Pack(const std::vector<std::pair<std::string, Bytes>>& entries)
    {
        GdPackWriter writer;
        for (const auto& [name, bytes] : entries)
            writer.Add(name + ".gd", bytes);
        Bytes& image = images.emplace_back(writer.Build());
        GdPack* pack = &packs.emplace_back();
        EXPECT_TRUE(pack->Index(image.data(), uint32_t(image.size())));
        return pack;
    }
    // Sets body up from record 0 of item in pack, opened as the body's kind opens it.
    void Setup(DynControllerBody& body, GdPack* pack, const std::string& item)
    {
        const GameDataKind& kind = body.GetKind() == DynControllerChain::kKind ? kControllerData100 : kControllerData101;
        GameDataRef ref;
        ref.Open(pack, kind, DynParamField(item, 0).c_str());
        body.Setup(model, ref);
    }
    // A chain over strand 0 of columns controllers with descriptions desc.
    void SetupChain(DynControllerChain& chain, ChainBodyParamRecord params, const std::vector<ChainLinkParam>& desc)
    {
        Setup(chain, Pack({{"chainPrm", params.Build()}, {"strandDesc", DynControllerTable(desc)}}), "chainPrm");
    }
    // A sheet over strands 0 to names - 1.
    void SetupSheet(DynControllerSheet& sheet, SheetBodyParamRecord params, int32_t strands,
                    const std::vector<ChainLinkParam>& desc)
    {
        std::vector<std::string> names;
        for (int32_t r = 0; r < strands; ++r)
            names.push_back(NodeName(r, 0));
        Setup(sheet, Pack({{"sheetPrm", params.Build()}, {"strandNames", DynStrandTable(names)},
                           {"strandDesc", DynControllerTable(desc)}}),
              "sheetPrm");
    }

    FakeNodeTreeModel model;
    int32_t root = -1;
    int32_t hips = -1;
    std::deque<Bytes> images;
    std::deque<GdPack> packs;
};
