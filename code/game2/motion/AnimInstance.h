#pragma once
// An animation instance: a whole motion, or the subtree of one named node track, bound to channel sets of
// its own whose values stay in their key states (camera motions, cut-scene tracks, stage animations and the
// special tracks of the motion slots read them with FindChannel). Created stopped; SetFrame starts it.
#include <cstdint>

#include "game2/motion/AnimChannelSet.h"

class Motion;
class AnimInstance;

// One per node track of the image, linked as the tracks are.
struct AnimTrack {
    uint8_t hasChannels;
    AnimChannelSet* channels; // null when the track carries no keys or lies outside the named subtree
    MotionDataNode* node;
    AnimInstance* instance;
    AnimTrack* next;
    AnimTrack* previous;
    AnimTrack* firstChild;
    AnimTrack* parent;

    // The longest end time of the track's set and its descendants' sets; 0 without any.
    float GetEndTime() const;
};

class AnimInstance {
public:
    // The instance of motion, or of the subtree of the track named name (null: all); null without an image
    // or when memory runs out.
    static AnimInstance* Create(Motion* motion, const char* name);
    static void Destroy(AnimInstance* instance);

    // While playing: advances the frame by speed x 100 and steps every set; false when not playing.
    bool Step();
    // Starts playing at frame (hundredths of a frame; negative: each set's loop start).
    void SetFrame(float at);
    // While playing: moves every set to time without restarting what ended.
    void SetTime(float at);
    void SetLoop(bool loop);
    void SetSpeed(float speed);
    void Stop();
    // Playing and looping, or playing before the motion's length.
    bool IsPlaying() const;
    // The track whose name key is the packed name (or key when name is null), depth first; null if none.
    AnimTrack* FindTrack(const char* name, uint64_t key = 0);
    // The first track whose name starts with the first min(length, 8) characters of name, upper-cased
    // (at most 31 characters are read).
    AnimTrack* FindTrackByPrefix(const char* name);
    // Samples the channel of the first root track 500 times over the motion's length into samples; false
    // without that channel. Leaves the instance at frame 0, speed 1.
    bool SampleChannel(uint16_t channel, float (&samples)[500]);
    // Development view: the channel's samples as a line graph with its key counts and values.
    void DrawKeyGraph(uint16_t channel);

    Motion* motion;
    AnimTrack* firstRoot;
    AnimChannelSet* sets; // one block: sets, then tracks
    AnimTrack* tracks;
    uint32_t setCount;
    uint32_t trackCount;
    uint8_t loop;
    uint8_t justSet; // set by SetFrame, cleared by each step
    uint8_t playing;
    float frame;
    float speed;
};
