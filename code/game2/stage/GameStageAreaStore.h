#pragma once
// The game's area store: the two files of each area on the emulated disc (one file object per area and
// kind, alive with the store), area models queued for the background loader, and collision models in the
// game's collision world.
#include "game2/stage/StageAreaStore.h"
#include "game2/stage/StageNodeSet.h"
#include "libsrc2/ravav/file/GcFile.h"

class GameStageAreaStore final : public StageAreaStore {
public:
    void RegisterBlock(void* block, uint32_t size) override;
    void ForgetBlock(void* block) override;
    int32_t ReadModelFile(int32_t area, void* block, uint32_t capacity) override;
    int32_t ReadCollisionFile(int32_t area, void* at, uint32_t capacity) override;
    bool IsReading(int32_t area) override;
    bool ReadsSucceeded(int32_t area) override;
    void CloseFiles(int32_t area) override;
    Model* CreateModel(void* image, uint32_t size) override;
    int32_t ModelState(Model* model) override;
    void ReleaseModel(Model* model) override;
    void SetNodeHidden(Model* model, const char* name, bool hidden) override;
    GcCollModel* CreateCollision(void* data, uint32_t size, bool walls) override;
    void SetWalls(GcCollModel* collision, bool on) override;
    void ReleaseCollision(GcCollModel* collision) override;

private:
    // The rounded length read into destination, or -1 when the file cannot be opened, is empty, does not
    // fit capacity, or the read cannot start.
    static int32_t StartRead(GcFile& file, const char* path, void* destination, uint32_t capacity);

    GcFile modelFiles_[kStageAreaMax];
    GcFile collisionFiles_[kStageAreaMax];
};
