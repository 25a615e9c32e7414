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

// A seam left on its default on purpose, as its owner is not built yet: awaitedFrom names the work that will
// build and install it.
struct AwaitedOwner {
    const char* seam;
    const char* awaitedFrom;
};

// One line of the census. unbacked marks a seam that runs no real owner (on its default, awaited or not) and
// every fault: the lines a person running the program is shown, where the rest go to the log alone.
struct CensusLine {
    std::string text;
    bool unbacked;
};

// The census, one line a seam in name order, then one line for each awaited seam that no entry has:
//   census: NAME installed
//   census: NAME default, awaited from WORK
//   census: NAME default, no owner awaited              (a seam the program forgot to install)
//   census: NAME installed, still listed as awaited from WORK   (a list that was not kept up)
//   census: NAME unknown, listed as awaited from WORK   (a list entry that names no seam)
// then "census: N installed, M default, F faults", where F counts the last three kinds and a name
// registered twice. The lines carry no line break.
std::vector<CensusLine> CensusLines(std::span<const AwaitedOwner> awaited);
