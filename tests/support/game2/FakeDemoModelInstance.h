/*
 * Lets cut-scene objects run their full load, bind, draw and release path with no model behind it.
 * Calls whose order matters go to the trace under the instance's label, while per-frame updates
 * are only counted and playback settings only stored, which keeps the trace short. Nothing moves
 * by itself: the frame, the load state and the playing flag change only when the code under test
 * or the test writes them.
 */
#pragma once
// A cut-scene model instance that records what the objects do to it (as lines "<label> <call>" in the
// shared trace) and answers from fields the test sets: load state, whether slot 0 plays, its frame,
// nodes and their draw flags, its own tint and its shadow texture. Scale is kept to be read back.
#include <cstdio>
#include <map>
#include <string>

#include "game2/system/ybdemo/DemoModelInstance.h"
#include "support/CallTrace.h"

class FakeDemoModelInstance final : public DemoModelInstance {
public:
    FakeDemoModelInstance(CallTrace& trace, std::string label) : trace(trace), label(std::move(label)) {}

    Model* GetModel() override { return nullptr; }
    int32_t LoadState() override { return loadState; }
    void SetModelType(const char* name) override { modelType = name; }
    void SetCulling(bool on) override { Add(std::string("culling ") + (on ? "1" : "0")); }
    // Marks the motion as playing for a queued bind too, and whatever motion is passed. StopMotion
    // only traces and leaves the flag set, so a test that needs the motion to have ended clears
    // playing itself.
    void BindMotion(Motion*, MotionDataNode*, bool bindNow) override
    {
        Add(bindNow ? "bind" : "bind-queued");
        playing = true;
    }
    void StopMotion() override { Add("stop"); }
    bool IsMotionPlaying() override { return playing; }
    void SetMotionFrame(float at) override
    {
        frame = at;
        Add("frame " + std::to_string(int(at)));
    }
    // Writes the same field as SetMotionFrame but adds no trace line, so GetMotionFrame answers
    // whichever of the two was called last.
    void SetMotionTime(float at) override { frame = at; }
    float GetMotionFrame() override { return frame; }
    float GetMotionLength() override { return length; }
    void SetMotionSpeed(float value) override { speed = value; }
    void UpdateMotion() override { ++motionUpdates; }
    void UpdateMatrices() override { ++matrixUpdates; }
    bool HasNode(uint64_t) override { return false; }
    bool RootHasKey(uint64_t) override { return rootHasKey; }
    // Tells an unknown node apart from a hidden one: false leaves shown untouched, true writes the
    // flag, which may itself be false. SetNodeShown writes the same map, so what the objects hide
    // is found hidden here.
    bool FindNodeShown(const char* name, bool* shown) override
    {
        const auto found = nodesShown.find(name);
        if (found == nodesShown.end())
            return false;
        *shown = found->second;
        return true;
    }
    bool HasOwnTint() override { return ownTint; }
    // Writes the scale in force at this moment, "draw scale 1 1 1" by default, so a SetScale made
    // after the draw is not in the line.
    void Draw() override
    {
        char line[96];
        std::snprintf(line, sizeof line, "draw scale %g %g %g", double(scale[0]), double(scale[1]), double(scale[2]));
        Add(line);
    }
    void SetScale(float x, float y, float z) override
    {
        scale[0] = x;
        scale[1] = y;
        scale[2] = z;
    }
    bool HasShadowTexture() override { return shadowTexture; }
    void SetUpTextureShadow(Model*, const char* node, float, float, int32_t, int32_t) override
    {
        Add(std::string("texture-shadow ") + node);
    }
    void SetShadowPlane(float height) override { Add("shadow-plane " + std::to_string(int(height))); }
    // A null child is written as "none". Any other child must be a FakeDemoModelInstance, since
    // the cast to reach its label is not checked; AddFollower needs the same and takes no null.
    void AttachToNode(const char* node, DemoModelInstance* child) override
    {
        Add(std::string("attach ") + node + (child != nullptr ? " " + static_cast<FakeDemoModelInstance*>(child)->label : " none"));
    }
    void AddFollower(DemoModelInstance* follower) override
    {
        Add("follower " + static_cast<FakeDemoModelInstance*>(follower)->label);
    }
    void ReplaceTexture(const char* name, void*, uint32_t) override { Add(std::string("texture ") + name); }
    void SetNodeShown(const char* node, bool shown) override { nodesShown[node] = shown; }
    void RequestBoneReset() override { Add("bone-reset"); }
    void SetBoneEffects(int32_t kind, bool on) override { Add("bones " + std::to_string(kind) + (on ? " on" : " off")); }
    // Counts and traces but does not delete, so the instance can still be read afterwards and a
    // double release shows as 2 in releases.
    void Release() override
    {
        ++releases;
        Add("release");
    }

    // Puts the label in front, so an instance labelled i0 writes "i0 stop" and several instances
    // can share one trace.
    void Add(const std::string& call) { trace.Add(label + " " + call); }

    CallTrace& trace;
    std::string label;
    std::string modelType;
    int32_t loadState = 2;
    bool playing = false;
    float frame = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    int motionUpdates = 0;
    int matrixUpdates = 0;
    bool rootHasKey = false;
    std::map<std::string, bool> nodesShown;
    bool ownTint = false;
    float scale[3] = {1.0f, 1.0f, 1.0f};
    bool shadowTexture = false;
    int releases = 0;
};
