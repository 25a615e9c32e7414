/*
 * Stands in for the model hooks: constructing the object installs it through SetModelHooks, and
 * from then on most calls append a word to one space-separated log while their results come from
 * public fields set beforehand. Because all words share that log, a check on it covers the order
 * of calls as well as their presence. Queries such as MotionEndTime, MotionLength, FrameInfoAngle3
 * and TestVisible answer without logging, so they never disturb an expected string.
 */
#pragma once
// The services a model calls, recorded: each call appends a word to the log ("light:DIR_LG00",
// "update-light:...", "distortion:NAME", "kill", "bones", "bones-update", "bones-destroy", "stop:<slot>",
// "motion-release", "skin", "node-release:NAME", "caches", "cache-updates", "bind:MATERIAL=RECORD"). Answers come from the fields.
#include <cstring>
#include <set>
#include <string>

#include "game2/model/LightEntry.h"
#include "game2/model/Model.h"
#include "game2/model/ModelHooks.h"
#include "game2/system/task/Task.h"

class FakeModelHooks : public ModelHooks {
public:
    FakeModelHooks() { SetModelHooks(this); }
    // Sets the hooks to null instead of restoring earlier ones, so lifetimes must not overlap: the
    // first instance to end leaves none installed.
    ~FakeModelHooks() { SetModelHooks(nullptr); }
    FakeModelHooks(const FakeModelHooks&) = delete;
    FakeModelHooks& operator=(const FakeModelHooks&) = delete;

    // Only the enabled flag is filled, from the node's visibility at this moment; UpdateLightEntry
    // logs but leaves the entry alone.
    void FillLightEntry(LightEntry& entry, ModelNode& node) override
    {
        Add("light:" + Name(node));
        entry.enabled = node.visible;
    }
    void UpdateLightEntry(LightEntry&, ModelNode& node) override { Add("update-light:" + Name(node)); }
    Task* CreateDistortion(ModelNode& node) override
    {
        Add("distortion:" + Name(node));
        return distortionTask;
    }
    void KillDistortion(Task*) override { Add("kill"); }
    BoneEffectManager* CreateBoneEffects(Model&) override
    {
        Add("bones");
        return boneEffects;
    }
    void UpdateBoneEffects(BoneEffectManager&, Model&) override { Add("bones-update"); }
    void DestroyBoneEffects(BoneEffectManager*) override { Add("bones-destroy"); }
    int32_t MotionEndTime(Model&, int32_t) override { return endTime; }
    // The angle is written even when the answer is false.
    bool FrameInfoAngle3(Model&, float& degrees) override
    {
        degrees = frameInfoDegrees;
        return hasFrameInfo;
    }
    int32_t MotionLength(Model&, int32_t) override { return motionLength; }
    // The record is read as text from its first byte, up to eight characters. The word is logged
    // even when bindSucceeds is false.
    bool BindMaterialAnimation(ModelMaterial& material, const void* record) override
    {
        Add("bind:" + std::string(material.record->name, strnlen(material.record->name, 8)) + "=" +
            std::string(static_cast<const char*>(record), strnlen(static_cast<const char*>(record), 8)));
        return bindSucceeds;
    }
    // True means out of view: a node counts as such when its name is in the set, so an empty set
    // gives false for every node.
    bool TestVisible(ModelNode& node) override { return outside.count(Name(node)) != 0; }
    void StopMotion(Model&, int32_t slot) override { Add("stop:" + std::to_string(slot)); }
    void ReleaseMotionInstances(Model&) override { Add("motion-release"); }
    void UpdateSkinMatrices(Model&) override { Add("skin"); }
    void ReleaseNodeResources(ModelNode& node) override { Add("node-release:" + Name(node)); }
    void ResetVertexCaches(Model&, bool builtToo) override { Add(builtToo ? "caches" : "cache-updates"); }

    // Hands over the log and leaves it empty, so the next call returns only the words added since
    // this one.
    std::string Take()
    {
        std::string taken;
        taken.swap(log);
        return taken;
    }

    Task* distortionTask = nullptr;
    BoneEffectManager* boneEffects = nullptr;
    int32_t endTime = 0;
    int32_t motionLength = 0;
    bool bindSucceeds = true;
    std::set<std::string> outside; // nodes that TestVisible finds outside the view
    bool hasFrameInfo = false;
    float frameInfoDegrees = 0.0f;

private:
    // A record name may fill all eight bytes with no terminator, as "DIR_LG00" does, hence the
    // bounded length.
    static std::string Name(const ModelNode& node) { return std::string(node.record->name, strnlen(node.record->name, 8)); }
    void Add(const std::string& word)
    {
        if (!log.empty())
            log += ' ';
        log += word;
    }
    std::string log;
};
