#include "PlayerBody.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "SampleImages.h"
#include "SampleParts.h"
#include "SlashReactions.h"
#include "support/Ga2Writer.h"
#include "support/game2/LoadedMotion.h"
#include "support/game2/SampleGameNames.h"

namespace {

// The key a node or a track is matched by: its first eight characters, upper-cased, read as a little-endian
// number. The motion binding walks siblings in ascending order of it.
uint64_t NameKey(const std::string& name)
{
    uint64_t key = 0;
    for (size_t i = 0; i < name.size() && i < 8; ++i) {
        const char c = name[i] >= 'a' && name[i] <= 'z' ? char(name[i] - 'a' + 'A') : name[i];
        key |= uint64_t(uint8_t(c)) << (8 * i);
    }
    return key;
}

template <typename Item>
void SortByKey(std::vector<Item>& items)
{
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return NameKey(a.name) < NameKey(b.name); });
    for (Item& item : items)
        SortByKey(item.children);
}

Gm2Writer::Node Joint(const char* name, float x, float y, float z, std::vector<Gm2Writer::Node> children = {})
{
    Gm2Writer::Node node;
    node.name = name;
    node.translation[0] = x;
    node.translation[1] = y;
    node.translation[2] = z;
    node.children = std::move(children);
    return node;
}

// The skin's binding groups, each one matrix of the mesh: the bones alone, then the tops of the legs, which
// bend half with the hips.
enum Group : uint8_t { kHips, kTorso, kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kLeftHip, kRightHip };

// A box from its corners in the model's rest pose, its bottom four corners moved by one group and its top
// four by another, drawn as one mesh per material.
struct Part {
    float x0, x1, y0, y1, z0, z1;
    Group bottom, top;
};

// The figure stands kBodyHeight tall on its origin, facing +Z (its right side is -X), the hips' joint at 7.5
// units above its feet.
constexpr float kHipY = 7.5f, kWaistY = 8.5f, kNeckY = 13.0f, kShoulderY = 12.6f, kShoulderX = 3.5f,
                kLegX = 1.2f, kArmLength = 5.2f;
constexpr float kTorsoHalf = 0.9f * sample_game::kBodyHalfWidth;
constexpr Part kTrunk[] = {
    {-2.2f, 2.2f, 6.5f, kWaistY, -1.4f, 1.4f, kHips, kHips},
    {-kTorsoHalf, kTorsoHalf, kWaistY, kNeckY, -1.5f, 1.5f, kTorso, kTorso},
    {kShoulderX - 0.7f, kShoulderX + 0.7f, kShoulderY - kArmLength - 0.3f, kShoulderY + 0.2f, -0.7f, 0.7f, kLeftArm,
     kLeftArm},
    {-kShoulderX - 0.7f, -kShoulderX + 0.7f, kShoulderY - kArmLength - 0.3f, kShoulderY + 0.2f, -0.7f, 0.7f, kRightArm,
     kRightArm},
    {kLegX - 0.85f, kLegX + 0.85f, 0.0f, kHipY, -0.85f, 0.85f, kLeftLeg, kLeftHip},
    {-kLegX - 0.85f, -kLegX + 0.85f, 0.0f, kHipY, -0.85f, 0.85f, kRightLeg, kRightHip},
};
constexpr Part kHeadPart = {-1.4f, 1.4f, kNeckY + 0.3f, sample_game::kBodyHeight, -1.4f, 1.4f, kHead, kHead};

// Adds the part's corners to the positions (and, for a skin, their groups) and its six faces.
void AddPart(const Part& part, std::vector<float>& positions, std::vector<uint8_t>* groups, std::vector<Face>& faces)
{
    const uint16_t first = uint16_t(positions.size() / 3);
    for (int corner = 0; corner < 8; ++corner) {
        const bool top = corner >= 4;
        positions.insert(positions.end(), {corner % 2 != 0 ? part.x1 : part.x0, top ? part.y1 : part.y0,
                                           corner % 4 >= 2 ? part.z1 : part.z0});
        if (groups != nullptr)
            groups->push_back(top ? part.top : part.bottom);
    }
    const auto at = [first](uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        return std::array<uint16_t, 4>{uint16_t(first + a), uint16_t(first + b), uint16_t(first + c),
                                       uint16_t(first + d)};
    };
    const struct {
        std::array<uint16_t, 4> corners;
        int8_t normal[3];
    } sides[6] = {{at(4, 5, 0, 1), {0, 0, -64}}, {at(6, 7, 2, 3), {0, 0, 64}}, {at(4, 6, 0, 2), {-64, 0, 0}},
                  {at(5, 7, 1, 3), {64, 0, 0}},  {at(6, 7, 4, 5), {0, 64, 0}}, {at(2, 3, 0, 1), {0, -64, 0}}};
    for (const auto& side : sides)
        faces.push_back({{side.corners[0], side.corners[1], side.corners[2], side.corners[3]},
                         {side.normal[0], side.normal[1], side.normal[2]}});
}

// Channels of a node track: rotations about X, Y and Z.
constexpr uint16_t kRotX = 3, kRotY = 4, kRotZ = 5;
constexpr uint32_t kMotionLength = 6000;

// A channel keyed at the given (value, hundredths of a frame until the next key) pairs, linear between them.
Ga2Writer::List Keys(uint16_t channel, std::vector<double> valueAndDuration)
{
    const uint16_t keys = uint16_t(valueAndDuration.size() / 2);
    return Ga2Writer::List{channel, {KeyBlock(kKeyLinear, 0, keys, std::move(valueAndDuration))}};
}

Ga2Writer::List Still(uint16_t channel, double value)
{
    return Keys(channel, {value, double(kMotionLength), value, 0});
}

// A swing between -a and a, twice over the motion's length (a stride each way per half), starting at 0.
Ga2Writer::List Swing(uint16_t channel, double a)
{
    constexpr double q = kMotionLength / 8.0;
    return Keys(channel, {0, q, a, q, 0, q, -a, q, 0, q, a, q, 0, q, -a, q, 0, 0});
}

enum class Pose { kStand, kDrawn, kWalk, kDrawnWalk, kSlash };

// The motions that step, by their number: the free walk's and run's (common motions 3 to 10) and, by their
// entry in a set's list (set motion 127 + entry), the drawn stance's steps (set motions 130 to 141, three a
// direction, which the player lays on its motion slots and mixes by the stick), its moves with a target (142,
// 143) and its walks holding a charge (144 to 151). The slashes are set motions 229 to 238.
constexpr int32_t kFirstWalk = 3, kLastWalk = 10;
constexpr int32_t kFirstStep = 3, kLastStep = 24;
constexpr int32_t kFirstSlash = 102, kLastSlash = 111;

Pose PoseOf(int32_t number)
{
    if (number < 1000)
        return number >= kFirstWalk && number <= kLastWalk ? Pose::kWalk : Pose::kStand;
    const int32_t entry = number - 1000;
    if (entry >= kFirstStep && entry <= kLastStep)
        return Pose::kDrawnWalk;
    return entry >= kFirstSlash && entry <= kLastSlash ? Pose::kSlash : Pose::kDrawn;
}

// The sword arm held out before the body, the blade forward and a little down.
constexpr double kHoldOut = -0.9;

// The sheathe motions (common motions 24, and 25 of the fourth blade's set) put the blade away 82 and 88
// frames in: they last long enough for that, or the show would end with the blade still out in a free stance.
constexpr int32_t kFirstSheathe = 24, kLastSheathe = 25;
constexpr uint32_t kSheatheLength = 9000;

// The finishing blows (set motions 239 to 242) last past the end of their hit window, 32 frames in: the
// blow is readied 3 frames before that end and slowed down from the frame after, which a shorter motion
// would never reach.
constexpr int32_t kFirstFinisher = 1000 + 239 - 127, kLastFinisher = 1000 + 242 - 127;
constexpr uint32_t kFinisherLength = 8000;

uint32_t LengthOf(int32_t number)
{
    if (number >= kFirstSheathe && number <= kLastSheathe)
        return kSheatheLength;
    return number >= kFirstFinisher && number <= kLastFinisher ? kFinisherLength : kMotionLength;
}

Ga2Writer::Track Track(const char* name, std::vector<Ga2Writer::List> lists, uint32_t length,
                       std::vector<Ga2Writer::Track> children = {})
{
    return KeyedTrack(name, std::move(lists), length, std::move(children));
}

} // namespace

Gm2Writer PlayerBodyModel()
{
    Gm2Writer model;
    model.textures = {SolidTexture("PIX0000", sample_game::kBodyColour), SolidTexture("FACE", sample_game::kHeadColour)};
    model.materials.resize(2);
    model.materials[0].name = "BODY";
    model.materials[0].layers[0].texture = 0;
    model.materials[1].name = "HEAD";
    model.materials[1].layers[0].texture = 1;

    Gm2Writer::Node hand = Joint("WPN_R", 0.0f, -kArmLength, 0.0f);
    // The grip's axis (+Y of the weapon) points forward out of the fist.
    hand.rotation[0] = 1.5707963f;
    Gm2Writer::Node hold = Joint("HOLD", 0.0f, 3.5f, -1.9f);
    hold.rotation[2] = 2.6f;
    Gm2Writer::Node spine =
        Joint("SPINE", 0.0f, kWaistY - kHipY, 0.0f,
              {Joint("HEAD", 0.0f, kNeckY - kWaistY, 0.0f), Joint("ARM_L", kShoulderX, kShoulderY - kWaistY, 0.0f),
               Joint("ARM_R", -kShoulderX, kShoulderY - kWaistY, 0.0f, {hand}), hold});
    Gm2Writer::Node body =
        Joint("BODY", 0, 0, 0,
              {Joint("NAVEL", 0.0f, kHipY, 0.0f, {spine, Joint("LEG_L", kLegX, 0, 0), Joint("LEG_R", -kLegX, 0, 0)})});

    Gm2Writer::Node skin;
    skin.name = "SKIN";
    std::vector<uint8_t> groups;
    std::vector<Face> trunkFaces, headFaces;
    for (const Part& part : kTrunk)
        AddPart(part, skin.positions, &groups, trunkFaces);
    AddPart(kHeadPart, skin.positions, &groups, headFaces);
    const uint16_t count = uint16_t(groups.size());
    skin.meshes = {FacesMesh(trunkFaces, count, groups), FacesMesh(headFaces, count, groups)};
    skin.meshes[0].skinGroup = skin.meshes[1].skinGroup = 0;
    skin.meshes[1].material = 1;
    skin.bindings = {{{{"NAVEL", 1.0f}},
                      {{"SPINE", 1.0f}},
                      {{"HEAD", 1.0f}},
                      {{"ARM_L", 1.0f}},
                      {{"ARM_R", 1.0f}},
                      {{"LEG_L", 1.0f}},
                      {{"LEG_R", 1.0f}},
                      {{"LEG_L", 0.5f}, {"NAVEL", 0.5f}},
                      {{"LEG_R", 0.5f}, {"NAVEL", 0.5f}}}};
    // Room for the limbs' reach: an arm raised over the head, a leg swung forward.
    skin.boxCentre[1] = sample_game::kBodyHeight / 2;
    skin.boxHalf[0] = skin.boxHalf[2] = 2 * kShoulderX;
    skin.boxHalf[1] = sample_game::kBodyHeight / 2 + kArmLength;

    // The camera aims above the head: its line of sight then clears the ground and the player's own body
    // capsule, whose top is 20 above the feet (centre 6 up, half length 9, radius 5). A sight line that
    // starts on the capsule counts as blocked and pulls the eye in onto the player.
    Gm2Writer::Node aim = Joint("CAMTGT", 0.0f, sample_game::kCameraAimHeight, 0.0f);
    model.roots = {skin, body, aim};
    SortByKey(model.roots);
    return model;
}

Bytes PlayerMotion(int32_t number, const std::array<int16_t, 3>& move)
{
    const Pose pose = PoseOf(number);
    const bool walks = pose == Pose::kWalk || pose == Pose::kDrawnWalk;
    const Ga2Writer::List legL = walks ? Swing(kRotX, 0.8) : Still(kRotX, 0.0);
    const Ga2Writer::List legR = walks ? Swing(kRotX, -0.8) : Still(kRotX, 0.0);
    const Ga2Writer::List armL = walks ? Swing(kRotX, -0.6) : Still(kRotX, 0.0);
    Ga2Writer::List armR = pose == Pose::kWalk ? Swing(kRotX, 0.6) : Still(kRotX, pose == Pose::kStand ? 0.0 : kHoldOut);
    // The hips sway over the leg that stands.
    const Ga2Writer::List sway = walks ? Swing(kRotZ, 0.12) : Still(kRotZ, 0.0);
    Ga2Writer::List twist = Still(kRotY, 0.0);
    if (pose == Pose::kSlash) {
        // Raised over the head in 8 frames, brought down across the body in 6, held, then back to the stance.
        armR = Keys(kRotX, {kHoldOut, 800, -2.7, 600, -0.3, 2000, -0.3, 2600, kHoldOut, 0});
        twist = Keys(kRotY, {0, 800, -0.5, 600, 0.6, 2000, 0.6, 2600, 0, 0});
    }
    Ga2Writer motion;
    const uint32_t n = LengthOf(number);
    motion.length = n;
    std::copy(move.begin(), move.end(), motion.move);
    motion.roots = {Track("BODY", {}, n,
                          {Track("NAVEL", {sway}, n,
                                 {Track("SPINE", {twist}, n, {Track("ARM_L", {armL}, n), Track("ARM_R", {armR}, n)}),
                                  Track("LEG_L", {legL}, n), Track("LEG_R", {legR}, n)})})};
    // The root track carries no channel table of its own.
    motion.roots[0].keyed = false;
    if (std::optional<Ga2Writer::Track> info = PlayerFrameInfoTrack(number, n))
        motion.roots.push_back(*info);
    SortByKey(motion.roots);
    return motion.Build(false);
}

Gm2Writer SwordModel()
{
    Gm2Writer model;
    model.textures = {SolidTexture("HILT", sample_game::kHiltColour)};
    model.materials.resize(1);
    model.materials[0].name = "HILT";
    model.materials[0].layers[0].texture = 0;
    Gm2Writer::Node hilt;
    hilt.name = "HILT";
    std::vector<Face> faces;
    // The grip through the fist and the guard across it, rigid (their groups are not read).
    AddPart({-0.35f, 0.35f, -1.6f, 0.6f, -0.35f, 0.35f, kHips, kHips}, hilt.positions, nullptr, faces);
    AddPart({-1.2f, 1.2f, 0.6f, 1.0f, -0.5f, 0.5f, kHips, kHips}, hilt.positions, nullptr, faces);
    hilt.meshes = {FacesMesh(faces, uint16_t(hilt.positions.size() / 3))};
    hilt.boxCentre[1] = -0.3f;
    hilt.boxHalf[0] = 1.2f;
    hilt.boxHalf[1] = 1.3f;
    hilt.boxHalf[2] = 0.5f;
    Gm2Writer::Node base = Joint("LASERB", 0.0f, 1.0f, 0.0f);
    Gm2Writer::Node tip = Joint("LASERT", 0.0f, 1.0f + sample_game::kBladeLength, 0.0f);
    model.roots = {hilt, base, tip};
    SortByKey(model.roots);
    return model;
}

Bytes GlowImage()
{
    return RgbaImage(8, 8, [](int x, int y) {
        const float dx = (float(x) - 3.5f) / 4.0f, dy = (float(y) - 3.5f) / 4.0f;
        const float fall = std::min(1.0f, std::max(0.0f, 2.5f * (1.0f - std::sqrt(dx * dx + dy * dy))));
        return std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, uint8_t(255.0f * fall)};
    });
}

Bytes BladeTrailImage()
{
    return RgbaImage(32, 8, [](int x, int y) {
        const float along = 1.0f - float(x) / 31.0f;
        const float across = 1.0f - float(y) / 7.0f;
        const float fall = along * along * (0.3f + 0.7f * across);
        const uint8_t level = uint8_t(220.0f * fall + 0.5f);
        return std::array<uint8_t, 4>{level, level, level, level};
    });
}
