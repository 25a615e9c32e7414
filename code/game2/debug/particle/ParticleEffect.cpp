/*
 * Builds a particle effect from a resource list and runs its layers frame by frame. Creation reads
 * the image, then binds textures and patterns, then starts the layers; the order matters because
 * reading clears the bindings and sets the layers idle. Afterwards Start, Stop and Suspend only
 * change layer states, Step hands the emitter to the layers and updates them, and Draw wraps their
 * drawing in a shared graphics state. The effect owns the texture and pattern arrays that
 * CreateFromImage makes, and the layers merely point into them.
 */
#include "game2/debug/particle/ParticleEffect.h"

#include "game2/debug/particle/ParticleMath.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcTevPreset.h"
#include "libsrc2/ravav/render/GcTexture.h"

namespace {

constexpr int32_t kEffectImageEntry = 0;
constexpr int32_t kEffectTextureTable = 1;
constexpr int32_t kEffectPatternTable = 2;
// The effect's draw state: 2D until each layer switches to 3D, alpha blending, texture times vertex
// colour, position, colour and texture coordinates.
constexpr int32_t kEffectProjection = 1;
constexpr int32_t kEffectBlendAlpha = 3;
constexpr int32_t kEffectTevPreset = 1;
constexpr int32_t kEffectVertexPreset = 1;
constexpr uint32_t kEffectDepthTest = 0x301;
constexpr uint32_t kEffectDepthOff = 0x300;
// Clamped texture coordinates, filtered.
constexpr uint32_t kEffectTextureWrap = 0;
constexpr uint32_t kEffectTextureFilter = 1;

uint16_t DoubledLife(uint16_t life)
{
    // Widened to 32 bits so the product cannot wrap before it is capped: 40000 doubles to 80000
    // and is stored as 65535.
    const uint32_t doubled = uint32_t(life) * 2u;
    return uint16_t(doubled > 0xFFFFu ? 0xFFFFu : doubled);
}

} // namespace

ParticleEffect::ParticleEffect() = default;

ParticleEffect::~ParticleEffect()
{
    // The particles go first, while the textures their layers point to still exist.
    for (ParticleLayer& layer : layers)
        layer.ClearParticles();
    for (int32_t i = 0; i < textureCount_; ++i)
        GcTexture::Release(&textures_[i]);
}

std::unique_ptr<ParticleEffect> ParticleEffect::CreateFromImage(RslTable* list, const char** refusal)
{
    const char* unused = nullptr;
    // Binds to a local when the caller passes no refusal pointer, so the branches below can assign
    // without a check. The reasons are string literals, which the caller must not free.
    const char*& why = refusal != nullptr ? *refusal : unused;
    RslTable* images = list != nullptr ? list->GetTable(kEffectImageEntry) : nullptr;
    const void* image = images != nullptr ? images->GetItemData(0) : nullptr;
    if (image == nullptr) {
        why = "its list holds no particle image";
        return nullptr;
    }
    auto effect = std::make_unique<ParticleEffect>();
    switch (effect->ReadImage(image, images->GetItemSize(0))) {
    case kEffectFileOk:
        break;
    case kEffectFileTruncated:
        why = "its particle image is cut short";
        return nullptr;
    case kEffectFileBadMagic:
        why = "its particle image is not a particle image";
        return nullptr;
    case kEffectFileBadVersion:
        why = "its particle image's version is not known";
        return nullptr;
    case kEffectFileTooLarge:
        why = "its particle image holds more layers or keys than an effect takes";
        return nullptr;
    default:
        why = "its particle image is refused";
        return nullptr;
    }
    // The texture and pattern tables are both optional; without one, the layers keep the null
    // bindings set by ReadImage.
    if (RslTable* textures = list->GetTable(kEffectTextureTable)) {
        const int32_t count = int32_t(textures->entryCount);
        effect->textures_ = std::make_unique<GcTexture[]>(size_t(count));
        effect->textureCount_ = count;
        for (int32_t i = 0; i < count; ++i) {
            void* texel = textures->GetItemData(i);
            if (texel != nullptr)
                GcTexture::InitFromImage(static_cast<GcTextureImage*>(texel), &effect->textures_[i],
                                         kEffectTextureWrap, kEffectTextureFilter, 0, false, textures->GetItemSize(i));
        }
        effect->BindTextures(effect->textures_.get(), count);
    }
    if (RslTable* patterns = list->GetTable(kEffectPatternTable)) {
        const int32_t count = int32_t(patterns->entryCount);
        effect->patterns_ = std::make_unique<AnimPattern[]>(size_t(count));
        // A pattern image that is missing or refused leaves its record empty (no cells).
        for (int32_t i = 0; i < count; ++i)
            effect->patterns_[i].Read(patterns->GetItemData(i), patterns->GetItemSize(i));
        effect->BindPatterns(effect->patterns_.get(), count);
    }
    effect->Start();
    return effect;
}

int32_t ParticleEffect::ReadImage(const void* image, size_t size)
{
    auto file = std::make_unique<EffectFile>();
    const int32_t result = DecodeEffectImage(image, size, file.get());
    if (result != kEffectFileOk)
        return result;
    magic = file->magic;
    version = file->version;
    layerCount = file->layerCount;
    // Goes over every slot, not just those in use, so that layers of a previously read image lose
    // their particles and bindings.
    for (int32_t i = 0; i < kMaxLayers; ++i) {
        ParticleLayer& layer = layers[i];
        layer.ClearParticles();
        layer.state = kLayerIdle;
        layer.frame = 0;
        layer.liveCount = 0;
        layer.texture = nullptr;
        layer.textureIndex = -1;
        layer.pattern = nullptr;
        layer.patternIndex = -1;
        if (i >= layerCount)
            continue;
        ApplyEffectLayer(file->layers[i], &layer);
        // Life and interval are doubled and speed is halved on the runtime copy, so reading the
        // same image again does not compound the changes. Life 30 at speed 4 becomes life 60 at
        // speed 2, with the same product of 120.
        layer.life = DoubledLife(layer.life);
        for (int32_t k = 0; k < layer.keyCount; ++k) {
            EmitKey& key = layer.keys[k];
            key.interval = SaturatingDouble(key.interval);
            key.speed *= 0.5f;
            key.gravity *= 0.5f;
        }
    }
    return kEffectFileOk;
}

void ParticleEffect::BindTextures(GcTexture* first, int32_t count)
{
    // Counts the layers that want a texture, not all layers. If layers 0 and 2 have the flag and
    // two textures exist, layer 0 gets texture 0 and layer 2 gets texture 1; a third flagged layer
    // would get null and -1.
    int32_t next = 0;
    for (int32_t i = 0; i < layerCount; ++i) {
        ParticleLayer& layer = layers[i];
        if ((layer.flags & kLayerHasTexture) == 0)
            continue;
        if (next < count) {
            layer.texture = &first[next];
            layer.textureIndex = next;
        } else {
            layer.texture = nullptr;
            layer.textureIndex = -1;
        }
        ++next;
    }
}

void ParticleEffect::BindPatterns(const AnimPattern* first, int32_t count)
{
    int32_t next = 0;
    for (int32_t i = 0; i < layerCount; ++i) {
        ParticleLayer& layer = layers[i];
        if ((layer.flags & kLayerHasPattern) == 0)
            continue;
        if (next < count) {
            layer.pattern = &first[next];
            layer.patternIndex = next;
        } else {
            layer.pattern = nullptr;
            layer.patternIndex = -1;
        }
        ++next;
    }
}

void ParticleEffect::Start()
{
    // Only idle layers start, so this neither resumes a suspended layer nor revives one that is
    // ending.
    for (int32_t i = 0; i < layerCount; ++i)
        if (layers[i].state == kLayerIdle && layers[i].CanStart())
            layers[i].state = kLayerEmitting;
}

void ParticleEffect::Stop()
{
    for (int32_t i = 0; i < layerCount; ++i)
        if (layers[i].state != kLayerIdle)
            layers[i].state = kLayerEnding;
}

void ParticleEffect::Suspend()
{
    for (int32_t i = 0; i < layerCount; ++i)
        if (layers[i].state == kLayerEmitting)
            layers[i].state = kLayerSuspended;
}

bool ParticleEffect::IsIdle() const
{
    // An effect without layers counts as idle.
    for (int32_t i = 0; i < layerCount; ++i)
        if (layers[i].state != kLayerIdle)
            return false;
    return true;
}

void ParticleEffect::Scale(float factor)
{
    for (int32_t i = 0; i < layerCount; ++i)
        layers[i].Scale(factor);
}

void ParticleEffect::Step()
{
    for (int32_t i = 0; i < layerCount; ++i) {
        // Copied on every step, so a position set directly on a layer does not last; move the
        // effect instead.
        layers[i].emitterPos = emitterPos;
        layers[i].emitterRot = emitterRot;
        layers[i].Update();
    }
}

void ParticleEffect::Draw()
{
    if (layerCount <= 0)
        return;
    GcSetDrawState(kEffectProjection, kEffectBlendAlpha, kEffectTevPreset, 0, kEffectVertexPreset);
    GcSetZMode(kEffectDepthTest);
    const bool fog = GcEnableFog(false);
    for (int32_t i = 0; i < layerCount; ++i)
        layers[i].Draw();
    // Alpha flag, depth mode and blend preset are set to fixed values rather than restored from
    // saved ones; only the fog goes back to what GcEnableFog returned above.
    GcSetAlphaFlag(0);
    GcSetZMode(kEffectDepthOff);
    GcSetBlendPreset(kEffectBlendAlpha);
    GcEnableFog(fog);
}
