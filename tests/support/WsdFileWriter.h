#pragma once
// Builds wave sound files "RWSD" in file order: wave sounds (info, one track with one note event, their
// notes) in the DATA block and, optionally, a WAVE block of PCM16 wave infos whose samples live in separate
// wave data. Offsets from the DATA block count from its body, as the reader takes them.
#include <cstdint>
#include <vector>

#include "support/BeImageWriter.h"

struct WsdNoteDesc {
    int32_t waveIndex = 0;
    uint8_t attack = 127, decay = 127, sustain = 127, release = 127, hold = 0;
    uint8_t originalKey = 60, volume = 127, pan = 64, surroundPan = 0;
    float pitch = 1.0f;
};

struct WsdSoundDesc {
    float pitch = 1.0f;
    uint8_t pan = 64, surroundPan = 0;
    uint8_t fxSend[3] = {};
    uint8_t mainSend = 127;
    std::vector<WsdNoteDesc> notes{WsdNoteDesc{}};
};

struct WsdFileDesc {
    uint16_t version = 0x0103;
    std::vector<WsdSoundDesc> sounds{WsdSoundDesc{}};
    // Loop ends (stored PCM16 addresses) of the WAVE block's wave infos; none: no WAVE block.
    std::vector<uint32_t> waves = {};
    // Whether the WAVE block's waves loop; a wave that does not ends its note at its last sample.
    bool loopingWaves = true;
};

inline std::vector<uint8_t> WriteWsdFile(const WsdFileDesc& desc)
{
    BeImageWriter w;
    w.BeginFile("RWSD", desc.version, 2);
    const size_t data = w.BeginBlock(0, "DATA");
    const size_t body = data + 8;
    auto offset = [&](size_t at) { return uint32_t(at - body); };
    w.U32(uint32_t(desc.sounds.size()));
    std::vector<size_t> soundRefs;
    for (size_t i = 0; i < desc.sounds.size(); ++i)
        soundRefs.push_back(w.OffsetRef(0));
    for (size_t i = 0; i < desc.sounds.size(); ++i) {
        const WsdSoundDesc& sound = desc.sounds[i];
        const size_t record = w.Size();
        w.PutRef(soundRefs[i], 1, 0, offset(record));
        const size_t infoRef = w.OffsetRef(0);
        const size_t trackRef = w.OffsetRef(0);
        const size_t noteRef = w.OffsetRef(0);
        w.PutRef(infoRef, 1, 0, offset(w.Size()));
        w.F32(sound.pitch);
        w.U8(sound.pan);
        w.U8(sound.surroundPan);
        for (uint8_t send : sound.fxSend)
            w.U8(send);
        w.U8(sound.mainSend);
        w.U16(0);
        w.NullRef();
        w.NullRef();
        // One track of one note event.
        w.PutRef(trackRef, 1, 0, offset(w.Size()));
        w.U32(1);
        const size_t track = w.OffsetRef(0);
        w.PutRef(track, 1, 0, offset(w.Size()));
        const size_t events = w.OffsetRef(0);
        w.PutRef(events, 1, 0, offset(w.Size()));
        w.U32(1);
        const size_t event = w.OffsetRef(0);
        w.PutRef(event, 1, 0, offset(w.Size()));
        w.U32(0);
        w.U32(0);
        w.U32(0);
        w.PutRef(noteRef, 1, 0, offset(w.Size()));
        w.U32(uint32_t(sound.notes.size()));
        std::vector<size_t> notes;
        for (size_t n = 0; n < sound.notes.size(); ++n)
            notes.push_back(w.OffsetRef(0));
        for (size_t n = 0; n < sound.notes.size(); ++n) {
            const WsdNoteDesc& note = sound.notes[n];
            w.PutRef(notes[n], 1, 0, offset(w.Size()));
            w.S32(note.waveIndex);
            for (uint8_t v : {note.attack, note.decay, note.sustain, note.release, note.hold})
                w.U8(v);
            w.Zeros(3);
            for (uint8_t v : {note.originalKey, note.volume, note.pan, note.surroundPan})
                w.U8(v);
            w.F32(note.pitch);
            w.NullRef();
            w.NullRef();
            w.NullRef();
        }
    }
    w.EndBlock(0);
    if (!desc.waves.empty()) {
        const size_t wave = w.BeginBlock(1, "WAVE");
        if (desc.version >= 0x0101)
            w.U32(uint32_t(desc.waves.size()));
        std::vector<size_t> offsets;
        for (size_t i = 0; i < desc.waves.size(); ++i)
            offsets.push_back(w.U32(0));
        // The block holds the offsets; the wave infos follow it. Before 0x0101 the block's size gives the
        // count, so it ends right after the offsets.
        if (desc.version >= 0x0101) {
            w.EndBlock(1);
        } else {
            const uint32_t size = uint32_t(8 + 4 * desc.waves.size());
            w.Put32(wave + 4, size);
            w.Put32(28, size);
        }
        for (size_t i = 0; i < desc.waves.size(); ++i) {
            w.Align(4);
            const size_t info = w.Size();
            w.Put32(offsets[i], uint32_t(info - wave));
            // PCM16 mono, 32000 Hz; samples at channel data offset 0x40 x i of the wave data.
            w.U8(1);
            w.U8(desc.loopingWaves ? 1 : 0);
            w.U8(1);
            w.U8(0);
            w.U16(32000);
            w.U8(0);
            w.U8(0);
            w.U32(0);
            w.U32(desc.waves[i]);
            w.U32(24);
            w.U32(0);
            w.U32(28);
            w.U32(uint32_t(0x40 * i));
            w.U32(0);
            for (int k = 0; k < 4; ++k)
                w.U32(0);
        }
        w.Align(32);
    }
    w.EndFile();
    return w.Bytes();
}
