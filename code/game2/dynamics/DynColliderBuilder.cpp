/*
 * Turns a group description into concrete operators and appends them to a body's list. Build first
 * reserves exactly the room the group type needs, then a small maker object reads the
 * description's words and names and adds the operators one after another. The order within a type
 * matters, because the list later applies its operators in that order and each starts from the
 * point the previous one left. Some operators are also linked to others already in the list, so
 * what earlier groups added can change the outcome.
 */
#include "game2/dynamics/DynColliderBuilder.h"

#include <cstring>
#include <new>

#include "game2/dynamics/DynLegOperators.h"
#include "game2/dynamics/DynOutsideColliders.h"
#include "game2/dynamics/DynPlaneOperators.h"
#include "game2/dynamics/DynShapeOperators.h"

using namespace dynop;

float DynOperatorDesc::Value(int k) const
{
    float value = 0.0f;
    // The word's bits are copied as they are, with no numeric conversion; an index outside 0 to 3
    // gives 0.
    if (k >= 0 && k < 4)
        memcpy(&value, &words[k], 4);
    return value;
}

void DynOperatorDesc::Text(int k, char (&out)[5]) const
{
    // The fifth byte is the terminator for a name that fills all four; a shorter name ends at its
    // own zero byte. A bad index leaves an empty text.
    out[0] = out[4] = 0;
    if (k < 0 || k >= 4)
        return;
    memcpy(out, &words[k], 4);
}

int32_t DynColliderBuilder::OperatorCount(int32_t type)
{
    // These counts have to match what Build adds for the type: Append refuses an operator once the
    // list is full, so a count that is too low would lose the last one and make Build return
    // false.
    switch (type) {
    case 0:
        return 0;
    case 16: case 22: case 23: case 25: case 26: case 27: case 28: case 29: case 31: case 33: case 35: case 37:
        return 2;
    case 24: case 30: case 32: case 34: case 36:
        return 3;
    default:
        return 1;
    }
}

namespace {

// The operators of one group, made in order into the list.
class GroupMaker {
public:
    // Both pointers are dereferenced here, so Build tests them for null before it makes this
    // object.
    GroupMaker(DynColliderList& list_, const DynOperatorDesc& desc_)
        : list(list_), desc(desc_), model(*desc_.model), body(*desc_.body)
    {
    }

    bool ok = true;

    template <typename Op, typename... Args>
    Op* Add(Args&&... args)
    {
        Op* op = new (std::nothrow) Op(static_cast<Args&&>(args)...);
        // Append deletes an operator it refuses, so nothing is left to free here. A failure only
        // clears ok; the remaining operators of the group are still tried.
        if (op == nullptr || !list.Append(op)) {
            ok = false;
            return nullptr;
        }
        return op;
    }

    float E() const { return desc.Value(0); }
    float F() const { return desc.Value(1); }
    float G() const { return desc.Value(2); }
    float H() const { return desc.Value(3); }
    uint32_t AxisC() const { return uint32_t(desc.c); }

    // Kind 1 for the group's nodes: with several rows, value E and names F, G and H; else value 0 and
    // names E and F.
    void NodePlanes()
    {
        char a[5], b[5], c[5];
        if (body.Rows() > 1) {
            desc.Text(1, a);
            desc.Text(2, b);
            desc.Text(3, c);
            Add<DynNodePlanes>(body, E(), a, b, c);
        } else {
            // A single row has no use for value E as a number, so the names start one word
            // earlier, at E instead of F.
            desc.Text(0, a);
            desc.Text(1, b);
            Add<DynNodePlanes>(body, 0.0f, a, b, static_cast<const char*>(nullptr));
        }
    }
    void NodePlanesNamed(int first, int second)
    {
        char a[5], b[5];
        desc.Text(first, a);
        desc.Text(second, b);
        Add<DynNodePlanes>(body, 0.0f, a, b, static_cast<const char*>(nullptr));
    }
    void NodePlanesUnnamed()
    {
        const char* none = nullptr;
        Add<DynNodePlanes>(body, 0.0f, none, none, none);
    }
    void BonePlane() { Add<DynBonePlane>(FindBone(model, desc.nameA, DynBonePlane::kKind), AxisC(), E(), F()); }
    void Floor(float height) { Add<DynFloor>(height, false); }
    void Cylinder() { Add<DynBoneCylinder>(desc.nameA, AxisC(), E(), F()); }
    void SweptCylinder() { Add<DynSweptCylinder>(desc.nameA, AxisC(), E(), F(), desc.nameB, model, body); }
    void Ellipsoid() { Add<DynBoneEllipsoid>(desc.nameA, Vec4{E(), F(), G(), 0.0f}); }
    void PlanePair() { Add<DynPlanePair>(desc.c, desc.d, E() >= 0.0f, F(), G(), desc.nameA, body); }
    DynLegPlanes* LegPlanes(bool flag) { return Add<DynLegPlanes>(model, body, flag, desc.c, desc.d, E(), F()); }
    void BodySides() { Add<DynBodySides>(desc.nameA, desc.nameB, desc.c, desc.d, E(), F(), G(), model); }

    // Type 16: a leg plane on node 0 alone, then a slab that keeps every point on one side by C.
    void LegPlanesOnRoot()
    {
        DynLegPlanes* legs = LegPlanes(false);
        // Setting both ends to 0 narrows InNodeRange to node 0. The pointer is null when the
        // operator could not be added.
        if (legs != nullptr)
            legs->firstNode = legs->lastNode = 0;
        // Only the first two arguments depend on C. kFloatMax is the largest finite float, so an
        // argument set to it or its negative is a bound no finite coordinate passes.
        if (desc.c == 0 || desc.c == 3)
            Add<DynNodeSlab>(0.0f, -kFloatMax, kFloatMax, -kFloatMax);
        else if (desc.c == 1 || desc.c == 2)
            Add<DynNodeSlab>(kFloatMax, 0.0f, kFloatMax, -kFloatMax);
        else
            Add<DynNodeSlab>(0.0f, 0.0f, kFloatMax, -kFloatMax);
    }

private:
    DynColliderList& list;
    const DynOperatorDesc& desc;
    ModelBase& model;
    DynOperatorBody& body;
};

} // namespace

bool DynColliderBuilder::Build(DynColliderList& list, const DynOperatorDesc& desc)
{
    if (desc.type == 0 || desc.model == nullptr || desc.body == nullptr)
        return false;
    // Room is counted from the operators present, not from the old capacity: a list holding 2 that
    // gets a type 24 group ends with capacity 5.
    if (!list.Resize(list.Count() + OperatorCount(desc.type)))
        return false;
    GroupMaker make(list, desc);
    switch (desc.type) {
    case 1: make.NodePlanes(); break;
    case 2: make.BonePlane(); break;
    case 4: make.Add<DynNodeSlab>(make.E(), make.F(), make.G(), make.H()); break;
    case 5: make.Floor(make.E()); break;
    case 6: make.Add<DynFloor>(make.E(), true); break;
    case 8: make.Ellipsoid(); break;
    case 9: make.Cylinder(); break;
    case 10: make.SweptCylinder(); break;
    case 11: make.Add<DynEllipticCylinder>(desc.nameA, make.AxisC(), make.E(), make.F(), make.G()); break;
    case 12: {
        // The gates link to the outside operator that matches the body's shape: the sheet version
        // for several rows, the sphere otherwise. It is looked up in the list as it stands, so a
        // type 21 or 19 group has to be built earlier; without one, linked is null.
        const int32_t linkedKind = desc.body->Rows() > 1 ? DynOutsideSheetSphere::kKind : DynOutsideSphere::kKind;
        const auto* linked = static_cast<const DynOutsideOperator*>(list.FindByKind(linkedKind));
        make.Add<DynLegGates>(*desc.body, desc.c, linked);
        break;
    }
    case 14: make.LegPlanes(true); break;
    case 15: make.LegPlanes(false); break;
    case 16: make.LegPlanesOnRoot(); break;
    case 17: make.PlanePair(); break;
    case 18: make.BodySides(); break;
    case 19: make.Add<DynOutsideSphere>(*desc.body, make.E()); break;
    case 20: make.Add<DynOutsidePlane>(*desc.body, make.E()); break;
    case 21: make.Add<DynOutsideSheetSphere>(*desc.body, make.E()); break;
    case 22: make.NodePlanesNamed(0, 1); make.NodePlanesNamed(2, 3); break;
    // In the combined types with a floor, the floor is appended last and so acts on the point the
    // other shapes have already moved. Type 24 is the exception, with the hip half space after it.
    case 23: make.Cylinder(); make.Floor(make.G()); break;
    case 24: make.Cylinder(); make.Floor(make.G()); make.Add<DynHipHalfSpace>(); break;
    case 25: make.SweptCylinder(); make.Floor(make.G()); break;
    case 26: make.Ellipsoid(); make.Floor(make.H()); break;
    case 27: make.PlanePair(); make.Floor(make.H()); break;
    case 28: make.LegPlanes(true); make.Floor(make.G()); break;
    case 29: make.BonePlane(); make.Floor(make.G()); break;
    case 30:
        make.PlanePair();
        make.Add<DynBonePlane>(static_cast<ModelNode*>(nullptr), make.AxisC(), make.E(), make.F());
        make.Floor(make.H());
        break;
    case 31: make.NodePlanes(); make.Floor(make.G()); break;
    case 32:
        make.Cylinder();
        make.Add<DynBonePlane>(FindBone(*desc.model, desc.nameB, DynBonePlane::kKind), uint32_t(desc.d), make.G(),
                               make.H());
        // The cylinder and the second plane use up all four words, which leaves none for a floor
        // height, hence the constant. Type 37 is in the same position.
        make.Floor(0.2f);
        break;
    case 33: make.BodySides(); make.Floor(make.H()); break;
    case 34: make.Cylinder(); make.NodePlanesUnnamed(); make.Floor(make.G()); break;
    case 35: make.BonePlane(); make.NodePlanesUnnamed(); break;
    case 36: make.BonePlane(); make.NodePlanesUnnamed(); make.Floor(make.G()); break;
    case 37: make.Add<DynNodeSlab>(make.E(), make.F(), make.G(), make.H()); make.Floor(0.2f); break;
    default: break; // no operators of its own: the list keeps one empty slot
    }
    // A sheet's outside operator stops at its node planes: its reach follows their first plane.
    auto* sheet = static_cast<DynOutsideSheetSphere*>(list.FindByKind(DynOutsideSheetSphere::kKind));
    auto* planes = static_cast<DynNodePlanes*>(list.FindByKind(DynNodePlanes::kKind));
    // This runs after each group over the whole list, so the link is made whichever of the two was
    // built first. Only the first operator of each kind takes part. A first plane at distance -0.4
    // gives a reach of 0.4.
    if (sheet != nullptr && planes != nullptr && planes->Record(0) != nullptr)
        sheet->reach = -planes->Record(0)->distance;
    return make.ok;
}
