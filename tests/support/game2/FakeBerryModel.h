#pragma once
// A stand-in model of the shooting mini-game with named nodes at fixed offsets from the model's position
// (so a node follows the actor), a log of the motions played, and a motion played once that ends after a
// set number of frames; the stand-ins that hand such models out, and stand-in assets of the whole game.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game2/jobmission/berry/BerryAssets.h"
#include "game2/jobmission/berry/BerryModel.h"
#include "libsrc2/ravav/render/GcTexture.h"

class FakeBerryModel final : public BerryModel {
public:
    struct Node {
        std::string name;
        Vec3 offset;
        bool shown = true;
        Vec3 rotation = {0.0f, 0.0f, 0.0f};
    };
    struct Played {
        int32_t motion;
        bool loop;
        float speed;
    };

    explicit FakeBerryModel(std::vector<Node> nodeList = {}) : nodes(std::move(nodeList)) {}

    void SetPose(const Vec3& at, const Vec3& turned) override
    {
        position = at;
        rotation = turned;
    }
    void Advance() override
    {
        ++advances;
        if (onceFramesLeft > 0)
            --onceFramesLeft;
    }
    void PlayMotion(int32_t n, bool loop, float speed) override
    {
        played.push_back({n, loop, speed});
        looping = loop;
        onceFramesLeft = loop ? 0 : onceLength;
    }
    bool MotionPlaying() override { return !played.empty() && (looping || onceFramesLeft > 0); }
    void SetColor(uint32_t rgba) override { colour = rgba; }
    int32_t FindNode(const char* name) override
    {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == name)
                return int32_t(i);
        return -1;
    }
    Vec3 NodePosition(int32_t node) override
    {
        if (!Valid(node))
            return {0.0f, 0.0f, 0.0f};
        const Vec3& o = nodes[size_t(node)].offset;
        return {position.x + o.x, position.y + o.y, position.z + o.z};
    }
    bool NodeShown(int32_t node) override { return Valid(node) && nodes[size_t(node)].shown; }
    void SetNodeShown(int32_t node, bool shown) override
    {
        if (Valid(node))
            nodes[size_t(node)].shown = shown;
    }
    void SetNodeRotation(int32_t node, const Vec3& turned) override
    {
        if (Valid(node))
            nodes[size_t(node)].rotation = turned;
    }
    void Draw() override { ++draws; }
    void UseLights() override { ++lightUses; }

    bool Valid(int32_t node) const { return node >= 0 && size_t(node) < nodes.size(); }

    std::vector<Node> nodes;
    std::vector<Played> played;
    Vec3 position = {0.0f, 0.0f, 0.0f};
    Vec3 rotation = {0.0f, 0.0f, 0.0f};
    uint32_t colour = 0xFFFFFFFFu;
    int32_t onceLength = 10; // frames a motion played once lasts
    int32_t onceFramesLeft = 0;
    bool looping = false;
    int advances = 0;
    int draws = 0;
    int lightUses = 0;
};

// Hands out stand-in models: enemy model n gets the nodes listed for it; every model made is kept (not
// owned) for the test to read.
class FakeBerryModels final : public BerryModels {
public:
    std::unique_ptr<BerryModel> Enemy(int32_t index, int32_t motionTable) override
    {
        auto model = std::make_unique<FakeBerryModel>(nodesByModel[index]);
        made.push_back({index, motionTable, model.get()});
        return model;
    }
    std::unique_ptr<BerryModel> Backdrop() override
    {
        auto model = std::make_unique<FakeBerryModel>();
        backdrop = model.get();
        return model;
    }

    struct Made {
        int32_t index;
        int32_t motionTable;
        FakeBerryModel* model;
    };
    std::map<int32_t, std::vector<FakeBerryModel::Node>> nodesByModel;
    std::vector<Made> made;
    FakeBerryModel* backdrop = nullptr;
};

// The game's assets as stand-ins: ships, backdrops, enemies and the play backdrop are stand-in models; the
// textures are blank handles the assets own; the texts are the test's.
class FakeBerryAssets final : public BerryAssets {
public:
    explicit FakeBerryAssets(int32_t textureCount = 35) : handles(size_t(textureCount) + 1)
    {
        for (size_t i = 0; i + 1 < handles.size(); ++i) {
            handles[i].width = 16;
            handles[i].height = 16;
            textureList.push_back(&handles[i]);
        }
    }
    std::unique_ptr<BerryModel> Ship(int32_t index) override
    {
        auto model = std::make_unique<FakeBerryModel>();
        shipModels[index] = model.get();
        return model;
    }
    std::unique_ptr<BerryModel> SelectBackdrop(int32_t index) override
    {
        auto model = std::make_unique<FakeBerryModel>();
        selectBackdrops[index] = model.get();
        return model;
    }
    std::unique_ptr<BerryModel> Enemy(int32_t index, int32_t motionTable) override
    {
        return enemies.Enemy(index, motionTable);
    }
    std::unique_ptr<BerryModel> Backdrop() override { return enemies.Backdrop(); }
    GcTexture* Background() override { return &handles.back(); }
    const std::vector<GcTexture*>& Textures() override { return textureList; }
    std::string_view EnemySetsText() override { return schedule; }
    std::string_view StageParamText() override { return stageParam; }

    std::vector<GcTexture> handles;
    std::vector<GcTexture*> textureList;
    std::map<int32_t, FakeBerryModel*> shipModels;
    std::map<int32_t, FakeBerryModel*> selectBackdrops;
    FakeBerryModels enemies;
    std::string schedule = "10,0,-20,-80,0\r\n";
    std::string stageParam = "#DRAWTYPE 0\r\n";
};
