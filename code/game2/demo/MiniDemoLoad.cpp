// The mini-demo's loader: one motion of the stage's "MINIDEMO" resources becomes the element list of the
// current part; and the choice of the stage position a placed scene plays at.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoKeys.h"
#include "game2/demo/MiniDemoModelElements.h"
#include "game2/demo/MiniDemoScene.h"
#include "game2/demo/MiniDemoSoundElement.h"
#include "game2/demo/MiniDemoStageElements.h"
#include "game2/motion/Motion.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr int32_t kMaxPart = 2;
// Keeps the number in "POS%03d" to three digits, POS000 to POS999.
constexpr int32_t kStartPositions = 1000;

// The first entry's name of a table, read as a float (0 when it does not read as one).
float FirstNameAsFloat(RslTable* table)
{
    // The value is stored as the entry's name, not in its data: an entry named "1.5" gives 1.5.
    const char* text = table != nullptr ? table->GetItemName(0) : nullptr;
    return text != nullptr ? std::strtof(text, nullptr) : 0.0f;
}

// The named item of table, as a model; null when absent or it does not build.
std::unique_ptr<MiniDemoModel> ModelItem(MiniDemoScene& scene, RslTable* table, const char* key)
{
    if (table == nullptr)
        return nullptr;
    // A key has at most 7 characters, so with ".GM2" and the ending zero it needs 12 of the 16
    // bytes.
    char item[16] = {};
    std::snprintf(item, sizeof item, "%s.GM2", key);
    const int32_t index = table->IndexOfItem(item);
    if (index < 0 || table->GetItemData(index) == nullptr)
        return nullptr;
    return std::unique_ptr<MiniDemoModel>(scene.CreateModel(table->GetItemData(index), table->GetItemSize(index)));
}

// Item 0 of the "MODEL" sub-table of the character's table in the stage's "NPCRSL" resource.
std::unique_ptr<MiniDemoModel> NpcModel(MiniDemoScene& scene, RslTable* resources, const char* key)
{
    // The path is NPCRSL, its table 0, a nested NPCRSL, "<key>.RSL", then MODEL. A break at any
    // step returns null, which sends CreateElements on to its fallback key.
    RslTable* entry = resources->FindTable("NPCRSL");
    RslTable* outer = entry != nullptr ? entry->GetTable(0) : nullptr;
    RslTable* npc = outer != nullptr ? outer->FindTableDeep("NPCRSL") : nullptr;
    if (npc == nullptr)
        return nullptr;
    char item[16] = {};
    std::snprintf(item, sizeof item, "%s.RSL", key);
    RslTable* character = npc->FindTable(item);
    RslTable* models = character != nullptr ? character->FindTable("MODEL") : nullptr;
    if (models == nullptr || models->GetItemData(0) == nullptr)
        return nullptr;
    return std::unique_ptr<MiniDemoModel>(scene.CreateModel(models->GetItemData(0), models->GetItemSize(0)));
}

// The bike's own model: the stage's "BIKE" table's first entry (a table with a "MODEL" sub-table), or the
// scene's "OBJ1131.GM2".
std::unique_ptr<MiniDemoModel> BikeModel(MiniDemoScene& scene, RslTable* resources, RslTable* models)
{
    RslTable* bike = resources->FindTable("BIKE");
    // Item 0 is first opened from its raw bytes as a table; only if that gives nothing is it asked
    // for as a sub-table.
    RslTable* first = bike != nullptr ? RslTable::Open(bike->GetItemData(0), bike->GetItemSize(0)) : nullptr;
    if (first == nullptr && bike != nullptr)
        first = bike->GetTable(0);
    RslTable* sub = first != nullptr ? first->FindTable("MODEL") : nullptr;
    if (sub != nullptr && sub->GetItemData(0) != nullptr)
        return std::unique_ptr<MiniDemoModel>(scene.CreateModel(sub->GetItemData(0), sub->GetItemSize(0)));
    // Reached when any part of the BIKE path is absent. ModelItem accepts a null models table, so
    // the result may still be null.
    return ModelItem(scene, models, "OBJ1131");
}

} // namespace

// Builds the elements of the current part: an effect element if the motion has an EFFECT node,
// then at most one element for each top-level node. Load calls it only once motion is set, since
// motion is used here without a test. New elements are handed the list head and mostly not kept
// here; Load finds them again by kind. A node whose model or scene object can't be found is
// skipped and the rest still play.
void MiniDemo::CreateElements(RslTable* models, RslTable* effects)
{
    RslTable* resources = scene.StageResources();
    GcNode* head = ElementList();
    if (motion->FindNode("EFFECT") != nullptr)
        new MiniDemoEffectElement(head, scene, motion, effects);
    Model* receiver = scene.StageModel();
    // Gives an element the part's shadow texture, or else a height of its own from the resource
    // table named by its key. With neither, the element's height is left as it was constructed.
    auto objectShadow = [&](MiniDemoModelElement* element, const char* key) {
        if (textureShadow != 0) {
            element->SetShadowTexture(receiver, shadowNode);
        } else if (RslTable* own = resources != nullptr ? resources->FindTable(key) : nullptr) {
            element->SetShadowHeight(FirstNameAsFloat(own));
        }
    };
    for (MotionDataNode* node = motion->Data()->firstRoot; node != nullptr; node = node->next) {
        char name[9] = {};
        // Node names may fill all 8 bytes without a zero; the ninth byte of the cleared buffer
        // ends the string.
        std::memcpy(name, node->name, 8);
        switch (ClassifyMiniDemoNode(name)) {
        case MiniDemoNodeKind::kPlayer:
            if (MiniDemoPlayer* player = scene.Player()) {
                auto* element = new MiniDemoPlayerElement(head, scene, *player, motion, node, name);
                // Set even when the part uses a shadow texture, unlike the objects, which go
                // through objectShadow.
                element->SetShadowHeight(shadowHeight);
            }
            break;
        case MiniDemoNodeKind::kCamera:
            // With the camera off, hasOwnCamera keeps its value and the player's modes are not
            // ended.
            if (cameraEnabled != 1)
                break;
            hasOwnCamera = 1;
            if (MiniDemoPlayer* player = scene.Player())
                player->EndModesForCamera();
            new MiniDemoCameraElement(head, scene, motion, cameraReturnMode, holdAtEnd);
            break;
        case MiniDemoNodeKind::kBike: {
            std::unique_ptr<MiniDemoModel> own;
            // A model is built only when the scene has no bike of its own; otherwise the element
            // is given a null one. If no model can be built, there is no bike element.
            if (scene.Bike() == nullptr && resources != nullptr) {
                own = BikeModel(scene, resources, models);
                if (own == nullptr)
                    break;
            }
            new MiniDemoBikeElement(head, scene, motion, node, name, std::move(own));
            break;
        }
        case MiniDemoNodeKind::kObject: {
            const MiniDemoKey key = MiniDemoObjectKey(name);
            std::unique_ptr<MiniDemoModel> model = ModelItem(scene, models, key.text);
            if (model == nullptr)
                break;
            // The element takes over the model, and the null actor marks it as the element's own
            // to place, draw and release.
            objectShadow(new MiniDemoModelElement(head, scene, std::move(model), nullptr, motion, node, name),
                         key.text);
            break;
        }
        case MiniDemoNodeKind::kStage:
            if (MiniDemoModel* stage = scene.StageModelPlayer())
                new MiniDemoStageElement(head, scene, *stage, motion, node, name);
            break;
        case MiniDemoNodeKind::kKeyEvent:
            break;
        case MiniDemoNodeKind::kCharacter: {
            const MiniDemoKey key = MiniDemoCharacterKey(name);
            // Sources are tried in order: a live actor, the stage's NPC resource, then the scene's
            // own MODEL table. The first that has the character wins, so an actor already on the
            // stage is borrowed rather than doubled.
            if (MiniDemoActor* actor = scene.FindActor(key.text)) {
                // No model is passed here; the element uses the actor's.
                objectShadow(new MiniDemoModelElement(head, scene, nullptr, actor, motion, node, name), key.text);
                break;
            }
            if (resources != nullptr) {
                if (std::unique_ptr<MiniDemoModel> model = NpcModel(scene, resources, key.text)) {
                    objectShadow(new MiniDemoModelElement(head, scene, std::move(model), nullptr, motion, node, name),
                                 key.text);
                    break;
                }
            }
            // The MODEL table may use a longer key than the one tried above: "KELF01" is looked up
            // as "KELF0" first and as "KELF01" here.
            const MiniDemoKey fallback = MiniDemoFallbackKey(name);
            std::unique_ptr<MiniDemoModel> model = ModelItem(scene, models, fallback.text);
            if (model == nullptr)
                break;
            auto* element = new MiniDemoModelElement(head, scene, std::move(model), nullptr, motion, node, name);
            // Models found by the fallback key take only the texture shadow; no table of their own
            // is searched for a height.
            if (textureShadow != 0)
                element->SetShadowTexture(receiver, shadowNode);
            break;
        }
        }
    }
}

// Prepares the current part: finds the tables, settles the shadow mode, replaces the motion,
// builds the elements and passes them the end fields. The order matters, because CreateElements
// reads motion, textureShadow, shadowNode and shadowHeight, and the end fields need an element to
// go to.
bool MiniDemo::Load()
{
    RslTable* resources = scene.StageResources();
    demoTable = resources != nullptr ? resources->FindTableDeep("MINIDEMO") : nullptr;
    if (demoTable != nullptr) {
        RslTable* motions = demoTable->FindTable("MOTION");
        RslTable* models = demoTable->FindTable("MODEL");
        RslTable* effects = demoTable->FindTable("EFFECT");
        void* image = motions != nullptr ? motions->GetItemData(motionIndex) : nullptr;
        const uint32_t size = motions != nullptr ? motions->GetItemSize(motionIndex) : 0;
        MiniDemoPlayer* player = scene.Player();
        if (player != nullptr) {
            player->SetControlOn(bossWait);
            player->SetBoneEffectKinds23(false);
        }
        // The sounds of all parts are made together during part 0, so later calls to Load add
        // none.
        if (soundBase >= 0 && part == 0) {
            // Clamped to the parts this loader handles: lastPart 5 with soundBase 500 makes sounds
            // 500, 501 and 502 for parts 0 to 2, and a negative lastPart makes just the first. The
            // loop's second test keeps soundBase + p from overflowing.
            const int32_t last = lastPart < 0 ? 0 : (lastPart > kMaxPart ? kMaxPart : lastPart);
            for (int32_t p = 0; p <= last && soundBase <= INT32_MAX - p; ++p)
                partSounds[p] = new MiniDemoSoundElement(ElementList(), scene, soundBase + p, p, pauseMode == 1);
        }
        // Cleared on each load so that a part doesn't inherit the texture mode of the one before.
        // A height table wins over a texture table when the stage has both.
        textureShadow = 0;
        if (RslTable* height = resources->FindTableDeep("MSHADOWHEIGHT")) {
            shadowHeight = FirstNameAsFloat(height);
        } else if (RslTable* texture = resources->FindTableDeep("MSHADOWTEX")) {
            textureShadow = 1;
            const char* node = texture->GetItemName(0);
            // A longer name is cut to fit and stays terminated; a missing one becomes an empty
            // string.
            std::snprintf(shadowNode, sizeof shadowNode, "%s", node != nullptr ? node : "");
        } else {
            // With neither table the plane lies just above the player's position: y 2.0 gives 2.1,
            // and no player gives 0.1.
            shadowHeight = (player != nullptr ? player->Position().y : 0.0f) + 0.1f;
        }
        // The previous part's elements have ended with it.
        ReleaseMotion();
        // motion is overwritten here, so the old one has to be released first.
        if (image != nullptr && size != 0)
            motion = Motion::Create(static_cast<uint8_t*>(image), size, "MINIDEMO", true);
        if (motion != nullptr && !scene.RegisterMotion(motion)) {
            // A motion that could not be registered still plays, and this flag marks it as the
            // demo's own.
            ownsMotion = 1;
            scene.Report("mini-demo motion used without registering: the stage's motion list is full");
        }
        if (motion != nullptr) {
            CreateElements(models, effects);
            // The player element made last comes first in the list and takes the end fields; without one
            // the first camera element takes them.
            if (auto* element = dynamic_cast<MiniDemoPlayerElement*>(FindElementByKind(kMiniDemoPlayer))) {
                // These are copied because the element reads its own fields when it ends;
                // MiniDemoPlayerElement::End uses a value only if its Set flag is nonzero.
                element->endTarget = endTarget;
                element->endTargetSet = endTargetSet;
                element->endPosition = endPosition;
                element->endPositionSet = endPositionSet;
                element->endRotation = endRotation;
                element->endRotationSet = endRotationSet;
            } else if (auto* camera = dynamic_cast<MiniDemoCameraElement*>(FindElementByKind(kMiniDemoCamera))) {
                camera->endTarget = endTarget;
                camera->endTargetSet = endTargetSet;
                camera->endPosition = endPosition;
                camera->endPositionSet = endPositionSet;
                camera->endRotation = endRotation;
                camera->endRotationSet = endRotationSet;
            }
            scene.BindEventTracks(motion);
        } else {
            scene.Report("mini-demo motion missing or unreadable: the scene plays no elements");
        }
    }
    // Ending when finished implies holding at the end, so this must run before the test below for
    // SetEndPause to be called as well.
    if (endWhenFinished != 0)
        holdAtEnd = 1;
    if (holdAtEnd != 0)
        SetEndPause();
    // True even if no demo table or motion was found, so the result does not tell whether elements
    // were made.
    return true;
}

// Walks the stage's POS nodes and picks the one nearest the player with an unblocked line to them,
// or simply the nearest if all are blocked. Returns false and leaves the start fields alone when
// there is no stage model or no POS000.
bool MiniDemo::ChooseStartPosition()
{
    if (scene.StageModel() == nullptr)
        return false;
    MiniDemoPlayer* player = scene.Player();
    // Without a player, distances are measured from the origin.
    const Vec3 target = player != nullptr ? player->Position() : Vec3{0, 0, 0};
    int32_t nearest = -1;
    int32_t clear = -1;
    float nearestDistance = 0.0f;
    float clearDistance = 0.0f;
    Vec3 nearestAt{}, nearestRotation{}, clearAt{}, clearRotation{};
    for (int32_t n = 0; n < kStartPositions; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "POS%03d", int(n));
        Vec3 at{}, rotation{};
        // The nodes must be numbered without gaps; any after the first missing number are not
        // considered.
        if (!scene.StageNode(name, &at, &rotation))
            break;
        // The test point is raised by 2 for both the distance and the line; the position stored is
        // the node's own.
        const Vec3 test = {at.x, at.y + 2.0f, at.z};
        const float dx = test.x - target.x, dy = test.y - target.y, dz = test.z - target.z;
        // The squared distance gives the same order without a root. A node at (3, 0, 4) and a
        // target at (0, 2, 0) give 9 + 0 + 16 = 25.
        const float d = dx * dx + dy * dy + dz * dz;
        if (nearest < 0 || d < nearestDistance) {
            nearest = n;
            nearestDistance = d;
            nearestAt = at;
            nearestRotation = rotation;
        }
        // The distance is compared first, so a line is tested only for a node that could replace
        // the best clear one. On a tie the lower number stays.
        if ((clear < 0 || d < clearDistance) && !scene.LineBlocked(test, target)) {
            clear = n;
            clearDistance = d;
            clearAt = at;
            clearRotation = rotation;
        }
    }
    // A clear position beats a nearer blocked one: with POS000 blocked at 4 and POS003 clear at
    // 25, POS003 is used.
    if (clear >= 0) {
        startPositionIndex = clear;
        startPosition = clearAt;
        startRotation = clearRotation;
        return true;
    }
    if (nearest < 0)
        return false;
    startPositionIndex = nearest;
    startPosition = nearestAt;
    startRotation = nearestRotation;
    return true;
}
