/*
 * Lays a collision tree out in one growing byte image. Build writes the header and the group
 * table, then leaves the rest to a Writer, whose Chain, Node, Shape and Mesh call one another down
 * the node tree. Space is claimed at the end of the image before it is filled, and links are file
 * offsets patched in once their target is known, so they survive the buffer's growth. Offset 0
 * belongs to the header, which lets 0 mean "no link". The group table has to follow the header
 * directly, because group references are computed from that position.
 */
#include "GclfWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Groups, nodes and shape data keep this order even when Build writes the header in host order.
constexpr bool kBig = true;

void PutFloat(Bytes& out, size_t at, float v)
{
    uint32_t bits;
    memcpy(&bits, &v, 4);
    PutU32(out, at, bits, kBig);
}

void PutVec(Bytes& out, size_t at, const Vec3& v)
{
    PutFloat(out, at, v.x);
    PutFloat(out, at + 4, v.y);
    PutFloat(out, at + 8, v.z);
}

// Fills exactly 8 bytes: a shorter name is padded with zeros, a longer one is cut, and one of 8 or
// more characters has no terminating zero.
void PutName(Bytes& out, size_t at, const std::string& name)
{
    for (size_t i = 0; i < 8; ++i)
        out[at + i] = i < name.size() ? uint8_t(name[i]) : 0;
}

// Claims zeroed space at the end and returns its offset. Fields that are not written afterwards,
// such as the last sibling's next, therefore read as "none".
uint32_t Append(Bytes& out, size_t size)
{
    const uint32_t at = uint32_t(out.size());
    out.resize(out.size() + size, 0);
    return at;
}

Vec3 Sub(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Works on the caller's image and layout by reference, so both must outlive it.
class Writer {
public:
    Writer(Bytes& out, GclfWriter::Layout& layout) : out_(out), layout_(layout) {}

    // The chain's first node; each node's next field is patched when its sibling is written.
    uint32_t Chain(const std::vector<GclfWriter::Node>& chain)
    {
        uint32_t first = 0, previous = 0;
        for (const GclfWriter::Node& node : chain) {
            const uint32_t at = Node(node);
            // No node can lie at offset 0, so a zero here means the first turn. An empty chain
            // returns 0, which is what a childless node stores.
            if (previous != 0)
                PutU32(out_, previous + gclf::kNodeNext, at, kBig);
            else
                first = at;
            previous = at;
        }
        return first;
    }

private:
    // Records are 32 bytes each, so group 2 lies 64 bytes past the end of the header.
    uint32_t GroupOffset(int group) const { return group < 0 ? 0 : uint32_t(sizeof(GclfHeader) + group * 32); }

    uint32_t Node(const GclfWriter::Node& node)
    {
        const uint32_t at = Append(out_, sizeof(GclfNode));
        layout_.nodes.push_back(at);
        PutName(out_, at, node.name);
        PutU32(out_, at + 8, node.flags, kBig);
        PutU32(out_, at + 12, uint32_t(node.type), kBig);
        PutVec(out_, at + 32, node.translation);
        PutVec(out_, at + 44, node.rotation);
        // The slot is taken before the children add theirs, so shapes[i] always belongs to
        // nodes[i]; it stays 0 for a node without shape data.
        const size_t slot = layout_.shapes.size();
        layout_.shapes.push_back(0);
        const uint32_t shape = Shape(node);
        layout_.shapes[slot] = shape;
        PutU32(out_, at + gclf::kNodeShape, shape, kBig);
        // The children are written while this argument is evaluated, which puts them after this
        // node's shape and before its next sibling.
        PutU32(out_, at + gclf::kNodeChild, Chain(node.children), kBig);
        return at;
    }

    uint32_t Shape(const GclfWriter::Node& node)
    {
        switch (node.type) {
        case kGclfSphere: {
            const uint32_t at = Append(out_, sizeof(GclfSphereData));
            PutU32(out_, at, GroupOffset(node.group), kBig);
            PutFloat(out_, at + 4, node.radius);
            return at;
        }
        case kGclfBox: {
            const uint32_t at = Append(out_, sizeof(GclfBoxData));
            PutU32(out_, at, GroupOffset(node.group), kBig);
            PutVec(out_, at + 4, node.halfExtents);
            return at;
        }
        case kGclfCapsule: {
            const uint32_t at = Append(out_, sizeof(GclfCapsuleData));
            PutU32(out_, at, GroupOffset(node.group), kBig);
            PutFloat(out_, at + 4, node.halfLength);
            PutFloat(out_, at + 8, node.radius);
            return at;
        }
        case kGclfMesh:
            return Mesh(node.mesh);
        default:
            return 0;
        }
    }

    uint32_t Mesh(const GclfWriter::Mesh& mesh)
    {
        const uint32_t at = Append(out_, sizeof(GclfMeshData));
        // Both arrays are claimed before either is filled, so a tree node can refer to later nodes
        // and to triangles by computed offset.
        const uint32_t tree = Append(out_, mesh.tree.size() * sizeof(GclfTreeNode));
        const uint32_t array = Append(out_, mesh.triangles.size() * sizeof(GclfTriangle));
        // An empty array still gets an offset from Append, but whatever is written next would lie
        // there, so 0 is stored instead.
        PutU32(out_, at, mesh.tree.empty() ? 0 : tree, kBig);
        PutU32(out_, at + 4, mesh.triangles.empty() ? 0 : array, kBig);
        PutU32(out_, at + 12, uint32_t(mesh.triangles.size()), kBig);
        Vec3 centre = mesh.boxCentre, half = mesh.boxHalfExtents;
        if (half.x == 0 && half.y == 0 && half.z == 0 && centre.x == 0 && centre.y == 0 && centre.z == 0)
            BoundingBox(mesh, centre, half);
        PutVec(out_, at + 16, centre);
        PutVec(out_, at + 28, half);

        auto treeAt = [tree](int i) { return i < 0 ? 0u : uint32_t(tree + i * sizeof(GclfTreeNode)); };
        auto triangleAt = [array](int i) { return uint32_t(array + i * sizeof(GclfTriangle)); };
        for (size_t i = 0; i < mesh.tree.size(); ++i) {
            const GclfWriter::TreeNode& node = mesh.tree[i];
            const uint32_t n = treeAt(int(i));
            layout_.treeNodes.push_back(n);
            PutU32(out_, n + gclf::kTreeFront, treeAt(node.front), kBig);
            PutU32(out_, n + gclf::kTreeBack, treeAt(node.back), kBig);
            PutU32(out_, n + gclf::kTreeFirst, node.triangles.empty() ? 0 : triangleAt(node.triangles[0]), kBig);
            Plane plane = node.plane;
            // A node with neither a plane of its own nor a triangle to take one from writes its
            // plane field as it stands, zero by default.
            if (!node.hasPlane && !node.triangles.empty())
                plane = GclfWriter::FacingPlane(mesh.triangles[size_t(node.triangles[0])]);
            PutVec(out_, n + 16, plane.normal);
            PutFloat(out_, n + 28, plane.d);
            // Links neighbours only: the list {4, 1, 7} writes 4 to 1 and 1 to 7, and 7 keeps its
            // zero next. A triangle record has a single next field, so a triangle should be listed
            // by one tree node only.
            for (size_t k = 0; k + 1 < node.triangles.size(); ++k)
                PutU32(out_, triangleAt(node.triangles[k]) + gclf::kTriangleNext, triangleAt(node.triangles[k + 1]),
                       kBig);
        }
        for (size_t i = 0; i < mesh.triangles.size(); ++i) {
            const GclfWriter::MeshTriangle& t = mesh.triangles[i];
            const uint32_t r = triangleAt(int(i));
            layout_.triangles.push_back(r);
            PutU32(out_, r + gclf::kTriangleGroup, GroupOffset(t.group), kBig);
            PutVec(out_, r + 12, t.a);
            PutVec(out_, r + 24, t.b);
            PutVec(out_, r + 36, t.c);
        }
        return at;
    }

    // Corners (0,0,0), (4,0,0) and (0,0,2) give centre (2,0,1) and half extents (2.5,0.5,1.5).
    // Without triangles the caller's zero box is left as it is.
    static void BoundingBox(const GclfWriter::Mesh& mesh, Vec3& centre, Vec3& half)
    {
        if (mesh.triangles.empty())
            return;
        Vec3 low = mesh.triangles[0].a, high = low;
        for (const GclfWriter::MeshTriangle& t : mesh.triangles)
            for (const Vec3& v : {t.a, t.b, t.c}) {
                low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
                high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
            }
        centre = {(low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2};
        // a little room, so that flat meshes still have a box a segment can cross
        half = {(high.x - low.x) / 2 + 0.5f, (high.y - low.y) / 2 + 0.5f, (high.z - low.z) / 2 + 0.5f};
    }

    Bytes& out_;
    GclfWriter::Layout& layout_;
};

} // namespace

// For A (0,2,0), B (1,2,0), C (0,2,1) the normal is (0,1,0) and d is 2; swapping B and C turns the
// plane round. The triangle must have an area, as the normal is divided by its length.
Plane GclfWriter::FacingPlane(const MeshTriangle& t)
{
    const Vec3 e1 = Sub(t.c, t.a), e2 = Sub(t.b, t.a);
    Vec3 n = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    n = {n.x / length, n.y / length, n.z / length};
    return {n, n.x * t.a.x + n.y * t.a.y + n.z * t.a.z};
}

Bytes GclfWriter::Build(bool hostOrderHeader, Layout* layout) const
{
    Layout local;
    Layout& at = layout != nullptr ? *layout : local;
    // Clears what an earlier build left in the caller's layout, since the writer only appends to
    // it.
    at = Layout();
    const bool be = !hostOrderHeader;
    Bytes out(sizeof(GclfHeader), 0);
    PutU32(out, 0, kGclfMagic, be);
    PutU32(out, 4, version, be);
    PutU16(out, 14, uint16_t(groups.size()), be);
    if (!groups.empty())
        PutU32(out, gclf::kHeaderGroups, uint32_t(out.size()), be);
    for (const Group& g : groups) {
        const uint32_t record = Append(out, sizeof(GcCollGroup));
        PutName(out, record, g.name);
        PutU32(out, record + 8, g.on ? kGclfEnabled : 0, kBig);
    }
    Writer writer(out, at);
    PutU32(out, gclf::kHeaderFirstNode, writer.Chain(nodes), be);
    return out;
}
