#pragma once
// A controller body as its node operators see it: rows x columns nodes with points, model nodes, axis codes,
// segment lengths and patch normals that a test sets directly. Unset nodes are null, codes 0 (the node's
// own axes), lengths 1 and normals +Y.
#include <vector>

#include "game2/dynamics/DynCollider.h"

class FakeOperatorBody final : public DynOperatorBody {
public:
    FakeOperatorBody(int32_t rowCount, int32_t columnCount)
        : rows(rowCount), columns(columnCount), points(size_t(rowCount * columnCount), kVec4Origin),
          nodes(points.size(), nullptr), parents(points.size(), nullptr), codes(points.size(), 0u),
          lengths(points.size(), 1.0f), normals(points.size(), kVec4UnitY)
    {
    }

    int32_t Rows() override { return rows; }
    int32_t Columns() override { return columns; }
    Vec4 Point(int32_t i) override { return points[size_t(i)]; }
    ModelNode* Node(int32_t i) override { return nodes[size_t(i)]; }
    ModelNode* ParentNode(int32_t i) override { return parents[size_t(i)]; }
    uint32_t AxisCode(int32_t i) override { return codes[size_t(i)]; }
    float SegmentLength(int32_t i) override { return lengths[size_t(i)]; }
    Vec4 PatchNormal(int32_t i) override { return normals[size_t(i)]; }
    float RowSpacing() override { return rowSpacing; }
    ModelNode* RootNode() override { return root; }
    ModelNode* ReferenceNode() override { return reference; }
    void SetSolverMode(int32_t mode) override { solverMode = mode; }

    int32_t rows;
    int32_t columns;
    std::vector<Vec4> points;
    std::vector<ModelNode*> nodes;
    std::vector<ModelNode*> parents;
    std::vector<uint32_t> codes;
    std::vector<float> lengths;
    std::vector<Vec4> normals;
    float rowSpacing = 0.0f;
    ModelNode* root = nullptr;
    ModelNode* reference = nullptr;
    int32_t solverMode = 0;
};
