#pragma once
// The checked in-place conversion of a middleware file image to machine order. A format describes its
// records once, as a walk over a FileConverter: header and block table, then records queued by offset and
// kind and taken in turn, each field named by its offset and width, each reference followed to the record
// it names. ConvertFileImage runs the walk twice: a check pass that reads the file-order values without
// writing, then, only when the check held, the converting pass. A place outside the image, a record that
// overlaps another differently, an address reference or a table that claims more than the image fails
// the walk, and the image is refused untouched. Each record is walked once per pass however many
// references name it, so shared and cyclic references are neither swapped twice nor followed for ever.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "mw/snd/BinaryFile.h"

namespace mw::snd {

class FileConverter {
public:
    enum class Pass {
        kCheckFileOrder, // reads big-endian values, writes nothing
        kConvert,        // swaps each field once and reads the result
        kCheckMachineOrder, // an image converted before: reads native values, writes nothing
    };
    static constexpr uint32_t kNone = 0xFFFFFFFFu; // the target of a null reference

    FileConverter(uint8_t* image, uint32_t size, Pass pass);

    // Every operation answers false once the walk has failed; the walk stops at the first false.
    bool Byte(uint32_t offset, uint8_t* value = nullptr);
    bool Field16(uint32_t offset, uint16_t* value = nullptr);
    bool Field32(uint32_t offset, uint32_t* value = nullptr);
    bool Fields16(uint32_t offset, uint32_t count);
    bool Fields32(uint32_t offset, uint32_t count);
    // Bytes left as they are (strings, samples): only their place is checked.
    bool Bytes(uint32_t offset, uint32_t length);

    // The header and its block table (counted from offset 16, the header's size covering it). The
    // header's signature, version, byte-order, file size and counts are then available. A format whose
    // table has a fixed number of pairs names it as fixedPairs: those pairs are read whatever the block
    // count says (an absent block's pair holds offset 0), and the header's size must cover them.
    bool Header(uint32_t fixedPairs = 0);
    const BinaryFileHeader& FileHeader() const { return header; }
    // Block index of the table (below the block count, or below the fixed pairs): its offset (0 when the block is absent) and size, its block header
    // converted and its bounds checked against the image.
    bool Block(uint32_t index, uint32_t* offset, uint32_t* size);

    // The reference at offset: its reserved and value fields, then the offset of the record it names
    // against base, whose recordSize bytes must lie before end (the image's end when kNone): kNone for the
    // null reference and, after its report, for an unknown refType. A dataType other than the expected
    // one is reported and the reference still followed. An address reference with a value fails the walk.
    bool Reference(uint32_t offset, uint32_t base, uint32_t expectedDataType, uint32_t recordSize, uint32_t* target,
        uint32_t end = kNone);
    // A 32-bit count at offset and count entries of entrySize behind it, all inside the image.
    bool Table(uint32_t offset, uint32_t entrySize, uint32_t* count);

    // Records still to walk, first in first out; a record already queued under the same kind is not
    // queued again.
    bool Queue(uint32_t offset, uint32_t kind);
    bool Next(uint32_t* offset, uint32_t* kind);

    // Fails the walk: for a format's own rule (a count beyond its limit, a size that does not fit).
    bool Fail();
    bool Failed() const { return failed; }
    bool Contains(uint64_t offset, uint64_t length) const { return offset <= size && length <= size - offset; }
    uint32_t Size() const { return size; }

private:
    // What a byte of the image has been read as in this pass.
    enum Use : uint8_t { kUnused, kByte, kStart16, kStart32, kContinued };
    // Claims [offset, offset + width) for a field of that use: true when it is fresh (claimed now) or was
    // the same field before (*again set); false for any other overlap.
    bool Claim(uint32_t offset, uint32_t width, Use use, bool* again);
    bool Report() const { return pass != Pass::kConvert; }

    uint8_t* image;
    uint32_t size;
    Pass pass;
    bool failed = false;
    BinaryFileHeader header = {};
    uint32_t pairs = 0; // pairs of the block table read by Header
    std::vector<uint8_t> uses;
    std::unordered_set<uint64_t> queued;
    std::vector<uint64_t> queue;
    size_t next = 0;
};

enum class ConvertResult {
    kRefused,          // the walk failed; the image is as it was
    kConverted,        // it was in file order and is now in machine order
    kAlreadyConverted, // it was in machine order and its walk holds
};

// Converts the image through walk(FileConverter&) -> bool, as described above. An image shorter than a
// file header is refused.
template <typename Walk>
ConvertResult ConvertFileImage(void* image, uint32_t size, Walk&& walk)
{
    auto* bytes = static_cast<uint8_t*>(image);
    if (bytes == nullptr || size < sizeof(BinaryFileHeader))
        return ConvertResult::kRefused;
    const bool fileOrder = uint16_t(bytes[4] | bytes[5] << 8) == kByteOrderMarkSwapped;
    {
        FileConverter check(
            bytes, size, fileOrder ? FileConverter::Pass::kCheckFileOrder : FileConverter::Pass::kCheckMachineOrder);
        if (!walk(check) || check.Failed())
            return ConvertResult::kRefused;
    }
    if (!fileOrder)
        return ConvertResult::kAlreadyConverted;
    FileConverter convert(bytes, size, FileConverter::Pass::kConvert);
    walk(convert);
    return ConvertResult::kConverted;
}

} // namespace mw::snd
