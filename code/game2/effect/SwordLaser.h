#pragma once
// The glowing beam blade between two points of a model, with its fading after-images. Three looks, chosen by
// what the laser was given: glow shells made of nested copies of a blade mesh (a blade node), sparkles
// scattered over a mesh's surface (a sparkle node), or camera-facing sprites between a tip and a base (the
// usual case; continuous, or as after-images of the last frames). The owner keeps the task, switches it on
// and off, recolours it and kills it when the blade is put away; the laser never ends itself. Main thread
// only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"

class GcTexture;
struct ModelNode;

// A parameter block as callers hand it over: 32-bit integers. Spawning reads elements 0 to 11; the shell
// scales (12 to 19) and the continuous look's sprite density (20) are read from the default block only.
struct SwordLaserParams {
    static constexpr int32_t kElements = 21;
    int32_t values[kElements];
};

// The default block (writable: the shell scales and the continuous density are read from it at every draw).
extern SwordLaserParams SwordLaserDefaultParams;
// The player's two blocks: the green standard beam (also the one a null block asks for) and the purple one.
extern const SwordLaserParams SwordLaserStandardParams;
extern const SwordLaserParams SwordLaserPurpleParams;

// The ten values a laser keeps from its block, converted. Note the order: the flicker maximum before the
// minimum.
struct SwordLaserValues {
    int32_t spriteCount = 0;
    float spriteSize = 0.0f;  // element 1 x 0.01
    float flickerMax = 0.0f;  // element 3 x 0.01
    float flickerMin = 0.0f;  // element 2 x 0.01
    int32_t alpha = 0;        // replaces the colour's alpha when drawn
    float fadeStep = 0.0f;    // 0.5 / element 5, per frame
    float sparkleDensity = 0; // element 6 x 0.1, sparkles per unit of area
    int32_t sparkleCapacity = 0;
    uint32_t baseColour = 0; // 0xRRGGBBAA, alpha 255
    float depthShift = 0.0f; // element 11 negated

    static SwordLaserValues FromParams(const SwordLaserParams& params);
};

class SwordLaser final : public Task, public SwordLaserEffect {
public:
    static constexpr int32_t kClassIndex = 9;
    static constexpr int32_t kHistory = 20;
    static constexpr int32_t kShells = 8;
    // Samples of the history are this many frames apart.
    static constexpr int32_t kSampleSpacing = 5;

    struct HistoryEntry {
        Vec3 tip;
        Vec3 base;
        Mtx34 blade; // the blade node's world matrix
        uint8_t afterImages;
    };

    // A laser from a block (null: the standard beam), its first flicker drawn, already stepped once.
    static SwordLaser* Spawn(const SwordLaserParams* params);
    // The same from converted values, taken as they are; the colour is their base colour.
    static SwordLaser* SpawnConverted(const SwordLaserValues& values);

    // The blade's two ends; their names are recorded (a null node leaves its name zero).
    void Attach(ModelNode* tip, ModelNode* base);
    // The mesh drawn as glow shells (its vertex cache 0 built; the previous node's released).
    void SetBladeModel(ModelNode* node);
    // The mesh sparkles are scattered over (its vertex cache 1 built; the previous node's released).
    void SetSparkleModel(ModelNode* node);
    void SetOn(uint8_t flag) { on = flag; }
    bool IsOn() const { return on != 0; }
    // Switched and the fade level jumped to its end.
    void SetOnImmediate(uint8_t flag);
    void SetAfterImages(uint8_t flag) { afterImages = flag; }
    void SetColor(uint32_t rgba) { colour = rgba; }
    void SetUserValue(int32_t value) { userValue = value; }
    void ClearAfterImages();
    void GetNodes(ModelNode** tip, ModelNode** base) const;
    void GetNodeNames(char first[16], char second[16]) const;
    static GcTexture* GetTexture();

    // The blade as the characters steer it.
    void Kill() override { Task::Kill(); }
    // Both ends found on weapon, and the "LASER"-like node bound as the glow mesh when named.
    bool Attach(Model* weapon, const char* tipNode, const char* baseNode, const char* laserNode) override;
    void SetOn(bool flag) override { on = flag ? 1 : 0; }
    void SetFade(float level) override { fade = level; }
    void SetColour(uint32_t rgba) override { colour = rgba; }
    uint32_t Colour() const override { return colour; }
    void SetLengthScale(float scale) override { sizeScale = scale; }
    // The idle pulse is the continuous look of the node pair.
    void SetPulse(bool flag) override { continuous = flag ? 1 : 0; }
    // The sprite size and the flicker maximum, as kept values.
    void SetWidths(float first, float second) override;

    void Update() override;
    void Draw() override;

    // Samples drawn this frame: count, and the history index of each.
    int32_t DrawnSamples(int32_t out[kHistory / kSampleSpacing]) const;

    ModelNode* sparkleNode = nullptr;
    ModelNode* bladeNode = nullptr;
    float sparkleCarry = 0.0f;
    char nodeNames[2][16] = {};
    int32_t userValue = 0;
    ModelNode* tipNode = nullptr;
    ModelNode* baseNode = nullptr;
    Vec3 tipPoint = {0, 0, 0};
    Vec3 basePoint = {1, 0, 0};
    float flicker = 0.0f;
    uint32_t colour = 0;
    float fade = 0.0f;
    uint8_t on = 1;
    uint8_t continuous = 0;
    float sizeScale = 1.0f;
    uint8_t afterImages = 1;
    HistoryEntry history[kHistory] = {};
    int32_t historyCount = 0;
    float flickerClock = 0.0f;
    SwordLaserValues values;

private:
    explicit SwordLaser(const SwordLaserValues& kept);

    // Whether the player's hold of the world stops the laser this tick.
    static bool HeldByPlayer();
    void DrawBladeMesh(uint32_t drawn, float sprite) const;
    void DrawSparkles(uint32_t drawn, float sprite);
    void DrawContinuous(uint32_t drawn, float sprite) const;
    void DrawAfterImages(uint32_t drawn, float sprite);
};
