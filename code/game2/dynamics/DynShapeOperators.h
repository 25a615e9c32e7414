#pragma once
// Node operators built from solid shapes on a bone: the ellipsoid (kind 8), the cylinder (9), the cylinder
// swept along each point's motion (10) and the elliptic cylinder (11). Bones are looked up on the first
// update and kept; an operator whose bone the model lacks stays idle. See DynCollider.h for the operator
// contract. Main thread only.
#include "game2/dynamics/DynAlignedArray.h"
#include "game2/dynamics/DynCollider.h"

// Kind 8: a point inside the ellipsoid of the radii around the bone (offset turned with the bone) moves
// out to its surface along the ray from the centre; the centre itself cannot be pushed.
class DynBoneEllipsoid final : public DynCollider {
public:
    static constexpr int32_t kKind = 8;
    DynBoneEllipsoid(const char* bone, const Vec4& radii);
    int32_t GetKind() const override { return kKind; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;
    // Seven rings of ten segments, turned by multiples of pi / 7.
    void DebugDraw() override;

    Vec4 offset = kVec4Zero;
    Vec4 radii;
    Matrix44 shape = kMatrix44Identity;
    Matrix44 inverse = kMatrix44Identity;

private:
    char name[16] = {};
    ModelNode* bone = nullptr;
    bool looked = false;
    bool ready = false;
};

// Kind 9: a point closer than radius to the line through the bone along its second axis (in the axis
// code) moves away from the line to that distance; a point on the line has no way out and stays.
class DynBoneCylinder : public DynCollider {
public:
    static constexpr int32_t kKind = 9;
    DynBoneCylinder(const char* bone, uint32_t axisCode, float radius, float value);
    int32_t GetKind() const override { return kKind; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    uint32_t axisCode;
    float radius;
    float value; // kept for the character tuning
    Vec4 linePoint = kVec4Origin;
    Vec4 lineDirection = kVec4UnitY;

protected:
    bool ready = false;

private:
    char name[16] = {};
    ModelNode* bone = nullptr;
    bool looked = false;
};

// Kind 10: kind 9 tested along each point's way from its start (the point plus its node's offset from the
// parent node, taken after every solve), across the axis: a way that passes within radius of the axis
// pushes the point sideways out of the circle.
class DynSweptCylinder final : public DynBoneCylinder {
public:
    static constexpr int32_t kKind = 10;
    DynSweptCylinder(const char* bone, uint32_t axisCode, float radius, float value, const char* secondBone,
                     ModelBase& model, DynOperatorBody& body);
    int32_t GetKind() const override { return kKind; }
    void PostUpdate(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    ModelNode* secondBone;

private:
    DynAlignedArray<Vec4> offsets;
};

// Kind 11: a point inside the elliptic cylinder of semi-axes (a, b) about the bone's second axis moves out
// to its surface, keeping its height along the axis.
class DynEllipticCylinder final : public DynCollider {
public:
    static constexpr int32_t kKind = 11;
    DynEllipticCylinder(const char* bone, uint32_t axisCode, float a, float b, float value);
    int32_t GetKind() const override { return kKind; }
    void Update(ModelBase& model, DynOperatorBody& body) override;
    bool Constrain(Vec4& out, uint8_t& outFlag, const Vec4& reference, const Vec4& point, int32_t node,
                   bool moved) override;

    uint32_t axisCode;
    float semiA, semiB;
    float value; // kept for the character tuning
    Matrix44 shape = kMatrix44Identity;
    Matrix44 inverse = kMatrix44Identity;

private:
    char name[16] = {};
    ModelNode* bone = nullptr;
    bool looked = false;
    bool ready = false;
};
