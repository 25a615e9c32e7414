#include "engine/audio/CreateAudioDevice.h"

#include <new>

#include "engine/audio/AudioDecoderTable.h"
#include "engine/audio/XAudio2Device.h"

// The media framework that the decoders would need elsewhere has no start-up here: the decoders stand on
// their own libraries.
AudioDevice* CreateAudioDevice(bool manualUpdate)
{
    RegisterEngineAudioDecoders();
    return new (std::nothrow) XAudio2Device(manualUpdate);
}
