#pragma once
// What the area streaming needs of files, models and collision, one area at a time: start the two reads of
// an area into its memory block, poll and close them, make the area model (queued for the background
// loader) and its collision, and hide the area model's nodes. GameStageAreaStore is the game's (emulated
// disc files, models, the game's collision world); tests hand the stage their own.
#include <cstdint>

class GcCollModel;
class Model;

class StageAreaStore {
public:
    // Makes the memory block known to (Register) and dropped from (Forget) the graphics texture cache,
    // which keys its records by address.
    virtual void RegisterBlock(void* block, uint32_t size) = 0;
    virtual void ForgetBlock(void* block) = 0;
    // Opens "STG_HI/AREA%03u.GM2" of the area number and starts reading it whole into block: its length
    // rounded up to 32, or -1 when the file is busy, absent, or longer than capacity.
    virtual int32_t ReadModelFile(int32_t area, void* block, uint32_t capacity) = 0;
    // The same for "STG_HI/AREA%03uCOL.GCL": 0 when absent or longer than capacity.
    virtual int32_t ReadCollisionFile(int32_t area, void* at, uint32_t capacity) = 0;
    // True while a read started for the area has not finished.
    virtual bool IsReading(int32_t area) = 0;
    // False when a finished read of the area failed.
    virtual bool ReadsSucceeded(int32_t area) = 0;
    // Closes both files of the area, cancelling a read in flight.
    virtual void CloseFiles(int32_t area) = 0;

    // The model of the image, queued for the background loader; null on failure.
    virtual Model* CreateModel(void* image, uint32_t size) = 0;
    // 0 while the loader has not built it, 2 built, 3 a bad image.
    virtual int32_t ModelState(Model* model) = 0;
    virtual void ReleaseModel(Model* model) = 0;
    // The node of the name (with its subtree) hidden or shown: the root, its subtree, then the following
    // roots are searched; nothing when absent.
    virtual void SetNodeHidden(Model* model, const char* name, bool hidden) = 0;

    // A collision model loaded from the size bytes at data, attached to the collision world with group
    // mask 2 and its "B_WALL" group set to walls; null when it cannot be made or loaded.
    virtual GcCollModel* CreateCollision(void* data, uint32_t size, bool walls) = 0;
    // Sets its "B_WALL" group flag.
    virtual void SetWalls(GcCollModel* collision, bool on) = 0;
    // Detaches, unloads and destroys it.
    virtual void ReleaseCollision(GcCollModel* collision) = 0;

protected:
    ~StageAreaStore() = default;
};
