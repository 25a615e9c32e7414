#pragma once
// The sequence file "RSEQ": the command bytes of one or more sequences (DATA block) and a table of named
// start positions (LABL block). The reader converts the image in place once, after checking all of it:
// blocks, label table and label records inside the image, names inside the label block; a LABL offset of
// 0 is no label block. Every offset in the commands and labels counts from the base address, and the
// sequence data runs from there to the end of the DATA block.
#include <cstdint>

#include "mw/snd/BinaryFile.h"
#include "mw/snd/FileConverter.h"

namespace mw::snd {

namespace SeqFile {
constexpr uint32_t SIGNATURE_FILE = Signature("RSEQ");
constexpr uint32_t SIGNATURE_DATA_BLOCK = Signature("DATA");
constexpr uint32_t SIGNATURE_LABEL_BLOCK = Signature("LABL");
constexpr uint16_t kVersion = 0x0100;

struct Header {
    BinaryFileHeader fileHeader;
    uint32_t dataBlockOffset;
    uint32_t dataBlockSize;
    uint32_t labelBlockOffset; // 0: no labels
    uint32_t labelBlockSize;
};
static_assert(sizeof(Header) == 32);

struct DataBlock {
    BinaryBlockHeader blockHeader;
    uint32_t baseOffset; // from the block's start to the first command byte
};

// A label record: position from the base address, then nameLength characters (not terminated).
struct LabelInfo {
    uint32_t offset;
    uint32_t nameLength;
};

// The checked conversion of a whole sequence file, for ConvertFileImage.
bool Walk(FileConverter& c);
} // namespace SeqFile

class SeqFileReader {
public:
    // Converts the image of size bytes when it is still in file order and keeps its blocks; a file with
    // a bad signature or version, or whose places do not hold, is reported and left as it was, and the
    // reader stays empty.
    SeqFileReader(void* seqData, uint32_t size);

    // Signature "RSEQ" and version exactly 0x0100 of a converted header.
    static bool IsValidFileHeader(const void* seqData);
    bool IsAvailable() const { return mHeader != nullptr; }
    // The first command byte of the sequence data; null (reported) for an empty reader.
    const void* GetBaseAddress() const;
    // Bytes of sequence data from the base address to the end of the DATA block: commands never lie
    // beyond it.
    uint32_t GetBaseSize() const;
    // The offset of the first label, in table order, whose name is exactly the text.
    bool ReadOffsetByLabel(const char* label, uint32_t* offsetPtr) const;
    // The name of the first label at offset and its length (names are not terminated), or null.
    const char* GetLabelByOffset(uint32_t offset, uint32_t* length) const;

private:
    // Label record index of the table and its name; false past the table.
    bool Label(uint32_t index, SeqFile::LabelInfo* label, const char** name) const;

    const uint8_t* mHeader = nullptr;
    const uint8_t* mDataBlock = nullptr;
    uint32_t dataBlockSize = 0;
    const uint8_t* mLabelBlock = nullptr; // null without labels
    FileSpan labelSpan;
};

} // namespace mw::snd
