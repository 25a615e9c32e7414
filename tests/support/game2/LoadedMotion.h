#pragma once
// A GA2 image written by Ga2Writer, converted at once, with its motion object: what motion tests play.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/Ga2Writer.h"
#include "game2/motion/Motion.h"

class LoadedMotion {
public:
    explicit LoadedMotion(const Ga2Writer& writer, const char* name = nullptr) : bytes(writer.Build(false))
    {
        motion = Motion::Create(bytes.data(), uint32_t(bytes.size()), name, true);
    }
    ~LoadedMotion() { delete motion; }
    LoadedMotion(const LoadedMotion&) = delete;
    LoadedMotion& operator=(const LoadedMotion&) = delete;

    MotionData* Data() const { return motion->Data(); }
    // The key-list array of the named track's channel table.
    MotionKeyList** Lists(const char* track) const { return motion->FindNode(track)->channels->lists; }

    Bytes bytes;
    Motion* motion;
};

// A key block of kind 0 to 6 from its keys' fields (floats for kinds 0 to 3, 16-bit values for 4 to 6).
inline Ga2Writer::Block KeyBlock(uint8_t kind, uint8_t scale, uint16_t keys, std::vector<double> fields,
                                 Bytes trailer = {})
{
    return Ga2Writer::Block{kind, scale, keys, std::move(fields), std::move(trailer), 0};
}

// A track with one channel table of the given lists.
inline Ga2Writer::Track KeyedTrack(std::string name, std::vector<Ga2Writer::List> lists, uint32_t endTime = 0,
                                   std::vector<Ga2Writer::Track> children = {})
{
    Ga2Writer::Track track;
    track.name = std::move(name);
    track.keyed = true;
    track.table.endTime = endTime;
    track.table.lists = std::move(lists);
    track.children = std::move(children);
    return track;
}

// One value of a frame-information channel held for a number of frames.
struct HeldValue {
    int32_t value;
    int32_t frames;
};

// A channel of step keys: each value held for its frames from frame 0 on, and a closing key so that the last
// value is reached and kept.
inline Ga2Writer::List HeldValuesChannel(uint16_t channel, const std::vector<HeldValue>& steps)
{
    std::vector<double> fields;
    for (const HeldValue& step : steps) {
        fields.push_back(double(step.value));
        fields.push_back(double(step.frames) * 100.0);
    }
    fields.push_back(steps.empty() ? 0.0 : double(steps.back().value));
    fields.push_back(0.0);
    return Ga2Writer::List{channel, {KeyBlock(kKeyStep, 0, uint16_t(steps.size() + 1), std::move(fields))}};
}
