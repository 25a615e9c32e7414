#pragma once
// The animation of one named node of a cut-scene part or mini-demo motion (the event tracks under
// "KEYEVENT", a model object's own visibility track) as its readers see it: the tree of tracks under the
// node and the channel values of their animation at the current time. The animation backend stands
// behind it in the game; tests give a scripted one. Main thread only.
#include <cstdint>

class Motion;

// One named track of the event animation.
class DemoEventTrack {
public:
    virtual const char* Name() const = 0;
    // The channel's current value in out; false (out untouched) when the track has no such channel.
    virtual bool Channel(int32_t channel, float* out) const = 0;
    virtual int32_t ChildCount() const = 0;
    virtual const DemoEventTrack* Child(int32_t index) const = 0;

protected:
    ~DemoEventTrack() = default;
};

class DemoEventTimeline {
public:
    virtual ~DemoEventTimeline() = default;
    // Whether the part carries the timeline's node.
    virtual bool HasNode(Motion* part) = 0;
    // Replaces any animation by a new one of the node's subtree in the part, playing from time 0.
    virtual void Build(Motion* part) = 0;
    virtual void Destroy() = 0;
    virtual bool HasAnimation() const = 0;
    // One step: the time grows by step x 100.
    virtual void Advance() = 0;
    virtual void SetStep(float step) = 0;
    // Hundredths of a frame; every track moves to it.
    virtual void Seek(float time) = 0;
    virtual float Time() const = 0;
    virtual bool IsPlaying() const = 0;
    // The node's own track; null without an animation.
    virtual const DemoEventTrack* Root() = 0;
    // The track of that name among the node's children, present both among the part's nodes and in the
    // animation; null otherwise.
    virtual const DemoEventTrack* FindTrack(const char* name) = 0;
};
