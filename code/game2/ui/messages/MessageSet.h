#pragma once
// Message sets: one bound message resource (a "GDLG" message block and the text image its lines are drawn
// with) addressed by an integer handle. Every set lives in one global list, newest first; handles count up
// from 1 and are never reused, so a handle whose set was destroyed finds nothing, and 0 never names a set.
// A set reads and measures the lines of its groups and draws single lines, or plays a whole group as timed
// subtitles: StepAll advances the playing sets once per script-task update and queues DrawAll, which shows
// the first cue of each playing set at the bottom of the screen.
//
// Lookups fail soft: a handle that names no set, a holder whose block did not convert, a group, message or
// line index out of range gives -1 for counts, null for texts and 0 for widths; Stop, Pause, Resume and
// Destroy then do nothing. The blocks stay their resource list's: a set only points into them. Main thread
// only.
#include <cstdint>

#include "libsrc2/ravav/data/GcGdlgFile.h"
#include "libsrc2/ravav/data/GcNode.h"
#include "libsrc2/ravav/render/GcStrImage.h"

class RslTable;

enum MessageSetState : int32_t {
    kMessageSetIdle = 0,
    kMessageSetPlaying = 1,
    kMessageSetPaused = 2,
    kMessageSetFinished = 3,
};

enum MessageCueState : int32_t {
    kMessageCueWaiting = 0,
    kMessageCueShown = 1,
    kMessageCueFading = 2,
    kMessageCueDone = 3,
};

enum MessageAlign : int32_t {
    kMessageAlignLeft = 0,
    kMessageAlignCentre = 1,
    kMessageAlignRight = 2,
};

// One message of the playing group, in the set's cue list in message order.
class MessageCue final : public GcNode {
public:
    static constexpr int32_t kFadeFull = 60;

    int32_t state = kMessageCueWaiting;
    GdlgItem* message = nullptr;
    int32_t fade = 0; // 0 to kFadeFull
    uint8_t colour[4] = {255, 255, 255, 0};
    GcStrImage* textImage = nullptr;
};

class MessageSet final : public GcNode {
public:
    static constexpr int32_t kDrawPriority = 212;

    // --- the global list ---
    // A new set over the size bytes of a message block, linked in front of the list; its handle. A block
    // that does not convert still makes a set, whose lookups all fail. 0 when no memory can be had.
    static int32_t Create(void* block, uint32_t size);
    static MessageSet* FindRecord(int32_t handle);
    // The set with that address while it is in the list, else null.
    static MessageSet* FindRecord(const MessageSet* set);
    // Drops any bound image, unloads the own one and loads the image of size bytes into it; the load result.
    static bool SetTextImage(MessageSet* set, void* image, uint32_t size);
    static void Destroy(int32_t handle);
    // Every set and cue destroyed, the handle counter back to 1 and the playing flag cleared.
    static void DestroyAll();
    static MessageSet* First();
    MessageSet* NextSet() const;
    // The value the next set's handle takes.
    static int32_t NextHandle();

    // --- playing ---
    static bool StartGroup(int32_t handle, const char* label);
    // As StartGroup by index, the clock set to start; the message-playing flag set only when setFlag.
    static bool StartGroupAt(int32_t handle, int32_t group, uint32_t start, bool setFlag);
    static void Stop(int32_t handle);
    static void Pause(int32_t handle);
    static void Resume(int32_t handle);
    static bool IsIdle(int32_t handle);
    static bool IsAnyPlaying();
    static void SetAllClocks(float time);
    static void StepAll();
    static void DrawAll(void* unused = nullptr);

    // --- lookups ---
    static GcStrImage* TextImage(MessageSet* set);
    static GcStrImage* TextImageOf(int32_t handle);
    static GcGdlgFile* HolderOf(int32_t handle);
    // The group's index by its label (byte for byte, first in table order); -1 when none or not ready.
    static int32_t FindGroupIndex(int32_t handle, const char* label);
    static int32_t GetGroupCount(int32_t handle);
    // The group's label; null on any miss or for a group without one.
    static const char* GetGroupLabel(int32_t handle, int32_t group);
    static int32_t GetMessageCount(int32_t handle, int32_t group);
    static int32_t GetMessageCount(int32_t handle, const char* label);
    static int32_t GetLineCount(int32_t handle, int32_t group, int32_t message);
    static int32_t GetLineCount(int32_t handle, const char* label, int32_t message);
    // The line's UTF-16 text; null on any miss and for a line of single-byte text.
    static const char16_t* GetLineText(int32_t handle, int32_t group, int32_t message, int32_t line);
    static const char16_t* GetLineText(int32_t handle, const char* label, int32_t message, int32_t line);
    // The line's single-byte text (the credits' lines); null on any miss and for a UTF-16 line.
    static const char* GetLineBytes(int32_t handle, int32_t group, int32_t message, int32_t line);
    // Start time and duration in 1/6000 s; both 0 on any miss.
    static void GetMessageTiming(int32_t handle, int32_t group, int32_t message, uint32_t* start, uint32_t* duration);
    static void GetMessageTiming(int32_t handle, const char* label, int32_t message, uint32_t* start,
                                 uint32_t* duration);

    // --- measuring and drawing ---
    // UTF-16 units before the end and the width in pixels; both 0 on any miss.
    static void MeasureLine(int32_t handle, int32_t group, int32_t message, int32_t line, float* count, float* width);
    static void MeasureGroupLabel(int32_t handle, const char* label, float* count, float* width);
    static void MeasureText(int32_t handle, const char16_t* text, float* count, float* width);
    // One line drawn left-aligned at x, centred on x or ending at x, in colour (0xRRGGBBAA), with
    // every "|_" button marker replaced by its button's name when substitute is set; the drawn width, 0 on
    // any miss or for another alignment.
    static float DrawLine(int32_t handle, int32_t group, int32_t message, int32_t line, float x, float y,
                          uint32_t colour, int32_t alignment, bool substitute);
    static float DrawGroupByLabel(int32_t handle, const char* label, float x, float y, uint32_t colour,
                                  int32_t alignment);
    static void SetScale(int32_t handle, float scale);

    MessageSet();
    ~MessageSet() override;

    GcNode cues; // head of the MessageCue list
    int32_t handle = 0;
    int32_t state = kMessageSetIdle;
    GcStrImage ownImage;
    GcStrImage* boundImage = nullptr;
    GcGdlgFile holder;
    uint32_t clock = 0; // 1/6000 s since the group started
    GdlgGroup* group = nullptr;

    // The bound image when there is one, else the own one.
    GcStrImage* CurrentImage() { return boundImage != nullptr ? boundImage : &ownImage; }
    // The own image when it is loaded, else the bound one (what measuring uses).
    GcStrImage* MeasuringImage() { return ownImage.loaded ? &ownImage : boundImage; }
    MessageCue* FirstCue() const { return static_cast<MessageCue*>(cues.Next()); }
    void DeleteCues();
    void DeleteFirstCue();
};

// The sub-table of the game language's message item in a message list: "MESSAGE_JP" for language 0,
// "MESSAGE_GR", "MESSAGE_FR", "MESSAGE_SP", "MESSAGE_IT", "MESSAGE_CS", "MESSAGE_CT" for 2 to 7 and
// "MESSAGE_US" for any other; null for a null list or a list without it.
RslTable* FindLanguageMessageItem(RslTable* list);

// A set over a language item (entry 0 the message block, entry 1 its text image); 0 when the item lacks the
// block. A missing image leaves the set without one.
int32_t CreateMessageSetFromItem(RslTable* item);

// A system text item ending at x: measured at scale, then shown from x - width (both truncated), in the
// interface's red.
void DrawSysTextRightAligned(const char* text, float x, float y, float scale);

// The game's message-playing flag: 1 while a set plays a group (or a mini-demo its messages); the set that
// finishes or is stopped clears it.
extern int32_t MessagePlaying;
void SetMessagePlaying(bool on);
