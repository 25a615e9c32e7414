/*
 * Reads an area's model and collision files from disc into memory the caller provides, then builds
 * models and collision models from the loaded bytes. The area number picks one file object of each
 * kind, so the calls for an area act on the same pair. A caller starts the reads, waits until
 * IsReading answers false, asks ReadsSucceeded before using the bytes, and closes the files.
 */
#include "game2/stage/GameStageAreaStore.h"

#include <cstdio>

#include "console/gx/GxTexCache.h"
#include "game2/model/Model.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"

namespace {

bool Valid(int32_t area) { return area >= 0 && area < kStageAreaMax; }

} // namespace

void GameStageAreaStore::RegisterBlock(void* block, uint32_t size) { GxRegisterTextureMemory(block, size); }

void GameStageAreaStore::ForgetBlock(void* block) { GxUnregisterTextureMemory(block); }

int32_t GameStageAreaStore::StartRead(GcFile& file, const char* path, void* destination, uint32_t capacity)
{
    if (!file.Open(path))
        return -1;
    const uint32_t length = file.GetAlignedLength();
    // The rounded length is what must fit, so a block just large enough for the unrounded file can
    // be refused. Each failure here closes the file; on success it stays open for the read still
    // in progress.
    if (length == 0 || length > capacity || file.ReadAsync(destination, 0, -1, -1) == nullptr) {
        file.Close();
        return -1;
    }
    return int32_t(length);
}

int32_t GameStageAreaStore::ReadModelFile(int32_t area, void* block, uint32_t capacity)
{
    if (!Valid(area))
        return -1;
    char path[32];
    snprintf(path, sizeof(path), "STG_HI/AREA%03u.GM2", unsigned(area));
    return StartRead(modelFiles_[area], path, block, capacity);
}

int32_t GameStageAreaStore::ReadCollisionFile(int32_t area, void* at, uint32_t capacity)
{
    if (!Valid(area))
        return 0;
    char path[32];
    snprintf(path, sizeof(path), "STG_HI/AREA%03uCOL.GCL", unsigned(area));
    const int32_t length = StartRead(collisionFiles_[area], path, at, capacity);
    // A failed start becomes 0 here, where ReadModelFile passes the -1 on to its caller.
    return length > 0 ? length : 0;
}

bool GameStageAreaStore::IsReading(int32_t area)
{
    if (!Valid(area))
        return false;
    for (const GcFile* file : {&modelFiles_[area], &collisionFiles_[area]})
        if (file->State() == kGcFileReading)
            return true;
    return false;
}

bool GameStageAreaStore::ReadsSucceeded(int32_t area)
{
    return Valid(area) && !modelFiles_[area].ReadFailed() && !collisionFiles_[area].ReadFailed();
}

void GameStageAreaStore::CloseFiles(int32_t area)
{
    if (!Valid(area))
        return;
    modelFiles_[area].Close();
    collisionFiles_[area].Close();
}

Model* GameStageAreaStore::CreateModel(void* image, uint32_t size)
{
    return Model::CreateFromImage(static_cast<ModelData*>(image), size, 0, false, false, nullptr, 0);
}

// A null model reads as a bad image, so a failed creation shows up in the same state check.
int32_t GameStageAreaStore::ModelState(Model* model) { return model != nullptr ? model->GetState() : kModelBadImage; }

void GameStageAreaStore::ReleaseModel(Model* model) { Model::Release(model); }

void GameStageAreaStore::SetNodeHidden(Model* model, const char* name, bool hidden)
{
    if (ModelNode* node = model != nullptr ? model->FindNodeByName(name) : nullptr)
        ModelNode::SetVisible(node, !hidden, true, false);
}

GcCollModel* GameStageAreaStore::CreateCollision(void* data, uint32_t size, bool walls)
{
    auto* collision = new GcCollModel();
    if (!collision->Load(data, size) || !collision->Attach(g_GcCollWorld)) {
        // Load may have succeeded before Attach failed, so the data is unloaded before the object
        // goes.
        collision->Unload();
        delete collision;
        return nullptr;
    }
    collision->SetGroupMask(2);
    SetWalls(collision, walls);
    return collision;
}

void GameStageAreaStore::SetWalls(GcCollModel* collision, bool on) { collision->SetGroupFlag(GcPackName8("B_WALL"), on); }

void GameStageAreaStore::ReleaseCollision(GcCollModel* collision)
{
    // Leaves the collision world first, so the world holds no model whose data is already
    // unloaded.
    collision->Detach();
    collision->Unload();
    delete collision;
}
