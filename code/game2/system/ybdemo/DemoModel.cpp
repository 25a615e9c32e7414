/*
 * Plays one cut-scene model through its states, from the first pose through successive parts to
 * its release. Update drives the states, and the draw methods work only in states 3 to 7. Two
 * slots hold a motion, a node and an instance each: SetPartData fills the slot that is not
 * playing, and StepPlaying changes over when the current motion ends, or ends the model if that
 * slot is empty. Both slots may point to one instance, so code that touches both asks Shared()
 * first. In state kDone the instances are null or released and must not be played.
 */
#include "game2/system/ybdemo/DemoModel.h"

#include <cstring>

#include "game2/motion/Motion.h"
#include "game2/system/data/ParamText.h"
#include "game2/system/ybdemo/DemoEventTimeline.h"
#include "game2/system/ybdemo/DemoModelInstance.h"
#include "game2/system/ybdemo/DemoScene.h"
#include "game2/system/util/FixedText.h"

namespace {

// One above kModelPriority, so a stage is linked behind the models already in the list.
constexpr int32_t kStagePriority = 226;
constexpr int32_t kVisibilityChannel = 9;
constexpr char kBreakableNode[] = "v_eria00";
constexpr int32_t kBreakableFirst = 201;
constexpr int32_t kBreakableLast = 234;
// Objects of the breakable range that stay in the broken set.
constexpr int32_t kKeptWhenBroken[] = {202, 203, 204, 205, 209, 211, 229};

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Packs a name into the 8-byte form of a motion node's name, so that names compare as one integer.
// The number is good only for equality, as its value depends on the machine's byte order.
uint64_t KeyOf(const char* name)
{
    char bytes[8];
    CopyPackedText(bytes, sizeof bytes, name);
    uint64_t key;
    std::memcpy(&key, bytes, sizeof key);
    return key;
}

uint64_t KeyOf(const MotionDataNode* node)
{
    uint64_t key;
    // Copies the 8 bytes rather than casting the pointer, which would break aliasing and perhaps
    // alignment rules. No terminator is needed.
    std::memcpy(&key, node->name, sizeof key);
    return key;
}

uint32_t Rgba(int32_t r, int32_t g, int32_t b, int32_t a)
{
    // Red ends up in the top byte: (255, 128, 0, 255) gives 0xFF8000FF. Only the low 8 bits of
    // each value count, so 256 becomes 0 and does not spill into its neighbour.
    return uint32_t(r & 0xFF) << 24 | uint32_t(g & 0xFF) << 16 | uint32_t(b & 0xFF) << 8 | uint32_t(a & 0xFF);
}

// The graphics fog type of a parameter-text fog number. A number outside 0 to 5 has no fog type of its
// own; it turns the fog off, as number 0 does, rather than picking an arbitrary one.
int32_t FogTypeOf(int32_t number)
{
    static constexpr int32_t kTypes[6] = {0, 2, 4, 5, 6, 7};
    return number >= 0 && number < 6 ? kTypes[number] : 0;
}

bool IsBreakableStage(const char* name)
{
    // Compared in full, not by prefix: "STG3102" is not one of them.
    static const char* const kStages[] = {"STG3101", "STG3103", "STG3104", "STG3105", "STG3106"};
    for (const char* stage : kStages)
        if (std::strcmp(name, stage) == 0)
            return true;
    return false;
}

// The number in the four characters after "OBJ" (digits only; -1 when none).
int32_t ObjectNumber(const char* name)
{
    // "OBJ203" runs through 2, 20 and 203; "OBJ0531" gives 531. The loop stops at the terminator
    // too, but the name must have at least three characters, which the caller's "OBJ" test
    // ensures.
    int32_t number = -1;
    for (int32_t i = 3; i < 7 && name[i] >= '0' && name[i] <= '9'; ++i)
        number = (number < 0 ? 0 : number * 10) + (name[i] - '0');
    return number;
}

bool KeptWhenBroken(int32_t number)
{
    for (int32_t kept : kKeptWhenBroken)
        if (number == kept)
            return true;
    return false;
}

// Reads up to count integers after key; false when the key is absent. Values the text does not give keep
// what values held.
bool ReadInts(ParamText& text, const char* key, int32_t* values, int32_t count)
{
    // Starting from the top makes the order of keys in the text irrelevant. Afterwards the
    // position is behind the last integer read, and the fog code relies on that to read on.
    text.Rewind();
    if (!text.FindKey(key))
        return false;
    for (int32_t i = 0; i < count; ++i)
        if (!text.ReadInt(&values[i]))
            break;
    return true;
}

} // namespace

DemoModel::DemoModel(const char* objectName, void* modelImage, uint32_t modelSize, Motion* motion,
                     MotionDataNode* node, Model* model, DemoScene& demoScene)
    : DemoObject(objectName, kDemoModel,
                 objectName != nullptr && StartsWith(objectName, "STG") ? kStagePriority : kModelPriority),
      scene(demoScene)
{
    // The base constructor has already linked the object. Lowering a stage from 226 to 225 lets
    // the walk for a later model step past it instead of stopping in front of it.
    SetPriority(kModelPriority);
    trackNode[0] = node;
    partMotion[0] = motion;
    key = KeyOf(name);
    isStage = StartsWith(name, "STG");
    noFogModel = StartsWith(name, "SKY") || StartsWith(name, "OBJ531");
    isBackground = name[0] == 'B' && name[1] == 'G' && name[2] >= '0' && name[2] <= '9';
    checksBreakables = IsBreakableStage(name);

    if (model != nullptr) {
        instance[0] = scene.WrapModel(model);
        instance[1] = instance[0];
    } else {
        instance[0] = scene.CreateInstance(modelImage, modelSize);
        // A second instance is made only when there is a next part to prepare on it while the
        // first plays.
        instance[1] = isStage || scene.PartCount() < 2 ? instance[0] : scene.CreateInstance(modelImage, modelSize);
    }
    if (instance[0] == nullptr || instance[1] == nullptr) {
        // A model that does not build draws nothing and ends at once.
        DemoModelInstance* first = instance[0];
        // Left null when both slots hold the same instance, so that it is not deleted twice.
        DemoModelInstance* second = instance[1] != first ? instance[1] : nullptr;
        for (DemoModelInstance* built : {first, second}) {
            if (built != nullptr) {
                built->Release();
                delete built;
            }
        }
        // Null pointers go together with kDone: the other methods test that state before using an
        // instance, and the destructor then only deletes null.
        instance[0] = instance[1] = nullptr;
        state = kDone;
        return;
    }
    instance[0]->SetModelType(name);
    if (!Shared())
        instance[1]->SetModelType(name);
}

DemoModel::~DemoModel()
{
    visibility.reset();
    // Past this state Update has already released the instances, or they were never built; the
    // wrappers themselves are still deleted below.
    if (state != kDone) {
        instance[0]->Release();
        if (!Shared())
            instance[1]->Release();
    }
    if (!Shared())
        delete instance[1];
    delete instance[0];
}

DemoModelInstance* DemoModel::Instance(int32_t which)
{
    // A negative number asks for the playing instance; otherwise only the lowest bit counts, so 2
    // means slot 0. The result is null if the model did not build.
    return which < 0 ? Playing() : instance[which & 1];
}

bool DemoModel::ReadDrawParams(const char* text, int32_t length)
{
    ParamText params;
    if (text == nullptr || !params.Open(text, length, "#EOF"))
        return false;
    scene.ReadSharedBlocks(text, length);
    scene.SetCutsceneStarted();
    // Reset first, so that a second text without these keys does not keep the toon tint or fog of
    // the first.
    toonEnabled = 0;
    fogOverride = 0;

    int32_t toon[3] = {};
    if (ReadInts(params, "#TOON_COLOR", toon, 3)) {
        toonEnabled = 1;
        toonColour = Rgba(toon[0], toon[1], toon[2], 255);
        scene.SetTintSlot0(toonColour);
    }
    int32_t fog[4] = {};
    // Four integers, then two floats read from where ReadInts stopped, so nothing may rewind in
    // between. "2 128 128 160 100.0 5000.0" gives type 4, colour 0x8080A0FF, start 100 and end
    // 5000.
    if (ReadInts(params, "#FOG", fog, 4)) {
        fogOverride = 1;
        fogType = FogTypeOf(fog[0]);
        fogColour = Rgba(fog[1], fog[2], fog[3], 255);
        params.ReadFloat(&fogStart);
        params.ReadFloat(&fogEnd);
    }
    DemoBloomSettings bloom;
    int32_t enable = 0;
    if (ReadInts(params, "#FAR_BLOOM_ENABLE", &enable, 1))
        bloom.farOn = (enable & 0xFF) != 0;
    int32_t farColour[4] = {255, 255, 255, 255};
    if (ReadInts(params, "#FAR_BLOOM_COLOR", farColour, 4))
        bloom.farColour = Rgba(farColour[0], farColour[1], farColour[2], farColour[3]);
    // Cleared so that a key without a value does not take over the far bloom's setting.
    enable = 0;
    if (ReadInts(params, "#THRESHOLD_BLOOM_ENABLE", &enable, 1))
        bloom.thresholdOn = (enable & 0xFF) != 0;
    int32_t threshold[3] = {255, 255, 255};
    if (ReadInts(params, "#THRESHOLD_COLOR", threshold, 3))
        bloom.thresholdColour = Rgba(threshold[0], threshold[1], threshold[2], 255);
    int32_t back[3] = {};
    if (ReadInts(params, "#BACK_COLOR", back, 3))
        scene.SetClearColour(float(back[0]) / 255.0f, float(back[1]) / 255.0f, float(back[2]) / 255.0f);
    int32_t scale = 0;
    // Only an explicit 1 passes false; any other value, or no key at all, passes true.
    scene.SetColourScale(ReadInts(params, "#COLOR_SCALE", &scale, 1) ? scale != 1 : true);
    params.Rewind();
    if (params.FindKey("#PROJECTION")) {
        float nearPlane = 0.0f, farPlane = 0.0f;
        // Both planes must be given; with only one the projection stays as it was.
        if (params.ReadFloat(&nearPlane) && params.ReadFloat(&farPlane))
            scene.SetProjection(nearPlane, farPlane);
    }
    if (scene.HasStageManager())
        scene.SetBloom(bloom);
    return true;
}

// Beyond preventing a second set-up, the flag keeps Update from switching culling on in kReady and
// lets DrawFirst and DrawPass handle the shadow. It therefore has to be set before kReady runs to
// affect culling.
void DemoModel::SetUpTextureShadow(Model* stageModel, const char* nodeName, float a, float b, int32_t c, int32_t d)
{
    if (hasTextureShadow || state == kDone)
        return;
    instance[0]->SetUpTextureShadow(stageModel, nodeName, a, b, c, d);
    if (!Shared())
        instance[1]->SetUpTextureShadow(stageModel, nodeName, a, b, c, d);
    hasTextureShadow = 1;
}

void DemoModel::SetShadowPlane(float height)
{
    if (state == kDone)
        return;
    instance[0]->SetShadowPlane(height);
    if (!Shared())
        instance[1]->SetShadowPlane(height);
}

void DemoModel::SetCullFlag(uint8_t flag)
{
    // Stored even when the model is done. The draw code compares it with exactly 1, so another
    // non-zero value turns culling on but leaves out the main pass's shadow.
    cullFlag = flag;
    if (state == kDone)
        return;
    instance[0]->SetCulling(flag != 0);
    if (!Shared())
        instance[1]->SetCulling(flag != 0);
}

void DemoModel::Seek(float time)
{
    if (visibility != nullptr)
        visibility->Seek(time);
    if (state != kDone)
        Playing()->SetMotionTime(time);
}

bool DemoModel::HasNode(const char* nodeKey)
{
    return state != kDone && Playing()->HasNode(KeyOf(nodeKey));
}

// Looks for the root node with this model's key and prepares the slot that is not playing. The
// motion is stored even if no such root exists; StepPlaying then still moves to the new part, with
// a null node.
void DemoModel::SetPartData(Motion* motion)
{
    if (state == kEnding || state == kDone || motion == nullptr || motion->image == nullptr)
        return;
    const int32_t other = 1 - slot;
    MotionDataNode* top = nullptr;
    for (MotionDataNode* root = motion->Data()->firstRoot; root != nullptr && top == nullptr; root = root->next)
        if (KeyOf(root) == key)
            top = root;
    partMotion[other] = motion;
    MotionDataNode* drives = top != nullptr ? top->firstChild : nullptr;
    // A model whose root node is itself the keyed node is driven by that node, not its child.
    if (top != nullptr && instance[other]->RootHasKey(key) && (drives == nullptr || KeyOf(drives) != key))
        drives = top;
    trackNode[other] = drives;
    // A separate idle instance can be bound ahead, queued if it is still loading. A shared one is
    // playing the current part, so its binding waits for StepPlaying.
    if (!Shared()) {
        switching = 1;
        instance[other]->StopMotion();
        instance[other]->BindMotion(motion, drives, false);
    }
}

// One timeline serves the whole life of the model and is rebuilt for each part. If none can be
// created the model simply counts as shown.
void DemoModel::StartVisibility(Motion* motion, float time)
{
    if (visibility == nullptr)
        visibility.reset(scene.CreateTimeline(name));
    if (visibility == nullptr)
        return;
    visibility->Build(motion);
    visibility->Seek(time);
}

bool DemoModel::Shown()
{
    float value = 0.0f;
    const DemoEventTrack* track = visibility != nullptr ? visibility->Root() : nullptr;
    // Hidden only when channel 9 exists and its value is 0; a missing timeline, track or channel
    // means shown.
    return track == nullptr || !track->Channel(kVisibilityChannel, &value) || value != 0.0f;
}

// Advances the model by one tick. A new model goes from 0 to kReady, is posed at startTime on the
// next tick, and waits in kBreakables. That is 4, the same value as kDemoObjectReady, until PlayTo
// sets the start state. A paused model falls to the default case and holds its pose.
void DemoModel::Update()
{
    switch (state) {
    case 0:
        state = kReady;
        break;
    case kReady:
        if (!isStage && !isBackground && !hasTextureShadow && !noShadow) {
            instance[0]->SetCulling(true);
            if (!Shared())
                instance[1]->SetCulling(true);
        }
        StartVisibility(partMotion[slot], startTime);
        // The motion must be bound before its frame is set, and the matrices follow from the
        // updated motion, so the model has its first pose while it waits.
        Playing()->BindMotion(partMotion[slot], trackNode[slot], true);
        Playing()->SetMotionFrame(startTime);
        Playing()->UpdateMotion();
        Playing()->UpdateMatrices();
        state = kBreakables;
        break;
    case kBreakables:
        if (checksBreakables)
            CheckBreakables();
        break;
    case kDemoObjectStart:
        // PlayTo may have given another time than the one posed in kReady. The fall-through then
        // plays the first step in the same tick.
        Playing()->SetMotionFrame(startTime);
        if (visibility != nullptr)
            visibility->Seek(startTime);
        state = kDemoObjectPlaying;
        [[fallthrough]];
    case kDemoObjectPlaying:
        StepPlaying();
        // StepPlaying may just have moved the state to kEnding.
        if (state == kDemoObjectPlaying && checksBreakables)
            CheckBreakables();
        break;
    case kEnding: {
        ++endCounter;
        // The counter is raised first, so the sixth tick in this state is the earliest that can
        // release anything.
        if (endCounter < 6)
            break;
        // An instance still queued for the background loader is released only once it is built.
        if (instance[0]->LoadState() == 0 || instance[1]->LoadState() == 0)
            break;
        instance[0]->Release();
        if (!Shared())
            instance[1]->Release();
        visibility.reset();
        state = kDone;
        break;
    }
    default:
        break;
    }
}

void DemoModel::StepPlaying()
{
    const int32_t other = 1 - slot;
    const float speed = scene.Speed();
    // If the next instance is not built yet, the model stays on the finished part instead of
    // changing to something it cannot draw.
    if (Playing()->IsMotionPlaying() || instance[other]->LoadState() != kModelLoaded) {
        Playing()->SetMotionSpeed(speed);
        Playing()->UpdateMotion();
        if (isStage)
            Playing()->UpdateMatrices();
        if (visibility != nullptr) {
            // Scaled by the same speed as the motion, so that visibility changes stay in step with
            // it.
            visibility->SetStep(scene.FrameDelta() * speed);
            visibility->Advance();
        }
        return;
    }
    if (partMotion[other] == nullptr) {
        state = kEnding;
        return;
    }
    // Emptying the finished slot is what ends the model later: unless SetPartData fills it again,
    // the next changeover finds null there.
    trackNode[slot] = nullptr;
    partMotion[slot] = nullptr;
    slot = other;
    if (Shared()) {
        Playing()->StopMotion();
        Playing()->BindMotion(partMotion[slot], trackNode[slot], true);
    }
    // The new part starts where this tick's remaining frames put it.
    const float frame = (scene.FrameDelta() - 1.0f) * 100.0f;
    // In hundredths of a frame: a delta of 1 starts the part at 0, a delta of 2 at 100, one frame
    // in.
    Playing()->SetMotionFrame(frame);
    StartVisibility(partMotion[slot], frame);
}

// The stage's marker node decides for other objects in the shared list. While it is shown, each
// "OBJ" model follows its own event. While it is hidden, numbers 201 to 234 outside the kept set
// are switched off: 201 vanishes, 203 and 235 are left as they are. A model without the node
// changes nothing.
void DemoModel::CheckBreakables()
{
    bool shown = false;
    if (!Playing()->FindNodeShown(kBreakableNode, &shown))
        return;
    scene.SetUpBreakables(*Playing(), !shown);
    for (DemoObject* object = First(); object != nullptr; object = object->NextObject()) {
        if (object->kind != kDemoModel || !StartsWith(object->name, "OBJ"))
            continue;
        const int32_t number = ObjectNumber(object->name);
        if (shown)
            object->visible = scene.StageObjectEventSet(number) ? 1 : 0;
        else if (number >= kBreakableFirst && number <= kBreakableLast && !KeptWhenBroken(number))
            object->visible = 0;
    }
}

void DemoModel::DrawFirst()
{
    if (!InDrawStates() || !hasTextureShadow || noShadow || cullFlag != 1)
        return;
    // A stage gets its matrices refreshed here as well, but draws no shadow of itself.
    Playing()->UpdateMatrices();
    if (!isStage)
        scene.DrawStageShadow(*Playing());
}

void DemoModel::DrawMain()
{
    if (!isBackground)
        DrawPass(true);
}

void DemoModel::DrawBackground()
{
    if (isBackground)
        DrawPass(false);
}

// Each model draws in just one of the two passes, chosen by isBackground. Tint and fog are set in
// the scene before the visibility test, so even a hidden model passes them on. A model with
// neither a fog override nor a fog-off flag draws with whatever fog was set before it.
void DemoModel::DrawPass(bool mainPass)
{
    if (!InDrawStates())
        return;
    DemoModelInstance& playing = *Playing();
    if (!playing.HasOwnTint() && toonEnabled)
        scene.SetTintSlot0(toonColour);
    if (fogOverride)
        scene.SetFog(fogType, fogColour, fogStart, fogEnd);
    else if (isStage || noFogModel)
        scene.SetFogOff(fogColour);
    playing.UpdateMatrices();
    if (visible == 1 && Shown()) {
        playing.Draw();
        if (mainPass && mirrored == 1) {
            // The second draw is the same pose flipped in height. The scale is put back so that
            // the flip does not carry over to the next draw.
            playing.SetScale(1.0f, -1.0f, 1.0f);
            playing.Draw();
            playing.SetScale(1.0f, 1.0f, 1.0f);
        }
    }
    // Does not depend on the visibility test above. The background pass adds the caster whatever
    // cullFlag holds, the main pass only when it is 1.
    if (!isStage && hasTextureShadow && !noShadow && (!mainPass || cullFlag == 1) && playing.HasShadowTexture())
        scene.PushTextureShadowCaster(playing);
}

void DemoModel::SetUpLights()
{
    if (!isStage || !InDrawStates())
        return;
    // Done before the capture so that the lights are taken from the stage's current pose.
    Playing()->UpdateMatrices();
    scene.CaptureLights(*Playing());
}

float DemoModel::GetFrame()
{
    // A finished model has null or released instances, so it reports 0 without asking them.
    return state == kDone ? 0.0f : Playing()->GetMotionFrame();
}

float DemoModel::GetLength()
{
    return state == kDone ? 0.0f : Playing()->GetMotionLength();
}

bool DemoModel::IsPlaying()
{
    return state != kDone && Playing()->IsMotionPlaying();
}

Model* DemoModel::GetModel(int32_t which)
{
    DemoModelInstance* chosen = Instance(which);
    // Null only after a failed build; a model that ended normally keeps its instance pointers
    // until it is destroyed.
    return chosen != nullptr ? chosen->GetModel() : nullptr;
}
