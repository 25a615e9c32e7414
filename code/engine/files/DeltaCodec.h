#pragma once
// A binary delta between an old and a new version of a file: the new file as literal runs and copies of
// byte ranges of the old one, with the lengths and byte sums of both so that a rebuild checks itself.
//
// Delta stream: the 17-byte magic "MDOSbinaDelta0001"; old length, old sum, new length, new sum (u32,
// big-endian; a sum adds every byte as unsigned modulo 2^32); then commands up to the end command 15.
// A command byte holds the operation in its low four bits and n, part of the length, in the high four:
// form A has length n + 1 (1 to 16), form B one more byte x, length n x 256 + x + 17 (17 to 4,112), form
// C two more bytes x, y, length n x 65,536 + x x 256 + y + 4,113 (to 1,052,688). Operations 0-2 are
// literals in forms A-C (the bytes follow); 3-5, 6-8 and 9-11 copy from the old file in forms A-C at an
// absolute offset of 2, 3 or 4 big-endian bytes that follows the length bytes; 12-14 are invalid.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/files/File.h"

class DeltaCodec {
public:
    static constexpr uint32_t kNoLineBreakSeparator = 0x1; // never cut the old file at byte 10 or 13
    static constexpr char kMagic[] = "MDOSbinaDelta0001";
    static constexpr uint32_t kMagicSize = 17;
    static constexpr uint32_t kHeaderSize = kMagicSize + 16;
    static constexpr uint32_t kMaxPiece = 1052688; // the longest length one command holds

    uint32_t options = 0;

    // Writes the delta of newFile against oldFile, both read from their start. The delta must be
    // writable and seekable: its header is written last.
    void Create(File& oldFile, File& newFile, File& delta);
    // Rebuilds the new file into output. True only when the old file's length and sum (its sum taken
    // from its current position) and the rebuilt length and sum match the header; the output keeps what
    // was written either way. Only the last nine bytes of the magic are compared. Releases the three
    // references.
    bool Apply(RefPtr<File> oldFile, RefPtr<File> output, RefPtr<File> delta);

    // The separator byte the encoder cuts a file into segments with: among byte values whose mean gap
    // between occurrences lies in [20, upper], the one with the smallest standard deviation, upper rising
    // from 80 by 50 while it stays below 500 and below the length; 0 when none qualifies.
    static uint8_t ChooseSeparator(const uint8_t* data, uint32_t length, uint32_t options);
};
