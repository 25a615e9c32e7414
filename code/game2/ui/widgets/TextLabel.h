#pragma once
// A line of system text with an anchor, an alignment and a colour. Its Update hands it to the system-text
// task each frame, or, once set up with Init or SetDirect, its owner draws it with Draw instead: glyph by
// glyph from the system font's atlases, with an optional outline, clip rectangle and image words ("~" and
// three digits, drawn as a picture; followed by "@" the picture is turned a quarter turn). The text is the
// caller's and must outlive the label. Main thread only.
#include <cstdint>

class TextLabel {
public:
    static constexpr int32_t kAlignLeft = 0;
    static constexpr int32_t kAlignCentre = 1;
    static constexpr int32_t kAlignRight = 2;

    TextLabel() = default;
    virtual ~TextLabel() = default;

    // Sets the label up to be drawn by its own draw call.
    void Init(const char* text, float x, float y, uint32_t colour, int32_t font, float scale, int32_t align,
              int32_t unused);
    void SetText(const char* text);
    void SetPosition(float x, float y);
    void SetFont(int32_t font);
    void SetScale(float scale);
    void SetAlign(int32_t align);
    void SetColour(uint32_t colour);
    void SetDirect(int32_t unused);
    void SetClip(float x0, float y0, float x1, float y1);
    uint32_t GetColour() const { return colour; }

    // The measured width of the text with spacing 1.
    float GetWidth() const;
    float GetHeight() const;
    // Places the top-left by the alignment: at the anchor (left), half the width left of it (centred) or
    // the whole width (right); the width is measured only for the last two, and another alignment keeps
    // the x it had. Clears dirty.
    void UpdateAlign();
    // Realigns the label when it changed, then, unless it is drawn directly, sets its item in the
    // system-text task for this frame.
    void Update();
    // The owner's draw: realigns when dirty, then draws every character of the text from the left. With
    // outline each glyph is drawn eight times around its place in grey and nine times in the colour; with
    // clip the draw is cut to the clip rectangle; without image words the glyphs share one sprite batch.
    // Nothing without the system-text task, a text or the font's atlas.
    void Draw(bool outline, bool clip, bool imageWords);

    int32_t handle = -1;
    const char* text = nullptr;
    float anchorX = 0;
    float anchorY = 0;
    float x = 0; // top-left after alignment
    float y = 0;
    uint32_t colour = 0xFFFFFFFFu;
    int32_t font = 0;
    float scale = 1.0f;
    int32_t align = kAlignLeft;
    uint8_t direct = 0;
    uint8_t dirty = 1;
    float clip[4] = {0, 0, 0, 0};
};

// The table of an image word ("~NNN") from its number: below 30 table 0, then 100-199 to 500-599 tables
// 1 to 5; -1 for any other number.
int32_t WordTableOf(const char* word);
// Rewrites the words 202-207 and 302-307 in place as the word numbered 10 higher; others stay.
void SubstituteLabelIcon(char* word);
