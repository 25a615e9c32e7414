/*
 * Runs the system message window from two signed counters, one for the band and one for the text:
 * above zero slides in, zero rests, below zero slides out. Create saves the values to bring back,
 * Start binds the message group and shows it, and Update then moves one counter at a time, waits
 * at rest for input and goes on to the next message or to Finish. The current window, the end
 * request and the last answer live outside the object, so callers can ask after it is gone. A
 * window whose Start failed never ends by itself and has to be ended through Abandon.
 */
#include "game2/ui/messages/SysMessage.h"

#include "game2/system/main/GameSystem.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/MessageWindowWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kHudIdle = 2;
constexpr float kMusicLowered = 0.5f;
// The music duck of a kind-3 window, in percent of what it found.
constexpr int32_t kDuckPercent = 30;

SysMessage* g_window = nullptr;
uint8_t g_endRequest = 0;
int16_t g_lastAnswer = 0;

const GcPadButton& Button(int32_t id)
{
    return GcPad::State().buttons[id];
}

bool ConfirmPressed()
{
    return Button(kGcPadConfirm).trigger != 0;
}

// The answers stand side by side: the first of each pair of records moves to the previous answer, the
// second to the next one.
bool PreviousHeld()
{
    // Each resting update that finds the button down moves one answer, so holding right goes from
    // answer 0 to 2 in two updates. Confirm reads the trigger instead.
    return Button(kGcPadLeft).hold != 0 || Button(kGcPadLeftStickLeft).hold != 0;
}

bool NextHeld()
{
    return Button(kGcPadRight).hold != 0 || Button(kGcPadLeftStickRight).hold != 0;
}

} // namespace

SysMessage::SysMessage() : Task(kRegistryEntry) {}

Task* SysMessage::Create()
{
    auto* window = new SysMessage;
    g_window = window;
    MessageWindowWorld& world = CurrentMessageWindowWorld();
    // When the music is left alone, savedMusicVolume stays at -1, which tells MessageLeft and
    // Abandon that there is nothing to ramp back.
    if (world.MusicPlaying() && world.MusicLoweringAllowed()) {
        window->savedMusicVolume = world.MusicVolume();
        world.RequestMusicVolume(kMusicRampTime, kMusicLowered);
    }
    window->state = kCreated;
    // Read before Start can set the lock, so a lock that was already held is still held after
    // Finish.
    window->savedPlayerLock = world.PlayerMessageLock();
    window->highlight[0].Set(1.0f);
    window->highlight[1].Set(0.0f);
    window->markFadeOn = 0;
    return window;
}

SysMessage* SysMessage::Instance()
{
    return g_window;
}

bool SysMessage::Start(const char* label, RslTable* item, int32_t newKind, bool lock)
{
    if (state != kCreated)
        return false;
    // Stored before the tests that can fail, so OnKill may see kind 3 on a window that never
    // changed the duck; savedVolumeValue at -1 covers that case.
    kind = newKind;
    void* block = item != nullptr ? item->GetItemData(0) : nullptr;
    if (block == nullptr || label == nullptr)
        return false;
    const int32_t set = MessageSet::Create(block, item->GetItemSize(0));
    if (set == 0)
        return false;
    const int32_t index = MessageSet::FindGroupIndex(set, label);
    if (index < 0) {
        // messageSet is not assigned yet and OnKill destroys only that, so the set has to be
        // released here.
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

    message = 0;
    textColour[0] = textColour[1] = textColour[2] = 0;
    textColour[3] = 255;
    // Both counters start above zero and the band's runs first, so the first message comes to rest
    // after 8 + 4 = 12 updates.
    openCounter = kOpenFrames;
    textCounter = kTextFrames;
    answer = previousAnswer = 0;
    state = kShown;
    TakeMessage();

    MessageWindowWorld& world = CurrentMessageWindowWorld();
    if (kind == 0) {
        world.PlaySound(kSoundOpen);
    } else if (kind == 3) {
        const int32_t duck = world.OptionVolume(SoundOption::MusicDuck);
        savedVolumeValue = duck;
        // Integer arithmetic: a duck of 128 becomes 3840 / 100 = 38.
        world.SetOptionVolume(SoundOption::MusicDuck, duck * kDuckPercent / 100);
    }
    // A request made before this point is dropped, so it cannot close the new window.
    g_endRequest = 0;
    messageSound = 0;
    if (lock)
        world.SetPlayerMessageLock(1);
    return true;
}

void SysMessage::TakeMessage()
{
    answerCount = 0;
    layoutFlags &= uint8_t(~1);
    uint32_t first = 0, duration = 0;
    MessageSet::GetMessageTiming(messageSet, group, message, &first, &duration);
    const int32_t count = MessageSet::GetLineCount(messageSet, group, message);
    // A non-zero first timing marks a question and carries its answer count: 12000 gives 2, 24000
    // gives 4 and is cut to 3. A value below 6000 gives no answers.
    if (first != 0) {
        // Only three answers fit the band; a larger count from the data is cut to them.
        const uint32_t answers = first / kAnswerTiming;
        // The cut is made in 32 bits, because a large quotient would not survive the narrowing to
        // 16.
        answerCount = int16_t(answers < uint32_t(kMaxAnswers) ? answers : uint32_t(kMaxAnswers));
    } else if (count == 2) {
        layoutFlags |= 1;
    }
    lineCount = count > 0 ? (count < kMaxLines ? count : kMaxLines) : 0;
    // All eight rows are rewritten, so no text of the previous message remains; a row keeps at
    // most 255 units and its terminator.
    for (int32_t n = 0; n < kMaxLines; ++n) {
        const char16_t* text = n < lineCount ? MessageSet::GetLineText(messageSet, group, message, n) : nullptr;
        int32_t i = 0;
        for (; text != nullptr && text[i] != 0 && i < kMaxLineUnits - 1; ++i)
            lines[n][i] = text[i];
        lines[n][i] = 0;
    }
    // Has to come last: it edits the copied rows and depends on lineCount and the layout bit.
    LayOutPictures();
}

const char16_t* SysMessage::LineCopy(int32_t n) const
{
    return n >= 0 && n < lineCount ? lines[n] : nullptr;
}

void SysMessage::Update()
{
    if (openCounter == 0 && textCounter == 0)
        blinkCounter = int16_t(blinkCounter < INT16_MAX ? blinkCounter + 1 : 0);
    if (markFadeOn != 0)
        markFade = int16_t(markFade > 1 ? markFade - 1 : 0);
    if (state != kShown)
        return;
    highlight[0].Update();
    highlight[1].Update();

    // The order of the branches is the order of the show: band in, text in, text out, band out.
    // MessageLeft sets openCounter below zero only once textCounter is back at 0.
    if (openCounter == 0 && textCounter == 0) {
        StepAtRest();
    } else if (openCounter > 0) {
        --openCounter;
    } else if (textCounter > 0) {
        // The sound of a further message lasts no longer than its slide in.
        if (--textCounter == 0 && messageSound != 0) {
            CurrentMessageWindowWorld().StopSound(messageSound);
            messageSound = 0;
        }
    } else if (textCounter < 0) {
        if (++textCounter == 0)
            MessageLeft();
    } else if (openCounter < 0) {
        if (++openCounter == 0)
            Finish();
    }
}

void SysMessage::StepAtRest()
{
    MessageWindowWorld& world = CurrentMessageWindowWorld();
    if (!IsQuestion()) {
        // An end request stands in for confirm on a notice, without the confirm sound. A question
        // still waits for its answer.
        if (ConfirmPressed() || g_endRequest == 1) {
            if (g_endRequest == 0)
                world.PlaySound(kSoundConfirm);
            textCounter = -kTextFrames;
            world.PlaySound(kSoundLeave);
            markFadeOn = 1;
            markFade = 4;
        }
    } else {
        previousAnswer = answer;
        // Moving comes before confirming, so a confirm on the same update as a held direction is
        // not taken. The answer stops at either end and does not wrap.
        if (PreviousHeld()) {
            if (answer > 0) {
                --answer;
                highlight[1].SetTarget(0.0f, kHighlightFade);
                highlight[0].Set(1.0f);
            }
        } else if (NextHeld()) {
            if (answer < answerCount - 1) {
                ++answer;
                highlight[0].SetTarget(0.0f, kHighlightFade);
                highlight[1].Set(1.0f);
            }
        } else if (ConfirmPressed()) {
            textCounter = -kTextFrames;
        }
    }
    LowerMusic();
}

void SysMessage::LowerMusic()
{
    MessageWindowWorld& world = CurrentMessageWindowWorld();
    // Without a display there is no value to come back to: the music is left alone.
    if (!world.HudExists())
        return;
    const int32_t floor = world.HudMusicVolume() / 2;
    const int32_t volume = world.OptionVolume(SoundOption::Music);
    if (volume <= floor)
        return;
    // With a display value of 128 the floor is 64, and the option goes 128, 116, 104, 92, 80, 68,
    // 64 over six resting updates.
    int32_t lowered = volume - kMusicStep;
    if (lowered < floor)
        lowered = floor;
    if (lowered < 1)
        lowered = 0;
    world.SetOptionVolume(SoundOption::Music, lowered);
}

void SysMessage::MessageLeft()
{
    MessageWindowWorld& world = CurrentMessageWindowWorld();
    ++message;
    if (g_endRequest != 0 || message >= MessageSet::GetMessageCount(messageSet, group)) {
        // Steps back so that message stays a valid index while the band closes.
        --message;
        openCounter = -kOpenFrames;
        world.PlaySound(kSoundLeave);
        world.PlaySound(kSoundClose);
        if (savedMusicVolume >= 0.0f)
            world.RequestMusicVolume(kMusicRampTime, savedMusicVolume);
        return;
    }
    TakeMessage();
    textCounter = kTextFrames;
    if (kind == 0 || kind == 6 || kind == 7)
        messageSound = world.PlaySound(kSoundNext);
}

void SysMessage::Finish()
{
    MessageWindowWorld& world = CurrentMessageWindowWorld();
    world.SetPlayerMessageLock(savedPlayerLock);
    state = kFinished;
    g_lastAnswer = answer;
    if (kind == 1 && world.HudExists() && world.HudState() > kHudIdle && world.HudMiniMapOption())
        world.ShowHudMiniMap();
    if (world.HudExists()) {
        const int32_t volume = world.HudMusicVolume();
        // Only raises the option, undoing LowerMusic; a higher value is left as it is.
        if (world.OptionVolume(SoundOption::Music) < volume)
            world.SetOptionVolume(SoundOption::Music, volume);
    }
    Kill();
    g_endRequest = 0;
}

void SysMessage::Abandon()
{
    // The player's lock needs no restoring here, since Start sets it only after its last test has
    // passed.
    if (savedMusicVolume >= 0.0f)
        CurrentMessageWindowWorld().RequestMusicVolume(kMusicRampTime, savedMusicVolume);
    savedMusicVolume = -1.0f;
    state = kFinished;
    Kill();
}

void SysMessage::OnKill()
{
    if (messageSound != 0)
        CurrentMessageWindowWorld().StopSound(messageSound);
    messageSound = 0;
    // The music duck goes back to what the window found, rather than staying at 30 % after it.
    if (kind == 3 && savedVolumeValue >= 0)
        CurrentMessageWindowWorld().SetOptionVolume(SoundOption::MusicDuck, savedVolumeValue);
    savedVolumeValue = -1;
    MessageSet::Destroy(messageSet);
    messageSet = 0;
    // An older window killed after a newer Create must not clear the newer one's pointer.
    if (g_window == this)
        g_window = nullptr;
}

int32_t SysMessage::CurrentState()
{
    return g_window != nullptr ? g_window->state : kFinished;
}

int16_t SysMessage::LastAnswer()
{
    // Stays 0 until a first window finishes; Abandon does not change it.
    return g_lastAnswer;
}

bool SysMessage::IsEnded()
{
    return CurrentState() == kFinished;
}

void RequestSysMessageEnd()
{
    // Made during a slide in, the request waits until the text rests.
    g_endRequest = 1;
}

uint8_t SysMessageEndRequested()
{
    return g_endRequest;
}
