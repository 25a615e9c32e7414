/*
 * Builds the player's figure from separate piece files and plays the cut-scene's motion on it.
 * Update moves through naming, opening, reading and building, and assembly, then waits for the
 * start; later states play the parts and release everything. The body instance carries the motion,
 * while the blade and the other pieces are attached to it. Two motion slots alternate between
 * parts, and a visibility timeline runs beside the motion to decide whether the body is drawn.
 * File, player and drawing services come through the scene.
 */
#include "game2/system/ybdemo/DemoCostume.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game2/motion/Motion.h"
#include "game2/system/ybdemo/DemoCast.h"
#include "game2/system/ybdemo/DemoEventTimeline.h"
#include "game2/system/ybdemo/DemoModelInstance.h"
#include "game2/system/ybdemo/DemoPieceFiles.h"
#include "game2/system/ybdemo/DemoScene.h"

namespace {

constexpr char kName[] = "KEL";
constexpr char kHandNode[] = "WPN_R";
constexpr int32_t kVisibilityChannel = 9;
// The cut-scene whose player is culled away once it has played past this many frames.
constexpr int32_t kCullingCutscene = 703;
constexpr uint32_t kCullingAfterFrames = 1009599;
constexpr const char* kRackNodes[5] = {"cylindaA", "cylindaB", "cylindaC", "cylindaD", "cylindaE"};

// The rack slots a blade occupies: by blade variant, and the item that stands for each blade.
struct RackBlade {
    int32_t variant;
    int32_t item;
    const char* nodes[2];
};
constexpr RackBlade kRackBlades[4] = {
    {3, 0, {"cylindaD", nullptr}},
    {0, 1, {"cylindaC", nullptr}},
    {5, 2, {"cylindaE", nullptr}},
    {8, 3, {"cylindaA", "cylindaB"}},
};

// The model type of the body: its file name without folder and extension.
std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // Cuts at the first dot after the last slash or backslash: "a/b.c.d" gives "b".
    const size_t dot = base.find('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

} // namespace

DemoCostume::DemoCostume(Motion* motion, const int32_t (&costumeNumbers)[7], DemoScene& demoScene)
    : DemoObject(kName, kDemoCostume), scene(demoScene)
{
    partMotion[0] = motion;
    std::memcpy(costume, costumeNumbers, sizeof costume);
}

DemoCostume::~DemoCostume()
{
    // In kDone the pieces have already been released by Update.
    if (state != kDone)
        ReleaseAll();
}

MotionDataNode* DemoCostume::FindKelNode(Motion* motion) const
{
    if (motion == nullptr || motion->image == nullptr)
        return nullptr;
    for (MotionDataNode* root = motion->Data()->firstRoot; root != nullptr; root = root->next)
        if (std::strncmp(root->name, kName, 3) == 0)
            return root;
    return nullptr;
}

void DemoCostume::StartVisibility(Motion* motion, float time)
{
    if (visibility == nullptr)
        visibility.reset(scene.CreateTimeline(kName));
    if (visibility == nullptr)
        return;
    visibility->Build(motion);
    visibility->Seek(time);
}

bool DemoCostume::Shown()
{
    float value = 0.0f;
    const DemoEventTrack* track = visibility != nullptr ? visibility->Root() : nullptr;
    // The body counts as shown unless the track has the channel and its value is exactly 0; a
    // missing timeline, root or channel does not hide it.
    return track == nullptr || !track->Channel(kVisibilityChannel, &value) || value != 0.0f;
}

void DemoCostume::Update()
{
    switch (state) {
    case 0: {
        node = FindKelNode(partMotion[slot]);
        // Nine zeroed bytes keep the name terminated even when all 8 copied characters are used.
        char kelNode[9] = {};
        if (node != nullptr)
            std::memcpy(kelNode, node->name, 8);
        names = BuildCostumeNames(scene.CostumePlayer(), costume, node != nullptr ? kelNode : nullptr);
        bladeVariant = names.bladeNumber;
        scene.SetBladeVariant(bladeVariant);
        files.reset(scene.CreatePieceFiles());
        state = kLoading;
        break;
    }
    case kLoading:
        StepLoading();
        break;
    case kBuilding:
        StepBuilding();
        break;
    case kReady:
        Assemble();
        break;
    case kDemoObjectStart:
        state = kDemoObjectPlaying;
        Body()->SetMotionFrame(startTime);
        if (visibility != nullptr)
            visibility->Seek(startTime);
        [[fallthrough]];
    case kDemoObjectPlaying:
        StepPlaying();
        break;
    case kEnding:
        // State 8 lies outside the range InDrawStates accepts, so the pieces are no longer drawn
        // while the counter runs up to 6 and they are released.
        if (++endCounter < 6)
            break;
        ReleaseAll();
        scene.EndEffect();
        state = kDone;
        break;
    default:
        break;
    }
}

void DemoCostume::StepLoading()
{
    if (files == nullptr) {
        scene.GiveUp("the costume's piece files cannot be read");
        state = kEnding;
        return;
    }
    bool allStarted = true;
    bool anyRefused = false;
    // One index covers both kinds of file: models first, then textures. With eight pieces, index
    // 10 is the texture of piece 2.
    for (int32_t i = 0; i < 2 * kCostumePieces; ++i) {
        const std::string& path = i < kCostumePieces ? names.model[i] : names.texture[i - kCostumePieces];
        // An empty path means there is no such file. Skipping files already started lets a retry
        // touch just the refused ones.
        if (started[i] || path.empty())
            continue;
        started[i] = files->Begin(i, path.c_str());
        if (!started[i]) {
            allStarted = false;
            anyRefused = true;
        }
    }
    if (allStarted) {
        openFailures = 0;
        state = kBuilding;
        return;
    }
    // Counts updates, not files: three refusals in one update add 1. At the limit the first file
    // still unopened is named in the message.
    if (anyRefused && ++openFailures >= kOpenRetryLimit) {
        for (int32_t i = 0; i < 2 * kCostumePieces; ++i) {
            const std::string& path = i < kCostumePieces ? names.model[i] : names.texture[i - kCostumePieces];
            if (!started[i] && !path.empty()) {
                const std::string why = "costume piece file " + path + " cannot be opened";
                std::fprintf(stderr, "cut-scene: %s; the cut-scene is given up\n", why.c_str());
                scene.GiveUp(why.c_str());
                break;
            }
        }
        state = kEnding;
    }
}

void DemoCostume::StepBuilding()
{
    bool pending = false;
    for (int32_t i = 0; i < 2 * kCostumePieces; ++i) {
        if (!started[i] || finished[i])
            continue;
        const DemoPieceFiles::Status status = files->Poll(i);
        if (status == DemoPieceFiles::kPending) {
            pending = true;
            continue;
        }
        if (status == DemoPieceFiles::kFailed) {
            // A read that broke off is started again under the same bounded retry as the open.
            files->Free(i);
            // Only this file is opened again; the others keep their started and finished flags, so
            // finished models are not built twice.
            started[i] = false;
            state = kLoading;
            return;
        }
        image[i] = files->Finish(i, &imageSize[i]);
        finished[i] = true;
        if (i < kCostumePieces) {
            pieceModel[i] = scene.CreateInstance(image[i], imageSize[i]);
            if (pieceModel[i] == nullptr) {
                const std::string why = "costume piece " + names.model[i] + " does not build";
                std::fprintf(stderr, "cut-scene: %s; the cut-scene is given up\n", why.c_str());
                scene.GiveUp(why.c_str());
                state = kEnding;
                return;
            }
            if (i == kCostumeBody)
                pieceModel[i]->SetModelType(BaseName(names.model[i]).c_str());
        } else {
            textureLoaded[i - kCostumePieces] = 1;
        }
    }
    // Assembly has to wait for every started file, since the attachments and texture replacements
    // below need the finished models and images.
    if (pending) {
        scene.TryRaiseCaptureRequest();
        return;
    }
    for (int32_t i = 0; i < 2 * kCostumePieces; ++i)
        if (started[i] && !finished[i])
            return;
    DemoModelInstance* body = Body();
    body->AttachToNode(kHandNode, pieceModel[kCostumeBlade]);
    // The blade hangs on the hand node, while the pieces from 1 up to the body follow the body as
    // a whole.
    for (int32_t piece = 1; piece < kCostumeBody; ++piece)
        body->AddFollower(pieceModel[piece]);
    for (int32_t piece = 1; piece < kCostumePieces; ++piece) {
        const int32_t t = kTextureSlot + piece;
        // The replacement goes by the texture's name inside the model, which differs for piece 1.
        if (textureLoaded[piece])
            pieceModel[piece]->ReplaceTexture(piece == 1 ? "PIXA1000" : "PIX0000", image[t], imageSize[t]);
    }
    node = FindKelNode(partMotion[slot]);
    StartVisibility(partMotion[slot], startTime);
    // Without a "KEL" node there is no motion to bind, so the object ends although its pieces were
    // built.
    state = node != nullptr ? kReady : kEnding;
}

void DemoCostume::Assemble()
{
    DemoModelInstance* body = Body();
    DemoModelKeywords keywords;
    if (scene.ReadModelKeywords(kName, &keywords)) {
        if (keywords.hasShadowY)
            body->SetShadowPlane(keywords.shadowY);
        // "NSHADOW" wins over "TEXSHADOW"; a texture shadow also needs a stage model.
        if (keywords.noShadow)
            noShadow = 1;
        else if (keywords.texShadowNode != nullptr && scene.StageModel() != nullptr) {
            const int32_t* p = keywords.texShadowParams;
            float a, b;
            // The first two parameters are float bits stored in integers. Copying keeps the bits,
            // so 0x3F800000 gives 1.0, where a cast would give 1065353216.
            std::memcpy(&a, &p[0], sizeof a);
            std::memcpy(&b, &p[1], sizeof b);
            SetUpTextureShadow(scene.StageModel(), keywords.texShadowNode, a, b, p[2], p[3]);
        }
    }
    PrepareRack();
    // Culling is switched on here just for a body with neither a texture shadow nor the no-shadow
    // mark.
    if (!hasTextureShadow && !noShadow)
        body->SetCulling(true);
    body->BindMotion(partMotion[slot], node, true);
    body->SetMotionSpeed(1.0f);
    body->UpdateMatrices();
    body->SetMotionFrame(startTime);
    body->UpdateMotion();
    // Repeated after the motion update so that the matrices follow the pose at startTime.
    body->UpdateMatrices();
    if (visibility != nullptr)
        visibility->Seek(startTime);
    state = 4;
}

void DemoCostume::EmptyRackOf(int32_t variant)
{
    // Variant 8 hides two nodes, "cylindaA" and "cylindaB"; a variant not in the table hides
    // nothing. This never shows a node again.
    for (const RackBlade& blade : kRackBlades)
        if (blade.variant == variant)
            for (const char* rackNode : blade.nodes)
                if (rackNode != nullptr)
                    Body()->SetNodeShown(rackNode, false);
}

void DemoCostume::PrepareRack()
{
    EmptyRackOf(bladeVariant);
    DemoCostumePlayer* player = scene.CostumePlayer();
    if (player == nullptr)
        return;
    // A player without item 1 has the slot of variant 0, "cylindaC", emptied.
    for (const RackBlade& blade : kRackBlades)
        if (!player->OwnsItem(blade.item))
            EmptyRackOf(blade.variant);
}

void DemoCostume::UpdateWeaponRack(int32_t type)
{
    DemoModelInstance* body = Body();
    if (body == nullptr)
        return;
    const bool inHand = type == 1 || type == 3;
    body->AttachToNode(kHandNode, inHand ? pieceModel[kCostumeBlade] : nullptr);
    const bool rackShown = type == 1 || type == 2;
    // All five nodes are set alike first, which brings back slots emptied by an earlier call; the
    // steps below then hide the empty ones again.
    for (const char* rackNode : kRackNodes)
        body->SetNodeShown(rackNode, rackShown);
    if (inHand)
        EmptyRackOf(bladeVariant);
    DemoCostumePlayer* player = scene.CostumePlayer();
    if (player == nullptr)
        return;
    // The current blade is left out because its slot was handled above: with type 2 it is not in
    // hand and stays on the rack.
    for (const RackBlade& blade : kRackBlades)
        if (!player->OwnsItem(blade.item) && blade.variant != bladeVariant)
            EmptyRackOf(blade.variant);
}

void DemoCostume::StepPlaying()
{
    DemoModelInstance* body = Body();
    if (body->IsMotionPlaying()) {
        if (scene.DemoNumber() == kCullingCutscene && scene.ElapsedFrames() > kCullingAfterFrames)
            SetCullFlag(0);
        const float speed = scene.Speed();
        body->SetMotionSpeed(speed);
        body->UpdateMotion();
        if (visibility != nullptr) {
            // The timeline takes the elapsed frames times the speed, so 2 frames at speed 0.5 step
            // it by 1. The body is given the speed alone.
            visibility->SetStep(scene.FrameDelta() * speed);
            visibility->Advance();
        }
        return;
    }
    const int32_t other = 1 - slot;
    MotionDataNode* next = FindKelNode(partMotion[other]);
    // Having no queued motion and having one without a "KEL" node are treated alike: the figure
    // ends.
    if (next == nullptr) {
        state = kEnding;
        return;
    }
    // Emptying the finished slot before switching keeps the old part from being found as the next
    // one.
    partMotion[slot] = nullptr;
    slot = other;
    node = next;
    body->StopMotion();
    body->BindMotion(partMotion[slot], node, true);
    body->SetMotionSpeed(1.0f);
    // Carries the frames beyond the first into the new part at 100 per frame: a delta of 3 starts
    // it at 200. The visibility timeline gets the same time, so both stay in step.
    const float frame = (scene.FrameDelta() - 1.0f) * 100.0f;
    body->SetMotionFrame(frame);
    StartVisibility(partMotion[slot], frame);
}

void DemoCostume::ReleaseAll()
{
    visibility.reset();
    for (int32_t piece = 0; piece < kCostumePieces; ++piece) {
        if (pieceModel[piece] != nullptr) {
            // Release comes before the delete, and the pointer is cleared so that Body() reads as
            // null and the playback queries return 0 or false.
            pieceModel[piece]->Release();
            delete pieceModel[piece];
            pieceModel[piece] = nullptr;
        }
    }
    // The file slots are freed after the models, which were created from the images loaded through
    // them.
    if (files != nullptr)
        for (int32_t i = 0; i < 2 * kCostumePieces; ++i)
            if (started[i])
                files->Free(i);
    files.reset();
}

void DemoCostume::SetUpTextureShadow(Model* stageModel, const char* nodeName, float a, float b, int32_t c, int32_t d)
{
    // The first setup stays in force; later calls have no effect, nor does a call made before the
    // body exists.
    if (hasTextureShadow || Body() == nullptr)
        return;
    Body()->SetUpTextureShadow(stageModel, nodeName, a, b, c, d);
    hasTextureShadow = 1;
}

void DemoCostume::SetCullFlag(uint8_t flag)
{
    // The stored flag also gates the texture shadow: both draw methods require it to be exactly 1,
    // so clearing it stops the shadow as well as changing the culling of the pieces.
    cullFlag = flag;
    for (DemoModelInstance* piece : pieceModel)
        if (piece != nullptr)
            piece->SetCulling(flag != 0);
}

void DemoCostume::Seek(float time)
{
    if (visibility != nullptr)
        visibility->Seek(time);
    if (Body() != nullptr)
        Body()->SetMotionTime(time);
}

void DemoCostume::SetPartData(Motion* motion)
{
    // Fills the slot that is not playing; StepPlaying takes it up when the current motion ends.
    partMotion[1 - slot] = motion;
}

void DemoCostume::DrawFirst()
{
    if (!InDrawStates() || !hasTextureShadow || noShadow || cullFlag != 1)
        return;
    Body()->UpdateMatrices();
    scene.DrawStageShadow(*Body());
}

void DemoCostume::DrawMain()
{
    if (!InDrawStates())
        return;
    DemoModelInstance& body = *Body();
    body.UpdateMatrices();
    if (visible == 1 && Shown()) {
        body.Draw();
        if (mirrored) {
            scene.FlushDeferredLists();
            // The mirrored copy is the same instance flipped in y, so the scale has to go back to
            // 1 before anything else uses it.
            body.SetScale(1.0f, -1.0f, 1.0f);
            body.Draw();
            body.SetScale(1.0f, 1.0f, 1.0f);
        }
    }
    // Stands outside the visibility test, so a body hidden by its timeline can still be handed
    // over as a shadow caster.
    if (hasTextureShadow && !noShadow && cullFlag == 1 && body.HasShadowTexture())
        scene.PushTextureShadowCaster(body);
}

float DemoCostume::GetFrame()
{
    return Body() != nullptr ? Body()->GetMotionFrame() : 0.0f;
}

float DemoCostume::GetLength()
{
    return Body() != nullptr ? Body()->GetMotionLength() : 0.0f;
}

bool DemoCostume::IsPlaying()
{
    return Body() != nullptr && Body()->IsMotionPlaying();
}

Model* DemoCostume::GetModel(int32_t piece)
{
    // A negative number selects the body, and one past the last piece gives null instead of
    // reading beyond the array.
    DemoModelInstance* chosen = piece < 0 ? Body() : piece < kCostumePieces ? pieceModel[piece] : nullptr;
    return chosen != nullptr ? chosen->GetModel() : nullptr;
}
