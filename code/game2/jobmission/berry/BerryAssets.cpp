/*
 * Builds the game's models, motions, textures and texts from the tables of a resource list.
 * OpenBerryAssets makes a ListBerryAssets and runs Find, which has to succeed before the accessors
 * are used, since they rely on the tables it stores. Motions and textures are made once there and
 * shared, while each request for a model builds a new one that borrows its motion table through a
 * plain pointer. A failure comes back as a null pointer, with the reason in why.
 */
#include "game2/jobmission/berry/BerryAssets.h"

#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/motion/Motion.h"
#include "game2/system/util/Deleters.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

constexpr float kMotionBlend = 0.2f;
constexpr int32_t kEnemyModels = 10;
constexpr int32_t kSelectBackdrops = 2;
// The same index picks the backdrop's model, its motion and its parameter text.
constexpr int32_t kPlayBackdrop = 2;
constexpr float kPlayBackdropSpeed = 0.5f;

// A motion table of the list: one motion per item, an empty slot for an item that does not convert.
using MotionTable = std::vector<Motion*>;

// Slots stay in item order, so motion n is item n even when an earlier item gave no motion. A null
// table gives an empty result.
MotionTable MakeMotions(RslTable* table)
{
    MotionTable motions;
    const int32_t count = table != nullptr ? int32_t(table->entryCount) : 0;
    for (int32_t i = 0; i < count; ++i) {
        void* image = table->GetItemData(i);
        const uint32_t size = table->GetItemSize(i);
        motions.push_back(image != nullptr && size != 0
                              ? Motion::Create(static_cast<uint8_t*>(image), size, nullptr, true)
                              : nullptr);
    }
    return motions;
}

// Returns null for a missing table or an absent or empty item, so callers test one result for each
// kind of failure.
Model* MakeModel(RslTable* table, int32_t index)
{
    void* image = table != nullptr ? table->GetItemData(index) : nullptr;
    const uint32_t size = table != nullptr ? table->GetItemSize(index) : 0;
    if (image == nullptr || size == 0)
        return nullptr;
    return Model::CreateFromImage(static_cast<ModelData*>(image), size, 1, true, true, nullptr, -1);
}

// A game model over a built model and a motion table the assets keep.
class ListBerryModel final : public BerryModel {
public:
    // Takes ownership of built, which must not be null because the methods use it unchecked. The
    // motion table is only borrowed; it is null for backdrops, which start their motion through
    // Loop instead.
    ListBerryModel(Model* built, const MotionTable* table) : model(built), motions(table) {}
    ~ListBerryModel() override { Model::Release(model); }
    ListBerryModel(const ListBerryModel&) = delete;
    ListBerryModel& operator=(const ListBerryModel&) = delete;

    void SetPose(const Vec3& position, const Vec3& rotation) override
    {
        model->SetPosition(position.x, position.y, position.z);
        model->SetRotation(rotation.x, rotation.y, rotation.z);
        model->SetScale(1.0f, 1.0f, 1.0f);
    }
    void Advance() override
    {
        // The motion is advanced before the matrices are rebuilt, so that NodePosition reads
        // places that belong to the new pose.
        model->UpdateMotion(-1.0f, nullptr);
        model->UpdateMatrices(nullptr, false);
    }
    void PlayMotion(int32_t n, bool loop, float speed) override
    {
        // A number outside the table, an empty slot or a missing table leaves the current motion
        // running.
        if (motions == nullptr || n < 0 || size_t(n) >= motions->size() || (*motions)[size_t(n)] == nullptr)
            return;
        if (!model->PlayMotion(kMotionBlend, (*motions)[size_t(n)], 0, true))
            return;
        // Loop, speed and frame are set only after the model has accepted the motion, so a refused
        // switch does not disturb the one in progress.
        model->SetMotionLoop(loop, 0);
        model->SetMotionSpeed(speed, 0);
        model->SetMotionFrame(0, 0.0f, false);
    }
    bool MotionPlaying() override { return model->IsMotionPlaying(0); }
    void SetColor(uint32_t rgba) override { model->SetColor(rgba); }
    int32_t FindNode(const char* name) override
    {
        // Callers get an index into nodes instead of a pointer. The first distinct node found
        // becomes 0 and the next 1, and asking again for a known node returns its old index. A
        // name that is not found gives -1, which Node later turns into null.
        ModelNode* node = ModelNode::FindByKey(model->firstRoot, PackNodeName(name), true);
        if (node == nullptr)
            return -1;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i] == node)
                return int32_t(i);
        nodes.push_back(node);
        return int32_t(nodes.size() - 1);
    }
    Vec3 NodePosition(int32_t node) override
    {
        ModelNode* n = Node(node);
        // The last column of the world matrix holds the translation. An unknown node gives the
        // origin, which a caller can't tell from a node that really stands there.
        return n != nullptr ? Vec3{n->world.m[0][3], n->world.m[1][3], n->world.m[2][3]} : Vec3{0.0f, 0.0f, 0.0f};
    }
    bool NodeShown(int32_t node) override
    {
        ModelNode* n = Node(node);
        return n != nullptr && n->visible != 0;
    }
    void SetNodeShown(int32_t node, bool shown) override
    {
        if (ModelNode* n = Node(node))
            ModelNode::SetVisible(n, shown, true, false);
    }
    void SetNodeRotation(int32_t node, const Vec3& rotation) override
    {
        if (ModelNode* n = Node(node)) {
            n->rotation[0] = rotation.x;
            n->rotation[1] = rotation.y;
            n->rotation[2] = rotation.z;
            // The stored matrix no longer matches the rotation just written, so it is flagged as
            // out of date.
            n->matrixCurrent = 0;
        }
    }
    void Draw() override { model->Draw(false, false, nullptr); }
    void UseLights() override { Lighting::ApplyModelLightSet(model); }

    // The looping motion of a backdrop, played at once.
    void Loop(Motion* motion, float speed)
    {
        if (motion == nullptr || !model->PlayMotion(kMotionBlend, motion, 0, true))
            return;
        model->SetMotionLoop(true, 0);
        model->SetMotionSpeed(speed, 0);
        model->SetMotionFrame(0, 0.0f, false);
    }

private:
    // The bounds check lets callers pass on the -1 of a failed FindNode: reads then give defaults
    // and writes do nothing.
    ModelNode* Node(int32_t node) { return node >= 0 && size_t(node) < nodes.size() ? nodes[size_t(node)] : nullptr; }

    Model* model;
    const MotionTable* motions;
    std::vector<ModelNode*> nodes;
};

class ListBerryAssets final : public BerryAssets {
public:
    explicit ListBerryAssets(RslTable* list) : root(list) {}
    ~ListBerryAssets() override
    {
        // Also runs after a Find that stopped half way, so it has to cope with tables that were
        // never filled. The resource list itself is not freed here.
        for (MotionTable* table : {&enemyMotions[0], &enemyMotions[1], &enemyMotions[2], &stageMotions})
            for (Motion* motion : *table)
                ReleaseMotionLater(motion);
        for (MotionTable& table : shipMotions)
            for (Motion* motion : table)
                ReleaseMotionLater(motion);
        for (GcTexture* texture : textures)
            delete texture;
        delete background;
    }
    ListBerryAssets(const ListBerryAssets&) = delete;
    ListBerryAssets& operator=(const ListBerryAssets&) = delete;

    // Finds every table and item; false with what is missing.
    bool Find(std::string* why)
    {
        // Returns false so that a check can report and leave in one statement; why may be null.
        auto fail = [&](const std::string& what) {
            if (why != nullptr)
                *why = what;
            return false;
        };
        // Stores the table and checks that its first items entries hold data. A count of 0 asks
        // only that the table exists.
        auto table = [&](const char* name, int32_t items, RslTable*& out) {
            out = root->FindTable(name);
            if (out == nullptr)
                return fail(std::string("no table \"") + name + "\"");
            for (int32_t i = 0; i < items; ++i)
                if (out->GetItemData(i) == nullptr || out->GetItemSize(i) == 0)
                    return fail(std::string("no item ") + std::to_string(i) + " in \"" + name + "\"");
            return true;
        };
        // The chain stops at the first failure, so why names one missing thing. The names are
        // lookup keys and must match the list's own spelling.
        if (!table("CHARACTOR", kShips, ships) || !table("BGTEX", 1, backgrounds) || !table("TEXTURE", 0, images) ||
            !table("STAGE", 3, stages) || !table("STAGEMOT", 3, stageMotionTable) ||
            !table("STAGEPARAM", 0, stageParams) || !table("ENEMYSETS", 1, schedules) ||
            !table("ENEMY", kEnemyModels, enemies) || !table("ENEMYMOT", 0, enemyMotionTables[1]) ||
            !table("ENEMYMOT2", 0, enemyMotionTables[2]))
            return false;
        if (stageParams->GetItemData(kPlayBackdrop) == nullptr)
            return fail("no item 2 in \"STAGEPARAM\"");
        for (int32_t i = 0; i < kShips; ++i) {
            // Ship motions are found by position, not by name: ship 0 uses table 1 of the list and
            // ship 4 uses table 5.
            RslTable* motions = root->GetTable(i + 1);
            if (motions == nullptr)
                return fail("no motion table of ship " + std::to_string(i));
            shipMotions[size_t(i)] = MakeMotions(motions);
        }
        enemyMotions[1] = MakeMotions(enemyMotionTables[1]);
        enemyMotions[2] = MakeMotions(enemyMotionTables[2]);
        stageMotions = MakeMotions(stageMotionTable);
        background = MakeTexture(backgrounds, 0);
        // Items that give no texture are kept as null, so that texture numbers still match item
        // numbers.
        for (int32_t i = 0; i < int32_t(images->entryCount); ++i)
            textures.push_back(MakeTexture(images, i));
        // The models of the title and the ship select are made at once: a model that does not build ends
        // the game now rather than on the screen that shows it.
        for (int32_t i = 0; i < kShips; ++i)
            if (Ship(i) == nullptr)
                return fail("ship model " + std::to_string(i) + " does not build");
        // Covers stage models 0 to 2, the two select backdrops and the play backdrop. Each is
        // built only as a test and released at once; Backdrop builds its own later.
        for (int32_t i = 0; i <= kPlayBackdrop; ++i) {
            Model* model = MakeModel(stages, i);
            if (model == nullptr)
                return fail("stage model " + std::to_string(i) + " does not build");
            Model::Release(model);
        }
        return true;
    }

    std::unique_ptr<BerryModel> Ship(int32_t index) override
    {
        if (index < 0 || index >= kShips)
            return nullptr;
        Model* model = MakeModel(ships, index);
        return model != nullptr ? std::make_unique<ListBerryModel>(model, &shipMotions[size_t(index)]) : nullptr;
    }
    std::unique_ptr<BerryModel> SelectBackdrop(int32_t index) override
    {
        // Stage model 2 is refused here because it belongs to the play backdrop, which runs at
        // half speed.
        if (index < 0 || index >= kSelectBackdrops)
            return nullptr;
        return Backdrop(index, 1.0f);
    }
    std::unique_ptr<BerryModel> Enemy(int32_t index, int32_t motionTable) override
    {
        // Motion table 0 is accepted but Find never fills it, so an enemy made with it has a model
        // whose PlayMotion does nothing.
        if (index < 0 || index >= kEnemyModels || motionTable < 0 || motionTable > kBossTwoMotions)
            return nullptr;
        Model* model = MakeModel(enemies, index);
        return model != nullptr ? std::make_unique<ListBerryModel>(model, &enemyMotions[size_t(motionTable)]) : nullptr;
    }
    std::unique_ptr<BerryModel> Backdrop() override { return Backdrop(kPlayBackdrop, kPlayBackdropSpeed); }
    GcTexture* Background() override { return background; }
    const std::vector<GcTexture*>& Textures() override { return textures; }
    std::string_view EnemySetsText() override
    {
        // The view covers the item's bytes in the list without copying them. It ends by size, so
        // readers must not expect a terminating zero.
        return {static_cast<const char*>(schedules->GetItemData(0)), schedules->GetItemSize(0)};
    }
    std::string_view StageParamText() override
    {
        return {static_cast<const char*>(stageParams->GetItemData(kPlayBackdrop)),
                stageParams->GetItemSize(kPlayBackdrop)};
    }

private:
    std::unique_ptr<BerryModel> Backdrop(int32_t index, float speed)
    {
        Model* model = MakeModel(stages, index);
        if (model == nullptr)
            return nullptr;
        // From here the wrapper owns the model. It gets no motion table, so the motion started
        // below can't be switched through PlayMotion.
        auto made = std::make_unique<ListBerryModel>(model, nullptr);
        model->SetupVertexAnimation();
        // A stage without a motion of its own passes null, and Loop then leaves the model still.
        made->Loop(size_t(index) < stageMotions.size() ? stageMotions[size_t(index)] : nullptr, speed);
        // One update right away gives the backdrop a valid pose even if it is drawn before its
        // first Advance.
        model->UpdateMotion(-1.0f, nullptr);
        model->UpdateMatrices(nullptr, false);
        return made;
    }
    static GcTexture* MakeTexture(RslTable* table, int32_t index)
    {
        void* image = table->GetItemData(index);
        const uint32_t size = table->GetItemSize(index);
        // Data shorter than a texture header is turned away before the header is read.
        if (image == nullptr || size < kGcTextureHeaderSize)
            return nullptr;
        auto* texture = new GcTexture();
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image), texture, 0, 1, 0, false, size);
        // A null image after the set-up means that the data was not accepted, so the empty texture
        // is dropped and the slot becomes null.
        if (texture->image == nullptr) {
            delete texture;
            return nullptr;
        }
        return texture;
    }

    // The list is borrowed and has to outlive this object, because the tables and both text views
    // are read from it on later calls.
    RslTable* root;
    RslTable* ships = nullptr;
    RslTable* backgrounds = nullptr;
    RslTable* images = nullptr;
    RslTable* stages = nullptr;
    RslTable* stageMotionTable = nullptr;
    RslTable* stageParams = nullptr;
    RslTable* schedules = nullptr;
    RslTable* enemies = nullptr;
    RslTable* enemyMotionTables[3] = {};
    MotionTable shipMotions[kShips];
    MotionTable enemyMotions[3];
    MotionTable stageMotions;
    GcTexture* background = nullptr;
    std::vector<GcTexture*> textures;
};

} // namespace

std::unique_ptr<BerryAssets> OpenBerryAssets(RslTable* list, std::string* why)
{
    if (list == nullptr) {
        if (why != nullptr)
            *why = "no list";
        return nullptr;
    }
    auto assets = std::make_unique<ListBerryAssets>(list);
    // Returning here destroys the half-filled assets, and their destructor frees the motions and
    // textures made so far.
    if (!assets->Find(why))
        return nullptr;
    return assets;
}
