// Reading a cut-scene's list and parts and building its objects from them.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/gx/GxTexCache.h"
#include "console/os/OsReport.h"
#include "game2/model/Model.h"
#include "game2/motion/Motion.h"
#include "game2/system/util/Deleters.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoCamera.h"
#include "game2/system/ybdemo/DemoCaption.h"
#include "game2/system/ybdemo/DemoCast.h"
#include "game2/system/ybdemo/DemoEffect.h"
#include "game2/system/ybdemo/DemoHost.h"
#include "game2/system/ybdemo/DemoKeywords.h"
#include "game2/system/ybdemo/DemoSound.h"
#include "game2/system/ybdemo/DemoTable.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/file/GcStreamedReader.h"

namespace {

// Delay given to ReleaseAfterFrames for part and list images, which drawing may still be using
// when the cut-scene lets go of them.
constexpr int32_t kReleaseFrames = 30;

} // namespace

// A negative part selects the list, any other value that part. The read goes on after this
// returns: the wait steps poll the reader and then look at *destination. False means nothing was
// started, so the caller stays in its state and can try again.
bool Demo::StartRead(int32_t part, void** destination, uint8_t userFlag)
{
    DemoContext& c = *context;
    char path[32];
    const bool built = part < 0 ? DemoTable::BuildListPath(c.tableIndex, path, sizeof path, true)
                                : DemoTable::BuildPartPath(c.tableIndex, path, sizeof path, part, true);
    if (!built)
        return false;
    // The choice is stored in the context because the wait steps must poll the same reader that
    // was started here. Without an onDisc callback the plain file is used.
    c.readThroughLz = files.onDisc != nullptr && files.onDisc(path) ? 1 : 0;
    if (c.readThroughLz == 0) {
        const bool fallback = part < 0 ? DemoTable::BuildListPath(c.tableIndex, path, sizeof path, false)
                                       : DemoTable::BuildPartPath(c.tableIndex, path, sizeof path, part, false);
        if (!fallback)
            return false;
    }
    GcStreamedReader* reader = CurrentReader();
    return reader != nullptr && reader->Start(path, destination, userFlag);
}

GcStreamedReader* Demo::CurrentReader() const
{
    return context->readThroughLz != 0 ? files.lzReader : files.plainReader;
}

// Counts one failure and tells whether the cut-scene was ended. The first kRetryLimit failures
// return false and the next one ends it. On true the state is already kDemoEnding, so callers must
// not set another. Opening, reading and queueing share the counter, which goes back to zero only
// when a list or part has arrived or a part is queued.
bool Demo::RetryOrGiveUp(const char* what)
{
    DemoContext& c = *context;
    c.retryFrames += 1;
    if (c.retryFrames <= kRetryLimit)
        return false;
    OsLogFormat("Demo: %s of cut-scene \"%s\" still failing after %d tries; the cut-scene ends", what, c.name,
                int(kRetryLimit));
    c.retryFrames = 0;
    // Cleared so that no later StepWaitPart takes the short way to QueuePart for a part that was
    // given up.
    c.awaitingQueue = 0;
    BeginEnding();
    c.state = kDemoEnding;
    return true;
}

// Runs again each time the list fails to open or read, so the buffer and the skip prompt are
// guarded against being made twice.
void Demo::StepOpen()
{
    DemoContext& c = *context;
    cutsceneActive = 1;
    lastPartPlaying = 0;
    if (host != nullptr && host->HasActorManager())
        host->HideActorsForCutscene();
    if (c.workBuffer == nullptr)
        c.workBuffer = static_cast<uint8_t*>(std::calloc(1, kWorkBufferSize));
    if (host != nullptr) {
        if (c.skipPromptMade == 0) {
            host->CreateSkipPrompt();
            c.skipPromptMade = 1;
        }
        host->ConsumeLightChanges();
    }
    if (StartRead(-1, &c.listImage, 0)) {
        c.state = kDemoWaitList;
        return;
    }
    RetryOrGiveUp("opening the list");
}

void Demo::StepWaitList()
{
    DemoContext& c = *context;
    GcStreamedReader* reader = CurrentReader();
    if (reader != nullptr && !reader->IsIdle()) {
        if (host != nullptr)
            host->TryRaiseCaptureRequest();
        return;
    }
    // An idle reader with no image means the read failed. Going back to kDemoOpen starts it
    // afresh; the retry counter is kept, so this cannot repeat for ever.
    if (c.listImage == nullptr) {
        if (!RetryOrGiveUp("reading the list"))
            c.state = kDemoOpen;
        return;
    }
    c.listSize = reader->GetOutputSize();
    // The models' textures stay inside the list's image.
    GxRegisterTextureMemory(c.listImage, c.listSize);
    c.list = RslTable::Open(c.listImage, c.listSize);
    // Unlike a failed read this is not retried: the data did arrive, but has the wrong form.
    if (c.list == nullptr) {
        OsLogFormat("Demo: the list of cut-scene \"%s\" is not a resource table; the cut-scene ends", c.name);
        BeginEnding();
        c.state = kDemoEnding;
        return;
    }
    c.retryFrames = 0;
    c.state = kDemoReadPart;
}

void Demo::StepReadPart()
{
    DemoContext& c = *context;
    // A reference to the slot itself, so clearing it below clears the context's pointer.
    void*& image = c.partImage[c.loadBuffer];
    // The render thread may still read the previous part through its motion.
    ReleaseAfterFrames(image, kReleaseFrames, FreeDeleter);
    // StepWaitPart takes a null slot as a failed read. An old pointer left here would pass for the
    // new part.
    image = nullptr;
    if (StartRead(c.nextPart, &image, c.loadBuffer == 1 ? 1 : 0)) {
        c.state = kDemoWaitPart;
        return;
    }
    RetryOrGiveUp("opening a part");
}

void Demo::StepWaitPart()
{
    DemoContext& c = *context;
    // The part is already in memory and only its conversion is outstanding. Going on below would
    // advance nextPart a second time for the same part.
    if (c.awaitingQueue != 0) {
        QueuePart();
        return;
    }
    GcStreamedReader* reader = CurrentReader();
    if (reader != nullptr && !reader->IsIdle()) {
        if (host != nullptr)
            host->TryRaiseCaptureRequest();
        return;
    }
    // nextPart has not moved yet, so the retry reads the same part again.
    if (c.partImage[c.loadBuffer] == nullptr) {
        if (!RetryOrGiveUp("reading a part"))
            c.state = kDemoReadPart;
        return;
    }
    c.partSize[c.loadBuffer] = reader->GetOutputSize();
    c.nextPart += 1;
    c.retryFrames = 0;
    // The first part builds the objects straight away; later parts only replace the motion of
    // their buffer and are queued for conversion.
    if (c.stateAfterLoad == kDemoBuildObjects) {
        LoadObjects(c.loadBuffer);
        c.state = kDemoWaitObjects;
        return;
    }
    ReleaseMotionLater(c.partMotion[c.loadBuffer]);
    // QueuePart may fail for several frames. With the slot cleared, ReleaseFiles cannot release
    // the old motion again in the meantime.
    c.partMotion[c.loadBuffer] = nullptr;
    c.awaitingQueue = 1;
    QueuePart();
}

// Called from StepWaitPart, on the frame the part arrives and again on each following frame while
// awaitingQueue stays 1. Success clears the flag and the retry counter.
void Demo::QueuePart()
{
    DemoContext& c = *context;
    const int32_t buffer = c.loadBuffer;
    Motion* motion = Motion::Create(static_cast<uint8_t*>(c.partImage[buffer]), c.partSize[buffer], c.name, false);
    if (motion == nullptr) {
        // The background loader's queue is full (or there is none): try again next frame, for a while.
        RetryOrGiveUp("queueing a part for conversion");
        return;
    }
    c.partMotion[buffer] = motion;
    c.awaitingQueue = 0;
    c.retryFrames = 0;
    c.state = kDemoWaitConversion;
}

// Motions go before the part images they were created from, and the stage model before the list
// image that holds its data. Each pointer is cleared so that a second call does not hand the same
// block over twice.
void Demo::ReleaseFiles()
{
    DemoContext& c = *context;
    for (int32_t i = 0; i < 2; ++i) {
        ReleaseMotionLater(c.partMotion[i]);
        c.partMotion[i] = nullptr;
        ReleaseAfterFrames(c.partImage[i], kReleaseFrames, FreeDeleter);
        c.partImage[i] = nullptr;
    }
    if (c.stageModel != nullptr)
        Model::Release(c.stageModel);
    c.stageModel = nullptr;
    std::free(c.workBuffer);
    c.workBuffer = nullptr;
    // This block was registered as texture memory in StepWaitList, so it takes a different deleter
    // from the part images.
    ReleaseAfterFrames(c.listImage, kReleaseFrames, TextureBlockFreeDeleter);
    c.listImage = nullptr;
    c.list = nullptr;
}

// Builds the objects from the first part and the list. The results of new are not kept: a
// cut-scene object links itself into the object list when constructed and the task deletes it once
// finished. Objects of equal priority stay in the order they are created here.
void Demo::LoadObjects(int32_t buffer)
{
    DemoContext& c = *context;
    if (c.partImage[buffer] == nullptr || c.list == nullptr)
        return;
    RslTable* list = c.list;
    if (RslTable* motionTable = list->FindTable("MOTION")) {
        // The number of parts is written as the name of the table's first item: "3" gives 3. A
        // missing, non-numeric or negative name leaves partCount as it was.
        const char* count = motionTable->GetItemName(0);
        int parts = 0;
        if (count != nullptr && std::sscanf(count, "%d", &parts) == 1 && parts >= 0)
            c.partCount = parts;
    }
    // Created with true, where QueuePart passes false, because the node walk below needs Data() at
    // once.
    Motion* motion =
        Motion::Create(static_cast<uint8_t*>(c.partImage[buffer]), c.partSize[buffer], c.name, true);
    c.partMotion[buffer] = motion;
    c.shadowType2 = list->FindEntryIndex("SHADOWTYPE2") >= 0 ? 1 : 0;
    // Comes before the models, since each model's source carries the stage model.
    if (RslTable* stage = list->FindTable("STGRS")) {
        if (void* image = stage->GetItemData(0))
            c.stageModel = Model::CreateFromImage(static_cast<ModelData*>(image), stage->GetItemSize(0), 1, true,
                                                  false, nullptr, -1);
    }
    new DemoEffect(motion, list);
    if (c.captionsEnabled != 0)
        new DemoCaption(list);
    if (DemoTable::IsChapterEnd(c.demoNumber))
        soundGroup = DemoTable::kChapterEndGroup;
    new DemoSound(DemoTable::Record(c.tableIndex).soundId, soundGroup);
    if (cast != nullptr && list->FindEntryIndex("KELOFF") < 0) {
        int32_t costume[7];
        // CreateCostume gets a copy, so nothing it does to the array reaches costumeOverride. The
        // copy takes 7 values of 4 bytes, 28 in all.
        std::memcpy(costume, c.costumeOverride, sizeof costume);
        cast->CreateCostume(motion, costume);
    }
    if (motion != nullptr && motion->Data() != nullptr) {
        RslTable* models = list->FindTable("MODEL");
        const bool lensFlare = list->FindTable("lensFlare") != nullptr;
        for (MotionDataNode* node = motion->Data()->firstRoot; node != nullptr; node = node->next) {
            // A node name fills up to 8 bytes and need not be terminated; the ninth byte stays
            // zero and ends the string.
            char name[9] = {};
            std::memcpy(name, node->name, 8);
            RslTable* model = models != nullptr ? models->FindTable(name) : nullptr;
            // A root node without an image under its name in the MODEL table gets no model, and
            // without that table none does.
            if (model == nullptr || model->GetItemData(0) == nullptr)
                continue;
            DemoModelSource source{};
            source.name = name;
            source.modelImage = model->GetItemData(0);
            source.modelSize = model->GetItemSize(0);
            source.motion = motion;
            source.node = node;
            source.stageModel = c.stageModel;
            ReadModelEntries(*model, c.stageModel != nullptr, source);
            if (cast != nullptr)
                cast->CreateModel(source);
            if (host == nullptr)
                continue;
            // With no lensFlare table the flare is switched off; with one, only a model named
            // "STG..." sets it up.
            if (!lensFlare)
                host->SwitchLensFlareOff();
            else if (std::strncmp(name, "STG", 3) == 0)
                host->SetUpLensFlare(DemoTable::LensFlareStage(name), list);
        }
    }
    new DemoCamera(motion);
    if (c.eventTracks != nullptr)
        c.eventTracks->Bind(motion);
}
