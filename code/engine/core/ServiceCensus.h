#pragma once
// The census of installable services. Every seam through which one subsystem reaches another's real owner
// (a service slot, an installed hook or port) registers one entry here with its name and a probe that says
// whether the owner is installed, or the seam still answers with its do-nothing default. The program prints
// the census at start-up, so a service that is built but never installed cannot stay unseen.
#include <span>
#include <string>
#include <vector>

class CensusEntry {
public:
    // For objects of static storage only, defined beside the seam's own storage: the entry links itself
    // into the census during static set-up and stays there for the process's life, and it is in the
    // program exactly when the seam's code is (a seam nothing in the program reaches is not counted).
    // The probe runs on the main thread.
    CensusEntry(const char* name, bool (*installed)());
    CensusEntry(const CensusEntry&) = delete;
    CensusEntry& operator=(const CensusEntry&) = delete;

    const char* const name;
    bool (*const installed)();
    const CensusEntry* const next;
};

// The most recently registered entry; follow next for the others.
const CensusEntry* FirstCensusEntry();

// A seam left on its default on purpose: reason says why, in the program's terms: the work that will build
// and install its owner ("awaited from WORK"), or what the program lacks for one (the value the entry
// would set or read, or the reader that would act on it).
struct AwaitedOwner {
    const char* seam;
    const char* reason;
};

// The census, for the log: first "census: N installed, M on their defaults, F faults, see below", then one
// line a seam in name order and one line for each listed seam that no entry has:
//   census: NAME installed
//   census: NAME default, REASON
//   census: NAME default, with no reason listed                (a seam the program forgot to install)
//   census: NAME installed, still listed on its default: REASON (a list that was not kept up)
//   census: NAME unknown, listed on its default: REASON         (a list entry that names no seam)
// F counts the last three kinds and a name registered twice. The lines carry no line break.
std::vector<std::string> CensusLines(std::span<const AwaitedOwner> awaited);
