// Conversion in two passes: first the whole file is walked as the conversion and the model build will walk
// it, claiming every record that will be rewritten or trusted, so that a bad file is refused before any
// byte changes; then the walk is repeated, swapping and linking. A converted file gets the first pass only,
// with addresses in place of offsets.
#include "libsrc2/ravav/coll/GclfFixup.h"

#include <cmath>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "libsrc2/ravav/coll/GclfData.h"
#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/data/RegionClaims.h"

namespace {

constexpr uint32_t kHeaderSize = sizeof(GclfHeader);
constexpr uint32_t kNodeSize = sizeof(GclfNode);
constexpr uint32_t kGroupSize = sizeof(GcCollGroup);
constexpr uint32_t kTreeNodeSize = sizeof(GclfTreeNode);
constexpr uint32_t kTriangleSize = sizeof(GclfTriangle);

// Field positions, in bytes from the start of their record.
constexpr uint32_t kHeaderVersion = 4, kHeaderFlags = 8, kHeaderCount = 12, kHeaderGroupCount = 14;
constexpr uint32_t kHeaderFirstNode = 16, kHeaderGroups = 20, kHeaderWord = 24;
constexpr uint32_t kNodeFlags = 8, kNodeType = 12, kNodeRelated0 = 16, kNodeChild = 20, kNodeRelated1 = 24;
constexpr uint32_t kNodeNext = 28, kNodeFloats = 32, kNodeShape = 56;
constexpr uint32_t kGroupFlags = 8;
constexpr uint32_t kTreeFront = 0, kTreeBack = 4, kTreeFirst = 8, kTreeWords = 12, kTreePlane = 16;
constexpr uint32_t kTriangleNext = 0, kTriangleGroup = 8, kTriangleVertices = 12;
constexpr uint32_t kMeshRoot = 0, kMeshTriangles = 4, kMeshCount = 12, kMeshBox = 16;

// Words of shape data by node type; the first word of every kind but the mesh is a group offset.
constexpr uint32_t kShapeWords[] = {2, 4, 3, 10};

// Offsets are 64-bit so that offset + length never wraps. Every offset is relative to the file's start.
class Check {
public:
    Check(uint8_t* file, uint32_t size, bool swapHeader)
        : file_(file),
          size_(size),
          swapHeader_(swapHeader),
          converted_((file[kHeaderFlags] & kGclfConverted) != 0),
          claims_(file, size)
    {
    }

    bool Run()
    {
        if (GcAddress(file_) % 4 != 0 || !claims_.ClaimWritten(0, kHeaderSize))
            return false;
        uint64_t groups;
        if (!Link(HeaderWord(kHeaderGroups), &groups))
            return false;
        if (groups != 0) {
            const uint32_t count = HeaderHalf(kHeaderGroupCount);
            for (uint32_t i = 0; i < count; ++i)
                if (!Group(groups + uint64_t(i) * kGroupSize))
                    return false;
        }
        uint64_t first;
        return Link(HeaderWord(kHeaderFirstNode), &first) && Nodes(first, 1);
    }

private:
    uint32_t HeaderWord(uint32_t at) const
    {
        const uint32_t v = GcLoad32(file_ + at);
        return swapHeader_ ? GcByteSwap32(v) : v;
    }
    uint16_t HeaderHalf(uint32_t at) const
    {
        uint16_t v;
        memcpy(&v, file_ + at, 2);
        return swapHeader_ ? GcByteSwap16(v) : v;
    }
    // A body word: big-endian until the file is converted.
    uint32_t Word(uint64_t at) const
    {
        const uint32_t v = GcLoad32(file_ + at);
        return converted_ ? v : GcByteSwap32(v);
    }

    // The file offset a link field leads to, 0 for none. Before conversion a link is an offset, after it
    // an address; either way it must lead into the file.
    bool Link(uint32_t stored, uint64_t* at) const
    {
        *at = 0;
        if (stored == 0)
            return true;
        uint32_t offset = stored;
        if (converted_) {
            if (stored < GcAddress(file_))
                return false;
            offset = stored - GcAddress(file_);
        }
        if (offset >= size_)
            return false;
        *at = offset;
        return true;
    }

    bool Record(uint64_t at, uint64_t size) { return at % 4 == 0 && claims_.ClaimWritten(at, size); }
    // count body floats from at (inside a claimed record) are numbers of at most kGclfMaxMagnitude:
    // placements, sizes, planes and corners reach every hit the model reports, through products that a
    // larger value (a plane normal of 1e27) would carry past the float range.
    bool Finite(uint64_t at, uint32_t count) const
    {
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t bits = Word(at + 4 * i);
            float value;
            memcpy(&value, &bits, sizeof value);
            if (!(std::fabs(value) <= kGclfMaxMagnitude))
                return false;
        }
        return true;
    }

    // Groups are the one record several others may lead to; any other overlap is refused.
    bool Group(uint64_t at)
    {
        if (groups_.count(uint32_t(at)) != 0)
            return true;
        if (!Record(at, kGroupSize))
            return false;
        groups_.insert(uint32_t(at));
        return true;
    }

    // A sibling chain of nodes at one nesting depth, each with its shape and its children.
    bool Nodes(uint64_t at, int32_t depth)
    {
        if (at != 0 && depth > kGclfMaxNodeDepth)
            return false;
        for (uint64_t next; at != 0; at = next) {
            uint64_t related, child;
            if (!Record(at, kNodeSize) || !Finite(at + kNodeFloats, 6) ||
                !Link(Word(at + kNodeRelated0), &related) || !Link(Word(at + kNodeRelated1), &related) ||
                !Link(Word(at + kNodeNext), &next))
                return false;
            if (!Shape(int32_t(Word(at + kNodeType)), Word(at + kNodeShape)))
                return false;
            if (!Link(Word(at + kNodeChild), &child) || !Nodes(child, depth + 1))
                return false;
        }
        return true;
    }

    bool Shape(int32_t type, uint32_t stored)
    {
        if (type < kGclfSphere || type > kGclfMesh)
            return true; // no object is made; the field is left as it is
        uint64_t at;
        if (!Link(stored, &at) || at == 0 || !Record(at, kShapeWords[type] * 4))
            return false;
        if (type != kGclfMesh) {
            uint64_t group;
            return Finite(at + 4, kShapeWords[type] - 1) && Link(Word(at), &group) && (group == 0 || Group(group));
        }
        if (!Finite(at + kMeshBox, 6))
            return false;
        uint64_t root;
        if (!Link(Word(at + kMeshRoot), &root) || !Link(Word(at + kMeshTriangles), &triangles_))
            return false;
        triangleCount_ = Word(at + kMeshCount);
        if (triangles_ == 0 ? triangleCount_ != 0
                            : !Record(triangles_, uint64_t(triangleCount_) * kTriangleSize))
            return false;
        reached_.assign(triangleCount_, false);
        return Tree(root, 1);
    }

    bool Tree(uint64_t at, int32_t depth)
    {
        if (at == 0)
            return true;
        if (depth > kGclfMaxTreeDepth || !Record(at, kTreeNodeSize) || !Finite(at + kTreePlane, 4))
            return false;
        uint64_t front, back, triangle;
        if (!Link(Word(at + kTreeFront), &front) || !Link(Word(at + kTreeBack), &back) ||
            !Link(Word(at + kTreeFirst), &triangle))
            return false;
        if (!Tree(front, depth + 1) || !Tree(back, depth + 1))
            return false;
        for (uint64_t next; triangle != 0; triangle = next) {
            // each triangle is a record of its mesh's array, in one tree node's chain
            if (triangle < triangles_ || (triangle - triangles_) % kTriangleSize != 0)
                return false;
            const uint64_t index = (triangle - triangles_) / kTriangleSize;
            if (index >= triangleCount_ || reached_[index] || !Finite(triangle + kTriangleVertices, 9))
                return false;
            reached_[index] = true;
            uint64_t group;
            if (!Link(Word(triangle + kTriangleGroup), &group) || group == 0 || !Group(group) ||
                !Link(Word(triangle + kTriangleNext), &next))
                return false;
        }
        return true;
    }

    uint8_t* file_;
    uint32_t size_;
    bool swapHeader_;
    bool converted_;
    RegionClaims claims_;
    std::unordered_set<uint32_t> groups_;
    // The mesh being checked: its triangle array and which of its records a chain reached.
    uint64_t triangles_ = 0;
    uint32_t triangleCount_ = 0;
    std::vector<bool> reached_;
};

// The second pass over a checked file. Offsets are read after their own field was swapped.
class Convert {
public:
    explicit Convert(uint8_t* file) : file_(file) {}

    void SwapHeader()
    {
        for (uint32_t at : {0u, kHeaderVersion, kHeaderFirstNode, kHeaderGroups, kHeaderWord})
            Swap32(at);
        Swap16(kHeaderCount);
        Swap16(kHeaderGroupCount);
    }

    // Every group of the header's table, then the nodes; last the converted flag.
    void Body()
    {
        const uint32_t groups = GcLoad32(file_ + kHeaderGroups);
        if (groups != 0) {
            uint16_t count;
            memcpy(&count, file_ + kHeaderGroupCount, 2);
            for (uint32_t i = 0; i < count; ++i)
                Group(groups + i * kGroupSize);
            Point(kHeaderGroups);
        }
        Chain(kHeaderFirstNode);
        file_[kHeaderFlags] |= kGclfConverted;
    }

private:
    void Swap32(uint32_t at) { GcStore32(file_ + at, GcByteSwap32(GcLoad32(file_ + at))); }
    void Swap16(uint32_t at)
    {
        uint16_t v;
        memcpy(&v, file_ + at, 2);
        v = GcByteSwap16(v);
        memcpy(file_ + at, &v, 2);
    }
    void SwapWords(uint32_t at, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            Swap32(at + i * 4);
    }
    // Turns the offset in the field at `at` into an address; 0 stays 0. Answers the offset.
    uint32_t Point(uint32_t at)
    {
        const uint32_t offset = GcLoad32(file_ + at);
        if (offset != 0)
            GcStore32(file_ + at, GcAddress(file_) + offset);
        return offset;
    }

    // A record shared by several shapes is swapped by the first only.
    void Group(uint32_t at)
    {
        const uint32_t flags = GcLoad32(file_ + at + kGroupFlags);
        if ((flags & kGclfGroupConverted) == 0)
            GcStore32(file_ + at + kGroupFlags, GcByteSwap32(flags) | kGclfGroupConverted);
    }

    // The node whose offset the field at `link` holds, and its siblings after it.
    void Chain(uint32_t link)
    {
        for (uint32_t node; (node = Point(link)) != 0; link = node + kNodeNext)
            Node(node);
    }

    void Node(uint32_t at)
    {
        SwapWords(at + kNodeFlags, 6);
        SwapWords(at + kNodeFloats, 7); // translation, rotation, shape offset
        Point(at + kNodeRelated0);
        Point(at + kNodeRelated1);
        const int32_t type = int32_t(GcLoad32(file_ + at + kNodeType));
        if (type >= kGclfSphere && type <= kGclfMesh) {
            const uint32_t shape = Point(at + kNodeShape);
            SwapWords(shape, kShapeWords[type]);
            if (type == kGclfMesh) {
                Tree(shape + kMeshRoot);
                Point(shape + kMeshTriangles);
            } else if (const uint32_t group = Point(shape); group != 0) {
                Group(group);
            }
        }
        Chain(at + kNodeChild);
    }

    void Tree(uint32_t link)
    {
        const uint32_t at = Point(link);
        if (at == 0)
            return;
        SwapWords(at, 3);
        Swap16(at + kTreeWords);
        Swap16(at + kTreeWords + 2);
        SwapWords(at + kTreePlane, 4);
        Tree(at + kTreeFront);
        Tree(at + kTreeBack);
        for (uint32_t field = at + kTreeFirst, triangle; (triangle = Point(field)) != 0;
             field = triangle + kTriangleNext) {
            SwapWords(triangle, 3);
            SwapWords(triangle + kTriangleVertices, 9);
            Group(Point(triangle + kTriangleGroup));
        }
    }

    uint8_t* file_;
};

} // namespace

int32_t GclfFixup(uint8_t* file, uint32_t size)
{
    if (file == nullptr || size < kHeaderSize)
        return kGclfMalformed;
    uint32_t magic = GcLoad32(file);
    const bool swapHeader = magic != kGclfMagic;
    if (swapHeader)
        magic = GcByteSwap32(magic);
    if (magic != kGclfMagic)
        return kGclfBadMagic;
    uint32_t version = GcLoad32(file + kHeaderVersion);
    if (swapHeader)
        version = GcByteSwap32(version);
    if (version != kGclfVersion)
        return kGclfBadVersion;
    Check check(file, size, swapHeader);
    if (!check.Run())
        return kGclfMalformed;
    Convert convert(file);
    if (swapHeader)
        convert.SwapHeader();
    if ((file[kHeaderFlags] & kGclfConverted) == 0)
        convert.Body();
    return kGclfOk;
}
