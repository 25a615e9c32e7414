#pragma once
// A cut-scene model instance over the game's Model: motion slot 0 with blend 0.2, culling through the
// model's never-cull flag (for its children and attached models too), and the replacement textures it
// was given, which it releases with the model.
#include <memory>
#include <vector>

#include "game2/system/ybdemo/DemoModelInstance.h"

struct GcTexture;

class GameDemoModelInstance final : public DemoModelInstance {
public:
    // Takes the model when owns is set, and Release then gives it back to the model pool; otherwise the
    // caller keeps it (Release only forgets it).
    explicit GameDemoModelInstance(Model* model, bool owns = true);
    ~GameDemoModelInstance() override;
    // A model built now from the image (converted in place), or null when it does not build.
    static GameDemoModelInstance* FromImage(void* image, uint32_t size);

    Model* GetModel() override { return model; }
    int32_t LoadState() override;
    void SetModelType(const char* name) override;
    void SetCulling(bool on) override;
    void BindMotion(Motion* motion, MotionDataNode* node, bool bindNow) override;
    void StopMotion() override;
    bool IsMotionPlaying() override;
    void SetMotionFrame(float frame) override;
    void SetMotionTime(float time) override;
    float GetMotionFrame() override;
    float GetMotionLength() override;
    void SetMotionSpeed(float speed) override;
    void UpdateMotion() override;
    void UpdateMatrices() override;
    bool HasNode(uint64_t key) override;
    bool RootHasKey(uint64_t key) override;
    bool FindNodeShown(const char* name, bool* shown) override;
    bool HasOwnTint() override;
    void Draw() override;
    void SetScale(float x, float y, float z) override;
    bool HasShadowTexture() override;
    void SetUpTextureShadow(Model* stage, const char* node, float a, float b, int32_t c, int32_t d) override;
    void SetShadowPlane(float height) override;
    void AttachToNode(const char* node, DemoModelInstance* child) override;
    void AddFollower(DemoModelInstance* follower) override;
    void ReplaceTexture(const char* name, void* image, uint32_t size) override;
    void SetNodeShown(const char* node, bool shown) override;
    void RequestBoneReset() override;
    void SetBoneEffects(int32_t kind, bool on) override;
    void Release() override;

private:
    Model* model;
    bool owns;
    std::vector<std::unique_ptr<GcTexture>> textures;
};
