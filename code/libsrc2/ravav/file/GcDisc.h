#pragma once
// The console's disc identity and disc-change requests. The program runs from one image, so both disc
// numbers stay 1 and the disc always reads as ready; the records exist because game code reads them.
#include <cstdint>

struct GcDiscId {
    char gameCode[4];
    char makerCode[2];
    uint8_t discNumber;
    uint8_t version;
    uint8_t reserved[24];
};

static_assert(sizeof(GcDiscId) == 32);

constexpr int32_t kGcDiscCount = 2;

// Allocates the 64-byte work block with the records of discs 0 and 1 and copies both in turn into the
// current-disc record. On allocation failure it reports and writes no records.
void GcFileSystemInit();
void GcFileSystemExit();
int32_t GcDiscCount();
int32_t GcDiscLast();
// False for a number out of range; true when it is already the requested disc; false while an earlier
// request's status is not 0; otherwise stores it as the requested disc and gives false.
bool GcRequestDisc(int32_t number);
// False while the drive status is -1, 4, 5, 6 or 11; else whether the current and requested discs agree.
bool GcDiscIsReady();
// Once per game tick: the drive status returns to 0 unless it is -1.
void GcDiscTick();

// The records, the current-disc record and the drive state.
const GcDiscId* GcDiscIdRecords();
const GcDiscId& GcCurrentDiscId();
int32_t GcDriveStatus();
void GcSetDriveStatus(int32_t status);
