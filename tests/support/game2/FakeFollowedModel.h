/*
 * The axes and the 4x4 matrix are worked out from position and yaw at each query, so a test may
 * change either field between frames and the next query follows. Node positions by name come from
 * nodeOffsets; the other node queries ignore which node is asked for and give fixed answers or the
 * model's own position. Nothing is cached, and no call has to come before another.
 */
#pragma once
// A model as the player camera follows it, in the camera's negated coordinates: a position, a yaw (its
// forward axis (sin yaw, 0, cos yaw) and right axis (cos yaw, 0, -sin yaw)) and named node positions given
// as offsets from the position ("CamTgt", "Neck"). Every other query answers nothing.
#include <cmath>
#include <map>
#include <string>

#include "game2/model/Model.h"

class FakeFollowedModel final : public ModelBase {
public:
    Vec4 position = kVec4Origin;
    float yaw = 0.0f;
    std::map<std::string, Vec4> nodeOffsets;

    void Place(float x, float y, float z) { position = {x, y, z, 1.0f}; }
    Vec4 Forward() const { return {std::sin(yaw), 0.0f, std::cos(yaw), 0.0f}; }

    const char* GetTypeName() override { return "fake"; }
    int32_t GetTypeCode() override { return 0; }
    int32_t GetNodeCount() override { return 0; }
    void GetMatrix44(Matrix44& out) override
    {
        const Vec4 f = Forward();
        // The rows are right, up, forward and position. With forward (sin yaw, 0, cos yaw), the
        // right row (f.z, 0, -f.x) is (cos yaw, 0, -sin yaw). Yaw 0 gives the unit axes; a quarter
        // turn gives right (0, 0, -1) and forward (1, 0, 0).
        out.SetRows({f.z, 0.0f, -f.x, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, f, position);
    }
    // No sign is changed here, since the field already holds negated coordinates.
    void GetNegatedTranslation(Vec4& out) override { out = position; }
    void GetAxisZ(Vec4& out) override { out = Forward(); }
    ModelNode* GetLevelRootNode() override { return nullptr; }
    const char* GetLevelRootNodeName() override { return nullptr; }
    ModelNode* FindNodeByName(const char*) override { return nullptr; }
    const char* GetNodeName(ModelNode*) override { return nullptr; }
    void GetNodePosition(Vec4& out, ModelNode*) override { out = position; }
    bool GetNodePositionByName(Vec4& out, const char* name) override
    {
        // The lookup builds a std::string from the name, so the name must not be null. An unknown
        // name leaves the output untouched.
        const auto it = nodeOffsets.find(name);
        if (it == nodeOffsets.end())
            return false;
        // Offsets are added without turning them by yaw, so a node keeps its place when the model
        // turns. Position (10, 0, 5) and offset (0, 1.5, 0) give (10, 1.5, 5), with w set to 1
        // whatever the offset's w holds.
        out = {position.x + it->second.x, position.y + it->second.y, position.z + it->second.z, 1.0f};
        return true;
    }
    void GetNodeMatrix44(Matrix44& out, ModelNode*, bool) override { out = kMatrix44Identity; }
    bool GetNodeMatrix44ByName(Matrix44&, const char*, bool) override { return false; }
    ModelNode* GetParentNode(ModelNode*) override { return nullptr; }
    const char* GetParentNodeName(ModelNode*) override { return nullptr; }
    bool GetParentNodeMatrix44(Matrix44&, ModelNode*, bool) override { return false; }
    bool GetParentNodeMatrix44ByName(Matrix44&, const char*, bool) override { return false; }
    ModelNode* GetNthParentNode(ModelNode*, int32_t) override { return nullptr; }
    int32_t CountChildren(ModelNode*) override { return 0; }
    ModelNode* GetFirstChild(ModelNode*) override { return nullptr; }
    ModelNode* GetNextSibling(ModelNode*) override { return nullptr; }
    void SetNodeMatrix44(ModelNode*, const Matrix44&) override {}
    void SetNodeMatrix44Relative(ModelNode*, const Matrix44&, ModelNode*) override {}
    bool SetNodeMatrix44ByName(const char*, const Matrix44&) override { return false; }
    void GetNodeOffset(Vec4& out, ModelNode*) override { out = kVec4Zero; }
    void GetNodeExtents(Vec4& out, ModelNode*) override { out = kVec4Zero; }
    void MultiplyScale(float) override {}
    bool GetNodeParam(ModelNode*, int32_t, float&) override { return false; }
    bool GetParam(int32_t, float&) override { return false; }
    const Mtx34& GetRootMatrix() override { return matrix; }
    const Mtx34& GetNodeMatrix(ModelNode*, bool) override { return matrix; }
    void SetNodeMatrix(ModelNode*, const Mtx34&) override {}
    void SetNodeMatrixRelative(ModelNode*, const Mtx34&, ModelNode*) override {}
    bool HasSlotMotion() override { return false; }
    const char* GetSecondName() override { return nullptr; }
    float GetSlotFrame(int32_t) override { return 0.0f; }
    float GetSlotEndFrame(int32_t) override { return 0.0f; }
    float GetSlotSpeed(int32_t) override { return 0.0f; }
    float GetFrameInfoFloat() override { return 0.0f; }

private:
    // The Mtx34 getters return a reference, so they need an object that outlives the call. It does
    // not follow position or yaw; only the Matrix44 query does.
    Mtx34 matrix{};
};
