/*
 * Sets up and takes down the high-detail areas that the per-frame streaming moves through their
 * load states, and answers questions about them by position. SetupAreas first releases the
 * previous areas, then fills the entries of areas, indexed by the number in each shape's name.
 * While an area loads or is shown it holds one slot: loadSlots names the holder and slotBlocks the
 * memory, and both are changed through TakeSlot and FreeSlot. ReleaseArea is the common way down
 * and has to finish with the block before FreeSlot gives it to another area.
 */
#include "game2/stage/Stage.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <sys/mman.h>

#include "game2/stage/StageAreaStore.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"

namespace {

// Smaller than the rectangle start on purpose of order: a shape without vertices keeps its
// inverted rectangle of 10000000 to -10000000, and fminf and fmaxf then leave the stage bounds as
// they were.
constexpr float kBoundsStart = 1000000.0f;
constexpr float kRectangleStart = 10000000.0f;
// Integer rectangles keep well inside int32 so that distances and centres never overflow.
constexpr float kAreaCoordinateLimit = 1.0e9f;

// Truncates toward zero, so -12.9 becomes -12. The negated comparisons send NaN to the lower
// limit.
int32_t Truncate(float v)
{
    if (!(v > -kAreaCoordinateLimit))
        return -int32_t(kAreaCoordinateLimit);
    if (!(v < kAreaCoordinateLimit))
        return int32_t(kAreaCoordinateLimit);
    return int32_t(v);
}

// A slot block comes straight from the system as anonymous pages: zeroed, backed only once touched, and
// returned whole when the stage goes instead of lingering in the heap allocator's free lists.
uint8_t* MapSlotBlock()
{
    void* block = mmap(nullptr, kStageAreaBlockBytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return block == MAP_FAILED ? nullptr : static_cast<uint8_t*>(block);
}

// The C library's atoi over the text's digits, stopping once the value can no longer be an area number.
int32_t AreaNumberOf(const char* name)
{
    // The first four characters are skipped unread: "AREA12" gives 12, "AREA" without digits gives
    // 0, "AREA-3" gives -1, and a name shorter than four characters gives -1.
    if (name == nullptr || strnlen(name, 4) < 4)
        return -1;
    const char* p = name + 4;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    int32_t value = 0;
    for (; *p >= '0' && *p <= '9' && value < kStageAreaMax; ++p)
        value = value * 10 + (*p - '0');
    return negative && value != 0 ? -1 : value;
}

// Amounts added to the sides of one area's rectangle: a negative minimum or a positive maximum
// widens it, and 0 leaves that side alone.
struct Widening {
    int32_t area;
    float minX, minZ, maxX, maxZ;
};

// One stage's area nodes do not reach as far as its high-detail models.
constexpr int32_t kWidenedStage = 73;
constexpr Widening kWidenings[] = {
    {11, -300.0f, 0.0f, 0.0f, 0.0f},     {13, 0.0f, -200.0f, 0.0f, 0.0f}, {14, 0.0f, -200.0f, 0.0f, 0.0f},
    {21, 0.0f, 0.0f, 500.0f, 100.0f},    {22, 0.0f, 0.0f, 400.0f, 0.0f},
    {38, -1000.0f, -100.0f, 300.0f, 100.0f},
};

// Makes an eight-byte key, padded with zeros so that memcmp can compare whole keys. A name of
// eight or more characters fills it without a terminator, and the rest is cut off.
void UpperCaseName(const char* name, char (&out)[8])
{
    memset(out, 0, sizeof(out));
    for (int32_t i = 0; i < 8 && name[i] != 0; ++i)
        out[i] = name[i] >= 'a' && name[i] <= 'z' ? char(name[i] - 'a' + 'A') : name[i];
}

} // namespace

Stage::Stage(StageAreaStore& store) : store_(store)
{
    for (int32_t& slot : loadSlots)
        slot = -1;
    for (StageArea& area : areas)
        ResetArea(area);
}

// ReleaseAreas keeps the slot blocks mapped for the next stage; they go back to the system here,
// after Teardown.
Stage::~Stage()
{
    Teardown();
    for (uint8_t* block : slotBlocks)
        if (block != nullptr)
            munmap(block, kStageAreaBlockBytes);
}

// Clears the bytes without releasing anything, so StageArea must stay a plain data type and its
// resources must be gone already. Slot 0 is a real slot, hence -1 for none.
void Stage::ResetArea(StageArea& area)
{
    memset(&area, 0, sizeof(area));
    area.slot = -1;
}

void Stage::SetupAreas(int32_t stageIndex, const StageAreaShape* shapes, int32_t count, GcCollModel* wall)
{
    ReleaseAreas();
    wallCollision = wall;
    requestLimit = kStageRequestLimit;
    for (int32_t& slot : loadSlots)
        slot = -1;
    boundsMin = {kBoundsStart, 0.0f, kBoundsStart};
    boundsMax = {-kBoundsStart, 0.0f, -kBoundsStart};

    for (int32_t i = 0; i < count; ++i) {
        const StageAreaShape& shape = shapes[i];
        const int32_t number = AreaNumberOf(shape.name);
        // Of several shapes with the same number the first one counts.
        if (number < 0 || number >= kStageAreaMax || areas[number].defined)
            continue;
        float minX = kRectangleStart, minZ = kRectangleStart, maxX = -kRectangleStart, maxZ = -kRectangleStart;
        for (uint32_t v = 0; v < shape.vertexCount; ++v) {
            // Positions are x, y, z triples; the height is not used.
            const float x = shape.positions[v * 3], z = shape.positions[v * 3 + 2];
            minX = fminf(minX, x);
            maxX = fmaxf(maxX, x);
            minZ = fminf(minZ, z);
            maxZ = fmaxf(maxZ, z);
        }
        // Widening comes before the bounds and the integer rectangle are taken, so both include
        // it.
        if (stageIndex == kWidenedStage)
            for (const Widening& w : kWidenings)
                if (w.area == number) {
                    minX += w.minX;
                    minZ += w.minZ;
                    maxX += w.maxX;
                    maxZ += w.maxZ;
                }
        boundsMin.x = fminf(boundsMin.x, minX);
        boundsMin.z = fminf(boundsMin.z, minZ);
        boundsMax.x = fmaxf(boundsMax.x, maxX);
        boundsMax.z = fmaxf(boundsMax.z, maxZ);

        StageArea& area = areas[number];
        area.corner = {minX, 0.0f, minZ};
        area.size = {maxX - minX, 0.0f, maxZ - minZ};
        area.centre = {(minX + maxX) * 0.5f, 0.0f, (minZ + maxZ) * 0.5f};
        area.minX = Truncate(minX);
        area.maxX = Truncate(maxX);
        area.minZ = Truncate(minZ);
        area.maxZ = Truncate(maxZ);
        area.centreX = Truncate(area.centre.x);
        area.centreZ = Truncate(area.centre.z);
        area.defined = 1;
        // Counts as out of view until MeasureAreas has tested it against the wedge.
        area.outOfView = 1;
        area.loadState = kAreaIdle;
        area.stageCollisionNode = wall != nullptr ? wall->FindNode(shape.name) : nullptr;
        ++areaCount;
    }
}

// Replaces every area's covered node, also when the read fails: entries that the reader leaves
// alone become null.
bool Stage::ReadNodeSet(const char* text, int32_t length, const StageNodeFinder& find)
{
    ModelNode* covered[kStageAreaMax] = {};
    const bool read = ReadStageNodeSet(text, length, find, covered);
    for (int32_t i = 0; i < kStageAreaMax; ++i)
        areas[i].coveredNode = covered[i];
    return read;
}

// Resources go before ResetArea, which wipes the pointers to them. An area dropped by FailArea is
// no longer defined but was released there.
void Stage::ReleaseAreas()
{
    for (StageArea& area : areas) {
        if (area.defined)
            ReleaseArea(area);
        ResetArea(area);
    }
    for (int32_t& slot : loadSlots)
        slot = -1;
    areaCount = 0;
    rebuilding = 0;
}

// Takes the first free slot and maps its block on first use. The slot is marked only once it has a
// block, so a failure changes nothing and can be tried again.
bool Stage::TakeSlot(int32_t number, StageArea& area)
{
    int32_t slot = 0;
    while (slot < kStageLoadSlots && loadSlots[slot] >= 0)
        ++slot;
    if (slot == kStageLoadSlots)
        return false;
    if (slotBlocks[slot] == nullptr) {
        slotBlocks[slot] = MapSlotBlock();
        if (slotBlocks[slot] == nullptr)
            return false;
    }
    loadSlots[slot] = number;
    area.slot = slot;
    area.block = slotBlocks[slot];
    return true;
}

// Does nothing for an area without a slot, which lets ReleaseArea run on an area in any load
// state.
void Stage::FreeSlot(StageArea& area)
{
    if (area.slot < 0)
        return;
    store_.ForgetBlock(area.block);
    loadSlots[area.slot] = -1;
    area.slot = -1;
    area.block = nullptr;
    area.modelSize = 0;
    area.collisionSize = 0;
}

// The area must be an element of areas, since its number comes from its address. The request and
// the load state are left to the caller. Model and collision go first because they were made from
// data in the block.
void Stage::ReleaseArea(StageArea& area)
{
    const int32_t number = int32_t(&area - areas);
    if (area.model != nullptr) {
        store_.ReleaseModel(area.model);
        area.model = nullptr;
    }
    if (area.collision != nullptr) {
        store_.ReleaseCollision(area.collision);
        area.collision = nullptr;
        // Only an area that had its own collision switched this node off, so only then is it
        // switched on again.
        if (GcCollNode* node = area.stageCollisionNode) {
            node->flags |= kGclfEnabled;
            if (node->object != nullptr)
                node->object->flags |= GcCollObject::kEnabled;
        }
    }
    area.loaded = 0;
    // The reads write into the block: they end before it can go back to the free slots.
    store_.CloseFiles(number);
    FreeSlot(area);
}

// Names are kept per area even while it is not loaded, and the streaming applies them when the
// model is ready. A new name is dropped when the list is full.
void Stage::SetAreaMaskedNode(int32_t number, const char* name, bool remove)
{
    if (number < 0 || number >= kStageAreaMax || !areas[number].defined || name == nullptr)
        return;
    StageArea& area = areas[number];
    char key[8];
    UpperCaseName(name, key);
    if (!remove) {
        if (area.maskedCount < kStageMaskedNames)
            memcpy(area.maskedNames[area.maskedCount++], key, sizeof(key));
        ApplyAreaMaskedNodes(area);
        return;
    }
    for (int32_t i = 0; i < area.maskedCount; ++i) {
        if (memcmp(area.maskedNames[i], key, sizeof(key)) != 0)
            continue;
        // The node is shown again before its name is forgotten; ApplyAreaMaskedNodes only ever
        // hides.
        if (area.loaded && area.model != nullptr) {
            char text[9] = {};
            memcpy(text, key, sizeof(key));
            store_.SetNodeHidden(area.model, text, false);
        }
        // Closes the gap: removing entry 1 of 4 moves the two names behind it, 16 bytes.
        memmove(area.maskedNames[i], area.maskedNames[i + 1], size_t(area.maskedCount - i - 1) * 8);
        --area.maskedCount;
        return;
    }
}

void Stage::ApplyAreaMaskedNodes(StageArea& area)
{
    if (!area.loaded || area.model == nullptr)
        return;
    for (int32_t i = 0; i < area.maskedCount; ++i) {
        // The ninth byte ends the text, since a full key has no terminator.
        char text[9] = {};
        memcpy(text, area.maskedNames[i], 8);
        store_.SetNodeHidden(area.model, text, true);
    }
}

// With nothing requested the answer is true, but during a rebuild it is false.
bool Stage::AreAllRequestedAreasLoaded() const
{
    if (rebuilding)
        return false;
    for (const StageArea& area : areas)
        if (area.defined && area.requested && !area.loaded)
            return false;
    return true;
}

// All four sides are exclusive, so a point on a border shared by two areas lies in neither. Where
// areas overlap, the lowest number wins.
int32_t Stage::FindAreaAt(float x, float z) const
{
    for (int32_t i = 0; i < kStageAreaMax; ++i) {
        const StageArea& a = areas[i];
        if (a.requested && a.loaded && x > float(a.minX) && x < float(a.maxX) && z > float(a.minZ) &&
            z < float(a.maxZ))
            return i;
    }
    return -1;
}

// Null means either no loaded area there or one without collision of its own.
GcCollModel* Stage::FindAreaCollisionAt(float x, float z) const
{
    const int32_t i = FindAreaAt(x, z);
    return i >= 0 ? areas[i].collision : nullptr;
}

// Without a wall collision the setting does not change at all. Otherwise wallsOn is kept for
// collision models that StepArea creates later.
void Stage::SetWallsEnabled(bool on)
{
    if (wallCollision == nullptr)
        return;
    for (StageArea& area : areas)
        if (area.requested && area.collision != nullptr)
            store_.SetWalls(area.collision, on);
    wallsOn = on ? 1 : 0;
}

// While on, MeasureAreas takes this eye and target instead of the camera's; they are stored even
// when it is off.
void Stage::SetViewOverride(bool on, const Vec3& eye, const Vec3& target)
{
    viewOverride = on ? 1 : 0;
    overrideEye = eye;
    overrideTarget = target;
}
