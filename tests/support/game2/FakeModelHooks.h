/*
 * Turns a model's calls on its hooks into one space-separated string that a test compares after
 * each step. The constructor registers the object and the destructor registers null, so it must
 * outlive the model calls under test. Nothing here acts on a bone manager.
 */
#pragma once
// The services a model calls, recorded: each call appends a word to the log ("bones", "bones-update",
// "bones-draw", "bones-reset", "chains-on:GROUP", "chains-off:GROUP", "bones-destroy"). Answers come from
// the fields.
#include <cstring>
#include <string>
#include <vector>

#include "game2/model/Model.h"
#include "game2/model/ModelHooks.h"

class FakeModelHooks : public ModelHooks {
public:
    FakeModelHooks() { SetModelHooks(this); }
    ~FakeModelHooks() { SetModelHooks(nullptr); }
    FakeModelHooks(const FakeModelHooks&) = delete;
    FakeModelHooks& operator=(const FakeModelHooks&) = delete;

    BoneEffectManager* CreateBoneEffects(Model&) override
    {
        // Logged even when the answer is null, which is the default.
        Add("bones");
        return boneEffects;
    }
    void UpdateBoneEffects(BoneEffectManager&, Model&) override { Add("bones-update"); }
    void DrawBoneEffects(BoneEffectManager&, Model&) override { Add("bones-draw"); }
    void RequestBoneReset(BoneEffectManager&) override { Add("bones-reset"); }
    void SetBoneChainsEnabled(BoneEffectManager&, int32_t group, bool on) override
    {
        // Group 3 switched on gives "chains-on:3".
        Add(std::string(on ? "chains-on:" : "chains-off:") + std::to_string(group));
    }
    int32_t BonePieces(BoneEffectManager&, ModelNode** out) override
    {
        // A null out asks only for the count; otherwise the array needs room for every entry of
        // pieces.
        if (out != nullptr)
            for (size_t i = 0; i < pieces.size(); ++i)
                out[i] = pieces[i];
        return int32_t(pieces.size());
    }
    // Frees nothing, so whatever boneEffects points to stays the test's to release.
    void DestroyBoneEffects(BoneEffectManager*) override { Add("bones-destroy"); }

    std::string Take()
    {
        // Swapping empties the log, so each Take covers only the calls since the previous one.
        std::string taken;
        taken.swap(log);
        return taken;
    }

    BoneEffectManager* boneEffects = nullptr;
    std::vector<ModelNode*> pieces; // the break-apart controller's piece nodes

private:
    void Add(const std::string& word)
    {
        if (!log.empty())
            log += ' ';
        log += word;
    }
    std::string log;
};
