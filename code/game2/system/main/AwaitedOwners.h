#pragma once
// The seams the program leaves on their defaults on purpose: each names the work that will build its owner.
// Work that builds an owner installs it at start-up and takes its seam off this list; a seam added for
// work not built yet goes on it. The census at start-up reports any other seam left on its default.
#include <span>

#include "engine/core/ServiceCensus.h"

std::span<const AwaitedOwner> AwaitedOwners();
