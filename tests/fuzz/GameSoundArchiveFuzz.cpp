// Fuzz target of the sound archive as the game's sound layer takes it: any bytes as the archive image
// (32-byte aligned, as the loader reads it), then the player's set-up, whose block is sized from the
// archive's player settings, and what the layer reads of the archive afterwards (labels, sound flags as
// the hooks read them at every start, group labels).
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game2/sound/GameSound.h"
#include "support/game2/FakeArchiveSoundPlayback.h"
#include "support/game2/FakeGameSoundHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t rounded = (size + 31) & ~size_t(31);
    auto* image = static_cast<uint8_t*>(aligned_alloc(32, rounded != 0 ? rounded : 32));
    if (size != 0)
        std::memcpy(image, data, size);
    std::memset(image + size, 0, rounded - size);
    {
        FakeArchiveSoundPlayback playback;
        FakeGameSoundHost host;
        GameSound sound(playback, host, false);
        if (sound.Initialize(nullptr, 0)) {
            sound.SetUpMemoryArchive(image, uint32_t(size), "Sound/");
            sound.StartControl();
            if (sound.SetupPlayer()) {
                for (int32_t id = -1; id < 4; ++id) {
                    const uint32_t handle = sound.Play3D(id, -1, 1.0f, 2.0f, 3.0f);
                    sound.FootstepCallback(handle, sound.SoundLabel(id), id);
                }
                sound.FindLabelId("SE_JUMP");
                const char* labels[4];
                int32_t states[4];
                sound.RequestLoadGroup(0, false);
                sound.ServeLoadRequest();
                sound.DebugListGroups(labels, states, 4);
                float volumes[4];
                sound.DebugListSounds(labels, volumes, 4);
            }
        }
    }
    free(image);
    return 0;
}
