#pragma once
// Where one of the game's installable services lives: the installed object, or a do-nothing default while
// none is installed, so callers never test for a missing service. The slot is constant-initialised (its
// owner declares it constinit), so it answers even from other objects' static set-up. Main thread only.
template <typename Service, typename Default>
class ServiceSlot {
public:
    constexpr ServiceSlot() = default;
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    Service& Get() const { return *current; }
    // Null puts the default back.
    void Set(Service* service) { current = service != nullptr ? service : &fallback; }
    // Whether an owner is installed rather than the default (what the service census reports).
    bool Installed() const { return current != &fallback; }

private:
    Default fallback{};
    Service* current = &fallback;
};
