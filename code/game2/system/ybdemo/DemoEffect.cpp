/*
 * Plays the effects keyed under a motion's effect node by walking through the object states in
 * Update. Bind pairs the node's children with emitter entries, then StepEmitters advances the
 * animation and starts or ends each emitter's effects by its switch channel. Two part slots let
 * the next motion wait while the current one plays; when that ends, the slots swap and the tracks
 * are bound again. The emitter entries are created on the first bind and serve as owners of the
 * spawned effects until EndEmitters.
 */
#include "game2/system/ybdemo/DemoEffect.h"

#include <cstring>

#include "game2/motion/AnimInstance.h"
#include "game2/motion/Motion.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/ybdemo/Demo.h"
#include "libsrc2/ravav/data/RslTable.h"

namespace {

constexpr char kEffectNode[] = "EFFECT";

float DemoTaskSpeed()
{
    const Demo* demo = Demo::Current();
    return demo != nullptr ? demo->speed : 1.0f;
}

} // namespace

DemoEffect::DemoEffect(Motion* motion, RslTable* resourceList)
    : DemoObject(nullptr, kDemoEffect), spawnList(new EffectSpawnList()), list(resourceList)
{
    parts[0] = motion;
}

// EndEmitters calls into spawnList, so the list must be deleted after it.
DemoEffect::~DemoEffect()
{
    EndEmitters();
    delete spawnList;
}

// Binds the part in the playing slot. Without an effect node it fails before touching the
// animation and leaves the finished state in afterBind for Update to take over.
bool DemoEffect::Bind()
{
    Motion* motion = parts[playSlot];
    MotionDataNode* node = motion != nullptr ? motion->FindNode(kEffectNode) : nullptr;
    if (node == nullptr) {
        afterBind = kDemoObjectFinished;
        return false;
    }
    Demo::ReleaseAnimation(animation);
    animation = AnimInstance::Create(motion, kEffectNode);
    // Only the first bind counts the children and sets codes and resources. A later part just
    // renews the tracks, matched by position, so its children must come in the same order.
    const bool first = emitters == nullptr;
    if (first) {
        for (MotionDataNode* child = node->firstChild; child != nullptr; child = child->next)
            ++emitterCount;
        // At least one entry is allocated, so emitters is non-null even for a node without
        // children and the next bind is not taken for the first.
        emitters = new DemoEmitter[size_t(emitterCount > 0 ? emitterCount : 1)];
    }
    RslTable* effectLists = first && list != nullptr ? list->FindTable("EFFECT") : nullptr;
    int32_t i = 0;
    for (MotionDataNode* child = node->firstChild; child != nullptr && i < emitterCount; child = child->next, ++i) {
        // A node name may fill its 8 characters without a terminator; the ninth byte supplies it.
        char name[9] = {};
        std::memcpy(name, child->name, 8);
        DemoEmitter& emitter = emitters[i];
        emitter.track = animation != nullptr ? animation->FindTrack(name) : nullptr;
        if (!first)
            continue;
        emitter.SetCode(name);
        if (effectLists != nullptr) {
            // Eight characters, the four of the suffix and the terminator take 13 of the 16 bytes.
            char entry[16];
            std::strcpy(entry, name);
            std::strcat(entry, ".RSL");
            if (RslTable* embedded = effectLists->FindTable(entry))
                emitter.resources = embedded->GetTable(0);
        }
    }
    afterBind = 10;
    return true;
}

void DemoEffect::Seek(float time)
{
    if (animation != nullptr)
        animation->SetTime(time);
}

// Fills the slot that is not playing. Update turns to it once the current animation has stopped; a
// second call before then replaces the waiting part.
void DemoEffect::SetPartData(Motion* motion)
{
    parts[playSlot ^ 1] = motion;
}

DemoEmitter* DemoEffect::FindEntry(const char* key)
{
    if (key == nullptr)
        return nullptr;
    // The key goes through the same SetCode as the emitter names, so comparing the two code halves
    // compares names in one form.
    EffectRecord probe;
    probe.SetCode(key);
    for (int32_t i = 0; i < emitterCount; ++i) {
        if (emitters[i].code[0] == probe.code[0] && emitters[i].code[1] == probe.code[1])
            return &emitters[i];
    }
    return nullptr;
}

// Needs a non-null animation, which Update checks before calling. One call is one frame step.
void DemoEffect::StepEmitters()
{
    const float speed = DemoTaskSpeed();
    animation->SetSpeed(speed);
    animation->Step();
    spawnList->Update();
    // While hidden, the animation and the running effects still move on, but switches neither
    // start nor end anything.
    if (visible != 1)
        return;
    // At full speed an emitter spawns on even frames only, which halves the spawns of a switch that flickers.
    const bool spawnAllowed = speed < 1.0f || (int64_t(animation->frame / 100.0f) % 2) == 0;
    for (int32_t i = 0; i < emitterCount; ++i) {
        DemoEmitter& emitter = emitters[i];
        AnimChannelSet* channels = emitter.track != nullptr ? emitter.track->channels : nullptr;
        const float* on = channels != nullptr ? channels->FindChannel(kSwitchChannel) : nullptr;
        if (on != nullptr && *on != 0.0f) {
            // Channels 0 to 8 in order. A channel the track lacks leaves its field at the previous
            // value.
            float* values[9] = {&emitter.translation.x, &emitter.translation.y, &emitter.translation.z,
                                &emitter.rotation.x,    &emitter.rotation.y,    &emitter.rotation.z,
                                &emitter.scale.x,       &emitter.scale.y,       &emitter.scale.z};
            for (uint16_t channel = 0; channel < 9; ++channel) {
                if (const float* value = channels->FindChannel(channel))
                    *values[channel] = *value;
            }
            if (emitter.spawned == 0 && spawnAllowed) {
                spawnList->Spawn(&emitter, nullptr, emitter.resources);
                emitter.spawned = 1;
            }
        } else if (emitter.spawned != 0) {
            spawnList->KillByOwner(&emitter);
            emitter.spawned = 0;
        }
    }
}

void DemoEffect::EndEmitters()
{
    // The effects were spawned with pointers into the emitter array, so they are ended before the
    // array is freed.
    spawnList->KillAll();
    delete[] emitters;
    // The destructor calls this again after the ending state; the null pointer makes the second
    // delete[] do nothing.
    emitters = nullptr;
    emitterCount = 0;
    Demo::ReleaseAnimation(animation);
}

void DemoEffect::Update()
{
    switch (state) {
    case kDemoObjectBuilt:
        state = kDemoObjectLoading;
        break;
    case kDemoObjectLoading:
        Bind();
        state = afterBind == 10 ? kDemoObjectLoaded : afterBind;
        break;
    case kDemoObjectLoaded:
        if (animation != nullptr) {
            animation->SetFrame(startTime);
            // Speed 0 makes this step apply the pose at startTime without moving on. Update never
            // leaves the ready state by itself; the start state has to be set from outside.
            animation->SetSpeed(0.0f);
            animation->Step();
        }
        state = kDemoObjectReady;
        break;
    case kDemoObjectStart:
        if (animation != nullptr)
            animation->SetFrame(startTime);
        state = kDemoObjectPlaying;
        break;
    case kDemoObjectPlaying:
        if (animation != nullptr && animation->IsPlaying()) {
            const int32_t frames = GameFrame.frames;
            // Several elapsed frames are run as single steps so that no switch between them is
            // missed: with 3 frames the delta is 1 for three steps, then 3 again.
            Demo::SetFrameDelta(1);
            for (int32_t i = 0; i < frames; ++i)
                StepEmitters();
            Demo::SetFrameDelta(frames);
        } else if (parts[playSlot ^ 1] != nullptr) {
            parts[playSlot] = nullptr;
            playSlot ^= 1;
            // The new part begins where the elapsed frames put it, in hundredths of a frame: with
            // 3 frames, (3 - 1) * 100 = 200.
            if (Bind() && animation != nullptr)
                animation->SetFrame(float(GameFrame.frames - 1) * 100.0f);
            else
                state = kDemoObjectEnding;
        } else {
            state = kDemoObjectEnding;
        }
        break;
    case kDemoObjectEnding:
        EndEmitters();
        state = kDemoObjectFinished;
        break;
    default:
        break;
    }
}
