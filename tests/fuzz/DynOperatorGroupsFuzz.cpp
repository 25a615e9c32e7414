// Fuzz target of the node operator groups a controller body's parameters give, and of its wind table. The
// first byte gives the body's rows (1 to 3) and columns (1 to 4); then come up to four groups of 24 bytes
// {type, side code C, count D (int32 each), words E to H}, built one after another into one list; then up
// to five outside colliders of 20 bytes {priority, centre x, y, z, radius}; the rest is the wind table as
// the data pack stores it, whose first record the body's wind reads. The operators run three frames over a
// small body of legs, spine and a hanging sheet: update, every point constrained, post-update.
#include <cstdint>
#include <cstring>
#include <string>

#include "game2/dynamics/DynColliderBuilder.h"
#include "game2/dynamics/DynWindOscillator.h"
#include "game2/model/ColliderList.h"
#include "game2/system/data/GdPack.h"
#include "support/GdPackWriter.h"
#include "support/game2/DynWindTableWriter.h"
#include "support/game2/FakeNodeTreeModel.h"
#include "support/game2/FakeOperatorBody.h"

namespace {

Matrix44 OperatorOffset(float x, float y, float z)
{
    Matrix44 m = kMatrix44Identity;
    m.SetRow(3, {x, y, z, 1.0f});
    return m;
}

template <typename T>
T OperatorTake(const uint8_t*& p)
{
    T value;
    memcpy(&value, p, sizeof(T));
    p += sizeof(T);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    const int32_t rows = 1 + (*p % 3);
    const int32_t columns = 1 + (*p / 3 % 4);
    ++p;

    FakeNodeTreeModel model;
    const int32_t waist = model.Add("waist", -1, OperatorOffset(0, 10, 0));
    const int32_t thighL = model.Add("ThighL", waist, OperatorOffset(0.5f, -1, 0));
    model.Add("KneeL", thighL, OperatorOffset(0, -2, 0));
    const int32_t thighR = model.Add("ThighR", waist, OperatorOffset(-0.5f, -1, 0));
    model.Add("KneeR", thighR, OperatorOffset(0, -2, 0));
    const int32_t spineA = model.Add("spineA", waist, OperatorOffset(0, 1, 0));
    model.Add("spineB", spineA, OperatorOffset(0, 1, 0));
    model.Add("hipL", waist, OperatorOffset(0.5f, -0.5f, 0));
    model.Add("hipR", waist, OperatorOffset(-0.5f, -0.5f, 0));
    model.Add("kneeL", waist, OperatorOffset(0.5f, -3, 0));
    model.Add("kneeR", waist, OperatorOffset(-0.5f, -3, 0));
    FakeOperatorBody body(rows, columns);
    body.root = FakeNodeTreeModel::NodePointer(waist);
    body.reference = FakeNodeTreeModel::NodePointer(spineA);
    body.rowSpacing = 0.4f;
    for (int32_t r = 0; r < rows; ++r) {
        int32_t parent = waist;
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t i = r * columns + c;
            const int32_t node = model.Add("S" + std::to_string(i), parent, OperatorOffset(float(r) * 0.4f - 0.4f, -1, 0.6f));
            body.nodes[size_t(i)] = FakeNodeTreeModel::NodePointer(node);
            body.parents[size_t(i)] = FakeNodeTreeModel::NodePointer(parent);
            body.points[size_t(i)] = model.nodes[size_t(node)].world.Row(3);
            parent = node;
        }
    }

    DynColliderList list;
    const char* names[2] = {"ThighL", "spineB"};
    for (int group = 0; group < 4 && end - p >= 24; ++group) {
        DynOperatorDesc desc;
        desc.type = OperatorTake<int32_t>(p);
        desc.c = OperatorTake<int32_t>(p);
        desc.d = OperatorTake<int32_t>(p);
        for (uint32_t& word : desc.words)
            word = OperatorTake<uint32_t>(p);
        desc.nameA = names[group & 1];
        desc.nameB = group & 2 ? "left2" : "KneeR";
        desc.model = &model;
        desc.body = &body;
        DynColliderBuilder::Build(list, desc);
    }

    ColliderList::Create();
    for (int k = 0; k < 5 && end - p >= 20; ++k) {
        DynColliderDesc collider;
        collider.kind = OperatorTake<int32_t>(p);
        collider.centre = {OperatorTake<float>(p), OperatorTake<float>(p), OperatorTake<float>(p), 1.0f};
        collider.radius = OperatorTake<float>(p);
        ColliderList::Add(collider);
    }

    GdPackWriter writer;
    writer.Add("windF.gd", Bytes(p, end));
    Bytes image = writer.Build();
    GdPack pack;
    DynWindOscillator wind;
    if (pack.Index(image.data(), uint32_t(image.size()))) {
        GameDataRef ref;
        const std::string field = DynWindField("windF", 0);
        ref.Open(&pack, kDynWindData, field.c_str());
        wind.Setup(rows, columns, ref);
    }

    for (int frame = 0; frame < 3; ++frame) {
        wind.Update(1.0f / 60.0f);
        list.Update(model, body);
        for (int32_t i = 0; i < body.NodeCount(); ++i) {
            Vec4 windValue;
            wind.Value(windValue, i);
            Vec4 out = body.points[size_t(i)];
            uint8_t flag = 0;
            const Vec4 moved = {out.x + windValue.x, out.y - 0.5f, out.z + windValue.z, 1.0f};
            if (list.Constrain(out, flag, body.points[size_t(i)], moved, i))
                body.points[size_t(i)] = out;
        }
        list.PostUpdate(model, body);
    }
    ColliderList::Free();
    return 0;
}
