#pragma once
// A bent leg to solve and plant: ROOT - PELVIS (10 up) - HIP (0.5 aside) - KNEE - FOOT - TOE, the thigh 4
// long (down 3.2, forward 2.4), the shin 3 long (down 2.4, back 1.8), every local rotation the identity.
// Its chain table "legChain" runs FOOT, KNEE, HIP (axis code 0: the nodes' own axes); the parameter tables
// of the bodies sit in the same pack.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game2/dynamics/DynChain.h"
#include "game2/dynamics/DynVectorOps.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/system/data/GdPack.h"
#include "support/GdPackWriter.h"
#include "support/game2/DynBodyParamWriter.h"
#include "support/game2/DynChainTableWriter.h"
#include "support/game2/FakeNodeTreeModel.h"

class DynLimbFixture : public ::testing::Test {
protected:
    static constexpr float kThigh = 4.0f;
    static constexpr float kShin = 3.0f;

    static Matrix44 At(float x, float y, float z)
    {
        Matrix44 m = kMatrix44Identity;
        m.SetRow(3, {x, y, z, 1.0f});
        return m;
    }

    void SetUp() override
    {
        root = model.Add("ROOT", -1);
        pelvis = model.Add("PELVIS", root, At(0.0f, 10.0f, 0.0f));
        hip = model.Add("HIP", pelvis, At(0.5f, 0.0f, 0.0f));
        knee = model.Add("KNEE", hip, At(0.0f, -3.2f, 2.4f));
        foot = model.Add("FOOT", knee, At(0.0f, -2.4f, -1.8f));
        toe = model.Add("TOE", foot, At(0.0f, -0.5f, 1.0f));
        model.KeepPose();
        SetDynamicsStep(1.0f / 60.0f);
    }

    // Indexes a pack of the leg's chain table and the given entries (name without ".gd", bytes).
    void Pack(const std::vector<std::pair<std::string, Bytes>>& entries,
              const std::vector<DynChainRecordSpec>& chain = {{"FOOT"}, {"null"}, {"null"}})
    {
        GdPackWriter writer;
        writer.Add("legChain.gd", DynChainTable(chain));
        for (const auto& [name, bytes] : entries)
            writer.Add(name + ".gd", bytes);
        Bytes& image = images.emplace_back(writer.Build());
        pack = &packs.emplace_back();
        ASSERT_TRUE(pack->Index(image.data(), uint32_t(image.size())));
    }
    // A reference to record of the item, opened as a parameter table of the kind.
    void OpenParam(GameDataRef& ref, const GameDataKind& kind, const std::string& item, uint8_t record = 0)
    {
        const std::string field = DynParamField(item, record);
        ref.Open(pack, kind, field.c_str());
    }
    // The chain alone, with lengths, for the solver.
    bool BuildLeg(DynChain& chain)
    {
        GameDataRef ref;
        ref.Open(pack, kDynChainData, DynChainField("legChain", 0).c_str());
        chain.points.measureLengths = 1;
        return chain.points.Setup(model, ref, nullptr);
    }
    Vec4 Position(int32_t node) const
    {
        const Matrix44& w = model.nodes[size_t(node)].world;
        return {w.m[3][0], w.m[3][1], w.m[3][2], 1.0f};
    }
    // Every local matrix the dynamics wrote holds only finite numbers.
    bool WritesFinite() const
    {
        for (const FakeNodeTreeModel::Node& node : model.nodes)
            if (!dynops::Finite(node.local) || !dynops::Finite(node.world))
                return false;
        return true;
    }

    FakeNodeTreeModel model;
    int32_t root = 0, pelvis = 0, hip = 0, knee = 0, foot = 0, toe = 0;
    std::deque<Bytes> images;
    std::deque<GdPack> packs;
    GdPack* pack = nullptr;
};

