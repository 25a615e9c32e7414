// The offscreen GL context's hold on the GL driver.
#include "platform/d3d11/OffscreenGlContext.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

// Names of the shared objects mapped at this moment. The callback has no captures, as a C function
// pointer requires, so the set travels through the void pointer; returning 0 continues the walk.
std::set<std::string> LoadedObjects()
{
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::set<std::string>*>(out)->insert(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

} // namespace

TEST(OffscreenGlContext, TheGlDriverStaysLoadedAfterItsLastContextGoes)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Taken before the context exists, so that the difference below is what creating it loaded.
    const std::set<std::string> before = LoadedObjects();
    std::unique_ptr<OffscreenGlContext> context = OffscreenGlContext::Create();
    ASSERT_NE(context, nullptr);
    std::set<std::string> loadedByContext;
    for (const std::string& name : LoadedObjects())
        if (before.count(name) == 0)
            loadedByContext.insert(name);
    // With nothing newly loaded there is nothing whose unloading could be noticed, so the test
    // skips rather than pass emptily.
    if (loadedByContext.empty())
        GTEST_SKIP() << "the driver was loaded before this test";

    // The driver's worker threads may outlive the context; the code they run must stay mapped.
    context.reset();
    const std::set<std::string> after = LoadedObjects();
    for (const std::string& name : loadedByContext)
        EXPECT_EQ(after.count(name), 1u) << name << " was unloaded with the last context";
}
