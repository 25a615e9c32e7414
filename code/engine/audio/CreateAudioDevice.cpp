#include "engine/audio/CreateAudioDevice.h"

#include <new>

#include "engine/audio/AudioDecoderTable.h"
#include "engine/audio/XAudio2Device.h"
#include "platform/win32/MediaFoundation.h"

AudioDevice* CreateAudioDevice(bool manualUpdate)
{
    // Started at every creation and never ended here; a failed start does not stop the creation.
    MFStartup(MF_VERSION, MFSTARTUP_FULL);
    RegisterEngineAudioDecoders();
    return new (std::nothrow) XAudio2Device(manualUpdate);
}
