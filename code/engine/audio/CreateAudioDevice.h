#pragma once
// The one way every user of audio output gets its device.
#include "engine/audio/AudioDevice.h"

// Starts the media framework, registers the engine's sound-file decoders once more (AudioDecoderTable.h)
// and constructs an XAudio2Device with the given manual-update flag and a reference count of 0. The
// caller calls Init next. Null when memory runs out; the decoders registered before stay.
AudioDevice* CreateAudioDevice(bool manualUpdate);
