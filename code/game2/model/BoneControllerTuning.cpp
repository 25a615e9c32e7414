// The controller set's tuning operations: what other code changes on a model's bodies and chains between
// frames.
#include <cstring>
#include <initializer_list>

#include "game2/model/BoneChain.h"
#include "game2/model/BoneControllerSet.h"
#include "game2/model/DynBodyFields.h"
#include "game2/model/ModelNode.h"
#include "game2/system/data/GdPack.h"

namespace {

constexpr int32_t kReactionBody = 8;

// Visits matching bodies in set order, passing over a controller of the kind whose AsBody gives
// null. f cannot end the walk, so the queries below gather their answer in a captured flag. Items
// need no null check because Build stores only controllers that were made.
template <typename F>
void ForEachBody(const BoneControllerSet& set, int32_t kind, F f)
{
    for (int32_t i = 0; i < set.Count(); ++i)
        if (DynObject* item = set.At(i); item->GetKind() == kind)
            if (DynBodyFields* body = item->AsBody())
                f(*body);
}

// Chains are recognised by AsChain alone, so the walk covers both chain kinds without naming them.
template <typename F>
void ForEachChain(const BoneControllerSet& set, F f)
{
    for (int32_t i = 0; i < set.Count(); ++i)
        if (BoneChain* chain = set.At(i)->AsChain())
            f(*chain);
}

} // namespace

// In mode 2 nodeName and the end names go to strcmp and must not be null; mode 1 never reads
// nodeName. A mode 2 chain without links matches nothing.
bool BoneChain::MatchesNodeName(const char* nodeName)
{
    switch (GetNameMatchMode()) {
    case 1:
        return true;
    case 2:
        for (int32_t i = 0; i < linkCount; ++i)
            if (strcmp(links[i].endName, nodeName) == 0)
                return true;
        return false;
    default:
        return false;
    }
}

// Only the first controller of the kind is asked for its body; if that one gives null, later ones
// are not tried.
DynBodyFields* BoneControllerSet::FindBody(int32_t kind) const
{
    DynObject* item = FindByKind(kind);
    return item != nullptr ? item->AsBody() : nullptr;
}

void BoneControllerSet::SetReactionPointFlags(uint8_t value, int32_t id)
{
    if (DynBodyFields* body = FindBody(kReactionBody))
        if (DynReactionPoint* point = body->FindReactionPoint(id))
            point->flags = value;
}

void BoneControllerSet::SetReactionPointEnabled(uint8_t value, int32_t id)
{
    if (DynBodyFields* body = FindBody(kReactionBody))
        if (DynReactionPoint* point = body->FindReactionPoint(id))
            point->enabled = value;
}

void BoneControllerSet::SetReactionPointScale(float value, int32_t id)
{
    if (DynBodyFields* body = FindBody(kReactionBody))
        if (DynReactionPoint* point = body->FindReactionPoint(id))
            point->scale = value;
}

void BoneControllerSet::ResetKind2Motion()
{
    if (DynBodyFields* body = FindBody(2))
        for (int32_t i = 0; i < body->nodeRecordCount; ++i) {
            // The previous value is reset along with the velocities, because an old one would
            // still leave a difference from the current value that reads as movement.
            DynBodyNodeRecord& record = body->nodeRecords[i];
            record.velocity[0] = kVec4Zero;
            record.velocity[1] = kVec4Zero;
            record.previous = record.current;
        }
}

int32_t BoneControllerSet::GetKind2FrameNode()
{
    DynBodyFields* body = FindBody(2);
    if (body == nullptr)
        return 0;
    // The stored value may be the kLastNode marker, which is turned into the node count here. With
    // 12 nodes the marker reads as 12, while a stored 5 reads as 5.
    return body->frameNode == DynBodyFields::kLastNode ? body->nodeCount : body->frameNode;
}

// Record 0 speaks for the whole body, which holds as long as the stiffness is set through
// SetKind2Stiffness, since that writes one value to every record.
float BoneControllerSet::GetKind2Stiffness()
{
    DynBodyFields* body = FindBody(2);
    return body != nullptr && body->nodeRecordCount > 0 ? body->nodeRecords[0].stiffness : -1.0f;
}

DynBodyFields* BoneControllerSet::FindKind2()
{
    return FindBody(2);
}

void BoneControllerSet::SetKind2Follow(uint8_t value)
{
    if (DynBodyFields* body = FindBody(2))
        body->followFrame = value;
}

void BoneControllerSet::SetKind2Stiffness(float value)
{
    if (DynBodyFields* body = FindBody(2))
        for (int32_t i = 0; i < body->nodeRecordCount; ++i)
            body->nodeRecords[i].stiffness = value;
}

void BoneControllerSet::SetKind2FrameNode(int32_t value)
{
    if (DynBodyFields* body = FindBody(2))
        body->frameNode = value;
}

void BoneControllerSet::SetKind1Mode(int32_t value)
{
    ForEachBody(*this, 1, [&](DynBodyFields& body) { body.mode = value; });
}

void BoneControllerSet::SetKind1Enabled(int32_t value, int32_t id)
{
    // The search stops at the first match, so a second kind-1 body with the same id keeps its
    // value. IsKind1Enabled, by contrast, looks at all bodies with the id.
    for (int32_t i = 0; i < count; ++i)
        if (items[i]->GetKind() == 1)
            if (DynBodyFields* body = items[i]->AsBody(); body != nullptr && body->id == id) {
                body->enabled = value;
                return;
            }
}

void BoneControllerSet::SetKind1Enabled01(int32_t value)
{
    SetKind1Enabled(value, 0);
    SetKind1Enabled(value, 1);
}

void BoneControllerSet::SetKind1Enabled23(int32_t value)
{
    SetKind1Enabled(value, 2);
    SetKind1Enabled(value, 3);
}

bool BoneControllerSet::IsKind1Enabled(int32_t id)
{
    bool on = false;
    ForEachBody(*this, 1, [&](DynBodyFields& body) { on = on || (body.id == id && body.enabled != 0); });
    return on;
}

void BoneControllerSet::SetKind2And3Enabled(int32_t a, int32_t b)
{
    ForEachBody(*this, 2, [&](DynBodyFields& body) { body.enabled = a; });
    ForEachBody(*this, 3, [&](DynBodyFields& body) { body.enabled = b; });
}

bool BoneControllerSet::IsKind2Or3Enabled()
{
    bool on = false;
    for (int32_t kind : {2, 3})
        ForEachBody(*this, kind, [&](DynBodyFields& body) { on = on || body.enabled != 0; });
    return on;
}

// The vector is stored as given, without the normalising that SetChainsDirection does.
void BoneControllerSet::SetKind2And3Drive(const Vec4& vector)
{
    for (int32_t kind : {2, 3})
        ForEachBody(*this, kind, [&](DynBodyFields& body) {
            body.driveDirection = vector;
            body.driveWeight = 1.0f;
        });
}

bool BoneControllerSet::IsKind6Enabled()
{
    bool on = false;
    // Only exactly 1 counts as on here, while the queries for kinds 1, 2 and 3 accept any value
    // but 0. After SetKind6Enabled(2) this answers false.
    ForEachBody(*this, 6, [&](DynBodyFields& body) { on = on || body.enabled == 1; });
    return on;
}

void BoneControllerSet::SetKind6Enabled(int32_t value)
{
    ForEachBody(*this, 6, [&](DynBodyFields& body) { body.enabled = value; });
}

void BoneControllerSet::SetKind6Drive(const Vec4& vector)
{
    ForEachBody(*this, 6, [&](DynBodyFields& body) {
        body.driveDirection = vector;
        body.driveWeight = 1.0f;
    });
}

int32_t BoneControllerSet::LookupValue(const char* name)
{
    constexpr int32_t kRecordBytes = 20;
    constexpr size_t kNameBytes = 16;
    const uint8_t* records = lookupRef.GetData();
    if (records == nullptr || lookupRef.slot == nullptr || lookupRef.slot->entry == nullptr)
        return 0;
    // The table's own size bounds the records, whatever record size the slot was opened with.
    const int32_t n = lookupRef.slot->entry->size / kRecordBytes;
    // The division drops an incomplete tail: a table of 50 bytes has two records, and its last 10
    // bytes are not read.
    for (int32_t i = 0; i < n; ++i) {
        const uint8_t* record = records + size_t(i) * kRecordBytes;
        // The extra zero byte ends a name that fills all 16 bytes, which has no terminator in the
        // record. A searched name longer than 16 characters can therefore never match.
        char stored[kNameBytes + 1] = {};
        memcpy(stored, record, kNameBytes);
        if (strcmp(stored, name) == 0) {
            int32_t value;
            memcpy(&value, record + kNameBytes, 4);
            return value;
        }
    }
    return 0;
}

int32_t BoneControllerSet::OfferHit(const DynHitRecord& record)
{
    DynBodyFields* body = FindBody(kReactionBody);
    // Written as a negated comparison so that a NaN strength is turned away too.
    if (body == nullptr || !(record.strength > 0.0f))
        return 0;
    const DynReactionPoint* point = body->FindReactionPoint(record.pointId);
    if (point == nullptr)
        return 0;
    // The raw byte goes back to the caller: a point set to 2 answers 2 and takes no hit, and one
    // set to 0 answers the same as a missing point.
    if (point->enabled != 1)
        return point->enabled;
    // Within a frame the strongest offer stands.
    if (body->hitPending == 0 || record.strength > body->pendingHit.strength) {
        // With strength 3 pending, an offer of 2 or of another 3 changes nothing, yet still
        // answers 1; an offer of 5 replaces the whole record.
        body->pendingHit = record;
        body->hitPending = 1;
    }
    return 1;
}

void BoneControllerSet::PushNearestLink(const LinkPush& push, const char* nodeName)
{
    ForEachChain(*this, [&](BoneChain& chain) {
        if (!(chain.weight > 0.0f) || !chain.MatchesNodeName(nodeName))
            return;
        ChainLink* nearest = nullptr;
        float best = 0.0f;
        for (int32_t i = 0; i < chain.linkCount; ++i) {
            ChainLink& link = chain.links[i];
            if (link.endNode == nullptr)
                continue;
            // The node's world translation is negated, so push.position must follow the same sign
            // convention. A node at (1, 2, 3) is at distance 0 from a position of (-1, -2, -3).
            const Vec4 at = {-link.endNode->world.m[0][3], -link.endNode->world.m[1][3],
                             -link.endNode->world.m[2][3], 1.0f};
            const float d = Vec3DistSq(at, push.position);
            // The null test accepts the first usable link at any distance, so the starting 0 in
            // best never competes. Squared distances 4, 1, 1 pick the second link, because an
            // equal one does not replace it.
            if (nearest == nullptr || d < best) {
                nearest = &link;
                best = d;
            }
        }
        if (nearest != nullptr) {
            Vec4 add;
            Vec4Scale(push.impulse, push.scale, add);
            Vec4Add(nearest->externalVelocity, add);
        }
    });
}

void BoneControllerSet::SetChainsDirection(int32_t group, const Vec4& vector)
{
    // The direction is worked out once for all chains, and the caller's vector is untouched. (0,
    // 3, 4) has squared length 25 and becomes (0, 0.6, 0.8).
    Vec4 direction = vector;
    if (Vec3LengthSq(direction) != 1.0f)
        Vec3NormalizeSafe(vector, direction);
    ForEachChain(*this, [&](BoneChain& chain) {
        if (chain.GetGroup() == group)
            chain.direction = direction;
    });
}

void BoneControllerSet::SetChainsStrength(float value)
{
    ForEachChain(*this, [&](BoneChain& chain) {
        chain.strength = value;
        // effectiveStrength has to be refreshed with every change of strength, or it would keep
        // the old product: value 2 at weight 0.25 gives 0.5. A chain at weight 0 gets 0 here but
        // keeps the new strength, which Activate applies later.
        chain.effectiveStrength = value * chain.weight;
    });
}

void BoneControllerSet::SetChainsStrengthOfGroup(float value, int32_t group)
{
    ForEachChain(*this, [&](BoneChain& chain) {
        if (chain.GetGroup() != group)
            return;
        chain.strength = value;
        chain.effectiveStrength = value * chain.weight;
    });
}

// Neither weight nor enabled is checked, so a chain that is switched off is found as well.
BoneChain* BoneControllerSet::FindChainOfGroup(int32_t group)
{
    for (int32_t i = 0; i < count; ++i)
        if (BoneChain* chain = items[i]->AsChain(); chain != nullptr && chain->GetGroup() == group)
            return chain;
    return nullptr;
}

bool BoneControllerSet::AnyChainActive()
{
    bool active = false;
    // Weight decides, not enabled: a chain just switched off at weight 0.4 still counts as active
    // until its weight reaches 0.
    ForEachChain(*this, [&](BoneChain& chain) { active = active || chain.weight > 0.0f; });
    return active;
}

bool BoneControllerSet::AnyChain()
{
    bool any = false;
    ForEachChain(*this, [&](BoneChain&) { any = true; });
    return any;
}

void BoneControllerSet::ResetChains()
{
    // The flag is also set on chains that are off; it only marks the request, and no link is
    // changed here.
    ForEachChain(*this, [](BoneChain& chain) { chain.reset = 1; });
}

void BoneChain::Activate()
{
    // A chain switched off at weight 0.3 and on again before it reached 0 keeps that 0.3 and its
    // link motion, with no restart. At weight 0 it jumps to 1, where strength x weight is simply
    // strength.
    if (!(weight > 0.0f)) {
        weight = 1.0f;
        effectiveStrength = strength;
        started = 1;
    }
    enabled = 1;
}

void BoneControllerSet::EnableChain(BoneChain& chain)
{
    chain.Activate();
}

void BoneControllerSet::EnableChains()
{
    ForEachChain(*this, EnableChain);
}

void BoneControllerSet::EnableChainsOfGroup(int32_t group)
{
    ForEachChain(*this, [&](BoneChain& chain) {
        if (chain.GetGroup() == group)
            EnableChain(chain);
    });
}

void BoneControllerSet::DisableChains()
{
    // As the weight is untouched, pushes, wind and force still reach these chains while it stays
    // above 0.
    ForEachChain(*this, [](BoneChain& chain) { chain.Deactivate(); });
}

void BoneControllerSet::DisableChainsOfGroup(int32_t group)
{
    ForEachChain(*this, [&](BoneChain& chain) {
        if (chain.GetGroup() == group)
            chain.Deactivate();
    });
}

void BoneControllerSet::AddForceToChains(float scale, const Vec4& vector)
{
    ForEachChain(*this, [&](BoneChain& chain) {
        // The link count is checked before links[0] is touched, since a chain without links may
        // have a null array.
        if (!(chain.weight > 0.0f) || chain.linkCount < 1)
            return;
        Vec4 add;
        Vec4Scale(vector, scale, add);
        Vec4Add(chain.links[0].externalVelocity, add);
    });
}

void BoneControllerSet::AddWindToChains(float scale, const Vec4& vector)
{
    ForEachChain(*this, [&](BoneChain& chain) {
        // Mode 1 is the only difference from AddForceToChains: a chain that accepts just its own
        // end node names takes force but no wind.
        if (!(chain.weight > 0.0f) || chain.GetNameMatchMode() != 1 || chain.linkCount < 1)
            return;
        Vec4 add;
        Vec4Scale(vector, scale, add);
        Vec4Add(chain.links[0].externalVelocity, add);
    });
}
