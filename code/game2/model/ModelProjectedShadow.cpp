// A model's projected-shadow set-up and the models that share its shadow texture.
#include "game2/model/Model.h"

// Each call replaces the receiver and root node, but the sizes and texture are fixed by the first
// call, which sets ready; later sizes are ignored.
void Model::SetupProjectedShadow(float fixedHalfWidth, Model* receiver, ModelNode* rootNode, float fixedHalfHeight,
                                 int32_t textureWidth, int32_t textureHeight)
{
    ModelProjectedShadow& s = projectedShadow;
    s.receiver = receiver;
    s.rootNode = rootNode;
    if (s.ready != 0)
        return;
    s.fixedHalfWidth = fixedHalfWidth;
    s.fixedHalfHeight = fixedHalfHeight;
    // A negative size picks kModelShadowTextureSize, while a width of 0 stays 0 and makes no
    // texture.
    s.textureWidth = textureWidth < 0 ? kModelShadowTextureSize : textureWidth;
    s.textureHeight = textureHeight < 0 ? kModelShadowTextureSize : textureHeight;
    s.texture = GcTexture{};
    // Copy format 3: the shadow needs only the alpha the pass writes.
    if (s.textureWidth > 0)
        GcTexture::CreateTarget(&s.texture, s.textureWidth, s.textureHeight, 3);
    s.ready = 1;
}

bool Model::AddShadowSharer(Model* sharer, ModelNode* rootNode)
{
    if (sharer == nullptr || shadowSharerCount >= kModelMaxShadowSharers)
        return false;
    // Leaving the earlier owner first keeps a sharer in one list, and stops a second entry when
    // that owner is this model.
    if (sharer->shadowOwner != nullptr)
        sharer->shadowOwner->RemoveShadowSharer(sharer);
    // The sharer gives up its own sharers.
    sharer->RemoveShadowSharer(nullptr);
    sharer->projectedShadow.rootNode = rootNode;
    shadowSharers[shadowSharerCount++] = sharer;
    sharer->shadowOwner = this;
    return true;
}

void Model::RemoveShadowSharer(Model* sharer)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < shadowSharerCount; ++i) {
        Model* s = shadowSharers[i];
        if (sharer == nullptr || s == sharer)
            s->shadowOwner = nullptr;
        else
            shadowSharers[kept++] = s;
        // The rest moves down one slot in order: removing B from A, B, C leaves A, C, and the slot
        // after them is nulled below.
        if (sharer != nullptr && s == sharer) {
            for (++i; i < shadowSharerCount; ++i)
                shadowSharers[kept++] = shadowSharers[i];
            break;
        }
    }
    for (int32_t i = kept; i < shadowSharerCount; ++i)
        shadowSharers[i] = nullptr;
    shadowSharerCount = kept;
}

Vec3 Model::GetShadowCentre() const
{
    // Without a root node the centre is the origin.
    const ModelNode* node = GetShadowRootNode();
    if (node == nullptr)
        return {};
    return {node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]};
}
