#pragma once
// The grunt combat fixture with what the kinds' own work reaches: the projectile effects (so shots and
// knives fly), a real list of the shooter's projectiles, the roster's states as named fakes, motion lists
// of any length for a kind and group, models built from GM2 images, and the grunts operating.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/DeferredCallQueue.h"
#include "game2/enemy/BulletHitList.h"
#include "game2/enemy/ZakoKinds.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "support/game2/FakeEnemyEffectMakers.h"
#include "support/game2/ScriptedZakoKind.h"
#include "ZakoCombatFixture.h"

class ZakoKindsFixture : public ZakoCombatFixture {
protected:
    ZakoKindsFixture()
    {
        manager->enemyActionFlag = 1.0f;
        for (int32_t index : {0, 1, 2, 5, 6, 8, 10, 11, 12, 16, 17, 27, 28, 40}) {
            fakes.push_back(std::make_unique<FakeAiState>(trace, "roster" + std::to_string(index)));
            roster.states[index] = fakes.back().get();
        }
        for (int32_t g = 0; g < kZakoMotionGroups; ++g)
            savedCommon[g] = Zako::commonMotions[g];
        for (int32_t k = 0; k < kZakoKinds; ++k)
            savedKind[k] = Zako::kindMotions[k];
    }
    ~ZakoKindsFixture() override
    {
        for (int32_t g = 0; g < kZakoMotionGroups; ++g)
            Zako::commonMotions[g] = savedCommon[g];
        for (int32_t k = 0; k < kZakoKinds; ++k)
            Zako::kindMotions[k] = savedKind[k];
        for (Model* model : models)
            Model::Release(model);
    }

    // The group's common list and the kind's own list hold count entries each: stand-in motions that
    // only name a motion, or the given motion where the code reads it.
    void ListMotions(int32_t group, int32_t commonCount, int16_t kind, int32_t kindCount, Motion* kindMotion = nullptr)
    {
        lists.push_back(std::vector<Motion*>(size_t(commonCount), &standIn));
        Zako::commonMotions[group] = {};
        Zako::commonMotions[group].count = commonCount;
        Zako::commonMotions[group].motions = lists.back().data();
        lists.push_back(std::vector<Motion*>(size_t(kindCount),
                                             kindMotion != nullptr ? kindMotion : &standIn));
        Zako::kindMotions[kind] = {};
        Zako::kindMotions[kind].count = kindCount;
        Zako::kindMotions[kind].motions = lists.back().data();
    }

    // A model of these root nodes with its matrices built; released by the fixture.
    Model* BuildModel(std::vector<Gm2Writer::Node> roots)
    {
        Gm2Writer writer;
        writer.roots = std::move(roots);
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Gm2Image& image = *images.back();
        Model* model = Model::CreateFromImage(image.data(), image.size(), 4, true, false, nullptr, 0);
        if (model != nullptr) {
            model->UpdateMatrices(nullptr, true);
            models.push_back(model);
        }
        return model;
    }
    static Gm2Writer::Node NodeAt(const char* name, float x, float y, float z)
    {
        Gm2Writer::Node node = Gm2Node(name);
        node.translation[0] = x;
        node.translation[1] = y;
        node.translation[2] = z;
        return node;
    }

    // A grunt of the kind with its resources loaded (its state table filled) and the fixture's list of
    // projectiles in place of the fake one.
    template <class Kind>
    std::unique_ptr<ScriptedZakoKind<Kind>> Loaded()
    {
        auto grunt = std::make_unique<ScriptedZakoKind<Kind>>();
        Load(*grunt);
        return grunt;
    }
    void Load(Zako& grunt)
    {
        grunt.LoadResources();
        // The motion lists are the fixture's stand-ins, not the grunt's to release.
        grunt.holdsCommonList = grunt.holdsKindList = 0;
        grunt.bulletHitList = &shots;
        trace.calls.clear();
    }

    // The name of the state at index of the grunt's table ("" for none) and of its global state.
    static std::string StateName(Zako& grunt, int32_t index)
    {
        AiState* state = grunt.StateAt(index);
        return state != nullptr ? state->GetName() : "";
    }
    static std::string GlobalName(Zako& grunt)
    {
        return grunt.fsm != nullptr && grunt.fsm->globalState != nullptr ? grunt.fsm->globalState->GetName() : "";
    }

    // Projectiles registered to hurt the player.
    int Registered() const
    {
        int n = 0;
        for (int32_t i = 0; i < shots.entryCount; ++i)
            n += shots.entries[i].task != nullptr ? 1 : 0;
        return n;
    }
    // Projectiles made (each makes its trail).
    int Made() const { return effectTrace.Count("trail 30 0.05"); }

    CallTrace effectTrace;
    FakeEnemyEffectMakers bulletEffects{effectTrace};
    BulletHitList shots;
    std::vector<std::unique_ptr<FakeAiState>> fakes;
    DeferredCallQueue deferred;
    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;

private:
    ZakoMotionList savedCommon[kZakoMotionGroups];
    ZakoMotionList savedKind[kZakoKinds];
    std::vector<std::vector<Motion*>> lists;
    // Every listed motion: queued, with no image, so a model told to play it binds nothing.
    Motion standIn;
};
