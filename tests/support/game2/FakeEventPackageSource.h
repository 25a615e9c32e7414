#pragma once
// The loaded event packages as a test gives them: the current package's resource table, installed while the
// fake lives.
#include "game2/effect/SpriteImage.h"

class FakeEventPackageSource final : public EventPackageSource {
public:
    FakeEventPackageSource() { SetEventPackageSource(this); }
    ~FakeEventPackageSource() { SetEventPackageSource(nullptr); }
    FakeEventPackageSource(const FakeEventPackageSource&) = delete;
    FakeEventPackageSource& operator=(const FakeEventPackageSource&) = delete;

    RslTable* CurrentPackageResources() override { return current; }

    RslTable* current = nullptr;
};
