#pragma once
// A stand-in model of the shooting mini-game with named nodes at fixed offsets from the model's position
// (so a node follows the actor), a log of the motions played, and a motion played once that ends after a
// set number of frames.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game2/jobmission/berry/BerryModel.h"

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
