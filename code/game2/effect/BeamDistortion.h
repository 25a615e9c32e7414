#pragma once
// The shimmer of the air around a hot weapon: the mesh of the weapon model's "HEAT" node, inflated along its
// normals and drawn with the film filter's screen copy sampled at each vertex's own screen position (with a
// small random jitter), so the scene behind shows through slightly displaced. Each vertex's alpha follows
// the angle between its normal and the way to the camera. The haze follows the model's place and turn but
// keeps the mesh pose of the moment it was built. While it lives the film filter keeps copying the screen.
// Its owner kills it when the weapon goes away. Main thread only.
#include <cstdint>
#include <vector>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"

class Model;

class BeamDistortion final : public Task, public HeatEffect {
public:
    static constexpr int32_t kClassIndex = 147;
    static constexpr float kInflation = 1.2f;

    struct Vertex {
        Vec3 local;
        Vec3 world;
        Vec3 localNormal;
        Vec3 worldNormal;
        uint32_t alpha;
        float u, v;
    };

    // A haze over model's "HEAT" mesh, off; null (with nothing left behind) when the model has no such node
    // or no mesh under it.
    static BeamDistortion* Create(Model* model);
    // The alpha of a vertex whose normal makes degrees with the way to the camera: 229 facing it, 0 at the
    // silhouette, 63 facing away.
    static uint8_t AlphaAt(float degrees);

    // The mesh of the model's "HEAT" node as it is posed now: its unique corner positions and its
    // triangles; false without the node or its mesh.
    bool Build();
    void SetOn(bool on) override { this->on = on ? 1 : 0; }
    bool IsOn() const { return on != 0; }
    void SetModel(Model* m) { model = m; }
    void Kill() override { Task::Kill(); }

    void Update() override {}
    void Draw() override;
    void OnKill() override;

    Model* model = nullptr;
    uint8_t on = 0;
    std::vector<Vertex> vertices;
    std::vector<int32_t> triangles; // three vertex numbers per triangle

private:
    explicit BeamDistortion(Model* model);
    // The copy request this haze holds on the film filter, given back once.
    bool requested = false;
};
