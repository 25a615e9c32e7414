#pragma once
// Node operators on a model of named bones and a fake controller body: bones are placed with world
// positions (rotation given or none), points compared component by component.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game2/dynamics/DynColliderBuilder.h"
#include "game2/model/ColliderList.h"
#include "support/game2/FakeNodeTreeModel.h"
#include "support/game2/FakeOperatorBody.h"

class DynOperatorFixture : public ::testing::Test {
protected:
    void TearDown() override { ColliderList::Free(); }

    // A bone at world position (x, y, z) with the rotation rows of turn, under parent (-1 a root). Parents
    // are given before their children and keep identity rotations, so the local matrix is the offset.
    ModelNode* Bone(const char* name, int32_t parent, float x, float y, float z, const Matrix44& turn = kMatrix44Identity)
    {
        Matrix44 local = turn;
        Vec4 base = kVec4Origin;
        if (parent >= 0)
            base = model.nodes[size_t(parent)].world.Row(3);
        local.SetRow(3, {x - base.x, y - base.y, z - base.z, 1.0f});
        return FakeNodeTreeModel::NodePointer(model.Add(name, parent, local));
    }
    static int32_t IndexOf(ModelNode* node) { return FakeNodeTreeModel::IndexOf(node); }

    static Vec4 At(float x, float y, float z) { return {x, y, z, 1.0f}; }
    // Whether actual is within tolerance of expected in every component.
    static ::testing::AssertionResult Near(const Vec4& actual, const Vec4& expected, float tolerance = 1.0e-4f)
    {
        const float a[4] = {actual.x, actual.y, actual.z, actual.w};
        const float e[4] = {expected.x, expected.y, expected.z, expected.w};
        for (int i = 0; i < 4; ++i)
            if (!(std::fabs(a[i] - e[i]) <= tolerance))
                return ::testing::AssertionFailure() << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3]
                                                     << ") is not (" << e[0] << ", " << e[1] << ", " << e[2] << ", "
                                                     << e[3] << ")";
        return ::testing::AssertionSuccess();
    }
    static void ExpectPoint(const Vec4& actual, const Vec4& expected, float tolerance = 1.0e-4f)
    {
        EXPECT_TRUE(Near(actual, expected, tolerance));
    }

    // A group description of type over the model and body; SetValue and SetText fill E to H.
    DynOperatorDesc Desc(int32_t type, DynOperatorBody& body)
    {
        DynOperatorDesc desc;
        desc.type = type;
        desc.model = &model;
        desc.body = &body;
        return desc;
    }
    static void SetValue(DynOperatorDesc& desc, int k, float value)
    {
        memcpy(&desc.words[k], &value, 4);
    }
    static void SetText(DynOperatorDesc& desc, int k, const char* text)
    {
        desc.words[k] = 0;
        memcpy(&desc.words[k], text, strnlen(text, 4));
    }

    // The result of op's constrain on p (p itself when it reports no move), with the move and out flag.
    struct Result {
        Vec4 point;
        bool moved;
        uint8_t flag;
    };
    static Result Run(DynCollider& op, const Vec4& p, int32_t node, bool movedBefore = false,
                      const Vec4& reference = kVec4Origin)
    {
        Result r{p, false, 0};
        Vec4 out = {-999.0f, -999.0f, -999.0f, -999.0f};
        r.moved = op.Constrain(out, r.flag, reference, p, node, movedBefore);
        if (r.moved)
            r.point = out;
        return r;
    }

    FakeNodeTreeModel model;
};
