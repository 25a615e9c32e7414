/*
 * Keeps collision objects in an octree whose cells come and go with their contents. The tree's
 * calls check ownership and pass on to static cell functions: Insert and Reinsert look for the
 * deepest fitting cell, Link moves the object into that cell's list, and Prune deletes cells left
 * empty, upward from the old one. The object's cell pointer and list links are shared by all of
 * these and must agree with the cell's list.
 */
#include "libsrc2/ravav/coll/GcCollCell.h"

#include "libsrc2/ravav/coll/GcCollObject.h"

namespace {

AlignedBox ChildBox(const GcCollCell& cell, int32_t index)
{
    const Vec3& c = cell.centre;
    // Example: for a cell at the origin with half extents of 8, index 5 (bits 0 and 2) gives the
    // centre (4, -4, 4) and half extents of 4.
    const Vec3 e = {cell.halfExtents.x / 2.0f, cell.halfExtents.y / 2.0f, cell.halfExtents.z / 2.0f};
    return {{(index & 1) != 0 ? c.x + e.x : c.x - e.x, (index & 2) != 0 ? c.y + e.y : c.y - e.y,
             (index & 4) != 0 ? c.z + e.z : c.z - e.z},
            e};
}

// Bottom up, so that every cell's destructor finds its parent still there.
void DeleteSubtree(GcCollCell* cell)
{
    for (GcCollCell* child : cell->children)
        if (child != nullptr)
            DeleteSubtree(child);
    for (GcCollObject* object = cell->objects; object != nullptr;) {
        // The link is read before it is cleared, or the walk would stop after the first object.
        GcCollObject* following = object->next;
        object->cell = nullptr;
        object->next = nullptr;
        object->prev = nullptr;
        object = following;
    }
    delete cell;
}

} // namespace

GcCollTree::~GcCollTree()
{
    if (root != nullptr)
        DeleteSubtree(root);
}

bool GcCollTree::CreateRoot(const Vec3& centre, const Vec3& halfExtents)
{
    if (root != nullptr)
        return false;
    // The root has depth 0, so a limit of 5 allows depths 0 to 4.
    maxDepth = 5;
    root = new GcCollCell(this, centre, halfExtents);
    return true;
}

bool GcCollTree::Insert(GcCollObject* object)
{
    // An object already in a cell must go through Reinsert or Remove instead, as this call is for
    // first placement.
    if (root == nullptr || object == nullptr || object->cell != nullptr)
        return false;
    return GcCollCell::Insert(root, object);
}

bool GcCollTree::Remove(GcCollObject* object)
{
    if (root == nullptr || object->cell == nullptr || object->cell->tree != this)
        return false;
    return GcCollCell::Remove(object->cell, object);
}

GcCollCell::GcCollCell(GcCollTree* tree, const Vec3& centre, const Vec3& halfExtents)
    : tree(tree), depth(0), pathCode(1), parent(nullptr), centre(centre), halfExtents(halfExtents)
{
}

// The root's leading 1 keeps the codes of different levels apart: child 5 of the root gets 1 << 3
// | 5 = 13, and child 2 of that gets 106.
GcCollCell::GcCollCell(GcCollCell* parent, int32_t index)
    : tree(parent->tree), depth(parent->depth + 1), pathCode(parent->pathCode << 3 | index), parent(parent)
{
    const AlignedBox box = ChildBox(*parent, index);
    centre = box.centre;
    halfExtents = box.halfExtents;
}

GcCollCell::~GcCollCell()
{
    // The low three bits of the path code are this cell's index in its parent. Prune relies on
    // this slot being cleared when it looks at the parent next.
    if (parent != nullptr)
        parent->children[pathCode & 7] = nullptr;
}

bool GcCollCell::Insert(GcCollCell* cell, GcCollObject* object)
{
    const bool inside = object->IsInsideBox(cell->Box());
    if (!inside && !cell->IsRoot())
        return false;
    // An object outside the root's box skips the descent and is linked to the root itself.
    return (inside && InsertBelow(cell, object)) || Link(cell, object);
}

bool GcCollCell::InsertBelow(GcCollCell* cell, GcCollObject* object)
{
    if (cell->depth + 1 >= cell->tree->maxDepth)
        return false;
    for (int32_t i = 0; i < 8; ++i)
        if (InsertChild(cell, object, i))
            return true;
    return false;
}

bool GcCollCell::InsertChild(GcCollCell* cell, GcCollObject* object, int32_t index)
{
    if (cell->children[index] != nullptr)
        return Insert(cell->children[index], object);
    // Tested before anything is allocated, so a child is made only when it, or a cell below it,
    // will hold the object.
    if (!object->IsInsideBox(ChildBox(*cell, index)))
        return false;
    GcCollCell* child = new GcCollCell(cell, index);
    // The slot must be filled before Link runs. When an object moves from a cell into its new
    // child, Link prunes the old cell if it is empty, and this entry is what keeps that cell
    // alive.
    cell->children[index] = child;
    return InsertBelow(child, object) || Link(child, object);
}

bool GcCollCell::Reinsert(GcCollCell* cell, GcCollObject* object)
{
    GcCollCell* at = cell;
    // Climbs while the object does not fit; the root takes it even when it sticks out.
    while (!object->IsInsideBox(at->Box())) {
        if (at->parent == nullptr)
            return Link(at, object);
        at = at->parent;
    }
    return InsertBelow(at, object) || Link(at, object);
}

bool GcCollCell::Link(GcCollCell* cell, GcCollObject* object)
{
    GcCollCell* old = object->cell;
    // An object that stays in its cell keeps its place in the list.
    if (old == cell)
        return true;
    if (old != nullptr)
        Unlink(old, object);
    object->prev = nullptr;
    object->next = cell->objects;
    if (cell->objects != nullptr)
        cell->objects->prev = object;
    cell->objects = object;
    object->cell = cell;
    // Pruning waits until the object is in its new list: if that cell is an ancestor of the old
    // one, its non-empty list stops the upward deletion there.
    if (old != nullptr && old->objects == nullptr)
        Prune(old);
    return true;
}

bool GcCollCell::Remove(GcCollCell* cell, GcCollObject* object)
{
    Unlink(cell, object);
    object->cell = nullptr;
    object->next = nullptr;
    object->prev = nullptr;
    if (cell->objects == nullptr && !cell->IsRoot())
        Prune(cell);
    return true;
}

bool GcCollCell::Prune(GcCollCell* cell)
{
    if (cell->IsRoot() || cell->objects != nullptr)
        return false;
    for (GcCollCell* child : cell->children)
        if (child != nullptr)
            return false;
    // The parent is saved first because the cell is gone after the delete. Callers must not touch
    // the cell either once Prune has answered true.
    GcCollCell* up = cell->parent;
    delete cell;
    Prune(up);
    return true;
}

// Mends only the neighbours and the list head; the object's own cell, next and prev stay stale
// until Link or Remove rewrites them.
void GcCollCell::Unlink(GcCollCell* cell, GcCollObject* object)
{
    if (object->prev != nullptr)
        object->prev->next = object->next;
    else if (cell->objects == object)
        cell->objects = object->next;
    if (object->next != nullptr)
        object->next->prev = object->prev;
}
