/*
 * Holds the game-wide links and settings as static members, and loads the global archive in which
 * images are looked up by name. StartGlobalArchiveLoad arms the load, and PollGlobalArchiveLoad is
 * then called each tick until it returns true. GetImage can find files only after the archive has
 * been read and attached. The progress, the image and the lookup view all sit in globalArchive,
 * and fileReader must be set before the load can move on.
 */
#include "game2/system/DaRidiziVude.h"

#include "console/gx/GxTexCache.h"
#include "console/os/OsReport.h"
#include "engine/app/StartUpFailure.h"
#include "game2/system/GameLinks.h"
#include "libsrc2/ravav/file/GcFile.h"
#include "libsrc2/ravav/file/GcStreamedReader.h"

namespace {

constexpr int32_t kLoadIdle = 0;
constexpr int32_t kLoadStart = 1000;
constexpr int32_t kLoadRequest = 2000;
constexpr int32_t kLoadWait = 2100;
constexpr int32_t kLoadFinish = 10000;
const char* const kGlobalArchivePath = "Global/Global.bin";

} // namespace

float DaRidiziVude::gameTimeScale = 1.0f;
int32_t DaRidiziVude::tickFrames = 1;
GlobalArchiveState DaRidiziVude::globalArchive;
GcStreamedReader* DaRidiziVude::fileReader = nullptr;
GSysMes* DaRidiziVude::sysMes = nullptr;
ActorManagerLink* DaRidiziVude::actorManager = nullptr;
StageManagerLink* DaRidiziVude::stageManager = nullptr;
CollectGameLink* DaRidiziVude::collectGame = nullptr;
DemoLink* DaRidiziVude::demo = nullptr;
uint8_t DaRidiziVude::debugDraw = 0;
int32_t DaRidiziVude::sideJobMusic[DaRidiziVude::kSideJobMusicEntries] = {};

int32_t DemoLink::GetCurrentDataId()
{
    return DaRidiziVude::demo != nullptr ? DaRidiziVude::demo->DataId() : -1;
}

const char* DemoLink::GetCurrentDataName()
{
    return DaRidiziVude::demo != nullptr ? DaRidiziVude::demo->DataName() : nullptr;
}

// The result points into the archive's own image, so callers must not free it, and it is good only
// as long as that image. FindFile reports success with 0.
uint8_t* DaRidiziVude::GetImage(const char* name)
{
    uint32_t offset = 0;
    if (name != nullptr && globalArchive.view.FindFile(name, &offset, nullptr) == 0)
        return globalArchive.view.GetImage() + offset;
    OsLogFormat("[WARNING!] DaRidiziVude::GetImage: missing '%s'", name != nullptr ? name : "");
    return nullptr;
}

bool StartGlobalArchiveLoad()
{
    GlobalArchiveState& archive = DaRidiziVude::globalArchive;
    // True means this call started the load. Once loaded is set, even after a failure, later calls
    // return false and the file is not asked for again.
    if (archive.loaded != 0 || archive.loadState != kLoadIdle)
        return false;
    archive.loadState = kLoadStart;
    return true;
}

bool PollGlobalArchiveLoad()
{
    GlobalArchiveState& archive = DaRidiziVude::globalArchive;
    // Each change of state goes on at once, within the same tick.
    for (;;) {
        // A break leaves only the switch, so the loop goes straight on to the new state; the
        // waiting paths return false to end the tick.
        switch (archive.loadState) {
        case kLoadStart:
            archive.loadState = kLoadRequest;
            break;
        case kLoadRequest: {
            GcStreamedReader* reader = DaRidiziVude::fileReader;
            // The reader is given the address of archive.image and fills it in later, so the image
            // is not looked at until the reader is idle again.
            if (reader != nullptr && reader->Start(kGlobalArchivePath, reinterpret_cast<void**>(&archive.image), 0)) {
                archive.loadState = kLoadWait;
                break;
            }
            // An idle reader that refuses a file the archives do not hold would refuse it every tick: the
            // start-up ends there instead of waiting for ever. A busy reader is asked again next tick.
            if (reader != nullptr && reader->IsIdle() && !GcFile::Exists(kGlobalArchivePath)) {
                OsLogFormat("DaRidiziVude: \"%s\" is not in the data archives", kGlobalArchivePath);
                FailStartUp("the global archive \"%s\" is missing from the data archives", kGlobalArchivePath);
                // A missing file also goes through the finish state, so the poll returns true and
                // its caller stops waiting.
                archive.loadState = kLoadFinish;
                break;
            }
            return false;
        }
        case kLoadWait:
            // This state is reached only after a reader accepted the file, so fileReader must stay
            // set until the read ends.
            if (!DaRidiziVude::fileReader->IsIdle())
                return false;
            // A failed read leaves no image: nothing to register or attach, and every lookup misses.
            archive.imageSize = archive.image != nullptr ? DaRidiziVude::fileReader->GetOutputSize() : 0;
            if (archive.image == nullptr) {
                OsLogFormat("DaRidiziVude: \"%s\" could not be read; the global archive stays empty",
                            kGlobalArchivePath);
                // Every later step of the start-up looks its images and tables up there.
                FailStartUp("the global archive \"%s\" cannot be read from the data archives", kGlobalArchivePath);
            }
            if (archive.image != nullptr) {
                GxRegisterTextureMemory(archive.image, archive.imageSize);
                // An already attached view is left as it is.
                if (!archive.view.IsAttached())
                    archive.view.Attach(archive.image, archive.imageSize);
            }
            archive.loadState = kLoadFinish;
            break;
        case kLoadFinish:
            // Set after failed loads as well: loaded says that the attempt is over, not that the
            // archive has contents.
            archive.loaded = 1;
            archive.loadState = kLoadIdle;
            return true;
        // The idle state lands here: false before a load has been started, true on each poll after
        // one has ended.
        default:
            return archive.loaded != 0;
        }
    }
}
