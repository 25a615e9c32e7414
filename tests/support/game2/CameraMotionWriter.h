#pragma once
// Camera motions and shake motions for tests, built with Ga2Writer: each take a track of constant channels
// (a value that holds over the motion's length), optionally one channel that ramps one unit per frame.
#include <cstdint>
#include <string>
#include <vector>

#include "support/game2/LoadedMotion.h"

struct ConstantChannel {
    uint16_t channel;
    float value;
};

// A list that holds value over length (hundredths of a frame); with perFrame it rises by that per frame.
inline Ga2Writer::List HeldChannel(uint16_t channel, float value, uint32_t length, float perFrame = 0.0f)
{
    return Ga2Writer::List{channel, {KeyBlock(kKeyLinear, 0, 2,
                                              {value, double(length), value + perFrame * float(length) / 100.0f,
                                               double(length)})}};
}

// A track named name whose channels hold their values over length.
inline Ga2Writer::Track HeldTrack(std::string name, const std::vector<ConstantChannel>& channels, uint32_t length)
{
    std::vector<Ga2Writer::List> lists;
    for (const ConstantChannel& c : channels)
        lists.push_back(HeldChannel(c.channel, c.value, length));
    return KeyedTrack(std::move(name), std::move(lists), length);
}

// A camera take: eye channels 256-258 and target channels 259-261, plus any extra channels.
inline Ga2Writer::Track CameraTake(std::string name, const Vec3& eye, const Vec3& target, uint32_t length,
                                   std::vector<ConstantChannel> extra = {})
{
    std::vector<ConstantChannel> channels = {{256, eye.x},    {257, eye.y},    {258, eye.z},
                                             {259, target.x}, {260, target.y}, {261, target.z}};
    channels.insert(channels.end(), extra.begin(), extra.end());
    return HeldTrack(std::move(name), channels, length);
}
