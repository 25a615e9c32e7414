#pragma once
// The world of the actors without a state machine: the enemies' attack world (a player 10 units tall as
// the enemies reach it, fresh tasks, fake sounds and effects, time scale 1, one frame a tick) with models
// of named nodes and motion tables of fixed lengths that the tests hand to their actors. The fixture owns
// the images and motions; Release takes a model back from an actor before the actor goes.
#include <memory>
#include <string>
#include <vector>

#include "../EnemyAttackFixture.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "support/game2/LoadedMotion.h"

class SimpleActorFixture : public EnemyAttackFixture {
protected:
    ~SimpleActorFixture() override
    {
        for (Model* model : models)
            Model::Release(model);
        for (Motion** table : motionTables)
            delete[] table;
    }

    // A node at (x, y, z) under its parent.
    static Gm2Writer::Node NodeAt(const char* name, float x, float y, float z,
                                  std::vector<Gm2Writer::Node> children = {})
    {
        Gm2Writer::Node node = Gm2Node(name, std::move(children));
        node.translation[0] = x;
        node.translation[1] = y;
        node.translation[2] = z;
        return node;
    }

    // The image of a model of the given roots, for a resource list.
    static Bytes ModelBytes(std::vector<Gm2Writer::Node> roots)
    {
        Gm2Writer writer;
        writer.roots = std::move(roots);
        return writer.Build(false);
    }

    // A model of the given roots, built at once with room for motions; the fixture releases it.
    Model* MakeModel(std::vector<Gm2Writer::Node> roots)
    {
        Gm2Writer writer;
        writer.roots = std::move(roots);
        images.push_back(std::make_unique<Gm2Image>(writer.Build(false)));
        Model* model = Model::CreateFromImage(images.back()->data(), images.back()->size(), 3, true, false, nullptr, 0);
        EXPECT_NE(model, nullptr);
        models.push_back(model);
        return model;
    }

    // A motion of frames frames on the node "ROOT".
    Motion* MakeMotion(int32_t frames)
    {
        Ga2Writer w;
        w.length = uint32_t(frames) * 100;
        w.roots = {KeyedTrack("ROOT", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2,
                                                                    {0, 0, 0, double(frames) * 100})}}},
                              uint32_t(frames) * 100)};
        motions.push_back(std::make_unique<LoadedMotion>(w));
        return motions.back()->motion;
    }

    // The actor's motion table: motion i lasts lengths[i] frames. The fixture frees the table.
    void GiveMotions(Actor& actor, const std::vector<int32_t>& lengths)
    {
        auto** table = new Motion*[lengths.size()]();
        for (size_t i = 0; i < lengths.size(); ++i)
            table[i] = MakeMotion(lengths[i]);
        actor.motions = table;
        actor.motionCount = int16_t(lengths.size());
        motionTables.push_back(table);
    }

    // The actor lets go of its models and motion table, which the fixture frees.
    static void Release(Actor& actor)
    {
        actor.model = actor.subModel = actor.weaponModel1 = actor.weaponModel2 = nullptr;
        actor.motions = nullptr;
        actor.motionCount = 0;
    }

    // The tint (RGBA) of the model's first root node.
    static uint32_t TintOf(Model* model)
    {
        const uint8_t* c = model->firstRoot->colour;
        return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | c[3];
    }

    // The sound calls that begin with prefix.
    int32_t SoundCount(const std::string& prefix) const
    {
        int32_t n = 0;
        for (const std::string& call : sound.calls)
            n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    std::vector<std::unique_ptr<Gm2Image>> images;
    std::vector<Model*> models;
    std::vector<std::unique_ptr<LoadedMotion>> motions;
    std::vector<Motion**> motionTables;
};
