#pragma once
// What the game's sound interface asks of the sound middleware: group loads from the sound archive into its
// two sound heaps, the archive's sound names, and the volumes of the sounds that play. The middleware's
// sound archive player and sound heaps stand behind it.
#include <cstdint>

enum class SoundHeapKind : uint32_t {
    Exclusive, // 0x300000 bytes, holding the one exclusive group
    List,      // 0x480000 bytes, holding the groups of the group list
};

class GameSoundBackend {
public:
    // Loads the group into the heap, reading blocks of loadBlockSize bytes. True on success, and at once
    // when the archive player already holds the group loaded.
    virtual bool LoadGroup(int32_t groupId, SoundHeapKind heap, uint32_t loadBlockSize) = 0;
    virtual uint32_t FreeBytes(SoundHeapKind heap) = 0;
    // Empties the heap, dropping what was loaded into it.
    virtual void ClearHeap(SoundHeapKind heap) = 0;
    // Looks the name up among the open archive's sound names; false when there is no such name or no name
    // table.
    virtual bool FindSoundName(const char* name, uint32_t* soundId) = 0;
    // Applies the volume of every live sound again, with the current effective master level.
    virtual void UpdateVolumes() = 0;

protected:
    ~GameSoundBackend() = default;
};
