/*
 * Keeps the disc records, a current and a requested disc number and a drive status in variables of
 * its own. GcFileSystemInit must run before the records are read, and GcFileSystemExit gives their
 * block back. GcRequestDisc stores a number, which GcDiscIsReady compares with the current one
 * unless the drive status rules that out.
 */
#include "libsrc2/ravav/file/GcDisc.h"

#include <cstring>

#include "console/os/OsReport.h"

namespace {

GcDiscId* workBlock = nullptr;
GcDiscId currentDisc = {};
int32_t currentNumber = 1;
int32_t requestedNumber = 1;
int32_t requestStatus = 0;
int32_t driveStatus = 0;

GcDiscId MakeRecord(uint8_t number)
{
    GcDiscId id = {};
    memcpy(id.gameCode, "QZ5W", 4);
    memcpy(id.makerCode, "ZQ", 2);
    id.discNumber = number;
    id.version = 2;
    return id;
}

} // namespace

void GcFileSystemInit()
{
    currentNumber = 1;
    requestedNumber = 1;
    requestStatus = 0;
    workBlock = static_cast<GcDiscId*>(OsAllocFromHeap(0, 2 * sizeof(GcDiscId)));
    if (workBlock == nullptr) {
        OsErrorReport(__FILE__, 121, "DiskID Work Allocation Error\n");
        return;
    }
    for (uint8_t disc = 0; disc < kGcDiscCount; ++disc) {
        workBlock[disc] = MakeRecord(disc);
        // Overwritten on both passes, so disc 1's record is the one that remains.
        currentDisc = workBlock[disc];
    }
}

void GcFileSystemExit()
{
    OsFreeToHeap(0, workBlock);
    workBlock = nullptr;
}

int32_t GcDiscCount()
{
    return kGcDiscCount;
}

int32_t GcDiscLast()
{
    return 1;
}

bool GcRequestDisc(int32_t number)
{
    if (number < 0 || number >= kGcDiscCount)
        return false;
    if (number == requestedNumber)
        return true;
    if (requestStatus != 0)
        return false;
    requestedNumber = number;
    // Storing a request answers false; asking for the same number again gives true through the
    // test above.
    return false;
}

bool GcDiscIsReady()
{
    switch (driveStatus) {
    case -1:
    case 4:
    case 5:
    case 6:
    case 11:
        return false;
    default:
        return currentNumber == requestedNumber;
    }
}

void GcDiscTick()
{
    // A status of -1 outlasts the tick until GcSetDriveStatus replaces it.
    if (driveStatus != -1)
        driveStatus = 0;
}

const GcDiscId* GcDiscIdRecords()
{
    return workBlock;
}

const GcDiscId& GcCurrentDiscId()
{
    return currentDisc;
}

int32_t GcDriveStatus()
{
    return driveStatus;
}

void GcSetDriveStatus(int32_t status)
{
    driveStatus = status;
}
