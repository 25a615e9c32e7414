#pragma once
// The engine's one graphics services object, reached through GraphicsServices::Instance by every engine
// draw: the pair of GPU buffer rings that dynamic draws write into, the built-in screen programs, the quad
// renderer behind the quad rings and 2D batches, and the FreeType font engine. It also carries the build
// identifier and the processor count.
//
// Made and initialised once by the application on the main thread after the archives are mounted and the
// render device and resource loop have started; the process normally ends without destroying it.
#include <cstdint>

#include "engine/core/RefCounted.h"
#include "engine/core/String.h"

class FontEngine;
class GraphicsContext;
class ScreenPrograms;
class ScreenQuadRenderer;

// "yyyymmdd" from a compile date in the form "Mmm dd yyyy" (month names compared without regard to case);
// unrecognised parts read as -1 and are formatted as unsigned numbers, as they come.
String MakeBuildId(const char* compileDate);
// The build identifier of this build: 20210526.
String MakeBuildId();

class GraphicsServices : public RefCounted {
public:
    static constexpr uint32_t kScratchBytes = 2048;

    // Publishes the instance and computes the build identifier.
    GraphicsServices();

    static GraphicsServices* Instance();

    // In order: the processor count; both buffer rings (vertex and index buffers, then constants) on the
    // render device; the quad renderer over the rings (before the program set exists, so without one);
    // the screen program set; the font engine with the "cff" module's Adobe hinting and stem darkening;
    // then a wait until the resource loop has run everything posted before. Each member made replaces and
    // releases the one it had. Without a render device the rings stay unbuilt and the renderer empty.
    void Init();

    GraphicsContext* BufferRings() const { return bufferRings.Get(); }
    ScreenPrograms* Programs() const { return programs.Get(); }
    ScreenQuadRenderer* QuadRenderer() const { return quadRenderer.Get(); }
    FontEngine* Fonts() const { return fontEngine.Get(); }
    const String& BuildId() const { return buildId; }
    uint32_t ProcessorCount() const { return processorCount; }

protected:
    // Clears the instance, then releases the build identifier, the font engine, the scratch buffer, the quad renderer, the program set and the buffer rings, in that order.
    ~GraphicsServices() override;

private:
    RefPtr<GraphicsContext> bufferRings;
    RefPtr<ScreenPrograms> programs;
    RefPtr<ScreenQuadRenderer> quadRenderer;
    // A scratch buffer owned here for the engine's 2D code; nothing reads it yet.
    uint8_t* scratch = nullptr;
    uint32_t scratchCapacity = 0;
    uint32_t scratchUsed = 0;
    RefPtr<FontEngine> fontEngine;
    String buildId;
    uint32_t processorCount = 0;
};
