#pragma once
// The notice board beside the heads-up display: it loads the battle captions ("SIMP_BATTLE" of
// "QeSimplMes/QeSimplMes.RSL", the item for the game language) one step per display update while it is not
// enabled, and draws the display's notices with them. A notice is a message group of the board's message
// set; special notices (numbers 8..14) are centred captions on a dark box, ordinary ones open from the
// centre inside a frame. Only the first notice of each kind in the list is drawn. The display moves and
// retires the notices itself. Main thread only.
#include <cstdint>

#include "game2/ui/hud/HudNeighbours.h"

class ResultListFile;

class NoticeBoard final : public HudNoticeBoard {
public:
    static constexpr const char* kListName = "QeSimplMes/QeSimplMes.RSL";
    static constexpr int32_t kRevealTicks = 12;

    NoticeBoard() = default;
    ~NoticeBoard();
    NoticeBoard(const NoticeBoard&) = delete;
    NoticeBoard& operator=(const NoticeBoard&) = delete;

    bool Enabled() override { return enabled; }
    void Idle() override { Load(); }
    void Destroy() override;
    void Draw(const HudNotice* head) override;

    // One loading step: 0 makes the file, 1 opens it and starts the read (retried until the read starts),
    // 2 builds the message set once the read has finished and enables the board. A list that is missing or
    // holds no captions enables the board without messages: its notices then draw nothing. Nothing once
    // enabled.
    void Load();
    // The half-width of an ordinary notice's opening at its age, in whole pixels.
    static float RevealHalfWidth(int32_t age, float width);

    ResultListFile* file = nullptr;
    uint8_t* block = nullptr;
    uint32_t blockSize = 0;
    int32_t messageSet = 0;
    int32_t loadStep = 0;
    bool enabled = false;

private:
    void DrawSpecial(const HudNotice& notice, float width);
    void DrawOrdinary(const HudNotice& notice, float width);
    void SetScissor(float x0, float y0, float x1, float y1);

    float scissor[4] = {-1, -1, -1, -1};
};
