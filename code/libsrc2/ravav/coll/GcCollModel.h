#pragma once
// A collision model: a "GCLF" file turned into a tree of runtime nodes, each owning the collision object of
// its file node (sphere, box, capsule or mesh), placed by the node's transform under the model's own.
// Attached to a collision world, the objects take part in queries and pair tests. Every model lives in
// the global list GcCollModelList at priority 256 from construction; the game step updates them all once
// per tick through UpdateAll. The file is converted in place once and stays its owner's, who keeps it
// alive while the model has nodes: the nodes and meshes point into it. Main thread only; every operation
// leaves the game library's matrix stack as it found it.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "libsrc2/ravav/coll/GclfData.h"
#include "libsrc2/ravav/data/GcNode.h"

class GcCollModel;
class GcCollObject;
class GcCollWorld;
struct GcHitRecord;

extern GcNode GcCollModelList;

// Up to 8 characters of text, a to z upper-cased, up to the first NUL, as a packed name key (GclfNameKey);
// all bits set for a null text.
uint64_t GcPackName8(const char* text);

// A runtime node. Destroying it destroys its children, unlinks it from its parent and siblings, takes its
// object out of the world its model is attached to and deletes the object.
class GcCollNode {
public:
    GcCollNode() = default;
    virtual ~GcCollNode();
    GcCollNode(const GcCollNode&) = delete;
    GcCollNode& operator=(const GcCollNode&) = delete;

    uint64_t Name() const { return GclfNameKey(name); }
    bool Enabled() const { return (flags & kGclfEnabled) != 0; }

    uint32_t name[2] = {};
    GcCollModel* model = nullptr;
    GclfNode* fileNode = nullptr;
    GcCollObject* object = nullptr; // null for a file node of an unknown type
    GcCollNode* parent = nullptr;   // null at the top level
    GcCollNode* firstChild = nullptr;
    GcCollNode* next = nullptr;
    GcCollNode* prev = nullptr;
    Vec3 translation{}; // local; game code may change it and then set kGclfDirty
    Vec3 rotation{};    // radians about x, y, z
    Mtx34 world{};      // parent's world x T x Rz x Ry x Rx
    Mtx34 inverse{};
    uint32_t flags = 0; // the file node's, with kGclfEnabled and kGclfDirty
};

class GcCollModel : public GcNode {
public:
    static constexpr int32_t kEmpty = 0;
    static constexpr int32_t kLoaded = 1;
    static constexpr int32_t kReleasing = 2;
    // Negative states are the errors of GclfFixup.h.

    // Set by game code: release the file at the next updates (state 1 -> 2 -> 0).
    static constexpr uint32_t kReleaseRequested = 1u << 0;
    // Set by game code after writing translation or rotation.
    static constexpr uint32_t kMoved = 1u << 1;

    // Links the model into GcCollModelList and resets it.
    GcCollModel();
    // Destroys the nodes (as Unload does) and leaves the list.
    ~GcCollModel() override;

    // State 0, no file, world or nodes, at the origin unturned. Nodes left from a released file are
    // destroyed.
    bool Initialize() override;

    // Converts the size bytes at file (GclfFixup) and builds the runtime nodes: true in state 1. A bad
    // file sets the error as the state, forgets the file and answers false, every byte as it was.
    // Refused (false, nothing changed) in states 1 and 2; a null file answers false and forgets the file.
    // Nodes left from a released file are destroyed first.
    bool Load(void* file, uint32_t size);
    // Inserts every node's object into world (through its root, when it has one), tagged as ours. False
    // for a null world or while attached to another; true and nothing done while attached to this one.
    bool Attach(GcCollWorld* world);
    // Takes every node's object out of the attached world; true.
    bool Detach();
    // Every node's enabled flag and its object's, depth first.
    void SetEnabled(bool on);
    void SetGroupMask(uint32_t mask);
    // Destroys every node, forgets the file and the world; state 0; true.
    bool Unload();
    // The per-tick step: the release steps, then the matrices of a moved model and of dirty nodes, with
    // their objects re-placed. False only for a state outside -4 to 2.
    bool Update();
    static void UpdateAll();

    GcCollNode* FindNode(const char* name) const;
    // Each top-level node, then its descendants depth first.
    GcCollNode* FindNodeByName(uint64_t packed) const;
    // In the header's group table, in order; only in state 1.
    GcCollGroup* FindGroup(uint64_t packed) const;
    // 1 or 0; -1 when not found or not loaded.
    int32_t GetGroupFlag(uint64_t packed) const;
    // True when found (state 1 only). A group switched off hides its triangles from every mesh test.
    bool SetGroupFlag(uint64_t packed, bool on);

    // The node that made the hit record's object, when a collision model made it; else null.
    static GcCollNode* HitOwner(const GcHitRecord* record);

    int32_t state = kEmpty;
    uint32_t flags = 0;
    GclfHeader* file = nullptr;
    GcCollWorld* world = nullptr;
    GcCollNode* firstNode = nullptr;
    Vec3 translation{};
    Vec3 rotation{}; // radians about x, y, z
    Mtx34 rootMatrix{};

private:
    GcCollNode* Build(GcCollNode* parent, GcCollNode* previous, GclfNode* fileNode);
    void DestroyNodes();
};
