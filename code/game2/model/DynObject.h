#pragma once
// The interface of every bone controller: an object that moves, aims or constrains some of a model's nodes
// each frame on top of the motion pose (chains of hair and cloth, limb bodies, hit reactions, coat flaps,
// break-apart pieces). The controller set (BoneControllerSet.h) owns its controllers, sets each up once
// and steps them in three passes a frame. Game thread only.
#include <cstdint>

class BoneChain;
class DynBodyFields;
class ModelBase;
struct GameDataRef;

class DynObject {
public:
    virtual ~DynObject() = default;
    // The controller kind: 1, 2, 3, 4, 6 and 8 bodies, 100 and 101 bone chains, 1000 coat flaps, 1100
    // break-apart pieces.
    virtual int32_t GetKind() { return 0; }
    // A body's list of dynamics nodes (the record naming its chain's first node); a bone chain's name (a C
    // string).
    virtual const void* GetNodes() { return nullptr; }
    // The object's body values for the body kinds (every object built on a node chain, DynChain.h), its
    // chain values for the bone chains, else null.
    virtual DynBodyFields* AsBody() { return nullptr; }
    virtual BoneChain* AsChain() { return nullptr; }
    // Once, with a reference to the controller's parameter record, which may be empty. A controller that
    // keeps the reference copies it (taking a reference of its own).
    virtual void Setup(ModelBase& model, const GameDataRef& param) {}
    // The three passes of a frame, each run over every controller before the next begins.
    virtual void PreStep(ModelBase& model) {}
    virtual void Step(ModelBase& model) {}
    virtual void PostStep(ModelBase& model) {}
    virtual void DrawDebug(ModelBase& model) {}
};
