#pragma once
// The pay screen of a finished job level and the job's clear record. The job fills the record when its
// level ends with a result; the screen then shows the paid items one line at a time, drains their values
// into the counting total and waits for confirm, which pays the total into the player's money and keeps
// the job's best pay. Filling the record also marks the job in the progress record's job-clear mask and
// raises the store's statistic of cleared jobs. Texts are in job coordinates (the 256 x 224 field at
// (32, 8) of the 320 x 240 job screen). Main thread only.
#include <cstdint>

struct GameTexture;

class JobResult {
public:
    static constexpr int32_t kMaxRows = 8;
    // Time units: 100 a frame; a new line every 61 frames, the count-up over 60.
    static constexpr int32_t kLineTime = 6000;
    enum State : int32_t { kIdle = 0, kLines = 1, kCounting = 2, kWaiting = 3, kPaid = 4 };

    // One paid item: its icon cell and where it sits against the line, the count and the pay of one.
    struct Row {
        GameTexture* icon = nullptr;
        int32_t iconX = 0, iconY = 0;
        int32_t iconWidth = 0, iconHeight = 0;
        int32_t iconU = 0, iconV = 0;
        int32_t count = 0;
        int32_t unitPay = 0;
    };

    // Sound ids (effects).
    static constexpr int32_t kSoundLine = 2512;
    static constexpr int32_t kSoundCount = 2510;
    static constexpr int32_t kSoundTotal = 2511;
    static constexpr int32_t kSoundPay = 2500;
    // The store's counted achievement of cleared jobs.
    static constexpr int32_t kClearedJobsStat = 3;

    JobResult() = default;
    virtual ~JobResult() = default;

    void SetStage(int32_t value) { stage = value; }
    void SetTime(int32_t seconds) { time = seconds; }
    void SetTimeRate(int32_t payPerSecond) { timeRate = payPerSecond; }
    void SetClearPay(int32_t pay) { clearPay = pay; }
    // Also records the clear.
    void SetPerfectPay(int32_t pay);
    void SetJobBit(int32_t bit) { jobBit = bit; }
    // The first n rows (n cut to 0..8).
    void SetRows(const Row* source, int32_t n);

    // Starts the screen: lines appearing from none.
    void Start();
    // One frame while the screen runs (state not idle).
    void Update();
    void Draw() const;
    // Marks job bits 0 to 6 in the current progress record's job-clear mask; the first mark of a job
    // raises the store's statistic of cleared jobs to the mask's count. A job already marked changes
    // nothing, and without a MAIN task nothing is recorded.
    void RecordClear() const;

    // Lines with a value before the total: the rows, time and clear bonus, and the perfect bonus when set.
    int32_t LineCount() const { return rowCount + 2 + (perfectPay != 0 ? 1 : 0); }

    int32_t state = kIdle;
    Row rows[kMaxRows];
    int32_t rowCount = 0;
    int32_t lineCount = 0;
    int32_t stage = 0;
    int32_t time = 0;
    int32_t clearPay = 0;
    int32_t perfectPay = 0;
    int32_t timeRate = 0;
    int32_t jobBit = 0;
    int32_t rowSpacing = 0; // extra space between item lines, written by the jobs
    int32_t clock = 0;
    int32_t linesShown = 0;
    float fraction = 0.0f;
    int32_t total = 0;
    uint8_t showStage = 1;

private:
    void ComputeTotal();
    void Pay() const;
};

// The best-pay slot of the progress record for job bit 0..7.
int32_t JobBestPaySlot(int32_t jobBit);
