#pragma once
// Camera areas: boxes placed in the stage model as nodes whose names begin with "CAMAREA". While the
// followed model stands inside one, the player camera takes the area's yaw, pitch or distance. Areas are
// kept in the player camera's negated coordinates. Main thread only.
#include <cfloat>
#include <cstdint>

#include "game2/system/util/GameVector.h"

struct ModelNode;

// The node parameters an area reads, by parameter index; a parameter the node does not set is missing.
enum CameraAreaParam : int32_t {
    kCameraAreaKindParam = 0,     // below 1.5: yaw only; from 2.5: yaw and pitch; otherwise pitch only
    kCameraAreaYawParam = 1,      // degrees added to the box's own facing
    kCameraAreaPitchParam = 2,    // degrees, negated
    kCameraAreaDistanceParam = 3, // camera distance; 0 or less: none
};

enum CameraAreaKind : int32_t {
    kCameraAreaYaw = 1,
    kCameraAreaPitch = 2,
    kCameraAreaYawPitch = 3,
};

struct CameraArea {
    ModelNode* node; // null: a free entry
    Vec4 centre;
    Vec4 halfExtents;
    float radius2; // the sum of the squared half extents
    Vec4 axes[3];  // the box's unit axes: a position's local coordinates are its offsets along them
    int32_t kind;
    float yaw;
    float pitch;
    float distance; // 0 or less: the area sets no distance

    void Clear();
    // Fills the entry from node's world matrix (the box is the unit cube scaled by the node's axes) and its
    // parameters. A parameter the node leaves unset adds nothing: yaw the box's facing, pitch 0, no distance.
    void Build(ModelNode* node);
    // Whether position lies in the box; grow makes each half extent (and so the bounding radius) 5 larger.
    // The squared distance to the centre goes to distance2.
    bool Contains(float* distance2, const Vec4& position, bool grow) const;
};

class CameraAreaSet {
public:
    static constexpr int32_t kCapacity = 30;
    // How far outside its box the current area stays current.
    static constexpr float kGrow = 5.0f;

    CameraAreaSet();

    // Each node of the subtree (first child, then siblings, depth first) named "CAMAREA..." takes the first
    // free entry; without one it gets none. The entries in use afterwards.
    int32_t AddModelAreas(ModelNode* root);
    // The entries of the subtree's "CAMAREA" nodes are cleared (the current one with them). The entries in
    // use afterwards.
    int32_t RemoveModelAreas(ModelNode* root);
    void ClearCurrent() { current = -1; }
    // The current area is kept while position lies inside it grown by kGrow; otherwise the nearest area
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
