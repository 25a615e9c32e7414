/*
 * Turns short descriptions into the mesh, motion and script data the sample's other builders
 * assemble. Nothing is shared between calls: each function returns a new value or writes into the
 * node or script it is handed. MakeBox goes through FacesMesh, as the sky's dome does with faces
 * of its own. The two script writers use the same loop: wait a frame, test an import, jump back
 * until it holds.
 */
#include "SampleParts.h"

#include <algorithm>
#include <iterator>

#include "support/Ga2Writer.h"

std::string Text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

RslWriter Nested()
{
    RslWriter table;
    table.stringTable = false;
    return table;
}

Bytes StillMotion(uint32_t frames)
{
    Ga2Writer motion;
    // The length counts hundredths of a frame: 180 frames become 18000.
    motion.length = frames * 100;
    std::fill(std::begin(motion.move), std::end(motion.move), int16_t(0));
    Ga2Writer::Track body;
    body.name = "body";
    motion.roots = {body};
    return motion.Build(false);
}

Gm2Writer::Mesh FacesMesh(const std::vector<Face>& faces, uint16_t positions, const std::vector<uint8_t>& matrixGroups)
{
    Bytes list;
    constexpr uint8_t kStripOfFormat1 = 0x99;
    // The texture-matrix index of a skinned vertex: the identity's, so its coordinates pass unchanged.
    constexpr uint8_t kIdentityTextureMatrix = 60;
    // Texture coordinates carry the model draw's ten fraction bits: each face spans its texture once, 0 to 1.
    constexpr uint16_t kOne = 1 << 10;
    constexpr uint16_t kCornerS[4] = {0, kOne, 0, kOne}, kCornerT[4] = {0, 0, kOne, kOne};
    for (const Face& face : faces) {
        // A no-operation byte, the strip command, then the vertex count, 4, high byte first. With
        // 9 bytes a vertex a rigid face takes 40 bytes, so a box's five take 200, padded to 224.
        list.insert(list.end(), {0, kStripOfFormat1, 0, 4});
        for (int i = 0; i < 4; ++i) {
            // A group above 85 would overflow the byte once tripled, and at() throws if a corner
            // has no group.
            if (!matrixGroups.empty())
                list.insert(list.end(), {uint8_t(3 * matrixGroups.at(face.corners[i])), kIdentityTextureMatrix});
            list.insert(list.end(), {uint8_t(face.corners[i] >> 8), uint8_t(face.corners[i])});
            for (int8_t n : face.normal)
                list.push_back(uint8_t(n));
            list.insert(list.end(), {uint8_t(kCornerS[i] >> 8), uint8_t(kCornerS[i]), uint8_t(kCornerT[i] >> 8),
                                     uint8_t(kCornerT[i])});
        }
    }
    // Display lists run in 32-byte steps; the rest is no-operations.
    list.resize((list.size() + 31) / 32 * 32, 0);
    Gm2Writer::Mesh mesh;
    mesh.payloads = {list};
    mesh.blocks = {uint32_t(list.size())};
    mesh.positionCount = positions;
    mesh.firstBlockVertices = uint16_t(4 * faces.size());
    mesh.firstBlockTriangles = uint16_t(2 * faces.size());
    return mesh;
}

void MakeBox(Gm2Writer::Node& body, float w, float h)
{
    // Bit 0 of a corner's index picks +x, bit 1 +z and bit 2 the top: corner 5 is (w, h, -w).
    body.positions = {-w, 0, -w, w, 0, -w, -w, 0, w, w, 0, w, -w, h, -w, w, h, -w, -w, h, w, w, h, w};
    body.boxCentre[1] = h / 2;
    body.boxHalf[0] = body.boxHalf[2] = w;
    body.boxHalf[1] = h / 2;
    body.meshes = {FacesMesh({{{4, 5, 0, 1}, {0, 0, -64}},
                              {{6, 7, 2, 3}, {0, 0, 64}},
                              {{4, 6, 0, 2}, {-64, 0, 0}},
                              {{5, 7, 1, 3}, {64, 0, 0}},
                              {{6, 7, 4, 5}, {0, 64, 0}}},
                             8)};
}

void WriteSwordDraw(ScriptCode& code, const DrawImports& imports)
{
    const uint32_t ask = code.Here();
    code.Int32(0).CallImport(imports.waitVsync).EndStatement();
    // Skip passes over the jump once the draw is taken; until then control returns to the frame
    // wait.
    code.CallImport(imports.callDraw).Skip().JumpTo(ask);
    const uint32_t wait = code.Here();
    code.Int32(0).CallImport(imports.waitVsync).EndStatement();
    code.CallImport(imports.drawPaused).Skip().JumpTo(wait);
    code.CallImport(imports.resumeDraw).EndStatement().Return();
}

void WriteFadeInOnceLoaded(ScriptAssembler& program, ScriptCode& setUp, uint16_t waitVsync, uint16_t fadeIn)
{
    // The count before AddImport is the number the new import gets, so it must be read first.
    const uint16_t loaded = program.ImportCount();
    program.AddImport("StageIsLoad", 2, {});
    const uint32_t wait = setUp.Here();
    setUp.Int32(0).CallImport(waitVsync).EndStatement();
    setUp.CallImport(loaded).Skip().JumpTo(wait);
    setUp.Int32(0).CallImport(fadeIn).EndStatement();
}
