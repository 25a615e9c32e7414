// The hand-over of the owners' parameter changes to the renderer, at the start of every frame. A group
// changed while its voice is stopped waits until the voice runs: only the state is taken over from a
// stopped voice, so a voice's set-up lands whole in the frame it starts in. The biquad, remote
// sample-rate conversion and remote filter groups are never taken over.
#include <cstring>

#include "console/ax/AxSystem.h"

namespace {

// Whether any of the bits is set; clears them all.
bool Claim(uint32_t& syncWord, uint32_t bits)
{
    const bool any = (syncWord & bits) != 0;
    syncWord &= ~bits;
    return any;
}

void SyncVoice(AxVoiceRecord& record)
{
    const AxParamBlock& from = record.header.pending;
    AxParamBlock& to = record.mixerBlock;
    uint32_t& sync = record.header.syncWord;

    if (Claim(sync, kAxChangeState))
        to.state = from.state;
    if (to.state != 1)
        return;

    if (Claim(sync, kAxChangeLowPassCoefs)) {
        to.lowPass.coefficientA = from.lowPass.coefficientA;
        to.lowPass.coefficientB = from.lowPass.coefficientB;
    }
    if (Claim(sync, kAxChangeLowPass)) {
        to.lowPass.on = from.lowPass.on;
        to.lowPass.history = from.lowPass.history;
    }
    if (sync & kAxChangeSrc) {
        Claim(sync, kAxChangeSrc | kAxChangeSrcRatio);
        to.src = from.src;
    } else if (Claim(sync, kAxChangeSrcRatio)) {
        to.src.ratioInteger = from.src.ratioInteger;
        to.src.ratioFraction = from.src.ratioFraction;
    }
    if (Claim(sync, kAxChangeAdpcm)) {
        to.adpcm = from.adpcm;
        record.ended = 0;
    }
    if (Claim(sync, kAxChangeAdpcmLoop))
        to.adpcmLoop = from.adpcmLoop;
    const AxPbAddress& address = from.address;
    if (sync & kAxChangeAddress) {
        Claim(sync, kAxChangeAddress | kAxChangeLoopFlag | kAxChangeLoopAddress | kAxChangeCurrentAddress
                        | kAxChangeEndAddress);
        to.address = address;
    } else {
        if (Claim(sync, kAxChangeLoopFlag))
            to.address.loopFlag = address.loopFlag;
        if (Claim(sync, kAxChangeLoopAddress)) {
            to.address.loopAddressHigh = address.loopAddressHigh;
            to.address.loopAddressLow = address.loopAddressLow;
        }
        if (Claim(sync, kAxChangeCurrentAddress)) {
            to.address.currentAddressHigh = address.currentAddressHigh;
            to.address.currentAddressLow = address.currentAddressLow;
        }
        if (Claim(sync, kAxChangeEndAddress)) {
            to.address.endAddressHigh = address.endAddressHigh;
            to.address.endAddressLow = address.endAddressLow;
        }
    }
    if (Claim(sync, kAxChangeMix))
        to.mix = from.mix;
    if (Claim(sync, kAxChangeRemoteMix))
        memcpy(to.remoteMix, from.remoteMix, 4 * sizeof to.remoteMix[0]);
    if (Claim(sync, kAxChangeMixerControl))
        to.mixerControl = from.mixerControl;
    if (Claim(sync, kAxChangeRemoteMixerControl))
        to.remoteMixerControl = from.remoteMixerControl;
    if (sync & kAxChangeEnvelopeLevel) {
        Claim(sync, kAxChangeEnvelopeLevel | kAxChangeEnvelopeStep);
        to.envelopeLevel = from.envelopeLevel;
        to.envelopeStep = from.envelopeStep;
    } else if (Claim(sync, kAxChangeEnvelopeStep)) {
        to.envelopeStep = from.envelopeStep;
    }
    if (Claim(sync, kAxChangeType))
        to.type = from.type;
    if (Claim(sync, kAxChangeSourceSelect))
        to.sourceSelect = from.sourceSelect;
    if (Claim(sync, kAxChangeRemoteFlag))
        to.remoteFlag = from.remoteFlag;
    if (sync & kAxChangeTimeDifference) {
        Claim(sync, kAxChangeTimeDifference | kAxChangeTimeDifferenceTargets);
        memcpy(to.timeDifference, from.timeDifference, sizeof to.timeDifference);
    } else if (Claim(sync, kAxChangeTimeDifferenceTargets)) {
        // The last two of the six words after the on flag.
        to.timeDifference[5] = from.timeDifference[5];
        to.timeDifference[6] = from.timeDifference[6];
    }
}

} // namespace

void AxSystem::SyncVoices()
{
    Lock();
    for (AxVoiceRecord& record : voices)
        SyncVoice(record);
    Unlock();
}
