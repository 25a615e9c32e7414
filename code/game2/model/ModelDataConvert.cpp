// Conversion in two passes. The first walks the image as the conversion and the model build will walk
// it, claiming every record that will be rewritten so that no byte is converted twice (a record reached
// twice, a list that loops), capping each list at the count the header declares and checking every array
// that later code reads against the image's end; it also counts what an instance needs. Only an image that
// passes is converted, by the second pass. An image already converted gets the first pass only, with
// addresses in place of offsets, and its counters must be the ones the walk finds.
#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "game2/model/Model.h"
#include "game2/model/ModelData.h"
#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/data/RegionClaims.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

// Field positions, in bytes from the start of their record.
constexpr uint32_t kHeaderSize = sizeof(ModelData);
// Each position comes from offsetof on the structs whose layouts ModelData.h asserts, so both
// passes can reach a field by its byte offset while it still holds an unconverted value and the
// struct view would be meaningless.
constexpr uint32_t kHeaderVersion = offsetof(ModelData, version), kHeaderFlags = offsetof(ModelData, flags);
constexpr uint32_t kHeaderNodeCount = offsetof(ModelData, nodeCount);
constexpr uint32_t kHeaderTextureCount = offsetof(ModelData, textureCount);
constexpr uint32_t kHeaderMaterialCount = offsetof(ModelData, materialCount);
constexpr uint32_t kHeaderRoot = offsetof(ModelData, firstRoot), kHeaderTexture = offsetof(ModelData, firstTexture);
constexpr uint32_t kHeaderMaterial = offsetof(ModelData, firstMaterial);
constexpr uint32_t kHeaderDrawFlags = offsetof(ModelData, drawFlags);
constexpr uint32_t kHeaderFloat = offsetof(ModelData, imageFloat);

constexpr uint32_t kNodeSize = sizeof(ModelNodeRecord);
constexpr uint32_t kNodeFlags = offsetof(ModelNodeRecord, flags);
constexpr uint32_t kNodePositions = offsetof(ModelNodeRecord, positions);
constexpr uint32_t kNodeArray16 = offsetof(ModelNodeRecord, array16);
constexpr uint32_t kNodeChild = offsetof(ModelNodeRecord, firstChild);
constexpr uint32_t kNodeArray24 = offsetof(ModelNodeRecord, array24);
constexpr uint32_t kNodeNext = offsetof(ModelNodeRecord, next);
constexpr uint32_t kNodeMesh = offsetof(ModelNodeRecord, firstMesh);
constexpr uint32_t kNodeMorph = offsetof(ModelNodeRecord, morphSet);
constexpr uint32_t kNodeBinding = offsetof(ModelNodeRecord, firstBinding);
constexpr uint32_t kNodeFormat = offsetof(ModelNodeRecord, positionFormat);
constexpr uint32_t kNodeTranslation = offsetof(ModelNodeRecord, translation);
constexpr uint32_t kNodeRotation = offsetof(ModelNodeRecord, rotation);
constexpr uint32_t kNodeScale = offsetof(ModelNodeRecord, scale);
constexpr uint32_t kNodeMorphComponents = offsetof(ModelNodeRecord, morphComponents);
constexpr uint32_t kNodeColours = offsetof(ModelNodeRecord, colours);
constexpr uint32_t kNodeBox = offsetof(ModelNodeRecord, boxCentre);
constexpr uint32_t kNodeSortKey = offsetof(ModelNodeRecord, sortKey);

constexpr uint32_t kTextureSize = sizeof(ModelTextureRecord);
constexpr uint32_t kTextureAddress = offsetof(ModelTextureRecord, address8);
constexpr uint32_t kTextureNext = offsetof(ModelTextureRecord, next);
constexpr uint32_t kTextureImage = offsetof(ModelTextureRecord, image);
constexpr uint32_t kTextureFlags = offsetof(ModelTextureRecord, flags);
constexpr uint32_t kTextureWord = offsetof(ModelTextureRecord, word24);

constexpr uint32_t kMaterialSize = sizeof(ModelMaterialRecord);
constexpr uint32_t kMaterialAddress = offsetof(ModelMaterialRecord, address8);
constexpr uint32_t kMaterialNext = offsetof(ModelMaterialRecord, next);
constexpr uint32_t kMaterialFlags = offsetof(ModelMaterialRecord, flags);
constexpr uint32_t kMaterialMode = offsetof(ModelMaterialRecord, mode);
constexpr uint32_t kMaterialLayer = offsetof(ModelMaterialRecord, firstLayer);

constexpr uint32_t kLayerSize = sizeof(ModelLayerRecord);
constexpr uint32_t kLayerAddress = offsetof(ModelLayerRecord, address0);
constexpr uint32_t kLayerNext = offsetof(ModelLayerRecord, next);
constexpr uint32_t kLayerTexture = offsetof(ModelLayerRecord, texture);
constexpr uint32_t kLayerFlags = offsetof(ModelLayerRecord, flags);
constexpr uint32_t kLayerColours = offsetof(ModelLayerRecord, colours);

constexpr uint32_t kMeshSize = sizeof(ModelMeshRecord);
constexpr uint32_t kMeshAddress = offsetof(ModelMeshRecord, address0);
constexpr uint32_t kMeshNext = offsetof(ModelMeshRecord, next);
constexpr uint32_t kMeshBlock = offsetof(ModelMeshRecord, firstBlock);
constexpr uint32_t kMeshMaterial = offsetof(ModelMeshRecord, material);
constexpr uint32_t kMeshDepthCode = offsetof(ModelMeshRecord, depthCode);
constexpr uint32_t kMeshPositionCount = offsetof(ModelMeshRecord, positionCount);
constexpr uint32_t kMeshSkin = offsetof(ModelMeshRecord, skin);
constexpr uint32_t kMeshBlockCount = offsetof(ModelMeshRecord, blockCount);
constexpr uint32_t kMeshHighestColour = offsetof(ModelMeshRecord, highestColour);

constexpr uint32_t kBlockHeadSize = sizeof(ModelBlockHead);

constexpr uint32_t kMorphSetSize = sizeof(ModelMorphSetRecord);
constexpr uint32_t kMorphWord4 = offsetof(ModelMorphSetRecord, word4);
constexpr uint32_t kMorphFirstTarget = offsetof(ModelMorphSetRecord, firstTarget);
constexpr uint32_t kMorphOutputBytes = offsetof(ModelMorphSetRecord, outputBytes);
constexpr uint32_t kTargetSize = sizeof(ModelMorphTargetRecord);
constexpr uint32_t kTargetWord8 = offsetof(ModelMorphTargetRecord, word8);
constexpr uint32_t kTargetNext = offsetof(ModelMorphTargetRecord, next);
constexpr uint32_t kTargetWord16 = offsetof(ModelMorphTargetRecord, word16);
constexpr uint32_t kTargetVertexCount = offsetof(ModelMorphTargetRecord, vertexCount);
constexpr uint32_t kTargetDeltas = offsetof(ModelMorphTargetRecord, deltas);

// Binding records, groups and entries share one shape: an address at 0, the next at 4, the first record of
// the level below (or an entry's bone node) at 8 and a word at 12.
constexpr uint32_t kBindingSize = 16;
constexpr uint32_t kBindingAddress = 0, kBindingNext = 4, kBindingFirst = 8, kBindingWord = 12;

// The bit pattern of 1.0f, compared as an integer because the field it is looked for in otherwise
// holds an offset.
constexpr uint32_t kFloatOne = 0x3F800000;
// Instances larger than this are refused: the build asks for one block of this size and more.
constexpr uint64_t kMaxInstanceBytes = 0x40000000;

// Bytes of one position (or delta) triple in a node's position format.
uint32_t TripleBytes(int32_t format)
{
    return format == kModelFloatPositions ? 12 : 6;
}

// Rounds up to a multiple of 32: 100 float vertices take 1200 bytes and give 1216, the same 100 in
// a 16-bit format take 600 and give 608, and no vertices give 0. Counts come from 16-bit fields,
// so the product cannot overflow.
uint32_t OutputBytes(uint32_t vertexCount, int32_t format)
{
    return (vertexCount * TripleBytes(format) + 31) & ~31u;
}

// The form of the body (everything the header leads to).
enum class Body { Plain, Swapped, Converted };

// What the walk found: the records of the three lists the header counts, and the counters it fills.
struct Counts {
    uint32_t textures = 0, materials = 0;
    ModelImageCounts image{};
};

// The first pass. Run is the entry point; the private walkers each return false at the first thing
// they refuse. They claim a record before reading its fields, so a field read is known to lie
// inside the image. Offsets found on the way are kept in sets and vectors so that references
// between lists can be settled at the end.
class Check {
public:
    Check(uint8_t* image, uint32_t size, bool swapHeader, Body body)
        : image_(image), size_(size), swapHeader_(swapHeader), body_(body), claims_(image, size)
    {
    }

    // The order matters: Textures fills the set that Materials looks layer textures up in, and
    // LinksResolve needs the nodes, groups and materials of all the earlier walks. The caller's
    // counts are written only when everything has passed.
    bool Run(Counts& counts)
    {
        if (!claims_.Ok() || !claims_.ClaimWritten(0, kHeaderSize))
            return false;
        nodeLimit_ = HeaderHalf(kHeaderNodeCount);
        if (!Textures() || !Roots() || !Materials() || !LinksResolve())
            return false;
        counts = counts_;
        return true;
    }

private:
    uint32_t HeaderWord(uint32_t at) const
    {
        const uint32_t v = GcLoad32(image_ + at);
        return swapHeader_ ? GcByteSwap32(v) : v;
    }
    // The header's own counts follow the magic, whereas its three list offsets are read through
    // Word and follow the body. The two differ for a "2FMG" image whose converted flag is set:
    // swapped counts in front of a host-order body.
    uint16_t HeaderHalf(uint32_t at) const
    {
        const uint16_t v = GcLoad16(image_ + at);
        return swapHeader_ ? GcByteSwap16(v) : v;
    }
    uint32_t Word(uint64_t at) const
    {
        const uint32_t v = GcLoad32(image_ + at);
        return body_ == Body::Swapped ? GcByteSwap32(v) : v;
    }
    uint16_t Half(uint64_t at) const
    {
        const uint16_t v = GcLoad16(image_ + at);
        return body_ == Body::Swapped ? GcByteSwap16(v) : v;
    }
    // Block heads are big-endian until the image is converted, whatever its kind.
    uint32_t HeadWord(uint64_t at) const
    {
        const uint32_t v = GcLoad32(image_ + at);
        return body_ == Body::Converted ? v : GcByteSwap32(v);
    }

    // The image offset a field leads to, 0 for none: an offset before conversion, an address after it;
    // either way it must lead into the image.
    bool Link(uint32_t stored, uint64_t* at) const
    {
        return GcImageLink(image_, size_, stored, body_ == Body::Converted, at);
    }
    bool Field(uint64_t fieldAt, uint64_t* at) const { return Link(Word(fieldAt), at); }

    // The four-byte alignment is tested on the image offset; it carries over to the real address
    // because Convert refuses an image that does not itself start on a multiple of four.
    bool Record(uint64_t at, uint64_t bytes) { return at % 4 == 0 && claims_.ClaimWritten(at, bytes); }
    // count floats from at (inside a claimed record) are numbers.
    bool Finite(uint64_t at, uint32_t count) const
    {
        // The test is made on the bits after any byte swap, so a big-endian float is judged by the
        // value it will have once converted.
        for (uint32_t i = 0; i < count; ++i) {
            if (!GcFiniteFloatBits(Word(at + 4 * i)))
                return false;
        }
        return true;
    }
    // An array that later code reads in place: inside the image and aligned to its elements.
    bool Array(uint64_t at, uint64_t bytes, uint32_t alignment) const
    {
        // The start is compared with the size first, since size_ - at would wrap for a start
        // beyond the end. Comparing bytes with the room left also avoids a sum that could
        // overflow. An empty array exactly at the end passes.
        return at % alignment == 0 && at <= size_ && bytes <= size_ - at;
    }

    // Walks the texture list and remembers each record's offset for the layer check. The list may
    // be shorter than the header's count, but reaching one more record than declared refuses the
    // image.
    bool Textures()
    {
        const uint32_t limit = HeaderHalf(kHeaderTextureCount);
        uint64_t at, unused;
        if (!Field(kHeaderTexture, &at))
            return false;
        for (; at != 0; ++counts_.textures) {
            uint64_t image;
            if (counts_.textures == limit || !Record(at, kTextureSize) || !Field(at + kTextureAddress, &unused) ||
                !Field(at + kTextureImage, &image) || (image != 0 && !TextureImage(image)))
                return false;
            textures_.insert(uint32_t(at));
            if (!Field(at + kTextureNext, &at))
                return false;
        }
        return true;
    }

    // A "GCT0" header that the build converts in place (once, however many textures share it), with its
    // texel data inside the image; an image of another kind is left alone by the build.
    bool TextureImage(uint64_t at)
    {
        // A shared image must be recognised before the claim below, because claiming the same
        // header a second time would refuse a valid model.
        if (textureImages_.count(uint32_t(at)) != 0)
            return true;
        if (at % 4 != 0 || !Array(at, kGcTextureHeaderSize, 4))
            return false;
        // Either byte order of the magic is accepted. With any other magic the function succeeds
        // without claiming, so such data has only been checked to have room for a header.
        const uint32_t magic = GcLoad32(image_ + at);
        if (magic != kGcTextureMagic && magic != GcByteSwap32(kGcTextureMagic))
            return true;
        if (!claims_.ClaimWritten(at, kGcTextureHeaderSize))
            return false;
        textureImages_.insert(uint32_t(at));
        // The room given to Fits is what remains from the texture header to the end of the image,
        // not the size of the whole image.
        return GcTextureHeader::Fits(reinterpret_cast<const GcTextureImage*>(image_ + at), uint32_t(size_ - at));
    }

    bool Roots()
    {
        uint64_t first;
        return Field(kHeaderRoot, &first) && Siblings(first, 1);
    }

    // A chain of siblings at one nesting depth, each with its subtree.
    bool Siblings(uint64_t at, int32_t depth)
    {
        // The depth is tested only when there is a node at this level: a leaf at the deepest
        // permitted level still calls this for its empty child list. The limit bounds the
        // recursion here and equally that of Rewrite::Node, which follows the same links without a
        // test of its own.
        if (at != 0 && depth > kModelMaxNodeDepth)
            return false;
        for (uint64_t child; at != 0;) {
            // nodeLimit_ covers the nodes of all trees together, not one chain. Node has to come
            // first, as it claims the record whose child and next fields are read below.
            if (counts_.image.nodes == nodeLimit_ || !Node(at))
                return false;
            if (!Field(at + kNodeChild, &child) || !Siblings(child, depth + 1) || !Field(at + kNodeNext, &at))
                return false;
        }
        return true;
    }

    // Checks one node with its meshes, bindings and morph set, but not its children, which
    // Siblings walks. The array checks come last because their lengths are known only after the
    // meshes and morph targets have been read.
    bool Node(uint64_t at)
    {
        // The node's transform becomes its matrices: a NaN or an infinity there refuses the image.
        if (!Record(at, kNodeSize) || !Finite(at + kNodeTranslation, 3) || !Finite(at + kNodeRotation, 3) ||
            !Finite(at + kNodeScale, 3))
            return false;
        // Kept so that LinksResolve can tell a binding's bone from an arbitrary offset into the
        // image.
        nodes_.insert(uint32_t(at));
        ++counts_.image.nodes;
        // The name decides, not the flag bit in the file, just as in Rewrite::Node. Renaming a
        // "POLYSURF" node cannot alter this count, since its fifth character becomes a digit where
        // a numbered light name needs 'L'.
        if (ParseModelLightName(reinterpret_cast<const char*>(image_ + at)).kind != ModelLightKind::None)
            ++counts_.image.lightNodes;
        uint64_t positions, unused, colours;
        if (!Field(at + kNodePositions, &positions) || !Field(at + kNodeArray16, &unused) ||
            !Field(at + kNodeArray24, &unused))
            return false;
        // Before conversion the float 1.0 stands for no colour array.
        const uint32_t storedColours = Word(at + kNodeColours);
        // The exception is left out for a converted body, where the same bits could be a genuine
        // address.
        if (body_ != Body::Converted && storedColours == kFloatOne)
            colours = 0;
        else if (!Link(storedColours, &colours))
            return false;
        const int32_t format = int32_t(Word(at + kNodeFormat));

        uint32_t positionCount = 0, colourEntries = 0;
        uint64_t mesh;
        if (!Field(at + kNodeMesh, &mesh))
            return false;
        if (mesh != 0)
            ++counts_.image.meshNodes;
        // The position count comes from the first mesh alone, while the colour array must serve
        // the highest index of any mesh. Meshes with highest colours 3 and 9 need 10 entries,
        // which is 20 bytes.
        for (bool first = true; mesh != 0; first = false) {
            if (!Mesh(mesh))
                return false;
            if (first)
                positionCount = Half(mesh + kMeshPositionCount);
            colourEntries = std::max(colourEntries, uint32_t(Half(mesh + kMeshHighestColour)) + 1);
            if (!Field(mesh + kMeshNext, &mesh))
                return false;
        }
        if (!Bindings(at))
            return false;
        uint32_t morphVertices = 0;
        uint64_t morph;
        if (!Field(at + kNodeMorph, &morph) || (morph != 0 && !MorphSet(morph, format, &morphVertices)))
            return false;

        // The array must hold whichever is longer, the mesh positions or the morphed vertices.
        // Positions are bounds-checked but not claimed, because the conversion leaves their bytes
        // alone; two nodes may therefore share an array.
        const uint64_t vertices = std::max(positionCount, morphVertices);
        if (vertices != 0 &&
            (positions == 0 || !Array(positions, vertices * TripleBytes(format), format == kModelFloatPositions ? 4 : 2)))
            return false;
        return colours == 0 || colourEntries == 0 || Array(colours, uint64_t(colourEntries) * 2, 2);
    }

    // Checks the mesh record and every block head behind it. The material and skin are only noted
    // here: the material list has not been walked yet, and the binding group may belong to a node
    // that comes later.
    bool Mesh(uint64_t at)
    {
        uint64_t unused, material, skin, block;
        if (!Record(at, kMeshSize) || !Field(at + kMeshAddress, &unused) || !Field(at + kMeshMaterial, &material) ||
            !Field(at + kMeshSkin, &skin) || !Field(at + kMeshBlock, &block))
            return false;
        ++counts_.image.meshes;
        // A material offset of 0 is stored too and matches no record later, so a mesh without a
        // material refuses the image. A skin of 0 is skipped instead, as it marks a rigid mesh.
        meshMaterials_.push_back(uint32_t(material));
        if (skin != 0)
            meshSkins_.push_back(uint32_t(skin));
        const uint32_t blocks = Half(at + kMeshBlockCount);
        if (blocks != 0 && block == 0)
            return false;
        // Only the heads are claimed, as the payload is not rewritten. A size word of 0x80000040
        // gives a payload of 64 bytes and puts the next head 96 bytes on. That head must again be
        // aligned to four, so a payload of odd length can only be the last. The 64-bit offset
        // keeps the sum from wrapping.
        for (uint32_t i = 0; i < blocks; ++i) {
            if (!Record(block, kBlockHeadSize))
                return false;
            const uint64_t payload = HeadWord(block) & kModelBlockSizeMask;
            if (!Array(block + kBlockHeadSize, payload, 1))
                return false;
            block += kBlockHeadSize + payload;
        }
        return true;
    }

    // The node's binding records, each with its groups, each with its entries.
    bool Bindings(uint64_t node)
    {
        uint64_t record, group, entry, unused, bone;
        if (!Field(node + kNodeBinding, &record))
            return false;
        for (; record != 0;) {
            if (!Binding(record, &unused) || !Field(record + kBindingFirst, &group))
                return false;
            ++counts_.image.bindingRecords;
            for (; group != 0;) {
                if (!Binding(group, &unused) || !Field(group + kBindingFirst, &entry))
                    return false;
                ++counts_.image.bindingGroups;
                groups_.insert(uint32_t(group));
                for (; entry != 0;) {
                    if (!Binding(entry, &unused) || !Field(entry + kBindingFirst, &bone) || bone == 0)
                        return false;
                    ++counts_.image.bindingEntries;
                    bones_.push_back(uint32_t(bone));
                    if (!Field(entry + kBindingNext, &entry))
                        return false;
                }
                if (!Field(group + kBindingNext, &group))
                    return false;
            }
            if (!Field(record + kBindingNext, &record))
                return false;
        }
        return true;
    }
    // All three levels share this check. The address at the start of the record may be 0, but if
    // set it must lead into the image, even though the walk has no further use for it.
    bool Binding(uint64_t at, uint64_t* address) { return Record(at, kBindingSize) && Field(at + kBindingAddress, address); }

    // The target list must be exactly as long as targetCount says: a null link before the end and
    // a link left over both refuse the image. Rewrite::MorphSet relies on this when it loops by
    // count without testing for null.
    bool MorphSet(uint64_t at, int32_t format, uint32_t* vertices)
    {
        if (!Record(at, kMorphSetSize))
            return false;
        const uint32_t count = Half(at);
        if (count > kModelMaxMorphTargets)
            return false;
        uint64_t target;
        if (!Field(at + kMorphFirstTarget, &target))
            return false;
        uint32_t firstCount = 0;
        for (uint32_t i = 0; i < count; ++i) {
            uint64_t deltas;
            if (target == 0 || !Record(target, kTargetSize) || !Field(target + kTargetDeltas, &deltas))
                return false;
            const uint32_t vertexCount = Half(target + kTargetVertexCount);
            if (i == 0)
                firstCount = vertexCount;
            // The blend reads every target over the first one's vertex count.
            if (vertexCount != firstCount)
                return false;
            // Deltas are claimed, unlike positions, because a big-endian image has them swapped in
            // place. Two targets sharing one array would otherwise have it swapped twice, which
            // would undo the conversion. With no vertices the offset may be 0.
            if (vertexCount != 0 && (deltas == 0 || deltas % (format == kModelFloatPositions ? 4 : 2) != 0 ||
                                     !claims_.ClaimWritten(deltas, uint64_t(vertexCount) * TripleBytes(format))))
                return false;
            if (!Field(target + kTargetNext, &target))
                return false;
        }
        if (target != 0)
            return false; // more targets than the set declares
        *vertices = firstCount;
        // Even a set with no targets adds its morph state here. The sum is formed in 64 bits, and
        // Convert works out the instance size from these counts before any of them is narrowed.
        counts_.image.morphBytes += ModelMorphStateBytes() + 2ull * OutputBytes(firstCount, format);
        return true;
    }

    // Walks materials and their layers. Each material must have at least one layer, since
    // Rewrite::Material reads a layer's flags without a null test. A layer's texture may be
    // absent, but one that is given must be a record of the texture list.
    bool Materials()
    {
        const uint32_t limit = HeaderHalf(kHeaderMaterialCount);
        uint64_t at, unused, layer, texture;
        if (!Field(kHeaderMaterial, &at))
            return false;
        for (; at != 0; ++counts_.materials) {
            if (counts_.materials == limit || !Record(at, kMaterialSize) || !Field(at + kMaterialAddress, &unused) ||
                !Field(at + kMaterialLayer, &layer) || layer == 0)
                return false;
            materials_.insert(uint32_t(at));
            for (; layer != 0;) {
                if (!Record(layer, kLayerSize) || !Field(layer + kLayerAddress, &unused) ||
                    !Field(layer + kLayerTexture, &texture))
                    return false;
                if (texture != 0 && textures_.count(uint32_t(texture)) == 0)
                    return false;
                ++counts_.image.layers;
                if (!Field(layer + kLayerNext, &layer))
                    return false;
            }
            if (!Field(at + kMaterialNext, &at))
                return false;
        }
        return true;
    }

    // What the build looks up by record must be there: each mesh's material, each skinned mesh's binding
    // group and each binding entry's bone node.
    bool LinksResolve() const
    {
        for (uint32_t material : meshMaterials_)
            if (materials_.count(material) == 0)
                return false;
        for (uint32_t skin : meshSkins_)
            if (groups_.count(skin) == 0)
                return false;
        for (uint32_t bone : bones_)
            if (nodes_.count(bone) == 0)
                return false;
        return true;
    }

    uint8_t* image_;
    uint32_t size_;
    bool swapHeader_;
    Body body_;
    RegionClaims claims_;
    uint32_t nodeLimit_ = 0;
    Counts counts_;
    // These hold image offsets, also for a converted image, because Link has already turned
    // addresses back into offsets.
    std::unordered_set<uint32_t> nodes_, textures_, materials_, groups_, textureImages_;
    std::vector<uint32_t> meshMaterials_, meshSkins_, bones_;
};

// The second pass, over a checked image. Every list offset is swapped (when the body is big-endian) just
// before it is followed, and turned into the address of its record.
class Rewrite {
public:
    // The flag describes the body only. With it false the Body helpers leave byte order alone, and
    // what remains is turning offsets into addresses and computing derived fields.
    Rewrite(uint8_t* image, bool swapped) : image_(image), swapped_(swapped) {}

    // Leaves the three list offsets as they are, because Body swaps each one when it follows it
    // and a swap here would undo that. Writing "GMF2" at the end makes Convert go on to
    // MarkHeader, so both file kinds end up as "GMF3".
    void SwapHeader()
    {
        Swap32(kHeaderVersion);
        ReverseBytes(kHeaderFlags, 4);
        for (uint32_t at : {kHeaderNodeCount, kHeaderTextureCount, 28u, kHeaderMaterialCount})
            Swap16(at);
        Swap32(48);
        Swap32(52);
        memcpy(image_, "GMF2", 4);
    }

    // The part of the header that a "GMF2" image converts even when its body is converted already.
    void MarkHeader()
    {
        // The new magic keeps a later Convert from coming here again, which would reverse the draw
        // flags and swap the float back. Both are done for either file kind.
        memcpy(image_, "GMF3", 4);
        for (uint32_t i = 0; i < 4; ++i)
            image_[kHeaderDrawFlags + i] = GcReverseBits8(image_[kHeaderDrawFlags + i]);
        GcStore32(image_ + kHeaderFloat, GcByteSwap32(GcLoad32(image_ + kHeaderFloat)));
    }

    // Converts all records and then fills in the counters. In each loop the variable field is the
    // place where a link is stored, not the record: Follow converts that link and answers the old
    // offset, so each link must be followed exactly once.
    void Body(const Counts& counts)
    {
        ModelData* header = reinterpret_cast<ModelData*>(image_);
        // Must be cleared before the node walk, which numbers the renamed nodes from it.
        header->polysurfCount = 0;
        for (uint32_t field = kHeaderTexture, texture; (texture = Follow(field)) != 0; field = texture + kTextureNext)
            Texture(texture);
        for (uint32_t field = kHeaderRoot, node; (node = Follow(field)) != 0; field = node + kNodeNext)
            Node(node);
        for (uint32_t field = kHeaderMaterial, material; (material = Follow(field)) != 0;
             field = material + kMaterialNext)
            Material(material);

        header->meshNodeCount = counts.image.meshNodes;
        header->meshCount = counts.image.meshes;
        header->lightNodeCount = counts.image.lightNodes;
        header->layerCount = counts.image.layers;
        header->bindingRecordCount = counts.image.bindingRecords;
        header->bindingGroupCount = counts.image.bindingGroups;
        header->bindingEntryCount = counts.image.bindingEntries;
        header->morphBytes = uint32_t(counts.image.morphBytes);
        // Computed after the header's counts are in host order. The narrowing is covered by
        // Convert, which has already refused instances above kMaxInstanceBytes.
        header->instanceBytes = uint32_t(ModelInstanceBytes(*header, counts.image));
        // Set last, once every field fits the structs. From then on Convert treats the links as
        // addresses and skips this pass.
        header->flags[0] |= kModelImageConverted;
    }

private:
    void Swap32(uint32_t at) { GcStore32(image_ + at, GcByteSwap32(GcLoad32(image_ + at))); }
    void Swap16(uint32_t at) { GcStore16(image_ + at, GcByteSwap16(GcLoad16(image_ + at))); }
    void ReverseBytes(uint32_t at, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            image_[at + i] = GcReverseBits8(image_[at + i]);
    }
    void Body32(uint32_t at)
    {
        if (swapped_)
            Swap32(at);
    }
    void Body16(uint32_t at)
    {
        if (swapped_)
            Swap16(at);
    }
    void BodyWords(uint32_t at, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
            Body32(at + 4 * i);
    }
    // Turns the offset in the field at `at` into an address; 0 stays 0. Answers the offset.
    uint32_t Point(uint32_t at)
    {
        const uint32_t offset = GcLoad32(image_ + at);
        // The result is an absolute address, so a converted image must stay where it was
        // converted; copying its bytes elsewhere leaves the links pointing into the old place.
        if (offset != 0)
            GcStore32(image_ + at, GcAddress(image_) + offset);
        return offset;
    }
    // A list offset: swapped when the body is, then pointed.
    uint32_t Follow(uint32_t at)
    {
        Body32(at);
        return Point(at);
    }

    void Texture(uint32_t at)
    {
        if (swapped_) {
            for (uint32_t field : {kTextureAddress, kTextureImage, kTextureWord})
                Swap32(at + field);
            ReverseBytes(at + kTextureFlags, 4);
        }
        Point(at + kTextureAddress);
        Point(at + kTextureImage);
    }

    // Converts the node, what hangs from it, and then its children by recursion; siblings are left
    // to the caller's loop. The own fields come first because MorphSet reads positionFormat in
    // host order and afterwards overwrites morphComponents, which BodyWords has swapped.
    void Node(uint32_t at)
    {
        ModelData* header = reinterpret_cast<ModelData*>(image_);
        auto* record = reinterpret_cast<ModelNodeRecord*>(image_ + at);
        if (swapped_) {
            // Flag words are reversed within each byte and not byte-swapped. A first byte of 0x80
            // becomes 0x01 and is read as bit 0, kVisible; a last byte of 0x01 becomes 0x80 and is
            // read as bit 31, kNoDepthWrite.
            ReverseBytes(at + kNodeFlags, 4);
            for (uint32_t field : {kNodePositions, kNodeArray16, kNodeArray24, kNodeFormat, kNodeSortKey})
                Swap32(at + field);
        }
        // Whatever the file says about this bit is dropped, and the node name alone sets it again.
        record->flags &= ~ModelNodeFlag::kLight;
        record->runtimeMarks = 0;
        if (ParseModelLightName(record->name).kind != ModelLightKind::None)
            record->flags |= ModelNodeFlag::kLight;
        if (memcmp(record->name, "POLYSURF", 8) == 0) {
            // Numbers follow the order of the walk, parents before children. The thirteenth such
            // node has n = 12 and becomes "POLY0012". Only four digits are kept, so n = 10000
            // gives "POLY0000" again while the counter runs on.
            const uint32_t n = header->polysurfCount++;
            record->name[4] = char('0' + n / 1000 % 10);
            record->name[5] = char('0' + n / 100 % 10);
            record->name[6] = char('0' + n / 10 % 10);
            record->name[7] = char('0' + n % 10);
        }
        BodyWords(at + kNodeTranslation, 12); // translation to the colour array
        // Has to follow the swap above, since the comparison expects host order, and precede
        // Point, which would turn the marker into an address.
        if (GcLoad32(image_ + at + kNodeColours) == kFloatOne)
            GcStore32(image_ + at + kNodeColours, 0);
        Point(at + kNodeColours);
        Point(at + kNodePositions);
        Point(at + kNodeArray16);
        Point(at + kNodeArray24);
        BodyWords(at + kNodeBox, 8); // box centre to the word at 124
        Bindings(at);
        for (uint32_t field = at + kNodeMesh, mesh; (mesh = Follow(field)) != 0; field = mesh + kMeshNext)
            Mesh(mesh);
        if (const uint32_t morph = Follow(at + kNodeMorph); morph != 0)
            MorphSet(morph, record);
        // The links of the children are converted here and in no other place, so a node is reached
        // through exactly one link.
        for (uint32_t field = at + kNodeChild, child; (child = Follow(field)) != 0; field = child + kNodeNext)
            Node(child);
    }

    // Follows the same three levels as the check. The group a mesh names as its skin is one of
    // these records, so Mesh only points at it and does not convert it.
    void Bindings(uint32_t node)
    {
        for (uint32_t field = node + kNodeBinding, record; (record = Follow(field)) != 0;
             field = record + kBindingNext) {
            Binding(record);
            for (uint32_t groupField = record + kBindingFirst, group; (group = Follow(groupField)) != 0;
                 groupField = group + kBindingNext) {
                Binding(group);
                for (uint32_t entryField = group + kBindingFirst, entry; (entry = Follow(entryField)) != 0;
                     entryField = entry + kBindingNext) {
                    Binding(entry);
                    // Only the link to the bone is converted; the node itself gets its turn in the
                    // node walk.
                    Follow(entry + kBindingFirst);
                }
            }
        }
    }
    void Binding(uint32_t at)
    {
        Body32(at + kBindingAddress);
        Body32(at + kBindingWord);
        Point(at + kBindingAddress);
    }

    void Mesh(uint32_t at)
    {
        for (uint32_t field : {kMeshAddress, kMeshBlock, kMeshMaterial, kMeshSkin})
            Body32(at + field);
        // Covers the 16-bit fields at 16, 18, 24, 26, 28 and 30 and steps over 20 and 22, the two
        // halves of the skin link, which was swapped as one word above.
        for (uint32_t field = kMeshDepthCode; field < kMeshSize; field += 2)
            if (field != kMeshSkin && field != kMeshSkin + 2)
                Body16(at + field);
        for (uint32_t field : {kMeshAddress, kMeshBlock, kMeshMaterial, kMeshSkin})
            Point(at + field);
        const uint32_t blocks = GcLoad16(image_ + at + kMeshBlockCount);
        // The field already holds an address, so the base is subtracted to work in offsets again.
        // For a mesh without blocks the result may be meaningless, but the loop then does not run.
        uint32_t block = GcLoad32(image_ + at + kMeshBlock) - GcAddress(image_);
        for (uint32_t i = 0; i < blocks; ++i) {
            // The plain swaps are used and not the Body ones, because the heads are big-endian in
            // both file kinds. The size must be swapped before it is used to find the next head.
            Swap32(block);
            Swap16(block + 4);
            Swap16(block + 6);
            block += kBlockHeadSize + (GcLoad32(image_ + block) & kModelBlockSizeMask);
        }
    }

    void MorphSet(uint32_t at, ModelNodeRecord* node)
    {
        auto* set = reinterpret_cast<ModelMorphSetRecord*>(image_ + at);
        Body16(at);
        GcStore32(image_ + at + kMorphWord4, 0);
        // The format was put in host order earlier in Node; read before that, a big-endian image
        // would swap the deltas at the wrong width.
        const uint32_t valueBytes = node->positionFormat == kModelFloatPositions ? 4 : 2;
        uint32_t field = at + kMorphFirstTarget;
        uint32_t firstCount = 0;
        for (uint32_t i = 0; i < set->targetCount; ++i) {
            const uint32_t target = Follow(field);
            // The target's next link is not among these, as Follow converts it on the following
            // turn or after the loop.
            Body32(target + kTargetWord8);
            Body32(target + kTargetWord16);
            Body16(target + kTargetVertexCount);
            const uint32_t vertexCount = GcLoad16(image_ + target + kTargetVertexCount);
            if (i == 0)
                firstCount = vertexCount;
            // Follow converts the link to the array; the values behind it need swapping only in a
            // big-endian image.
            const uint32_t deltas = Follow(target + kTargetDeltas);
            if (swapped_) {
                for (uint32_t value = 0; value < 3 * vertexCount; ++value) {
                    if (valueBytes == 4)
                        Swap32(deltas + 4 * value);
                    else
                        Swap16(deltas + 2 * value);
                }
            }
            field = target + kTargetNext;
        }
        Follow(field); // the last target's next, which is none
        // Replaces the file's value: 100 vertices give 300 components. Nodes without a morph set
        // never come here and keep what the file had.
        node->morphComponents = 3 * firstCount;
        set->outputBytes = OutputBytes(firstCount, node->positionFormat);
    }

    void Material(uint32_t at)
    {
        auto* material = reinterpret_cast<ModelMaterialRecord*>(image_ + at);
        if (swapped_) {
            Swap32(at + kMaterialAddress);
            // The four bytes take in the 16-bit flags, the mode byte and byte19, so the top two
            // mode bits kept below are already in their final order.
            ReverseBytes(at + kMaterialFlags, 4);
        }
        Point(at + kMaterialAddress);
        uint32_t layers = 0;
        const ModelLayerRecord* second = nullptr;
        for (uint32_t field = at + kMaterialLayer, layer; (layer = Follow(field)) != 0; field = layer + kLayerNext) {
            Layer(layer);
            // Ends up at the second layer when there are two or more and at the first when there
            // is one. The check guarantees a layer, so the pointer is not null after the loop.
            if (layers++ < 2)
                second = reinterpret_cast<const ModelLayerRecord*>(image_ + layer);
        }
        // Bits 6 and 7 stay from the file and the rest is built here, after Layer has converted
        // the flags it needs. Bits 0 and 1 give 0 for one layer, 1 when the second is a colour
        // layer and 2 otherwise; bit 2 is no alpha test, bit 3 unlit, bits 4 and 5 the blend bits.
        // An unlit material whose second layer is no colour layer and has blend 1 gets 2 + 8 + 16
        // = 0x1A, with the kept bits clear.
        uint8_t mode = material->mode & 0xC0;
        if (layers >= 2)
            mode |= (second->flags & ModelLayerFlag::kColourLayer) != 0 ? 1 : 2;
        mode |= uint8_t((material->flags >> 3 & 1) << 2 | (material->flags >> 2 & 1) << 3);
        mode |= uint8_t((second->flags & 3) << 4);
        material->mode = mode;
    }

    // Converts flags and colours for good: the colour bytes replace the first of the four floats,
    // so running this twice on one layer would read packed bytes as a float.
    void Layer(uint32_t at)
    {
        auto* layer = reinterpret_cast<ModelLayerRecord*>(image_ + at);
        if (swapped_) {
            Swap32(at + kLayerAddress);
            Swap32(at + kLayerTexture);
            ReverseBytes(at + kLayerFlags, 4);
            uint32_t flags = layer->flags;
            // Reversing a byte also mirrors the fields that span several bits, so their outer bits
            // are exchanged back. A leading byte 0x40 reverses to 0x02 and is corrected to blend
            // value 1. In the three-bit texture coordinate set, bits 8 and 10 trade places and bit
            // 9 stays.
            flags = Exchange(flags, 0, 1);
            flags = Exchange(flags, 8, 10);
            layer->flags = flags;
            // Twelve words are the three colours with four floats each. They must be in host order
            // before the loop below reads them.
            BodyWords(at + kLayerColours, 12);
        }
        for (ModelLayerColour& colour : layer->colours) {
            uint8_t bytes[4];
            for (int c = 0; c < 4; ++c) {
                float component;
                memcpy(&component, &colour.rgba[0] + 4 * c, 4);
                bytes[c] = ColourByte(component);
            }
            memcpy(colour.rgba, bytes, 4);
        }
        Point(at + kLayerAddress);
        Point(at + kLayerTexture);
    }

    static uint32_t Exchange(uint32_t flags, int a, int b)
    {
        const uint32_t bitA = flags >> a & 1, bitB = flags >> b & 1;
        return (flags & ~(1u << a | 1u << b)) | bitA << b | bitB << a;
    }
    // trunc(c x 255) clamped to 0..255; NaN counts as 0.
    static uint8_t ColourByte(float c)
    {
        // Both limits are tested before the cast, because converting a float outside the range of
        // uint8_t is undefined. 0.5 gives 127.5 and so 127, 1.0 gives 255, and a negative NaN-free
        // value gives 0.
        const float scaled = c * 255.0f;
        if (!(scaled > 0.0f))
            return 0;
        if (scaled >= 255.0f)
            return 255;
        return uint8_t(scaled);
    }

    uint8_t* image_;
    bool swapped_;
};

} // namespace

// Settles the form of header and body separately, lets Check walk the image, compares sizes and
// counters, and only then writes. An image that is already "GMF3" with the flag set is checked
// without a byte being changed.
bool ModelData::Convert(ModelData* data, uint32_t size)
{
    auto* image = reinterpret_cast<uint8_t*>(data);
    if (image == nullptr || size < kHeaderSize || GcAddress(image) % 4 != 0)
        return false;
    const bool swapHeader = memcmp(image, "2FMG", 4) == 0;
    const bool plainMagic = memcmp(image, "GMF2", 4) == 0;
    if (!swapHeader && !plainMagic && memcmp(image, "GMF3", 4) != 0)
        return false;
    // The flag must be read before SwapHeader has run, so for "2FMG" the byte is reversed here:
    // 0x80 in the file means bit 0 is set.
    const uint8_t flags = swapHeader ? GcReverseBits8(image[kHeaderFlags]) : image[kHeaderFlags];
    const bool converted = (flags & kModelImageConverted) != 0;
    const Body body = converted ? Body::Converted : swapHeader ? Body::Swapped : Body::Plain;

    Counts counts;
    if (!Check(image, size, swapHeader, body).Run(counts))
        return false;
    // the counts of the three lists as the header gives them, in host order
    ModelData header = *data;
    if (swapHeader) {
        header.nodeCount = GcByteSwap16(header.nodeCount);
        header.textureCount = GcByteSwap16(header.textureCount);
        header.materialCount = GcByteSwap16(header.materialCount);
    }
    // Works on a copy of the header with its counts in host order, as the image itself may not be
    // touched until this last size test has passed.
    const uint64_t instanceBytes = ModelInstanceBytes(header, counts.image);
    if (instanceBytes > kMaxInstanceBytes)
        return false;
    // The counters are compared without a swap even under a "2FMG" magic, as SwapHeader does not
    // touch them either: they are written in host order by the conversion.
    if (converted) {
        // a converted image carries the counters its conversion found; anything else was not made here
        if (header.meshNodeCount != counts.image.meshNodes || header.meshCount != counts.image.meshes ||
            header.lightNodeCount != counts.image.lightNodes || header.layerCount != counts.image.layers ||
            header.bindingRecordCount != counts.image.bindingRecords ||
            header.bindingGroupCount != counts.image.bindingGroups ||
            header.bindingEntryCount != counts.image.bindingEntries || header.morphBytes != counts.image.morphBytes ||
            header.instanceBytes != instanceBytes)
            return false;
    }

    Rewrite convert(image, body == Body::Swapped);
    if (swapHeader)
        convert.SwapHeader();
    // True for a plain "GMF2" file and for one that SwapHeader has just renamed; an image that
    // came in as "GMF3" skips the step.
    if (memcmp(image, "GMF2", 4) == 0)
        convert.MarkHeader();
    if (!converted)
        convert.Body(counts);
    return true;
}

// Needs eight readable bytes, as the name may lack a terminator. "PNT_LG07" gives Pnt with index
// 7, "CHR_LG" padded with zeros gives the default light, and "ABC_LG00" gives None.
ModelLightName ParseModelLightName(const char name[8])
{
    // The order must match ModelLightKind from Chr = 0 to Spc = 5, because the position in this
    // table is cast to the enum below.
    static const char* const kKinds[] = {"CHR_", "AMB_", "DIR_", "PNT_", "SPT_", "SPC_"};
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The plain names are compared over all eight bytes, padding included, and before the digit
    // test, which would reject them for having zeros where the digits belong.
    if (memcmp(name, "LG\0\0\0\0\0\0", 8) == 0 || memcmp(name, "CHR_LG\0\0", 8) == 0 ||
        memcmp(name, "AMB_LG\0\0", 8) == 0)
        return {ModelLightKind::Default, -1};
    if (name[4] != 'L' || name[5] != 'G' || !isDigit(name[6]) || !isDigit(name[7]))
        return {ModelLightKind::None, -1};
    for (int kind = 0; kind < 6; ++kind)
        if (memcmp(name, kKinds[kind], 4) == 0)
            return {ModelLightKind(kind), (name[6] - '0') * 10 + (name[7] - '0')};
    return {ModelLightKind::None, -1};
}
