#pragma once
// The wave archive "RWAR": a table of wave files packed into its DATA block, addressed by number. The
// reader converts the image in place once (every wave file's header, block table, INFO block and wave
// info with it) after checking the whole image: a file whose table, references, wave infos or samples
// reach outside it is refused untouched, and a refused archive answers no wave files.
#include <cstdint>

#include "mw/snd/BinaryFile.h"

namespace mw::snd {

namespace WaveArchive {
constexpr uint32_t SIGNATURE_FILE = Signature("RWAR");
constexpr uint32_t SIGNATURE_TABLE_BLOCK = Signature("TABL");
constexpr uint32_t SIGNATURE_DATA_BLOCK = Signature("DATA");
constexpr uint16_t kVersion = 0x0100;
// A table entry: the reference to a wave file (an offset from the DATA block's start) and its size.
constexpr uint32_t kTableEntryBytes = 12;
} // namespace WaveArchive

class WaveArchiveReader {
public:
    WaveArchiveReader(void* waveArc, uint32_t size);

    // Signature "RWAR" and version 0x0100 of a converted header, each reported when wrong.
    static bool IsValidFileHeader(const void* waveArc);
    // The wave file image of an entry, or null (refused archive, no table or DATA block, index outside the
    // table, null reference).
    const void* GetWaveFile(int32_t index) const;
    bool IsAvailable() const { return table != nullptr; }

private:
    const uint8_t* image = nullptr;
    const uint8_t* table = nullptr; // TABL block
    FileSpan tableSpan;
    const uint8_t* data = nullptr; // DATA block
    FileSpan dataSpan;
};

} // namespace mw::snd
