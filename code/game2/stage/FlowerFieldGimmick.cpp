/*
 * Keeps a field going around the player by moving a fixed set of tiles and by spawning flowers
 * from one grid that serves whichever tile the player is in. IsReady walks the load one state at a
 * time, and Update does nothing until that has reached the running state. The grid is probed
 * during the load, before Update has moved any tile, so its points are relative to a tile and gain
 * the tile's offset later. Within a frame StepTiles must come before StepGrid, which reads the
 * tile indices it sets.
 */
#include "game2/stage/FlowerFieldGimmick.h"

#include <cmath>
#include <cstring>

#include "console/os/OsReport.h"
#include "game2/actor/Actor.h"
#include "game2/actor/ActorList.h"
#include "game2/actor/CommonCharacter.h"
#include "game2/effect/Ripple.h"
#include "game2/enemy/EnemyPlayer.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"
#include "game2/stage/StageManager.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/util/Deleters.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollObject.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/coll/GcHitResult.h"
#include "libsrc2/ravav/coll/GclfData.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kFieldPi = 3.14159265f;
constexpr uint8_t kFieldTints[6][3] = {{253, 255, 255}, {253, 253, 255}, {255, 253, 255},
                                       {255, 253, 253}, {255, 255, 253}, {253, 255, 253}};
constexpr const char* kFieldMaterials[2] = {"F3", "F8"};
constexpr float kFieldMotionBlend = 0.2f;
constexpr float kFieldFlowerLift = 20.0f;
// The actor flag bits a retired object changes.
constexpr uint32_t kFieldLockable = 1u << 5;
constexpr int32_t kFieldRemovalState = 3;

// The remainder of a negative number is negative in C++, so 80 is added and the remainder taken
// again. A window around cell 2 reaches back to -2, which becomes 78; 82 becomes 2.
int32_t Wrap80(int32_t i)
{
    return ((i % StageSpawnGrid::kSide) + StageSpawnGrid::kSide) % StageSpawnGrid::kSide;
}

StageManager* FieldStage()
{
    return StageManager::Instance();
}

RslTable* FieldModelTable()
{
    StageManager* stage = FieldStage();
    return stage != nullptr && stage->stageList != nullptr ? stage->stageList->FindTable("MODEL") : nullptr;
}

// The first item of the named sub-table of the stage's "MODEL" table, with its size.
void* FieldItem(const char* table, uint32_t* size)
{
    RslTable* model = FieldModelTable();
    RslTable* sub = model != nullptr ? model->FindTable(table) : nullptr;
    void* data = sub != nullptr ? sub->GetItemData(0) : nullptr;
    *size = data != nullptr ? sub->GetItemSize(0) : 0;
    return data;
}

// Returns null when there is no data or no world, or when loading or attaching fails; a half-made
// model is deleted here. Callers keep the null as a collision that is simply absent.
GcCollModel* MakeFieldCollision(void* data, uint32_t size, uint32_t groupMask)
{
    if (data == nullptr || g_GcCollWorld == nullptr)
        return nullptr;
    auto* collision = new GcCollModel();
    if (!collision->Load(data, size) || !collision->Attach(g_GcCollWorld)) {
        delete collision;
        return nullptr;
    }
    collision->SetGroupMask(groupMask);
    collision->SetEnabled(true);
    return collision;
}

void ReleaseFieldCollision(GcCollModel*& collision)
{
    if (collision == nullptr)
        return;
    // Detached before the delete, so that the world is not left with a freed model.
    collision->Detach();
    delete collision;
    collision = nullptr;
}

// The material name of a hit, as up to 8 characters.
bool FieldMaterialIs(const GcHitRecord& record, const char* material)
{
    if (record.group == nullptr)
        return false;
    // A group name may fill all 8 bytes without a terminator; the ninth byte supplies it. The
    // comparison covers the whole name, so "F3" does not match a group called "F30".
    char name[9] = {};
    std::memcpy(name, record.group->name, 8);
    return std::strncmp(name, material, 8) == 0;
}

// The vertical segment from 1000 above to 1000 below (x, y, z) through the world, skipping the groups of
// skip; the highest hit whose material is filter (any material when null).
bool FieldProbe(float x, float y, float z, uint32_t skip, const char* filter, const GcHitRecord** found)
{
    *found = nullptr;
    if (g_GcCollWorld == nullptr)
        return false;
    GcCollSegment segment;
    segment.SetEnds(Vec3{x, y + FlowerFieldGimmick::kProbeReach, z}, Vec3{x, y - FlowerFieldGimmick::kProbeReach, z});
    GcHitResult result;
    if (!g_GcCollWorld->TestSegment(segment, skip, &result))
        return false;
    for (int32_t i = 0; i < result.Count(); ++i) {
        const GcHitRecord* record = result.GetRecord(i);
        if (record == nullptr || (filter != nullptr && !FieldMaterialIs(*record, filter)))
            continue;
        // The order of the hits is not relied on: each one that passes the filter is compared by
        // height. With a filter, a surface of another material lying higher does not hide the one
        // asked for.
        if (*found == nullptr || record->point.y > (*found)->point.y)
            *found = record;
    }
    return *found != nullptr;
}

// A draw of 0 gives 0.8 and a draw of 32767 gives -0.8; the result is a fraction of a cell's side.
float FieldJitter()
{
    return 0.8f - 1.6f * float(CrtRand()) / 32767.0f;
}

Actor* FieldPlayer()
{
    return GetEnemyPlayer().Body();
}

Model* MakeFieldModel(void* data, uint32_t size)
{
    return data != nullptr ? Model::CreateFromImage(static_cast<ModelData*>(data), size, 1, true, false, nullptr, 0)
                           : nullptr;
}

void DrawFieldModel(Model* model)
{
    if (model != nullptr && model->state == kModelBuilt)
        model->Draw(false, false, nullptr);
}

// Retires an object the field spawned: invisible to the lock-on and removed by the actor pass.
void RetireFieldObject(Actor* actor)
{
    actor->flags &= ~kFieldLockable;
    actor->auxState = kFieldRemovalState;
}

} // namespace

FlowerFieldGimmick::FlowerFieldGimmick()
{
    DynamicsWind = {-0.3f, 0.0f, 0.0f, 0.0f};
    // Entry 0 is a valid object entry, so an empty cell has to be marked with -1 instead of zero.
    for (int32_t& entry : spawned)
        entry = -1;
    SetStageJob(this);
    SetStageSpawnGrid(this);
    SetMissileGround(this);
}

FlowerFieldGimmick::~FlowerFieldGimmick()
{
    if (StageManager* stage = FieldStage()) {
        stage->flags |= StageManager::kFlagStageDrawn;
        // Undoes the switch-off that IsReady made in its first state.
        stage->areaDrawingOn = 1;
    }
    DynamicsWind = {0.0f, 0.0f, 0.0f, 0.0f};
    // Each seam is cleared only while it still points to this object, so a holder registered since
    // then stays in place.
    if (StageJob() == this)
        SetStageJob(nullptr);
    if (CurrentStageSpawnGrid() == this)
        SetStageSpawnGrid(nullptr);
    // This class has several bases, so the cast is needed to compare the address of its
    // MissileGround part.
    if (&GetMissileGround() == static_cast<MissileGround*>(this))
        SetMissileGround(nullptr);
    for (Model*& model : tileModels) {
        if (model != nullptr)
            Model::Release(model);
        model = nullptr;
    }
    // The tile models play this motion, so it is given up only after they have been released.
    ReleaseMotionLater(stageMotion);
    stageMotion = nullptr;
    for (Model*& model : flowerModels) {
        if (model != nullptr)
            Model::Release(model);
        model = nullptr;
    }
    ReleaseFieldCollision(cloudCollision);
    for (GcCollModel*& collision : tileCollisions)
        ReleaseFieldCollision(collision);
}

int32_t FlowerFieldGimmick::TileOf(float x)
{
    // Kept within a billion tiles (NaN at the far end), so the neighbours' indices stay in the int range.
    const auto whole = TruncToInt32(std::fmax(std::fmin(x / kTileSize, 1.0e9f), -1.0e9f));
    // Truncation goes toward zero: both 100 and -100 give 0, and without the extra step down the
    // two would share a tile. With it, -100 lies in tile -1.
    return x < 0.0f ? whole - 1 : whole;
}

int32_t FlowerFieldGimmick::CellOf(float x)
{
    float inside = std::fmod(x, kTileSize);
    if (inside < 0.0f)
        inside += kTileSize;
    const auto cell = TruncToInt32(inside / kCellSize);
    // The upper clamp matters for a tiny negative x: adding 500 can round to exactly 500, which
    // would be cell 80, one past the grid. An ordinary case is x = -10, which becomes 490 and
    // falls in cell 78.
    return cell < 0 ? 0 : (cell >= kSide ? kSide - 1 : cell);
}

// Each colour blends into the next over 60 frames, and the sixth blends back into the first, so
// the cycle lasts 360 frames. At frame 90 the second and third colours are mixed half and half:
// red is 254, green 253 and blue 255, giving 0xFEFDFF00.
uint32_t FlowerFieldGimmick::TintAt(int32_t frame)
{
    const int32_t c = (frame / 60) % 6;
    const int32_t n = c == 5 ? 0 : c + 1;
    const float f = float(frame % 60) / 60.0f;
    uint32_t tint = 0;
    for (int32_t i = 0; i < 3; ++i) {
        const float value = float(kFieldTints[c][i]) * (1.0f - f) + float(kFieldTints[n][i]) * f;
        tint |= uint32_t(std::lround(value)) << (24 - 8 * i);
    }
    return tint;
}

Vec4 FlowerFieldGimmick::WindAt(int32_t frame)
{
    // Half a degree per frame. Frame 0 gives (-0.6, 0, 0) and frame 180, a quarter turn, gives
    // about (0, 0, 0.6). Taking the remainder first keeps the angle small, so a long-running count
    // costs the float no precision.
    const float angle = float(frame % kWindFrames) * 0.5f * kFieldPi / 180.0f;
    // The x axis turned about the vertical.
    return {-kWindStrength * std::cos(angle), 0.0f, kWindStrength * std::sin(angle), 0.0f};
}

// Returns false and leaves both outputs untouched when nothing is hit. Ground of any other
// material still returns true, with kNoMaterial, so callers must look at the material as well.
// Either output may be null.
bool FlowerFieldGimmick::GroundMaterialAt(const Vec3& at, Vec3* hit, int32_t* material)
{
    const GcHitRecord* record = nullptr;
    // The characters' bodies are not ground.
    if (!FieldProbe(at.x, at.y, at.z, 1u, nullptr, &record))
        return false;
    if (hit != nullptr)
        *hit = record->point;
    if (material != nullptr) {
        *material = kNoMaterial;
        for (int32_t i = 0; i < 2; ++i)
            if (FieldMaterialIs(*record, kFieldMaterials[i]))
                *material = i;
    }
    return true;
}

void FlowerFieldGimmick::SpawnGroundReaction(const Vec3& at)
{
    Vec3 ground{};
    int32_t material = kNoMaterial;
    if (!GroundMaterialAt(at, &ground, &material))
        return;
    // The height offset is negative, so the ripple starts 15.7 below the probed ground.
    if (material == kGrass)
        SpawnPetals(kPetalStrength, ground, 1);
    else if (material == kWater)
        Ripple::Spawn(Vec3{ground.x, ground.y + kRippleHeight, ground.z});
}

void FlowerFieldGimmick::SpawnPetals(float strength, const Vec3& at, int32_t count)
{
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr)
        return;
    for (int32_t n = 0; n < count; ++n) {
        const int32_t entry = manager->AddStageCmnObj(kPetalObject, at, Vec3{}, 0, "NULL", nullptr, -1, 0);
        // A refused object ends the whole batch; the petals already made stay.
        if (entry < 0)
            return;
        auto* petal = dynamic_cast<Actor*>(manager->SpawnCmnObjByIndex(entry));
        // The petal is set moving by a hit directed straight up, which also carries the strength.
        if (auto* object = dynamic_cast<CommonCharacter*>(petal))
            object->ReceiveHit(strength, 0, 0, 0, 0.0f, 0, Vec3{0.0f, 1.0f, 0.0f}, false, nullptr, kFieldPi / 2.0f);
        // The remembered petal may have been removed by something else in the meantime, so it is
        // looked up in the actor list before its fields are touched.
        if (petals[kPetalMemory - 1] != nullptr && ActorList::Contains(petals[kPetalMemory - 1]))
            RetireFieldObject(petals[kPetalMemory - 1]);
        // Shifts from the end toward the front so that no pointer is overwritten before it has
        // been copied; slot 0 is the newest.
        for (int32_t i = kPetalMemory - 1; i > 0; --i)
            petals[i] = petals[i - 1];
        // A spawn that yielded no actor is stored as null and takes up a slot too, which the null
        // test above allows for.
        petals[0] = petal;
    }
}

int32_t* FlowerFieldGimmick::StopSpawning()
{
    // From here on FieldShown is false and StepGrid plants nothing new, though Update goes on. The
    // caller receives the live array, not a copy, so what it writes there is what StepGrid reads.
    stopped = 1;
    return spawned;
}

// The states run 0, 1, 2, 3, 4, 6, 7, 8, with 9 as the way out from 2. The tile collisions of
// state 2 must exist before state 4, whose grid probes hit nothing but their group.
bool FlowerFieldGimmick::IsReady()
{
    StageManager* stage = FieldStage();
    switch (state) {
    case 0:
        if (stage != nullptr) {
            stage->areaDrawingOn = 0;
            // The stage's own collision is switched off because the nine moving tiles take its
            // place.
            if (GcCollModel* own = stage->StageCollision())
                own->SetEnabled(false);
        }
        state = 1;
        break;
    case 1:
        state = 2;
        break;
    case 2: {
        const char* reason = nullptr;
        if (BuildTileCollisions(&reason)) {
            state = 3;
        } else {
            OsLogFormat("FlowerFieldGimmick: %s; the stage goes on without the field", reason);
            state = kGivenUp;
        }
        break;
    }
    case 3:
        if (LoadTileModels())
            state = 4;
        break;
    case 4:
        // This state lasts 82 calls: one to start, 80 for the columns and one for the flower
        // models.
        if (StepGridLoad())
            state = 6;
        break;
    case 6:
        BuildCloudCollision();
        state = 7;
        break;
    case 7:
        // Update centres everything on the player, so running waits until there is one.
        if (FieldPlayer() != nullptr)
            state = kRunning;
        break;
    default:
        break;
    }
    return state == kRunning || state == kGivenUp;
}

bool FlowerFieldGimmick::BuildTileCollisions(const char** reason)
{
    RslTable* model = FieldModelTable();
    if (model == nullptr || model->GetItemData(0) == nullptr) {
        *reason = "the stage list has no \"MODEL\" table with a first item";
        return false;
    }
    if (g_GcCollWorld == nullptr) {
        *reason = "there is no collision world";
        return false;
    }
    uint32_t size = 0;
    // A missing "GCL" item does not stop the load: each entry is then null, and StepTiles passes
    // over it.
    void* data = FieldItem("GCL", &size);
    for (GcCollModel*& collision : tileCollisions)
        collision = MakeFieldCollision(data, size, kTileGroupMask);
    tileCollisionsBuilt = 1;
    return true;
}

bool FlowerFieldGimmick::LoadTileModels()
{
    uint32_t size = 0;
    if (void* motion = FieldItem("STGMOTION", &size))
        stageMotion = Motion::Create(static_cast<uint8_t*>(motion), size, "STGMOTION", true);
    RslTable* table = FieldModelTable();
    // The tile's image is the first item of the "MODEL" table itself, not of a sub-table as with
    // the motion and the flowers.
    void* image = table != nullptr ? table->GetItemData(0) : nullptr;
    const uint32_t imageSize = image != nullptr ? table->GetItemSize(0) : 0;
    for (Model*& model : tileModels) {
        model = MakeFieldModel(image, imageSize);
        if (model == nullptr)
            continue;
        if (stageMotion != nullptr) {
            model->PlayMotion(kFieldMotionBlend, stageMotion, 0, true);
            model->SetMotionLoop(true, 0);
            model->SetMotionFrame(0, 0.0f, false);
        }
        model->SetupVertexAnimation();
    }
    tileModelsLoaded = 1;
    // True even when the motion or a model is missing, so the load moves on; the null entries are
    // skipped later.
    return true;
}

bool FlowerFieldGimmick::StepGridLoad()
{
    switch (gridLoadState) {
    case 0:
        gridColumn = 0;
        gridLoadState = 2;
        return false;
    case 2: {
        // One column per call spreads the 6400 probes of the grid over 80 calls.
        const int32_t j = gridColumn;
        for (int32_t i = 0; i < kSide; ++i) {
            // The spot may leave its cell: in column 0 the centre is 3.125 and the jitter up to 5
            // either way, so x lies between -1.875 and 8.125.
            const float x = kCellSize * (float(i) + 0.5f) + kCellSize * FieldJitter();
            const float z = kCellSize * (float(j) + 0.5f) + kCellSize * FieldJitter();
            Cell& cell = cells[j * kSide + i];
            const GcHitRecord* record = nullptr;
            // The inverted mask skips every group except the tiles'. A spot without grass keeps
            // ground at 0, and StepGrid never plants there.
            cell.ground = FieldProbe(x, 0.0f, z, ~kTileGroupMask, kFieldMaterials[kGrass], &record) ? 1 : 0;
            if (cell.ground != 0) {
                cell.point = record->point;
                cell.yaw = float(CrtRand()) / float(kCrtRandMax) * 2.0f * kFieldPi;
            }
        }
        for (int32_t i = 0; i < kSide; ++i)
            cells[j * kSide + i].flower = CrtRand() % 10 < 4 ? 1 : 0;
        if (++gridColumn >= kSide)
            gridLoadState = 1;
        return false;
    }
    case 1: {
        uint32_t size = 0;
        void* data = FieldItem("BBFlower", &size);
        for (Model*& model : flowerModels) {
            if (model != nullptr)
                Model::Release(model);
            model = MakeFieldModel(data, size);
            if (model != nullptr)
                model->SetupVertexAnimation();
        }
        gridLoadState = 3;
        return true;
    }
    default:
        return true;
    }
}

void FlowerFieldGimmick::BuildCloudCollision()
{
    uint32_t size = 0;
    void* data = FieldItem("CLOUD_COL", &size);
    cloudCollision = MakeFieldCollision(data, size, kCloudGroupMask);
    cloudBuilt = cloudCollision != nullptr ? 1 : 0;
}

void FlowerFieldGimmick::Update()
{
    if (state != kRunning)
        return;
    ++frame;
    Actor* player = FieldPlayer();
    // Without a player the field is centred on the origin for this frame; the bloom model below
    // then stays where it was.
    const Vec3 at = player != nullptr ? player->position : Vec3{};
    StepTiles(at);
    StepGrid(at);
    StepTint();
    StepWalkEffects(at);
    DynamicsWind = WindAt(frame);
    if (StageManager* stage = FieldStage(); stage != nullptr && stage->farBloomModel != nullptr && player != nullptr)
        stage->farBloomModel->SetPosition(at.x, at.y, at.z);
}

void FlowerFieldGimmick::StepTiles(const Vec3& player)
{
    const int32_t x = TileOf(player.x), z = TileOf(player.z);
    tileChanged = x != tileX || z != tileZ ? 1 : 0;
    tileX = x;
    tileZ = z;
    for (int32_t k = 0; k < kTiles; ++k) {
        // k counts along x first: 0 is the neighbour at (-1, -1), 4 the player's own tile and 8
        // the one at (+1, +1). With the player in tile (2, 0), k = 5 has its corner at x = 1500, z
        // = 0.
        const Vec3 corner = {float(tileX + k % 3 - 1) * kTileSize, 0.0f, float(tileZ + k / 3 - 1) * kTileSize};
        if (GcCollModel* collision = tileCollisions[k]) {
            collision->translation = corner;
            collision->flags |= GcCollModel::kMoved;
            collision->Update();
        }
        if (Model* model = tileModelsLoaded != 0 ? tileModels[k] : nullptr) {
            // Done every frame, not just on a tile change, because the motion has to advance. The
            // matrices come last so that they take in both the new position and the new pose.
            model->SetPosition(corner.x, corner.y, corner.z);
            model->UpdateMotion(-1.0f, nullptr);
            model->UpdateMatrices(nullptr, false);
        }
    }
}

void FlowerFieldGimmick::StepGrid(const Vec3& player)
{
    if (flowerModels[0] != nullptr)
        flowerModels[0]->SetPosition(0.0f, 0.0f, 0.0f);
    if (flowerModels[1] != nullptr)
        flowerModels[1]->SetPosition(0.0f, 0.0f, kFieldFlowerLift);
    lastCellX = cellX;
    lastCellZ = cellZ;
    cellX = CellOf(player.x);
    cellZ = CellOf(player.z);
    // The last cell starts at -1, so the first call always goes on to build the window.
    if (cellX == lastCellX && cellZ == lastCellZ)
        return;
    // The old window is kept so that flowers left behind by a move of more than two cells (a jump, a
    // knock-back, a warp), which the 13 x 13 sweep below cannot reach, are still taken down.
    int32_t previous[kWindowCells];
    const int32_t previousCount = windowCount;
    for (int32_t k = 0; k < windowCount; ++k) {
        previous[k] = window[k];
        // All old marks are cleared before the new ones are set, so that a cell inside both
        // windows ends up marked and keeps its flower.
        cells[window[k]].inWindow = 0;
    }
    windowCount = 0;
    const Vec3 offset = {float(tileX) * kTileSize, 0.0f, float(tileZ) * kTileSize};
    for (int32_t dz = -kWindowReach; dz <= kWindowReach; ++dz)
        for (int32_t dx = -kWindowReach; dx <= kWindowReach; ++dx) {
            const int32_t index = Wrap80(cellZ + dz) * kSide + Wrap80(cellX + dx);
            Cell& cell = cells[index];
            cell.inWindow = 1;
            cell.display = {cell.point.x + offset.x, cell.point.y, cell.point.z + offset.z};
            // The loops add exactly 81 entries, which is the size of the array.
            window[windowCount++] = index;
        }
    ActorManager* manager = ActorManager::Instance();
    if (manager == nullptr)
        return;
    for (int32_t k = 0; k < previousCount; ++k) {
        const int32_t index = previous[k];
        // Runs before the planting sweep and works from the old list, so its reach does not depend
        // on how far the player moved.
        if (cells[index].inWindow == 0 && spawned[index] != -1) {
            manager->DeleteActorById(spawned[index]);
            spawned[index] = -1;
        }
    }
    for (int32_t dz = -kSpawnReach; dz <= kSpawnReach; ++dz)
        for (int32_t dx = -kSpawnReach; dx <= kSpawnReach; ++dx) {
            const int32_t index = Wrap80(cellZ + dz) * kSide + Wrap80(cellX + dx);
            Cell& cell = cells[index];
            if (cell.ground == 0)
                continue;
            // Cells in the ring between the 9 x 9 window and the 13 x 13 sweep lose their flower;
            // those inside gain one if they lack it.
            if (cell.inWindow == 0) {
                if (spawned[index] != -1) {
                    manager->DeleteActorById(spawned[index]);
                    spawned[index] = -1;
                }
            } else if (cell.flower != 0 && spawned[index] == -1 && stopped == 0) {
                // If the entry comes back as -1 the cell still counts as empty and is tried again
                // at the next change of cell.
                spawned[index] = manager->AddStageCmnObj(kFlowerObject, cell.display, Vec3{0.0f, cell.yaw, 0.0f}, 0,
                                                         "NULL", nullptr, -1, 0);
            }
        }
}

void FlowerFieldGimmick::StepTint()
{
    StageManager* stage = FieldStage();
    if (stage == nullptr)
        return;
    uint32_t& base = stage->colourFlash.baseColour;
    // TintAt leaves the lowest byte at 0, so the stage's own value in that byte is kept.
    base = TintAt(frame) | (base & 0xFFu);
}

void FlowerFieldGimmick::StepWalkEffects(const Vec3& player)
{
    Actor* body = FieldPlayer();
    const bool petalFrame = frame % kPetalFrames == 0, rippleFrame = frame % kRippleFrames == 0;
    // The cheap tests come first, so the world is probed only on a frame that can produce
    // something. Frame 180 is due for both effects, but the material lets at most one through.
    if (body == nullptr || (!petalFrame && !rippleFrame) || !body->IsSpecialMotion())
        return;
    Vec3 ground{};
    int32_t material = kNoMaterial;
    if (!GroundMaterialAt(player, &ground, &material))
        return;
    // The probe supplies only the material here. Both effects are placed from the player's own
    // position, whereas SpawnGroundReaction uses the point that was hit.
    if (petalFrame && material == kGrass)
        SpawnPetals(kPetalStrength, player, 2);
    if (rippleFrame && material == kWater)
        Ripple::Spawn(Vec3{player.x, player.y + kRippleHeight, player.z});
}

void FlowerFieldGimmick::DrawTiles()
{
    for (Model* model : tileModels)
        DrawFieldModel(model);
}

void FlowerFieldGimmick::DrawGrid()
{
    // These are just the two models that StepGrid positions; the flowers standing in the window
    // are separate common objects.
    for (Model* model : flowerModels)
        DrawFieldModel(model);
}
