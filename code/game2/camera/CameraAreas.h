#pragma once
// Camera areas: boxes placed in the stage model as nodes whose names begin with "CAMAREA". While the
// followed model stands inside one, the player camera takes the area's yaw, pitch or distance. Areas are
// kept in the player camera's negated coordinates. Main thread only.
#include <cfloat>
#include <cstdint>

#include "game2/model/Matrix44.h"
#include "game2/system/util/GameVector.h"

struct ModelNode;

// The node parameters an area reads, by parameter index (the big-endian floats from byte 136 of the node's
// record); a parameter the node does not set holds the largest float.
enum CameraAreaParam : int32_t {
    kCameraAreaSizeParam = 0,  // 0, 1 and 2: the box's full size along its X, Y and Z; unset: 0
    kCameraAreaKindParam = 3,  // below 1.5: yaw only; from 2.5: yaw and pitch; otherwise pitch only
    kCameraAreaYawParam = 4,   // degrees added to the box's own heading
    kCameraAreaPitchParam = 5, // degrees, stored negated
    kCameraAreaValueParam = 6, // the camera distance; 0 or less: none
};

enum CameraAreaKind : int32_t {
    kCameraAreaYaw = 1,
    kCameraAreaPitch = 2,
    kCameraAreaYawPitch = 3,
};

struct CameraArea {
    // How far outside its box a point still counts as inside when the margin is asked for.
    static constexpr float kMargin = 5.0f;

    ModelNode* node; // null: a free entry
    Vec4 centre;     // w 1
    Vec4 halfExtents;
    float radius2; // the squared length of the half extents: the box's bounding sphere
    // The inverse of the box frame, whose rows are its unit X, -Y and -Z axes and its centre: a point times
    // toLocal is the point in the box's own coordinates.
    Matrix44 toLocal;
    int32_t kind;
    float yaw;
    float pitch;
    float distance; // 0 or less: the area sets no distance

    void Clear();
    // Fills the entry from node: the box frame from the node's world matrix (its Y and Z axes normalised, X
    // their cross product), the box size, kind, yaw offset, pitch and distance from its parameters. Unset
    // sizes give a box of size 0; an unset kind is 2; unset angles add nothing; an unset distance is none.
    void Build(ModelNode* node);
    // Whether position lies in the box; withMargin makes each half extent (and so the bounding radius)
    // kMargin larger. The squared distance to the centre goes to distance2 when given.
    bool Contains(float* distance2, const Vec4& position, bool withMargin) const;
};

class CameraAreaSet {
public:
    static constexpr int32_t kCapacity = 30;

    CameraAreaSet();

    // Each node of the subtree (first child, then siblings, depth first) named "CAMAREA..." takes the first
    // free entry; without one it gets none. The entries in use afterwards.
    int32_t AddModelAreas(ModelNode* root);
    // The entries of the subtree's "CAMAREA" nodes are cleared (the current one with them). The entries in
    // use afterwards.
    int32_t RemoveModelAreas(ModelNode* root);
    void ClearCurrent() { current = -1; }
    // The current area is kept while position lies inside it with the margin; otherwise the nearest area
    // (by centre) that contains position exactly, other than the one just left, becomes current, or none.
    void Search(const Vec4& position);
    // The current area, or null.
    const CameraArea* Current() const { return current >= 0 ? &entries[current] : nullptr; }

    CameraArea entries[kCapacity];
    int32_t count;
    int32_t current;

private:
    void Walk(ModelNode* node, bool add);
    int32_t Recount();
};
