/*
 * Runs a conversation as a small state machine over three strips. Start binds the message set and
 * resets the strips; Update then cycles through laying out a message, waiting for the confirm
 * button and waiting for the strips to leave, until the messages run out or an end is requested.
 * The strips keep their own slide and reveal counters, which Update advances last, and the machine
 * reads their flags to know when to go on. The end request and the last choice are globals, so
 * they can be used without a window.
 */
#include "game2/ui/messages/Talk.h"

#include "console/os/OsReport.h"
#include "game2/system/gfx/GameDraw2D.h"
#include "game2/ui/messages/GlobalListImages.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/MessageWindowWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr const char* kTalkWindowList = "OskaGlobal\\TALK.RSL";
constexpr const char* kTapeTable = "TAPE";
constexpr int32_t kTapes = 3;
constexpr int32_t kStepRead = 100, kTalkStepDone = 200;

Talk* g_talk = nullptr;
uint8_t g_talkEndRequest = 0;
int16_t g_lastChoice = 0;

GameTexture* g_tapes[kTapes] = {};
bool g_tapesLoaded = false;
int32_t g_loadStep = 0;

bool TalkConfirmPressed()
{
    return GcPad::State().buttons[kGcPadConfirm].trigger != 0;
}

} // namespace

Talk::Talk() : Task(kRegistryEntry)
{
    for (TalkLine& line : lines) {
        // The strips point into this very object, so a Talk must not be copied or moved.
        line.corners = corners;
        line.owner = this;
    }
}

Task* Talk::Create()
{
    // Takes over the singleton without ending an earlier conversation; OnKill of the older one
    // then leaves the pointer alone.
    g_talk = new Talk;
    return g_talk;
}

Talk* Talk::Instance()
{
    return g_talk;
}

bool Talk::Start(const char* label, RslTable* item)
{
    if (state != kCreated || item == nullptr || label == nullptr)
        return false;
    void* block = item->GetItemData(0);
    if (block == nullptr)
        return false;
    const int32_t set = MessageSet::Create(block, item->GetItemSize(0));
    if (set == 0)
        return false;
    const int32_t index = MessageSet::FindGroupIndex(set, label);
    if (index < 0) {
        // messageSet is still 0 here, so OnKill would not find this set.
        MessageSet::Destroy(set);
        return false;
    }
    // From here the set is the window's: a missing image leaves it to be destroyed with the window.
    messageSet = set;
    group = index;
    void* image = item->GetItemData(1);
    if (image == nullptr)
        return false;
    MessageSet::SetTextImage(MessageSet::FindRecord(set), image, item->GetItemSize(1));
    for (TalkLine& line : lines) {
        line.corners = corners;
        line.owner = this;
        line.messageSet = set;
        line.group = index;
        line.message = -1;
        line.queuedMessage = -1;
        line.slide = line.reveal = line.delay = 0;
        line.angle = 0.0f;
        line.originY = 0;
        line.state = TalkLine::kIdle;
        line.markFadeOn = 0;
        line.markFade = 0;
    }
    modeFlags |= 1;
    state = kTalking;
    message = 0;
    currentSlot = 0;
    choice = 0;
    // A request made before the start is dropped and does not cut this conversation short.
    g_talkEndRequest = 0;
    layoutStep = kLayOut;
    return true;
}

// Two lines give lines[1], five give lines[2], and a message without lines gives null.
TalkLine* Talk::LastStrip()
{
    const int32_t count = MessageSet::GetLineCount(messageSet, group, message);
    if (count <= 0)
        return nullptr;
    // The three strips are all a message can show: a longer message waits on its third.
    return &lines[(count < kSlots ? count : kSlots) - 1];
}

bool Talk::AllIdle() const
{
    for (const TalkLine& line : lines)
        if (!line.IsIdle())
            return false;
    return true;
}

void Talk::Update()
{
    if (state == kTalking) {
        if (wait > 0) {
            --wait;
        } else if (layoutStep == kLayOut) {
            const int32_t count = MessageSet::GetLineCount(messageSet, group, message);
            // The last flag goes to the strip LastStrip will return: with two lines i = 1, with
            // five i = 2, where the loop also stops.
            for (int32_t i = 0; i < count && i < kSlots; ++i)
                lines[i].Start(message, i % kSlots, i, i + 1 == count || i + 1 == kSlots);
            layoutStep = kWaitInput;
            // Holds the input test back by one update; the strips still step meanwhile.
            wait = 1;
        } else if (layoutStep == kWaitInput) {
            TalkLine* last = LastStrip();
            // A message without lines has no strip to wait for.
            const bool ready = last == nullptr || last->IsFullyShown();
            // Even an end request waits until the last strip is fully shown; it only stands in for
            // the button, and without the confirm sound.
            if (ready && (TalkConfirmPressed() || g_talkEndRequest == 1)) {
                if (g_talkEndRequest == 0)
                    CurrentMessageWindowWorld().PlaySound(kConfirmSound);
                ++message;
                for (TalkLine& line : lines) {
                    line.markFadeOn = 1;
                    // Starts the continue icon's fade-out, which TalkLine::Step counts down and
                    // TalkLine::Draw turns into alpha.
                    line.markFade = 2;
                }
                if (message >= MessageSet::GetMessageCount(messageSet, group) || g_talkEndRequest == 1) {
                    // The strips are not closed here: the kClosing branch does that from the next
                    // update on.
                    state = kClosing;
                } else {
                    for (TalkLine& line : lines)
                        line.Close();
                    layoutStep = kWaitLeave;
                }
            }
        } else if (layoutStep == kWaitLeave) {
            // Tested before the strips step, so the new layout begins on a later update than the
            // one in which the last strip left.
            if (AllIdle()) {
                layoutStep = kLayOut;
                for (TalkLine& line : lines)
                    line.markFade = 0;
            }
        }
    } else if (state == kClosing) {
        // A strip still revealing its text is left to finish and closed on a later update. Close
        // clears the fully shown flag, so no strip is closed twice.
        for (TalkLine& line : lines)
            if (line.IsFullyShown())
                line.Close();
        if (AllIdle()) {
            // The window may be gone once killed: nothing of it is touched after.
            Finish();
            return;
        }
    }
    for (TalkLine& line : lines)
        line.Step();
}

void Talk::Draw()
{
    if (state < kTalking || state > kClosing)
        return;
    for (TalkLine& line : lines)
        line.Draw();
}

void Talk::OnKill()
{
    MessageSet::Destroy(messageSet);
    messageSet = 0;
    if (g_talk == this)
        g_talk = nullptr;
}

void Talk::Finish()
{
    state = kFinished;
    // The choice is copied out before Kill, as the object may not outlive it; the end request
    // below is a global and can be written afterwards.
    g_lastChoice = choice;
    Kill();
    g_talkEndRequest = 0;
}

bool Talk::LoadRequest()
{
    if (g_tapesLoaded || g_loadStep != 0)
        return false;
    g_loadStep = kStepRead;
    return true;
}

// The first call after a request binds the strips, the second reports true; with no request it
// returns false.
bool Talk::LoadPoll()
{
    if (g_tapesLoaded)
        return true;
    if (g_loadStep == kStepRead) {
        RslTable* list = OpenGlobalList(kTalkWindowList);
        RslTable* tapes = list != nullptr ? list->FindTable(kTapeTable) : nullptr;
        // A list that is not there will not come later: waiting for it would hold the start-up for good.
        if (tapes == nullptr)
            OsLogFormat("Talk: no \"%s\" table in '%s'; conversations draw without strips", kTapeTable, kTalkWindowList);
        for (int32_t i = 0; i < kTapes; ++i)
            if (g_tapes[i] == nullptr)
                g_tapes[i] = BindListImage(tapes, i);
        g_loadStep = kTalkStepDone;
        return false;
    }
    if (g_loadStep == kTalkStepDone) {
        g_tapesLoaded = true;
        g_loadStep = 0;
        return true;
    }
    return false;
}

void Talk::ReleaseTapes()
{
    for (GameTexture*& tape : g_tapes)
        ReleaseListImage(tape);
    g_tapesLoaded = false;
    g_loadStep = 0;
}

GameTexture* Talk::Tape(int32_t i)
{
    return i >= 0 && i < kTapes ? g_tapes[i] : nullptr;
}

int32_t Talk::CurrentState()
{
    return g_talk != nullptr ? g_talk->state : kFinished;
}

int32_t Talk::CurrentWait()
{
    return g_talk != nullptr ? g_talk->wait : 0;
}

int32_t Talk::CurrentChoice()
{
    return g_talk != nullptr ? g_talk->choice : 0;
}

int32_t Talk::CurrentPreviousChoice()
{
    return g_talk != nullptr ? g_talk->previousChoice : 0;
}

int16_t Talk::LastChoice()
{
    // Outlives the window, so the answer can be read after the conversation has ended.
    return g_lastChoice;
}

bool Talk::IsEnded()
{
    return CurrentState() == kFinished;
}

void RequestTalkEnd()
{
    // Stays set until a conversation starts successfully or finishes.
    g_talkEndRequest = 1;
}

uint8_t TalkEndRequested()
{
    return g_talkEndRequest;
}
