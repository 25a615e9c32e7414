/*
 * Serves samples from a callback, which gets the stream's own state, or a request to fill, with
 * each reason.
 */
#include "engine/audio/AudioStream.h"

AudioCallbackStream::AudioCallbackStream(Callback callback, void* user, const AudioStreamFormat& format)
    : callback(callback), user(user), format(format)
{
}

AudioCallbackStream::~AudioCallbackStream()
{
    // A stream whose open was refused is not closed.
    if (opened)
        callback(state, user, kClose);
}

bool AudioCallbackStream::Open()
{
    opened = callback(state, user, kOpen);
    return opened;
}

bool AudioCallbackStream::Clone(RefPtr<AudioStream>* out)
{
    // The clone starts with zeroed state and its own open call.
    RefPtr<AudioCallbackStream> stream(new AudioCallbackStream(callback, user, format));
    *out = nullptr;
    if (!stream->Open())
        return false;
    *out = stream.Get();
    return true;
}

uint32_t AudioCallbackStream::Read(void* buffer, uint32_t bytes)
{
    AudioPullRequest request = {buffer, bytes, 0};
    callback(&request, user, kRead);
    // Caps the callback's count at the size asked for.
    return request.filled <= bytes ? request.filled : bytes;
}

bool AudioCallbackStream::Seek(uint32_t)
{
    callback(state, user, kRewind);
    return true;
}
