/*
 * Draws one mesh, either directly or from a deferred list entry. ModelMesh::Draw gathers node,
 * material and entry into a MeshDraw, and the steps then read and amend that record in a fixed
 * order: lights, vertex arrays, depth, textures, alpha, channel colours, blending, channel
 * controls, texture stages, vertex descriptor, and last the matrices and display lists. Material
 * and node state is set again only when it differs from the previous draw remembered in ModelDraw,
 * or when an entry, a light map or the receiver pass forces it.
 */
#include "game2/model/ModelMeshDraw.h"

#include <cstring>

#include "console/gx/GxPixelState.h"
#include "console/gx/GxTexObject.h"
#include "console/gx/GxVertexState.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelDrawEntry.h"
#include "game2/model/ModelDrawState.h"
#include "game2/model/ShadowProjection.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/actors/ActorServices.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "libsrc2/ravav/render/GcStateCache.h"

namespace {

// Console comparison and alpha-combine codes.
constexpr uint32_t kLessEqual = 3, kGreaterEqual = 6, kDrawAlways = 7, kAnd = 0;
// Depth keys: test on with less-or-equal, with and without writes.
constexpr uint32_t kDrawDepthTestNoWrite = 0x301, kDrawDepthTestWrite = 0x10301;
// Vertex attributes, descriptor modes and component types.
constexpr uint32_t kAttrMatrixIndex = 0, kAttrTexMatrix6 = 7, kAttrTexMatrix7 = 8, kAttrPosition = 9,
                   kAttrNormal = 10, kAttrColour0 = 11, kAttrTexCoord0 = 13, kAttrTexCoord4 = 17;
constexpr uint32_t kNone = 0, kDirect = 1, kIndex16 = 3;
constexpr uint32_t kCountXyz = 1, kCountSt = 1, kTypeS16 = 3, kTypeFloat = 4;
constexpr uint32_t kModelVertexFormat = 1;
// The scene kinds that keep character lights on stage materials.
constexpr int32_t kMiniDemoEnded = 10;
constexpr int32_t kSpecialScene = 9;
// Cut-outs pass alpha 128 to 255 with blending off.
constexpr int32_t kBlendOff = 4;
// Indexed by LayerBlendKind, which must stay within 0 to 3. Kind 0, the one SetStageColours lets
// write depth, uses preset 3.
constexpr int32_t kBlendPresetOfKind[4] = {3, 0, 1, 2};
// The index is 1 for mirrored winding plus 2 for a node that culls. Without culling both entries
// are 0 (none); with it, mirrored winding changes 1 (front) to 2 (back).
constexpr uint32_t kCullOfIndex[4] = {0, 0, 1, 2};

uint32_t Rgba(const uint8_t c[4], uint8_t alpha)
{
    return uint32_t(c[0]) << 24 | uint32_t(c[1]) << 16 | uint32_t(c[2]) << 8 | alpha;
}

bool OtherSceneRuns()
{
    const bool cutScene = ShadowProjection::CutSceneLighting();
    // Starts as ended, so a missing link or a failed status query counts as no mini demo.
    int32_t state = kMiniDemoEnded;
    uint8_t displayBlock = 0;
    MiniDemoLink* demo = ActorPortSet.miniDemo;
    const bool miniDemo = demo != nullptr && demo->Status(&state, &displayBlock) && state != kMiniDemoEnded;
    return cutScene || miniDemo;
}

// An entry with a negative id or bit yields 0, so callers can clear or add the result without
// testing it.
uint32_t EntryBit(const LightEntry& entry)
{
    return entry.lightId >= 0 && entry.lightBit >= 0 ? uint32_t(entry.lightBit) : 0;
}

// Step 3: the two light masks, the feature marks and the masks of the features.
void SettleLights(MeshDraw& d)
{
    const Lighting::State& lights = Lighting::GetState();
    const Model& model = *d.node->model;
    // Mask 0 lights ordinary materials and mask 1 toon materials, as SetChannelControls uses them.
    d.mask[0] = d.node->lightMask[0] & lights.characterMask;
    d.mask[1] = d.node->lightMask[1] & lights.characterMask;
    const bool otherScene = OtherSceneRuns();
    // Splits the first four lights between the masks: a light whose mark is 1 leaves mask 0, any
    // other leaves mask 1. While another scene runs, mask 1 keeps those others as well.
    for (int32_t e = 0; e < 4; ++e) {
        const LightEntry& entry = lights.entries[e];
        const uint32_t bit = EntryBit(entry);
        if (entry.characterLight == 1)
            d.mask[0] &= ~bit;
        else if (!otherScene)
            d.mask[1] &= ~bit;
    }
    for (int32_t e = 0; e < 4; ++e) {
        const LightEntry& entry = lights.entries[e];
        // A light with an owner shines only on that model; one without an owner stays for
        // everybody.
        if (entry.owner != nullptr && entry.owner != ModelDraw.drawing) {
            d.mask[0] &= ~EntryBit(entry);
            d.mask[1] &= ~EntryBit(entry);
        }
    }
    // In this kind of scene numbered objects lose lights 1 and 4 to 7, and other models lose light
    // 3. The toon mask is not touched.
    if (DaRidiziVude::demo != nullptr && DaRidiziVude::demo->DataKind() == kSpecialScene) {
        if (model.numberedObject != 0) {
            d.mask[0] &= ~EntryBit(lights.entries[1]);
            for (int32_t e = 4; e < 8; ++e)
                d.mask[0] &= ~EntryBit(lights.entries[e]);
        } else {
            d.mask[0] &= ~EntryBit(lights.entries[3]);
        }
    }
    // The three features compete for one extra lighting channel, so each is allowed only when
    // those before it are off: second channel, then point light, then reflection.
    d.secondChannel = (d.materialFlags & ModelMaterialFlag::kSecondChannel) != 0;
    d.pointLight = !d.secondChannel && lights.point.enabled != 0;
    d.reflection = !d.secondChannel && !d.pointLight && (d.materialFlags & ModelMaterialFlag::kReflection) != 0;
    d.secondChannelMask = 0;
    // The mark is read from entry k, but the light added is its partner kSecondChannelEntry places
    // further on.
    for (int32_t k = 0; k < 4; ++k)
        if (lights.entries[k].characterLight != 0)
            d.secondChannelMask |= EntryBit(lights.entries[Lighting::kSecondChannelEntry + k]);
    d.reflectionMask = 0;
    for (int32_t e = 12; e < 16; ++e)
        d.reflectionMask |= EntryBit(lights.entries[e]);
    // Unlit draws get no light on any channel.
    if (ModelDraw.unlit != 0 || d.node->unlit != 0)
        d.mask[0] = d.mask[1] = d.secondChannelMask = d.reflectionMask = 0;
}

// Step 4 (node part): the vertex arrays of the node's positions and colours.
void SetVertexArrays(const MeshDraw& d)
{
    const ModelNode& node = *d.node;
    const ModelNodeRecord& record = *node.record;
    // Positions are three floats (12 bytes) or three 16-bit integers (6 bytes). For integers the
    // low five bits of the format are the number of fraction bits: with 8, a raw 256 means 1.0.
    const bool floats = record.positionFormat == kModelFloatPositions;
    GxSetVertexAttrFormat(kModelVertexFormat, kAttrPosition, kCountXyz, floats ? kTypeFloat : kTypeS16,
                          floats ? 0 : uint32_t(record.positionFormat) & 31);
    const void* positions = record.positions;
    // A morph has two output buffers, and the low bit of its toggle picks the one to draw from.
    if (node.morph != nullptr)
        positions = node.morph->output[node.morph->toggle & 1];
    // A vertex animation rewrites the record's own array in place, so its positions are the record's.
    GxSetArray(kAttrPosition, positions, floats ? 12 : 6);
    if (d.vertexColours)
        GxSetArray(kAttrColour0, record.colours, 2);
}

// Step 5; true when the node's depth offset was set.
bool SetDepth(MeshDraw& d)
{
    // The node's offset comes first, then its no-write flag, and the mesh's own depth codes count
    // only when the node has neither. nodeDepthNoWrite stops the later colour step from turning
    // depth writes on again.
    const float offset = ModelBigEndianFloat(d.node->record->depthOffset);
    if (offset != 0.0f) {
        GxSetDepthOffset(offset);
        GcSetZMode(kDrawDepthTestNoWrite);
        d.nodeDepthNoWrite = true;
        return true;
    }
    if ((d.nodeFlags & ModelNodeFlag::kNoDepthWrite) != 0) {
        GcSetZMode(kDrawDepthTestNoWrite);
        d.nodeDepthNoWrite = true;
    } else if (d.mesh->record->depthCode == 0xFFFE)
        GxSetDepthOffset(-1.0e-6f);
    else if (d.mesh->record->depthCode == 0xFFFF)
        GxSetDepthOffset(1.0e-6f);
    return false;
}

void RestoreDepth(const MeshDraw& d, bool offsetSet)
{
    // An offset needs both the offset and the depth mode put back, the flag only the mode. This is
    // why SetDepth reports the offset case on its own.
    if (offsetSet) {
        GxSetDepthOffset(0.0f);
        GcSetZMode(kDrawDepthTestWrite);
    } else if ((d.nodeFlags & ModelNodeFlag::kNoDepthWrite) != 0) {
        GcSetZMode(kDrawDepthTestWrite);
    }
}

void RestoreFog(const MeshDraw& d)
{
    // The mark is set only when fog was on as the draw began, so fog that was already off is not
    // turned on here.
    if (d.fogSwitchedOff)
        GcEnableFog(true);
}

// Step 8: the counted layers to maps 0 to 4 (when the material changed), then the reflection layers to
// map 6 on every draw.
void BindMaps(const MeshDraw& d)
{
    ModelMaterial& material = *d.material;
    if (d.materialChanged) {
        uint32_t map = 0;
        for (uint32_t i = 0; i < material.layerCount && map < 5; ++i) {
            MaterialLayer& layer = material.layers[i];
            // An uncounted layer takes no map number, but a counted one without a texture does, so
            // the layers after it keep their maps. With a counted layer, an uncounted one, a
            // counted one without texture and another counted one, the last gets map 2.
            if (!IsCountedLayer(layer))
                continue;
            if (layer.texture != nullptr)
                GcBindTextureSlot(map, DrawnTexture(*layer.texture));
            ++map;
        }
    }
    // Both kinds share map 6. The clamp layer is handled second, so its texture wins when a
    // material has both.
    for (uint32_t bit : {ModelLayerFlag::kReflection, ModelLayerFlag::kClampBoth})
        for (uint32_t i = 0; i < material.layerCount; ++i)
            if ((material.layers[i].record->flags & bit) != 0) {
                if (material.layers[i].texture != nullptr)
                    GcBindTextureSlot(6, &material.layers[i].texture->entry);
                break;
            }
}

void SetAlphaTestAtLeast(uint32_t reference)
{
    // The second comparison always passes and is joined by "and", so the first alone decides.
    GcSetAlphaCompare(kGreaterEqual, reference, kAnd, kDrawAlways, 0);
}

// Step 9; false when the draw continues at the vertex descriptor (a shadow mesh).
bool SetMaterialAlpha(MeshDraw& d)
{
    if (d.shadowMesh) {
        const uint8_t* shadow = ModelDraw.shadowColour;
        // The model's fade weakens the shadow: alpha 128 with strength 128 gives 64. Without alpha
        // the strength is used as it is.
        const uint8_t alpha = d.alphaEnable != 0 ? uint8_t(uint32_t(d.alpha) * shadow[3] / 256) : shadow[3];
        GcSetKonstColor(0, Rgba(shadow, alpha));
        GcSetChanMatColor(2, 0xFFFFFFFFu);
        return false;
    }
    if (d.alphaEnable != 0) {
        // The threshold falls with the alpha, so that the test does not cut a fading mesh away:
        // 255 gives 32, 128 gives 16, and anything below 16 gives 1. The minimum of 1 still
        // rejects fully transparent pixels.
        const uint32_t reference = uint32_t(d.alpha) * 32 / 255;
        SetAlphaTestAtLeast(reference > 1 ? reference : 1);
    } else {
        // The stored alpha is ignored while alpha is off. Later steps multiply by d.alpha, so it
        // has to be 255 by then.
        d.alpha = 255;
    }
    GcSetChanMatColor(2, Rgba(d.colour, d.alpha));
    GcSetKonstColor(0, Rgba(d.colour, d.alpha));
    return true;
}

// Step 13.
void SetBlending(const MeshDraw& d)
{
    if ((d.drawOptions & ModelDrawOption::kCutOut) != 0) {
        GcSetBlendPreset(kBlendOff);
        GcSetAlphaCompare(kGreaterEqual, 128, kAnd, kLessEqual, 255);
    } else {
        GcSetBlendPreset(kBlendPresetOfKind[LayerBlendKind(*d.firstLayer)]);
    }
}

// Step 17.
void SetVertexDescriptor(const MeshDraw& d)
{
    for (uint32_t i = 0; i < d.texCoordSets && i < 8; ++i)
        GxSetVertexAttrFormat(kModelVertexFormat, i < 4 ? kAttrTexCoord0 + i : kAttrTexCoord4, kCountSt, kTypeS16,
                              10);
    // The descriptor must match the display list exactly. An attribute left from the previous mesh
    // would change the vertex size and shift all data after it.
    GxClearVertexDescriptor();
    // A skinned mesh carries its matrix indices in each vertex. The texture matrix index sits in
    // slot 7 for a mesh with vertex colours, otherwise in slot 6.
    if (d.mesh->skin != nullptr) {
        GxSetVertexDescriptor(kAttrMatrixIndex, kDirect);
        GxSetVertexDescriptor(d.vertexColours ? kAttrTexMatrix7 : kAttrTexMatrix6, kDirect);
    }
    GxSetVertexDescriptor(kAttrPosition, kIndex16);
    // Normals lie in the display list itself, while positions and colours are 16-bit indices into
    // the arrays set by SetVertexArrays.
    GxSetVertexDescriptor(kAttrNormal, kDirect);
    GxSetVertexDescriptor(kAttrColour0, d.vertexColours ? kIndex16 : kNone);
    for (uint32_t i = 0; i < d.texCoordSets && i < 8; ++i)
        GxSetVertexDescriptor(kAttrTexCoord0 + i, kDirect);
}

} // namespace

void SwitchFogOff(MeshDraw& d)
{
    GcEnableFog(false);
    // Copies the state noted at the start of the draw instead of reading it now, so a second call
    // in the same draw does not lose it.
    d.fogSwitchedOff = d.fogWasOn;
}

GcTexture* DrawnTexture(ModelTexture& texture)
{
    return texture.overrideEntry != nullptr ? texture.overrideEntry : &texture.entry;
}

// With an entry the mesh argument is ignored, and alpha, colour and the shadow mark come from the
// entry instead of the node.
void ModelMesh::Draw(ModelMesh* mesh, const ModelDrawEntry* entry)
{
    if (entry != nullptr) {
        if ((entry->flags & ModelDrawEntryFlag::kDrop) != 0)
            return;
        mesh = entry->mesh;
    }
    // A mesh whose material record matched none of the model's materials has nothing to draw with.
    if (mesh->material == nullptr)
        return;
    MeshDraw d{};
    d.mesh = mesh;
    d.node = mesh->node;
    d.material = mesh->material;
    d.entry = entry;
    d.nodeFlags = d.node->record->flags;
    d.drawOptions = d.node->record->drawOptions[0];
    d.materialFlags = d.material->record->flags;
    d.firstLayer = d.material->layerCount != 0 ? &d.material->layers[0] : nullptr;
    d.texCoordSets = mesh->record->texCoordSets;
    d.vertexColours = (d.node->drawBits & ModelNodeDrawBit::kColours) != 0;
    d.toon = (d.materialFlags & ModelMaterialFlag::kToon) != 0;
    const uint8_t* colour = d.node->colour;
    if (entry != nullptr) {
        d.alphaEnable = entry->flags & ModelDrawEntryFlag::kAlphaEnabled;
        d.alpha = entry->alpha;
        colour = entry->colour;
        d.shadowMesh = (entry->flags & ModelDrawEntryFlag::kShadow) != 0;
    } else {
        d.alphaEnable = d.node->alphaEnable;
        d.alpha = d.node->alpha;
    }
    memcpy(d.colour, colour, 4);
    // Has to be read before any step switches the fog off, as RestoreFog depends on it.
    d.fogWasOn = GcRender.fogOn != 0;

    const bool receiver = ModelDraw.receiverPass != 0;
    ModelTexture* firstTexture = d.firstLayer != nullptr ? d.firstLayer->texture : nullptr;
    d.lightMap = firstTexture != nullptr && firstTexture->lightMapEntry != nullptr;
    // An entry brings its own alpha and colour, which a comparison of material pointers cannot
    // notice, so it always sets the whole state.
    d.materialChanged = d.material != ModelDraw.lastMaterial || entry != nullptr || d.lightMap || receiver;
    d.nodeChanged = d.node != ModelDraw.lastNode || entry != nullptr || receiver;

    SettleLights(d);

    // Starting values for a new material. SetMaterialAlpha replaces the threshold of 32 for normal
    // meshes, but the receiver pass skips that step and keeps it.
    if (d.materialChanged) {
        GcSetChanCtrl(2, false, 0, 0, 0, 0, 2);
        SetAlphaTestAtLeast(32);
    }
    if (d.nodeChanged) {
        if ((d.nodeFlags & ModelNodeFlag::kNoFog) != 0) {
            SwitchFogOff(d);
            d.pointLight = false;
        }
        SetVertexArrays(d);
    }
    // Runs on every draw, even with node and material unchanged, because the depth code belongs to
    // the mesh and the end of each draw restores the depth mode.
    const bool depthOffset = SetDepth(d);

    // The receiver pass skips textures, colours, blending and culling, and sends only the
    // geometry.
    if (!receiver) {
        // A mesh without a texture on its first layer is not drawn; it leaves no depth or fog change behind.
        if (firstTexture == nullptr) {
            RestoreDepth(d, depthOffset);
            RestoreFog(d);
            return;
        }
        BindMaps(d);
        // False only for a shadow mesh, which then goes straight to the vertex descriptor. Shadow
        // meshes always come with an entry, so materialChanged is set and the call is made.
        const bool materialState = !d.materialChanged || SetMaterialAlpha(d);
        if (materialState) {
            d.lit = (d.materialFlags & ModelMaterialFlag::kUnlit) == 0 && d.node->unlit == 0 && d.mask[0] != 0;
            if (d.materialChanged || d.nodeChanged) {
                if (GcCache.force != 0)
                    GcCache.indStageCount = 0;
                if (d.materialChanged) {
                    SetChannelColours(d);
                    if (entry == nullptr || entry->drawMode != 0)
                        SetBlending(d);
                }
                // Follows the colours because they can clear the point light, and is repeated for
                // a new node because the light masks and vertex colours are the node's.
                SetChannelControls(d);
                SetTexGensAndStages(d);
                // The mirrored pass of Model::Draw holds this lock to keep its own cull mode.
                if (GcModelCullLock == 0)
                    GcSetCullMode(kCullOfIndex[(d.node->model->mirrorWinding != 0 ? 1 : 0) +
                                               ((d.nodeFlags & ModelNodeFlag::kCull) != 0 ? 2 : 0)]);
            }
        }
    }
    if (d.materialChanged || d.nodeChanged)
        SetVertexDescriptor(d);
    DrawMatricesAndLists(d);

    RestoreDepth(d, depthOffset);
    if (!receiver && !d.shadowMesh)
        RestoreFog(d);
    ModelDraw.lastNode = d.node;
    // An entry draw leaves its own alpha and colour in the registers, so the material is forgotten
    // and the next direct draw with it sets everything again.
    ModelDraw.lastMaterial = entry != nullptr ? nullptr : d.material;
}
