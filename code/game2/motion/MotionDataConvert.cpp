// Conversion of GA2 images in two passes, as the model images: the first walks the image the way the
// relocation will, claiming every record it rewrites (so that nothing is converted twice and no list loops),
// capping the node-track walk at the header's count and bounding every key block by the image; only an
// image that passes is rewritten. An image converted already gets the first pass only.
#include <cstring>

#include "game2/motion/MotionData.h"
#include "libsrc2/ravav/data/GcDataOrder.h"
#include "libsrc2/ravav/data/RegionClaims.h"

namespace {

// Tracks calls itself for each level of children, so this bounds the stack an image can use. A
// chain of 64 nested tracks passes, as the empty child link of the last is let through at depth
// 65; a 65th nested track refuses the image.
constexpr int32_t kMaxTrackDepth = 64;

// How the image's words are read: Plain holds native offsets, Reversed holds offsets with their
// bytes swapped, Converted holds links that are already addresses.
enum class Body { Plain, Reversed, Converted };

// Word, Half and Field read without a bounds test, so a record has to be claimed before its fields
// are read. The order of the tests in each condition keeps to that; a Field call moved ahead of
// its Record call could read outside a short image.
class Check {
public:
    Check(uint8_t* image, uint32_t size, Body body) : image_(image), size_(size), body_(body), claims_(image, size) {}

    bool Run(uint16_t trackLimit)
    {
        trackLimit_ = trackLimit;
        uint64_t at;
        if (!claims_.Ok() || !claims_.ClaimWritten(0, sizeof(MotionData)))
            return false;
        if (!Field(offsetof(MotionData, firstRoot), &at) || !Tracks(at, 1))
            return false;
        if (!Field(offsetof(MotionData, firstMaterial), &at))
            return false;
        // Materials and layers are linked lists without a count: a walk ends on a zero link, or
        // fails when a link returns to a record already claimed. address16 goes into unused
        // because only the link itself is checked; nothing behind it is read.
        for (; at != 0;) {
            uint64_t table, layer, unused;
            if (!Record(at, sizeof(MaterialAnimData)) || !Field(at + offsetof(MaterialAnimData, address16), &unused) ||
                !Field(at + offsetof(MaterialAnimData, channels), &table) || (table != 0 && !Table(table)) ||
                !Field(at + offsetof(MaterialAnimData, firstLayer), &layer))
                return false;
            for (; layer != 0;) {
                if (!Record(layer, sizeof(LayerAnimData)) || !Field(layer + offsetof(LayerAnimData, address4), &unused) ||
                    !Field(layer + offsetof(LayerAnimData, channels), &table) || (table != 0 && !Table(table)) ||
                    !Field(layer + offsetof(LayerAnimData, next), &layer))
                    return false;
            }
            if (!Field(at + offsetof(MaterialAnimData, next), &at))
                return false;
        }
        return true;
    }

private:
    uint32_t Word(uint64_t at) const
    {
        const uint32_t v = GcLoad32(image_ + at);
        return body_ == Body::Reversed ? GcByteSwap32(v) : v;
    }
    uint16_t Half(uint64_t at) const
    {
        const uint16_t v = GcLoad16(image_ + at);
        return body_ == Body::Reversed ? GcByteSwap16(v) : v;
    }
    // Gives the offset a link leads to, so the callers work in offsets whether the image holds
    // offsets or addresses.
    bool Field(uint64_t fieldAt, uint64_t* at) const
    {
        return GcImageLink(image_, size_, Word(fieldAt), body_ == Body::Converted, at);
    }
    // A record must start on a multiple of 4; offset 0x22, for example, is refused before a claim
    // is made.
    bool Record(uint64_t at, uint64_t bytes) { return at % 4 == 0 && claims_.ClaimWritten(at, bytes); }

    // Siblings are walked in the loop and children by recursion, so depth grows with nesting and
    // not with the length of a sibling list.
    bool Tracks(uint64_t at, int32_t depth)
    {
        if (at != 0 && depth > kMaxTrackDepth)
            return false;
        for (uint64_t child, unused, table; at != 0;) {
            // The count covers the whole tree and is tested before it is raised: a limit of 3
            // admits three tracks and refuses the fourth, and a limit of 0 refuses even the first
            // root.
            if (tracks_ == trackLimit_ || !Record(at, sizeof(MotionDataNode)))
                return false;
            ++tracks_;
            if (!Field(at + offsetof(MotionDataNode, address16), &unused) ||
                !Field(at + offsetof(MotionDataNode, address24), &unused) ||
                !Field(at + offsetof(MotionDataNode, channels), &table) || (table != 0 && !Table(table)))
                return false;
            if (!Field(at + offsetof(MotionDataNode, firstChild), &child) || !Tracks(child, depth + 1) ||
                !Field(at + offsetof(MotionDataNode, next), &at))
                return false;
        }
        return true;
    }

    // An empty lists link is refused because Rewrite::Table follows it without a test and would
    // take the image header at offset 0 for list entries.
    bool Table(uint64_t at)
    {
        uint64_t lists;
        if (!Record(at, sizeof(MotionChannelTable)) || !Field(at + offsetof(MotionChannelTable, lists), &lists) ||
            lists == 0)
            return false;
        // The array of links ends with a zero entry instead of having a count. Claiming one entry
        // at a time finds that end without running past the image, and covers the terminator,
        // which the second pass reads too.
        for (uint64_t entry = lists;; entry += 4) {
            uint64_t list;
            if (!Record(entry, 4) || !Field(entry, &list))
                return false;
            if (list == 0)
                return true;
            if (!List(list))
                return false;
        }
    }

    // A list is 8 bytes of head, with the block count in the first two, then one link for each
    // block. With 3 blocks the links fill the 12 bytes from at + 8 to at + 19.
    bool List(uint64_t at)
    {
        if (!Record(at, 8))
            return false;
        const uint32_t blocks = Half(at);
        if (!Record(at + 8, uint64_t(blocks) * 4))
            return false;
        for (uint32_t i = 0; i < blocks; ++i) {
            uint64_t block;
            if (!Field(at + 8 + 4 * i, &block) || block == 0 || !Block(block))
                return false;
        }
        return true;
    }

    // The 4-byte head is claimed on its own first, because the kind and count that size the second
    // claim are read from it. Blocks need only 2-byte alignment.
    bool Block(uint64_t at)
    {
        if (at % 2 != 0 || !claims_.ClaimWritten(at, 4))
            return false;
        const uint8_t kind = image_[at];
        const uint32_t keys = Half(at + 2);
        // The product is taken in 64 bits, so a large count cannot wrap it to a small claim. A
        // kKeySplineS16 block takes 4 bytes beyond its keys.
        const uint64_t bytes = uint64_t(keys) * MotionKeyBytes(kind) + (kind == kKeySplineS16 ? 4 : 0);
        if (!claims_.ClaimWritten(at + 4, bytes))
            return false;
        // Float keys reach the model's nodes as they are: one that is NaN or infinite refuses the image.
        if (kind <= kKeyFlat) {
            for (uint64_t field = 0; field < bytes; field += 4) {
                if (!GcFiniteFloatBits(Word(at + 4 + field)))
                    return false;
            }
        }
        return true;
    }

    uint8_t* image_;
    uint32_t size_;
    Body body_;
    RegionClaims claims_;
    uint16_t trackLimit_ = 0;
    uint16_t tracks_ = 0;
};

// The second pass over a checked image: every offset is swapped (reversed images) and turned into the
// address of its record.
class Rewrite {
public:
    Rewrite(uint8_t* image, bool reversed) : image_(image), reversed_(reversed) {}

    void Body()
    {
        auto* header = reinterpret_cast<MotionData*>(image_);
        header->keyedTrackCount = 0;
        // Follow replaces the link with an address but returns the offset, and the loop steps on
        // from that offset. A link must be followed just once: a second call would add the image's
        // address again.
        for (uint32_t field = offsetof(MotionData, firstRoot), at; (at = Follow(field)) != 0;
             field = at + offsetof(MotionDataNode, next))
            Track(at);
        for (uint32_t field = offsetof(MotionData, firstMaterial), at; (at = Follow(field)) != 0;
             field = at + offsetof(MaterialAnimData, next)) {
            Reverse(at + offsetof(MaterialAnimData, flags), 4);
            Follow(at + offsetof(MaterialAnimData, address16));
            if (const uint32_t table = Follow(at + offsetof(MaterialAnimData, channels)))
                Table(table);
            for (uint32_t layerField = at + offsetof(MaterialAnimData, firstLayer), layer;
                 (layer = Follow(layerField)) != 0; layerField = layer + offsetof(LayerAnimData, next)) {
                Reverse(layer, 4);
                Follow(layer + offsetof(LayerAnimData, address4));
                if (const uint32_t table = Follow(layer + offsetof(LayerAnimData, channels)))
                    Table(table);
            }
        }
        if (reversed_)
            for (uint32_t at = offsetof(MotionData, move); at < sizeof(MotionData); at += 2)
                Swap16(at);
        // Convert reads this bit to choose Body::Converted; without it a second conversion would
        // add the address to links that are addresses already.
        header->flags[0] |= kMotionImageConverted;
    }

private:
    void Swap32(uint32_t at) { GcStore32(image_ + at, GcByteSwap32(GcLoad32(image_ + at))); }
    void Swap16(uint32_t at) { GcStore16(image_ + at, GcByteSwap16(GcLoad16(image_ + at))); }
    // Reverses the bits inside each byte, so 0x01 becomes 0x80; the bytes themselves keep their
    // places.
    void Reverse(uint32_t at, uint32_t count)
    {
        if (reversed_)
            for (uint32_t i = 0; i < count; ++i)
                image_[at + i] = GcReverseBits8(image_[at + i]);
    }
    // An offset field: swapped in a reversed image, then made an address; answers the offset.
    uint32_t Follow(uint32_t at)
    {
        if (reversed_)
            Swap32(at);
        const uint32_t offset = GcLoad32(image_ + at);
        // Zero stays zero, as it marks an empty link or the end of a list.
        if (offset != 0)
            GcStore32(image_ + at, GcAddress(image_) + offset);
        return offset;
    }

    // The recursion has no limit of its own and relies on the depth and track count proved by
    // Check.
    void Track(uint32_t at)
    {
        auto* header = reinterpret_cast<MotionData*>(image_);
        auto* track = reinterpret_cast<MotionDataNode*>(image_ + at);
        Reverse(at + offsetof(MotionDataNode, flags), 4);
        Follow(at + offsetof(MotionDataNode, address16));
        Follow(at + offsetof(MotionDataNode, address24));
        track->fastPath = kMotionFastPathNone;
        if (const uint32_t table = Follow(at + offsetof(MotionDataNode, channels))) {
            // This must come before FastPath, which goes through the lists and blocks as pointers;
            // until Table has run they are still offsets.
            Table(table);
            ++header->keyedTrackCount;
            track->fastPath = FastPath(*track->channels);
        }
        for (uint32_t field = at + offsetof(MotionDataNode, firstChild), child; (child = Follow(field)) != 0;
             field = child + offsetof(MotionDataNode, next))
            Track(child);
    }

    // 3 or 6 channels, each with an id of 5 or less and only "LinearS16WK" blocks.
    static uint32_t FastPath(const MotionChannelTable& table)
    {
        uint32_t lists = 0;
        for (MotionKeyList* const* list = table.lists; *list != nullptr; ++list, ++lists) {
            if ((*list)->channel > 5)
                return kMotionFastPathNone;
            // A list without blocks passes. Three lists on channels 0, 1 and 2 with only
            // kKeyLinearS16WK blocks give kMotionFastPath3; a fourth such list makes the count 4
            // and the answer kMotionFastPathNone.
            for (uint32_t b = 0; b < (*list)->blockCount; ++b)
                if ((*list)->blocks[b]->kind != kKeyLinearS16WK)
                    return kMotionFastPathNone;
        }
        return lists == 3 ? kMotionFastPath3 : lists == 6 ? kMotionFastPath6 : kMotionFastPathNone;
    }

    void Table(uint32_t at)
    {
        Reverse(at, 2);
        if (reversed_) {
            Swap16(at + 2);
            for (uint32_t field : {4u, 8u, 12u})
                Swap32(at + field);
        }
        // Follow does its own swap, so this field must stay out of the group swapped above.
        const uint32_t lists = Follow(at + offsetof(MotionChannelTable, lists));
        for (uint32_t entry = lists;; entry += 4) {
            const uint32_t list = Follow(entry);
            if (list == 0)
                return;
            List(list);
        }
    }

    void List(uint32_t at)
    {
        // The count is swapped before it is read: 3 blocks in a reversed image would otherwise
        // read as 768.
        if (reversed_) {
            Swap16(at);
            Swap16(at + 2);
        }
        const uint32_t blocks = GcLoad16(image_ + at);
        for (uint32_t i = 0; i < blocks; ++i)
            Block(Follow(at + 8 + 4 * i));
    }

    void Block(uint32_t at)
    {
        // A block holds no links, so a native image needs no change here.
        if (!reversed_)
            return;
        Swap16(at + 2);
        const uint8_t kind = image_[at];
        const uint32_t keys = GcLoad16(image_ + at + 2);
        const uint32_t bytes = keys * MotionKeyBytes(kind);
        // Keys are swapped by 4 bytes for the float kinds and by 2 for the others up to
        // kKeySplineS16; later kinds keep their key bytes.
        if (kind <= kKeyFlat)
            for (uint32_t field = 0; field < bytes; field += 4)
                Swap32(at + 4 + field);
        else if (kind <= kKeySplineS16)
            for (uint32_t field = 0; field < bytes; field += 2)
                Swap16(at + 4 + field);
    }

    uint8_t* image_;
    bool reversed_;
};

} // namespace

bool MotionData::Convert(uint8_t* image, uint32_t size)
{
    if (image == nullptr || size < sizeof(MotionData) || GcAddress(image) % 4 != 0)
        return false;
    const bool reversed = memcmp(image, "2NAG", 4) == 0;
    if (!reversed && memcmp(image, "GAN2", 4) != 0 && memcmp(image, "GAN3", 4) != 0)
        return false;
    const uint32_t version = reversed ? GcByteSwap32(GcLoad32(image + 4)) : GcLoad32(image + 4);
    if (version != kMotionImageVersion)
        return false;
    const uint8_t flags = reversed ? GcReverseBits8(image[16]) : image[16];
    const bool converted = (flags & kMotionImageConverted) != 0;
    const Body body = converted ? Body::Converted : reversed ? Body::Reversed : Body::Plain;
    // The check needs this before the header is rewritten, so it is decoded in passing: a reversed
    // 0x0300 means 3 tracks.
    const uint16_t tracks = reversed ? GcByteSwap16(GcLoad16(image + 20)) : GcLoad16(image + 20);
    if (!Check(image, size, body).Run(tracks))
        return false;
    if (reversed) {
        for (uint32_t at : {0u, 4u, 8u, 12u})
            GcStore32(image + at, GcByteSwap32(GcLoad32(image + at)));
        for (uint32_t at = 16; at < 20; ++at)
            image[at] = GcReverseBits8(image[at]);
        GcStore16(image + 20, GcByteSwap16(GcLoad16(image + 20)));
    }
    // This follows the header swap, which would otherwise turn the new tag into 3NAG.
    memcpy(image, "GAN3", 4);
    if (!converted)
        Rewrite(image, body == Body::Reversed).Body();
    return true;
}
