#include "engine/core/ServiceCensus.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Constant-initialised, so entries of any translation unit can link in during static set-up.
constinit const CensusEntry* g_first = nullptr;

const AwaitedOwner* FindAwaited(std::span<const AwaitedOwner> awaited, const char* name)
{
    for (const AwaitedOwner& owner : awaited)
        if (std::strcmp(owner.seam, name) == 0)
            return &owner;
    return nullptr;
}

} // namespace

CensusEntry::CensusEntry(const char* entryName, bool (*probe)())
    : name(entryName), installed(probe), next(g_first)
{
    g_first = this;
}

const CensusEntry* FirstCensusEntry()
{
    return g_first;
}

std::vector<CensusLine> CensusLines(std::span<const AwaitedOwner> awaited)
{
    std::vector<const CensusEntry*> entries;
    for (const CensusEntry* entry = g_first; entry != nullptr; entry = entry->next)
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end(),
              [](const CensusEntry* a, const CensusEntry* b) { return std::strcmp(a->name, b->name) < 0; });

    std::vector<CensusLine> lines;
    int installedCount = 0, defaultCount = 0, faults = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CensusEntry& entry = *entries[i];
        const bool installed = entry.installed();
        const AwaitedOwner* owner = FindAwaited(awaited, entry.name);
        const int faultsBefore = faults;
        std::string text = std::string("census: ") + entry.name;
        if (installed) {
            ++installedCount;
            text += " installed";
            if (owner != nullptr) {
                ++faults;
                text += std::string(", still listed as awaited from ") + owner->awaitedFrom;
            }
        } else {
            ++defaultCount;
            if (owner != nullptr) {
                text += std::string(" default, awaited from ") + owner->awaitedFrom;
            } else {
                ++faults;
                text += " default, no owner awaited";
            }
        }
        if (i > 0 && std::strcmp(entries[i - 1]->name, entry.name) == 0) {
            ++faults;
            text += ", registered twice";
        }
        lines.push_back({std::move(text), !installed || faults != faultsBefore});
    }
    for (const AwaitedOwner& owner : awaited) {
        const bool known = std::any_of(entries.begin(), entries.end(),
                                       [&](const CensusEntry* e) { return std::strcmp(e->name, owner.seam) == 0; });
        if (!known) {
            ++faults;
            lines.push_back(
                {std::string("census: ") + owner.seam + " unknown, listed as awaited from " + owner.awaitedFrom, true});
        }
    }
    lines.push_back({"census: " + std::to_string(installedCount) + " installed, " + std::to_string(defaultCount) +
                         " default, " + std::to_string(faults) + " faults",
                     false});
    return lines;
}
