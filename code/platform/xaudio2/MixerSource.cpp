/*
 * Turns a voice's queued buffers into resampled, filtered and scaled samples added to a shared
 * bus. The Apply methods change the state that the next Mix uses. Mix calls Resample, which steps
 * through a four-frame window and has PullFrame refill it from the queue, then runs the filter and
 * the output matrix. Publish afterwards copies the results into atomics for other threads. None of
 * the pass-side state is locked, so these calls must not overlap.
 */
#include "platform/xaudio2/MixerSource.h"

#include <cstring>

namespace {

// Catmull-Rom interpolation between p1 (t = 0) and p2 (t = 1); exact at t = 0, so a voice at its own rate
// and ratio 1 passes its samples through unchanged.
inline float Interpolate(float p0, float p1, float p2, float p3, float t)
{
    return p1 + 0.5f * t * (p2 - p0 + t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
}

} // namespace

MixerSource::MixerSource(const MixerSourceFormat& format, uint32_t outputRate, uint32_t outputChannels, float maxRatio,
                         bool useFilter)
    : format(format), bytesPerFrame(format.channels * (format.isFloat ? 4 : 2)), outputRate(outputRate),
      maxRatio(maxRatio), useFilter(useFilter)
{
    // Set directly, not through a command, since no pass can know of the voice while it is being
    // constructed.
    float levels[kMaxOutputs * 2];
    DefaultMatrix(format.channels, outputChannels, levels);
    ApplyMatrix(levels);
    ApplyRatio(1.0f);
}

void MixerSource::DefaultMatrix(uint32_t channels, uint32_t outputChannels, float* levels)
{
    // Clears all kMaxOutputs rows, so outputs beyond the first two stay silent by default.
    std::memset(levels, 0, kMaxOutputs * channels * sizeof(float));
    if (outputChannels == 1) {
        // Stereo into a mono bus gives each channel 0.5, so two full-scale channels cannot sum
        // above full scale.
        for (uint32_t c = 0; c < channels; c++)
            levels[c] = 1.0f / float(channels);
    } else if (channels == 1) {
        // With one channel a row is a single level, so these two entries are outputs 0 and 1.
        levels[0] = levels[1] = 1.0f;
    } else {
        levels[0] = 1.0f;            // row 0, left
        levels[channels + 1] = 1.0f; // row 1, right
    }
}

void MixerSource::ApplySubmit(const MixerBufferEntry& buffer)
{
    // The submitting side refuses a buffer once XAUDIO2_MAX_QUEUED_BUFFERS are unfinished, so the ring
    // has room.
    queue[(queueHead + queueCount) % XAUDIO2_MAX_QUEUED_BUFFERS] = buffer;
    queueCount++;
}

void MixerSource::FinishHeadBuffer()
{
    queueHead = (queueHead + 1) % XAUDIO2_MAX_QUEUED_BUFFERS;
    queueCount--;
    readFrame = 0;
    // Lowers BuffersQueued, which frees a place for the submitting side.
    finished.fetch_add(1);
}

void MixerSource::ApplyFlush()
{
    // The head is the buffer being read, so shortening the count keeps it and drops those behind
    // it. With three queued, a started voice keeps one and reports two finished; a stopped voice
    // reports three.
    uint32_t keep = (started && queueCount > 0) ? 1 : 0;
    uint32_t dropped = queueCount - keep;
    queueCount = keep;
    if (keep == 0) {
        readFrame = 0;
        ResetReadAhead();
    }
    if (dropped > 0)
        finished.fetch_add(dropped);
}

void MixerSource::ResetReadAhead()
{
    std::memset(window, 0, sizeof(window));
    realFrames = 0;
    frac = 0;
}

void MixerSource::ApplyRatio(float ratio)
{
    double frames = double(ratio) * double(format.sampleRate) / double(outputRate);
    // Scales to 32.32 fixed point and rounds to nearest. A 44100 Hz source on a 48000 Hz output at
    // ratio 1 advances 0.91875 frames per output frame, a step of 3946001203.
    step = uint64_t(frames * 4294967296.0 + 0.5);
}

void MixerSource::ApplyFilter(float frequency, float oneOverQ)
{
    filterFrequency = frequency;
    filterOneOverQ = oneOverQ;
    // A bypassed filter starts again from rest when it is next engaged.
    if (frequency >= XAUDIO2_MAX_FILTER_FREQUENCY) {
        filterLow[0] = filterLow[1] = 0.0f;
        filterBand[0] = filterBand[1] = 0.0f;
    }
}

void MixerSource::ApplyMatrix(const float* levels)
{
    for (uint32_t d = 0; d < kMaxOutputs; d++)
        for (uint32_t c = 0; c < format.channels; c++)
            matrix[d][c] = levels[d * format.channels + c];
}

void MixerSource::PullFrame()
{
    window[0][0] = window[1][0];
    window[0][1] = window[1][1];
    window[1][0] = window[2][0];
    window[1][1] = window[2][1];
    window[2][0] = window[3][0];
    window[2][1] = window[3][1];
    // The flags move along with the slots. Shifting before the empty-queue return leaves bit 3
    // clear for a silent frame.
    realFrames >>= 1;
    if (queueCount == 0) {
        window[3][0] = 0.0f;
        window[3][1] = 0.0f;
        return;
    }
    const MixerBufferEntry& head = queue[queueHead];
    if (format.isFloat) {
        const float* frame = reinterpret_cast<const float*>(head.data) + size_t(readFrame) * format.channels;
        window[3][0] = frame[0];
        window[3][1] = format.channels == 2 ? frame[1] : 0.0f;
    } else {
        const int16_t* frame = reinterpret_cast<const int16_t*>(head.data) + size_t(readFrame) * format.channels;
        // Maps -32768 to exactly -1.0 and 32767 to just under 1.0.
        window[3][0] = float(frame[0]) * (1.0f / 32768.0f);
        window[3][1] = format.channels == 2 ? float(frame[1]) * (1.0f / 32768.0f) : 0.0f;
    }
    realFrames |= 8;
    // The frame is copied into the window, so the buffer can go back to its owner once its last frame is
    // read, even though that frame has not been heard yet.
    if (++readFrame >= head.frames)
        FinishHeadBuffer();
}

void MixerSource::Resample(float (*out)[2], uint32_t frames)
{
    const uint32_t channels = format.channels;
    for (uint32_t i = 0; i < frames; i++) {
        const float t = float(frac) * (1.0f / 4294967296.0f);
        out[i][0] = Interpolate(window[0][0], window[1][0], window[2][0], window[3][0], t);
        if (channels == 2)
            out[i][1] = Interpolate(window[0][1], window[1][1], window[2][1], window[3][1], t);
        // Added in 64 bits so that the carry survives: the upper half is the number of whole
        // frames to advance, the lower half the new fraction. A fraction of 0.5 plus a step of 1.5
        // gives 2.0, so two frames are pulled and the fraction becomes 0.
        uint64_t position = uint64_t(frac) + step;
        frac = uint32_t(position);
        for (uint32_t advance = uint32_t(position >> 32); advance > 0; advance--) {
            // Frame p leaves the window: it has been played when it came from a buffer.
            if (realFrames & 2)
                played++;
            PullFrame();
        }
    }
}

void MixerSource::Filter(float (*samples)[2], uint32_t frames)
{
    // Chamberlin state-variable low-pass: F = 2 sin(pi fc / fs), damping 1/Q.
    const float f = filterFrequency;
    const float q = filterOneOverQ;
    for (uint32_t c = 0; c < format.channels; c++) {
        float low = filterLow[c];
        float band = filterBand[c];
        for (uint32_t i = 0; i < frames; i++) {
            // The order matters: low uses the band of the previous sample, and high uses the new
            // low. From rest with F = 0.5, 1/Q = 1 and a constant input of 1, the first output is
            // 0 and band becomes 0.5; the second output is 0.25.
            low += f * band;
            float high = samples[i][c] - low - q * band;
            band += f * high;
            samples[i][c] = low;
        }
        // Carried into the next block, so that block boundaries cause no clicks.
        filterLow[c] = low;
        filterBand[c] = band;
    }
}

void MixerSource::Mix(float* bus, uint32_t busChannels, uint32_t frames)
{
    if (!started)
        return;
    // Holds one block, hence the limit of kBlockFrames on frames.
    float samples[kBlockFrames][2];
    // Runs even when volume or matrix is zero, so a muted voice keeps its place and goes on
    // consuming buffers.
    Resample(samples, frames);
    if (useFilter && filterFrequency < XAUDIO2_MAX_FILTER_FREQUENCY)
        Filter(samples, frames);

    for (uint32_t d = 0; d < busChannels; d++) {
        float* out = bus + d;
        const float left = matrix[d][0] * volume;
        if (format.channels == 1) {
            // Skips outputs the voice does not feed, such as the third and later ones of a mono
            // voice with the default matrix.
            if (left == 0.0f)
                continue;
            for (uint32_t i = 0; i < frames; i++)
                out[size_t(i) * busChannels] += left * samples[i][0];
        } else {
            const float right = matrix[d][1] * volume;
            if (left == 0.0f && right == 0.0f)
                continue;
            for (uint32_t i = 0; i < frames; i++)
                out[size_t(i) * busChannels] += left * samples[i][0] + right * samples[i][1];
        }
    }
}

void MixerSource::Publish()
{
    samplesPlayed.store(played);
    // The head is the buffer being read, up to three frames ahead of what is heard, so this can
    // turn null while the last frames are still in the window.
    currentContext.store(queueCount > 0 ? queue[queueHead].context : nullptr);
}
