/*
 * Runs the lifetime of the one graphics services object. The constructor publishes it, Init builds
 * its parts on top of one another, and the destructor withdraws it before releasing them. The
 * buffer rings come first in Init and last in the destructor, because the quad renderer and the
 * program set are both constructed over them.
 */
#include "engine/text/GraphicsServices.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "engine/files/ResourceLoader.h"
#include "engine/render/D3D11RenderDevice.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/ScreenPrograms.h"
#include "engine/render/ScreenQuadRenderer.h"
#include "engine/text/FontEngine.h"
#include "platform/win32/SystemInfo.h"

namespace {

// The date this build identifies itself by.
constexpr const char* kCompileDate = "May 26 2021";

// A plain pointer that holds no reference, so the destructor has to clear it.
GraphicsServices* gInstance = nullptr;

} // namespace

String MakeBuildId(const char* compileDate)
{
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char monthName[16] = {};
    int day = -1;
    int year = -1;
    // The width 15 leaves room for the terminator in monthName. Fields that do not parse keep
    // their presets; "May 26 2021" gives month 5 and the result 20210526.
    sscanf(compileDate, "%15s %d %d", monthName, &day, &year);
    int month = -1;
    for (int i = 0; i < 12; ++i)
        if (strcasecmp(monthName, kMonths[i]) == 0) {
            month = i + 1;
            break;
        }
    return String::Format("%u%02u%02u", unsigned(year), unsigned(month), unsigned(day));
}

String MakeBuildId() { return MakeBuildId(kCompileDate); }

GraphicsServices::GraphicsServices()
{
    scratch = static_cast<uint8_t*>(std::malloc(kScratchBytes));
    // A failed allocation is recorded as zero capacity and does not stop construction.
    scratchCapacity = scratch != nullptr ? kScratchBytes : 0;
    gInstance = this;
    buildId = MakeBuildId();
}

GraphicsServices::~GraphicsServices()
{
    // A later object may have published itself meanwhile; its pointer must survive this one's end.
    if (gInstance == this)
        gInstance = nullptr;
    buildId = String();
    fontEngine.Reset();
    std::free(scratch);
    scratch = nullptr;
    quadRenderer.Reset();
    programs.Reset();
    bufferRings.Reset();
}

GraphicsServices* GraphicsServices::Instance() { return gInstance; }

void GraphicsServices::Init()
{
    SYSTEM_INFO info = {};
    GetSystemInfo(&info);
    processorCount = info.dwNumberOfProcessors;

    // Made even without a device, so the renderer and programs below receive a valid object
    // whether or not Create runs.
    bufferRings = new GraphicsContext();
    D3D11RenderDevice* device = D3D11RenderDevice::Instance();
    // Without the 11.1 context the rings stay unbuilt and refuse their writes.
    if (device != nullptr && device->Device() != nullptr && device->Context1() != nullptr)
        bufferRings->Create(device->Device(), device->Context1());

    // The program set does not exist yet: the renderer is made without one and draws under whatever
    // program the commands before its draws select.
    quadRenderer = new ScreenQuadRenderer(bufferRings.Get(), programs.Get());
    programs = new ScreenPrograms(bufferRings.Get());

    fontEngine = new FontEngine();
    fontEngine->SetCffAdobeHinting();
    fontEngine->EnableStemDarkening();

    if (ResourceLoader* loader = ResourceLoader::Instance())
        loader->Synchronise();
}
