/*
 * Starts, steps and ends the two stage tasks. An animation records its start pose and offsets at
 * creation and enters the list through Register; each Update works out the pose afresh from those,
 * so rounding does not build up from tick to tick. A draw task hides its node while it lives,
 * shows it just for its own Draw, and restores the visibility when killed, unless the model went
 * first.
 */
#include "game2/stage/StageNodeTasks.h"

#include "game2/model/Model.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/StageManager.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameList.h"

namespace {

// The running node animations, oldest first.
NodeList<QeStageNodeAnimTask*>& Live()
{
    static NodeList<QeStageNodeAnimTask*> tasks;
    return tasks;
}

Model* StageModel()
{
    StageManager* manager = StageManager::Instance();
    return manager != nullptr ? manager->stage.stageModel : nullptr;
}

ModelNode* FindStageNode(Model* stageModel, const char* parentName, const char* nodeName)
{
    const uint64_t key = PackNodeName(nodeName);
    if (parentName == nullptr || parentName[0] == '\0')
        return stageModel->FindNode(nullptr, key);
    ModelNode* parent = stageModel->FindNode(parentName, 0);
    // The parent itself may carry the wanted name. Below it the search begins at the first child,
    // so a childless parent gives null.
    if (parent == nullptr || parent->Key() == key)
        return parent;
    return parent->firstChild != nullptr ? ModelNode::FindByKey(parent->firstChild, key, true) : nullptr;
}

ManagedActor* EntryActor(int32_t entry)
{
    ActorManager* actors = ActorManager::Instance();
    return actors != nullptr ? actors->GetCmnObjActor(entry) : nullptr;
}

// The second argument is an offset from start, not an end point: start 10, offset 4 and t 0.5 give
// 12.
Vec3 Lerp(const Vec3& start, const Vec3& offset, float t)
{
    return {start.x + t * offset.x, start.y + t * offset.y, start.z + t * offset.z};
}

} // namespace

QeStageNodeAnimTask::QeStageNodeAnimTask() : Task(kTaskClassStageNodeAnim) {}

QeStageNodeAnimTask* QeStageNodeAnimTask::CreateForNode(const char* parentName, const char* nodeName,
                                                        const Vec3& rotation, const Vec3& translation,
                                                        int32_t duration)
{
    Model* stageModel = StageModel();
    ModelNode* node = stageModel != nullptr ? FindStageNode(stageModel, parentName, nodeName) : nullptr;
    if (node == nullptr)
        return nullptr;
    auto* task = new QeStageNodeAnimTask();
    task->node = node;
    task->atOnce = duration == kAtOnce ? 1 : 0;
    // Scripts count in display frames; the stored duration is in half frames, the unit elapsed counts in.
    task->duration = duration == kAtOnce ? kAtOnce : int32_t(uint32_t(duration) * 2u);
    task->translationOffset = translation;
    task->rotationOffset = rotation;
    // An earlier task on this node leaves it wherever it had got to, so the new offsets count from
    // there, not from the node's pose at load.
    task->startTranslation = {node->translation[0], node->translation[1], node->translation[2]};
    task->startRotation = {node->rotation[0], node->rotation[1], node->rotation[2]};
    task->mode = 0;
    Register(task);
    return task;
}

QeStageNodeAnimTask* QeStageNodeAnimTask::CreateForActor(int32_t entry, const Vec3& rotation,
                                                         const Vec3& translation, int32_t duration)
{
    ManagedActor* actor = EntryActor(entry);
    if (actor == nullptr)
        return nullptr;
    auto* task = new QeStageNodeAnimTask();
    task->entry = entry;
    task->atOnce = duration == kAtOnce ? 1 : 0;
    task->duration = duration;
    task->translationOffset = translation;
    task->rotationOffset = rotation;
    task->startTranslation = actor->Position();
    task->startRotation = actor->Rotation();
    task->mode = 1;
    Register(task);
    return task;
}

void QeStageNodeAnimTask::Register(QeStageNodeAnimTask* task)
{
    NodeList<QeStageNodeAnimTask*>& live = Live();
    for (auto* node = live.First(); node != nullptr;) {
        QeStageNodeAnimTask* other = node->payload;
        // A killed task takes its own node out of the list: step past it first.
        node = node->next;
        // The mode is compared first because only mode 0 sets node and only mode 1 sets entry; two
        // actor tasks both have a null node.
        const bool same = other->mode == task->mode &&
                          (task->mode == 0 ? other->node == task->node : other->entry == task->entry);
        if (same)
            other->Kill();
    }
    live.PushBack(task);
}

int32_t QeStageNodeAnimTask::Count()
{
    return Live().Count();
}

QeStageNodeAnimTask* QeStageNodeAnimTask::At(int32_t index)
{
    if (index < 0)
        return nullptr;
    auto* node = Live().First();
    for (int32_t i = 0; node != nullptr && i < index; ++i)
        node = node->next;
    return node != nullptr ? node->payload : nullptr;
}

void QeStageNodeAnimTask::Update()
{
    StageManager* manager = StageManager::Instance();
    // The node belongs to the stage model, so this test has to come before any use of it.
    if (manager == nullptr || manager->loadStep != kLoadDone) {
        Kill();
        return;
    }
    ManagedActor* actor = mode == 1 ? EntryActor(entry) : nullptr;
    if (mode == 1 && actor == nullptr) {
        Kill();
        return;
    }
    // Near the top of the range the count stops growing instead of overflowing.
    if (elapsed < INT32_MAX - GameSystem.framesPerTick)
        elapsed += GameSystem.framesPerTick;
    // A duration of zero or less is done at the first update, so the division below does not meet
    // a zero divisor. A node's script duration of 30 is stored as 60, and at elapsed 15 t is 0.25.
    // The last step uses exactly 1, however far elapsed overshoots.
    const bool done = atOnce != 0 || elapsed >= duration;
    const float t = done ? 1.0f : float(elapsed) / float(duration);
    const Vec3 translation = Lerp(startTranslation, translationOffset, t);
    const Vec3 rotation = Lerp(startRotation, rotationOffset, t);
    if (mode == 0) {
        node->translation[0] = translation.x, node->translation[1] = translation.y, node->translation[2] = translation.z;
        node->rotation[0] = rotation.x, node->rotation[1] = rotation.y, node->rotation[2] = rotation.z;
        node->matrixCurrent = 0;
        node->model->UpdateMatrices(nullptr, false);
    } else {
        // Placed as it stands, without a drop to the ground.
        actor->PlaceAtSpawn(translation, rotation, -1.0f);
    }
    if (done)
        Kill();
}

void QeStageNodeAnimTask::OnKill()
{
    Live().RemoveAll(this);
}

NodeDraw::NodeDraw() : Task(kTaskClassNodeDraw) {}

NodeDraw* NodeDraw::Create(ModelNode* node)
{
    if (node == nullptr || node->model == nullptr)
        return nullptr;
    auto* task = new NodeDraw();
    task->model = node->model;
    task->node = node;
    // The model gets the address of the task's own pointer and clears it on release, which is how
    // Update, Draw and OnKill learn that the node must no longer be touched.
    task->callbackSlot = node->model->AddReleaseCallback(&task->model);
    if (task->callbackSlot < 0) {
        // Without a callback the task could outlive its model unnoticed: it is not made.
        task->model = nullptr;
        // With model null, OnKill returns at once; otherwise it would clear slot -1 and write the
        // still unset wasVisible, 0, into the node.
        task->Kill();
        return nullptr;
    }
    task->wasVisible = node->visible;
    node->visible = 0;
    return task;
}

void NodeDraw::Update()
{
    if (state == kTaskDying || model == nullptr)
        Kill();
}

void NodeDraw::Draw()
{
    if (model == nullptr)
        return;
    node->visible = 1;
    model->Draw(false, false, node);
    node->visible = 0;
    // Flushing here draws what the node has just queued at this task's turn in the draw order, not
    // at some later flush.
    ModelDrawList::Flush(ModelDrawList::kList1 | ModelDrawList::kList2, false, false);
}

void NodeDraw::OnKill()
{
    if (model == nullptr)
        return;
    model->ClearReleaseCallback(callbackSlot);
    node->visible = wasVisible;
    model = nullptr;
}
