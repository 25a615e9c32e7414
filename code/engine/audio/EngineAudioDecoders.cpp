/*
 * Maps a decoder format to a new decoder over the given byte source, each built with the maker's
 * one sample type; a format without a case gives null.
 */
#include "engine/audio/EngineAudioDecoders.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/MpegAudioDecoder.h"
#include "engine/audio/OggVorbisDecoder.h"
#include "engine/audio/PcmRegionDecoders.h"
#include "engine/audio/WavImaAdpcmDecoder.h"

AudioDecoder* EngineAudioDecoderMaker::Create(AudioDecoderFormat format, AudioByteSource* source)
{
    switch (format) {
    case kAudioDecoderWavPcm16:
        return new WavPcmDecoder(source, sampleType);
    case kAudioDecoderWavImaAdpcm:
        return new WavImaAdpcmDecoder(source, sampleType);
    case kAudioDecoderOggVorbis:
        return new OggVorbisDecoder(source, sampleType);
    case kAudioDecoderAiff:
        return new AiffDecoder(source, sampleType);
    case kAudioDecoderMpegAudio:
        return new MpegAudioDecoder(source, sampleType);
    default:
        return nullptr;
    }
}

void InstallEngineAudioDecoders()
{
    // A static because the table is given its address, not a copy; calling again installs the same
    // maker.
    static EngineAudioDecoderMaker maker(kAudioSampleInt16);
    InstallAudioDecoderMaker(&maker);
}
