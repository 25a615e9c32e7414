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

std::vector<std::string> CensusLines(std::span<const AwaitedOwner> awaited)
{
    std::vector<const CensusEntry*> entries;
    for (const CensusEntry* entry = g_first; entry != nullptr; entry = entry->next)
        entries.push_back(entry);
    std::sort(entries.begin(), entries.end(),
              [](const CensusEntry* a, const CensusEntry* b) { return std::strcmp(a->name, b->name) < 0; });

    std::vector<std::string> lines(1);
    int installedCount = 0, defaultCount = 0, faults = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CensusEntry& entry = *entries[i];
        const AwaitedOwner* owner = FindAwaited(awaited, entry.name);
        std::string text = std::string("census: ") + entry.name;
        if (entry.installed()) {
            ++installedCount;
            text += " installed";
            if (owner != nullptr) {
                ++faults;
                text += std::string(", still listed on its default: ") + owner->reason;
            }
        } else {
            ++defaultCount;
            if (owner != nullptr) {
                text += std::string(" default, ") + owner->reason;
            } else {
                ++faults;
                text += " default, with no reason listed";
            }
        }
        if (i > 0 && std::strcmp(entries[i - 1]->name, entry.name) == 0) {
            ++faults;
            text += ", registered twice";
        }
        lines.push_back(std::move(text));
    }
    for (const AwaitedOwner& owner : awaited) {
        const bool known = std::any_of(entries.begin(), entries.end(),
                                       [&](const CensusEntry* e) { return std::strcmp(e->name, owner.seam) == 0; });
        if (!known) {
            ++faults;
            lines.push_back(std::string("census: ") + owner.seam + " unknown, listed on its default: " + owner.reason);
        }
    }
    lines[0] = "census: " + std::to_string(installedCount) + " installed, " + std::to_string(defaultCount) +
               " on their defaults, " + std::to_string(faults) + " faults, see below";
    return lines;
}
