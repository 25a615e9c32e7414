#pragma once
// Two small tasks the scripts start on the stage. QeStageNodeAnimTask moves a node of the stage model, or
// the actor of a common object, by a translation and rotation offset over a number of frames; at most
// one such task moves a given node or actor (a new one kills the old), and each ends itself once done or
// once the stage is no longer loaded, without touching its node then. NodeDraw takes one node out of its
// model's own drawing and draws it alone at its own draw priority; it ends once its model is released.
// Main thread only; both are updated and drawn by the task system.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class Model;
struct ModelNode;

constexpr int32_t kTaskClassStageNodeAnim = 153;
constexpr int32_t kTaskClassNodeDraw = 61;

class QeStageNodeAnimTask final : public Task {
public:
    static constexpr int32_t kAtOnce = -1;

    // A task for the stage model's node: with a parent name, the parent found in the stage model, or,
    // when the node name differs, the node of that name at or below the parent; otherwise the node of
    // that name anywhere in the stage model. The duration (frames) is doubled unless it is kAtOnce. Null,
    // and nothing made, when there is no stage model or no such node.
    static QeStageNodeAnimTask* CreateForNode(const char* parentName, const char* nodeName, const Vec3& rotation,
                                              const Vec3& translation, int32_t duration);
    // A task for the actor of common-object entry `entry` of the actor manager, the duration unchanged;
    // null when the entry has no actor. The actor is looked up again at each update, so an actor that
    // goes ends the task.
    static QeStageNodeAnimTask* CreateForActor(int32_t entry, const Vec3& rotation, const Vec3& translation,
                                               int32_t duration);
    // Kills any listed task that moves the same node or actor, then lists this one.
    static void Register(QeStageNodeAnimTask* task);
    // The live tasks.
    static int32_t Count();
    static QeStageNodeAnimTask* At(int32_t index);

    void Update() override;
    void OnKill() override;

    ModelNode* node = nullptr;
    int32_t duration = 0;
    Vec3 translationOffset{};
    Vec3 rotationOffset{};
    Vec3 startTranslation{};
    Vec3 startRotation{};
    int32_t elapsed = 0;
    int32_t mode = 0; // 0 stage node, 1 common-object actor
    int32_t entry = -1;
    uint8_t atOnce = 0;

private:
    QeStageNodeAnimTask();
};

class NodeDraw final : public Task {
public:
    // A task drawing node of its model; the node is hidden in the model's own drawing meanwhile. Null for
    // a null node, or when the model has no free release callback to tell the task of its end.
    static NodeDraw* Create(ModelNode* node);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    Model* model = nullptr; // cleared by the model's release
    ModelNode* node = nullptr;
    uint8_t wasVisible = 0;
    int32_t callbackSlot = -1;

private:
    NodeDraw();
};
