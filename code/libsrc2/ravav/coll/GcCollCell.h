#pragma once
// The octree of the collision world. Every object sits in the deepest cell whose box wholly contains it
// (by its IsInsideBox) among the cells that existed or could be made when it was last placed; an object
// that sticks out of the root cube is held by the root. Cells are made when an object first fits one and
// deleted as soon as they hold nothing and have no children; the root stays. Main thread only.
#include <cstdint>

#include "libsrc2/ravav/geom/GeomTypes.h"

class GcCollObject;
class GcCollCell;

class GcCollTree {
public:
    GcCollTree() = default;
    // Frees every cell; objects still inside are left in no world.
    ~GcCollTree();
    GcCollTree(const GcCollTree&) = delete;
    GcCollTree& operator=(const GcCollTree&) = delete;

    // False when the root exists; else makes it and allows cells down to depth 4 (maximum depth 5).
    bool CreateRoot(const Vec3& centre, const Vec3& halfExtents);
    // Places an object that is in no cell; false without a root, without an object or for an object
    // already placed.
    bool Insert(GcCollObject* object);
    // Takes out an object held by this tree; false for one held by another tree or by none.
    bool Remove(GcCollObject* object);

    int32_t maxDepth = -1; // -1 until the root exists
    GcCollCell* root = nullptr;
};

class GcCollCell {
public:
    // The root of tree.
    GcCollCell(GcCollTree* tree, const Vec3& centre, const Vec3& halfExtents);
    // Child index of parent: bit 0 the +x half, bit 1 the +y half, bit 2 the +z half.
    GcCollCell(GcCollCell* parent, int32_t index);
    // Clears the parent's slot of this cell.
    virtual ~GcCollCell();
    GcCollCell(const GcCollCell&) = delete;
    GcCollCell& operator=(const GcCollCell&) = delete;

    AlignedBox Box() const { return {centre, halfExtents}; }
    bool IsRoot() const { return parent == nullptr; }

    // Places object at or below cell: in the first child (0 to 7) that takes it, else in cell. Outside the
    // box a non-root cell answers false; the root takes it anyway.
    static bool Insert(GcCollCell* cell, GcCollObject* object);
    // Re-places an object that moved, from its current cell: up to the nearest cell that still contains it
    // (or the root), then down as Insert goes. True.
    static bool Reinsert(GcCollCell* cell, GcCollObject* object);
    // Makes cell hold object, taking it from its old cell and pruning that cell when left empty. True.
    static bool Link(GcCollCell* cell, GcCollObject* object);
    // Takes object out of cell's list, leaves it in no cell and prunes the cell when left empty. True.
    static bool Remove(GcCollCell* cell, GcCollObject* object);
    // Deletes cell when it is not the root and holds neither objects nor children, then its ancestors that
    // are left so; true when cell was deleted.
    static bool Prune(GcCollCell* cell);

    GcCollTree* tree;
    int32_t depth;
    // 1 for the root; a child's is its parent's shifted left by 3, OR its index.
    int32_t pathCode;
    GcCollCell* parent;
    GcCollCell* children[8] = {};
    GcCollObject* objects = nullptr; // head of the list through each object's next and prev
    Vec3 centre;
    Vec3 halfExtents;

private:
    // Tries children 0 to 7 of cell, making each when object fits its box; false when cell is at the
    // deepest level or no child takes object.
    static bool InsertBelow(GcCollCell* cell, GcCollObject* object);
    static bool InsertChild(GcCollCell* cell, GcCollObject* object, int32_t index);
    static void Unlink(GcCollCell* cell, GcCollObject* object);
};
