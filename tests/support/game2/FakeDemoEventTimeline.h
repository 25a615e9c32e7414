/*
 * Stands in for animation data so that key event and visibility code can be driven by values a
 * test writes. Build switches the timeline on and Destroy switches it off, and the root track is
 * handed out only in between, while the clock runs on its own from Advance and Seek. Tests fill
 * tracks through the fluent setters and the code under test reads them back through the const
 * interface. The tree under the root and the tracks found by name are separate stores, so a value
 * written in one is not seen in the other.
 */
#pragma once
// A node timeline the test scripts: the node's own track and a tree of named tracks under it whose
// channels the test sets (a channel never set is absent), a clock advanced by step x 100, and whether the
// bound part has the node.
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game2/system/ybdemo/DemoEventTimeline.h"

class FakeDemoEventTrack final : public DemoEventTrack {
public:
    explicit FakeDemoEventTrack(std::string name) : name(std::move(name)) {}
    const char* Name() const override { return name.c_str(); }
    // Leaves out untouched when the channel is absent, so a default the caller put there survives.
    bool Channel(int32_t channel, float* out) const override
    {
        const auto found = channels.find(channel);
        if (found == channels.end())
            return false;
        *out = found->second;
        return true;
    }
    int32_t ChildCount() const override { return int32_t(children.size()); }
    // Takes no care of the range: index must lie from 0 to ChildCount() - 1.
    const DemoEventTrack* Child(int32_t index) const override { return children[size_t(index)].get(); }

    // The returned reference stays good while more children are added, because the vector holds
    // pointers and growing it does not move the tracks.
    FakeDemoEventTrack& AddChild(const std::string& childName)
    {
        children.push_back(std::make_unique<FakeDemoEventTrack>(childName));
        return *children.back();
    }
    // Returns the track itself so that calls chain, as in Set(0, 1.0f).Set(1, 2.0f); setting a
    // channel again replaces its value.
    FakeDemoEventTrack& Set(int32_t channel, float value)
    {
        channels[channel] = value;
        return *this;
    }
    void Clear(int32_t channel) { channels.erase(channel); }

    std::string name;
    std::map<int32_t, float> channels;
    std::vector<std::unique_ptr<FakeDemoEventTrack>> children;
};

class FakeDemoEventTimeline final : public DemoEventTimeline {
public:
    bool HasNode(Motion*) override { return hasKeyEvent; }
    // Rewinds the clock but keeps the step, the seek count and the channels, so values set before
    // the build are there after it.
    void Build(Motion*) override
    {
        ++builds;
        built = true;
        time = 0.0f;
    }
    void Destroy() override { built = false; }
    bool HasAnimation() const override { return built; }
    // A step of 0.5 moves the clock by 50 a call, built or not.
    void Advance() override { time += step * 100.0f; }
    void SetStep(float newStep) override { step = newStep; }
    void Seek(float at) override
    {
        time = at;
        ++seeks;
    }
    float Time() const override { return time; }
    bool IsPlaying() const override { return built; }
    const DemoEventTrack* Root() override { return built ? &root : nullptr; }
    const DemoEventTrack* FindTrack(const char* name) override
    {
        const auto found = tracks.find(name);
        return found != tracks.end() ? found->second.get() : nullptr;
    }

    // Makes the track on first use and answers the same one afterwards, so a test can come back to
    // it by name and change a channel between steps.
    FakeDemoEventTrack& Track(const std::string& name)
    {
        auto& slot = tracks[name];
        if (!slot)
            slot = std::make_unique<FakeDemoEventTrack>(name);
        return *slot;
    }

    FakeDemoEventTrack root{"ROOT"};
    bool hasKeyEvent = true;
    bool built = false;
    int builds = 0;
    int seeks = 0;
    float time = 0.0f;
    float step = 1.0f;
    std::map<std::string, std::unique_ptr<FakeDemoEventTrack>> tracks;
};
