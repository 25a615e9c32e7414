#pragma once
// Two small 2D pieces the interface code draws inline: a positioned sprite taken from the "SPRITE" table of
// the current event script package's resources, and a pair of blocky arrow marks made of small squares.
// The loaded event packages come through EventPackageSource (the program's are the scripts' resource
// lists); without one no package is current and every sprite loads empty. Main thread only.
#include <cstdint>

#include "libsrc2/ravav/render/GcTexture.h"

class RslTable;

// The script machine's loaded event packages.
class EventPackageSource {
public:
    // The resource table of the loaded package whose number is the current package number; null when none.
    virtual RslTable* CurrentPackageResources() = 0;

protected:
    ~EventPackageSource() = default;
};

EventPackageSource* GetEventPackageSource();
// Null: no package is current.
void SetEventPackageSource(EventPackageSource* source);

class SpriteImage {
public:
    SpriteImage() = default;
    ~SpriteImage();
    SpriteImage(const SpriteImage&) = delete;
    SpriteImage& operator=(const SpriteImage&) = delete;

    // Entry index of the current package's "SPRITE" table into the record's own texture (made on the first
    // load). An index outside the table, an entry without data, a missing table or package binds an empty
    // image.
    void Load(int32_t newIndex);
    // At (x, y), opaque white, its own size.
    void Draw();
    void SetPosition(float newX, float newY)
    {
        x = newX;
        y = newY;
    }
    void SetIndex(int32_t newIndex) { index = int16_t(newIndex); }
    void ClearFlag() { flag = 0; }
    // Frees the texture copy; index -1, position 0.
    void Release();
    // Forgets the texture without freeing it; index -1, position 0, flag cleared.
    void Reset();

    GcTexture* texture = nullptr; // owned
    int16_t index = -1;
    float x = 0.0f;
    float y = 0.0f;
    uint8_t flag = 0;
};

struct ArrowMarkRecord {
    int16_t direction; // 0 to 3
    float x;
    float y;
};

// Two arrows of 3 x 5 x 3 squares 60 apart, pointing the record's way.
void DrawArrowMarkPair(const ArrowMarkRecord& record);
// The kinds of the record's two arrows: direction 0 gives (1, 0), 1 (0, 1), 2 (3, 3), 3 (2, 2); any other
// direction (0, 0).
void ArrowMarkKinds(int32_t direction, int32_t kinds[2]);
