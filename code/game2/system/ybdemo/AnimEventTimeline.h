#pragma once
// A node timeline over the game's animation instances: the part's node of that name and an instance built
// for its subtree, whose track tree is mirrored once per build for the readers.
#include <memory>
#include <vector>

#include "game2/system/ybdemo/DemoEventTimeline.h"

class AnimInstance;
struct AnimTrack;

class AnimEventTimeline final : public DemoEventTimeline {
public:
    // The node's name (at most 8 characters are used).
    explicit AnimEventTimeline(const char* node);
    ~AnimEventTimeline() override;
    AnimEventTimeline(const AnimEventTimeline&) = delete;
    AnimEventTimeline& operator=(const AnimEventTimeline&) = delete;

    bool HasNode(Motion* part) override;
    void Build(Motion* part) override;
    void Destroy() override;
    bool HasAnimation() const override { return instance != nullptr; }
    void Advance() override;
    void SetStep(float step) override;
    void Seek(float time) override;
    float Time() const override;
    bool IsPlaying() const override;
    const DemoEventTrack* Root() override { return root.get(); }
    const DemoEventTrack* FindTrack(const char* name) override;

private:
    class Track final : public DemoEventTrack {
    public:
        explicit Track(const AnimTrack* track);
        const char* Name() const override { return name; }
        bool Channel(int32_t channel, float* out) const override;
        int32_t ChildCount() const override { return int32_t(children.size()); }
        const DemoEventTrack* Child(int32_t index) const override { return children[size_t(index)].get(); }

        const AnimTrack* track;
        char name[9];
        std::vector<std::unique_ptr<Track>> children;
    };

    char node[9] = {};
    AnimInstance* instance = nullptr;
    std::unique_ptr<Track> root;
};
