/*
 * Fills a GlApi table by asking the caller's lookup for each entry point by name.
 */
#include "platform/d3d11/GlApi.h"

namespace {

template <typename F>
bool LoadOne(F& slot, const char* name, GlProcLookup lookup, void* user)
{
    slot = reinterpret_cast<F>(lookup(name, user));
    return slot != nullptr;
}

} // namespace

bool GlApi::Load(GlProcLookup lookup, void* user)
{
    // The &= below does not short-circuit, so a missing entry point does not stop the later ones
    // from being loaded.
    bool complete = true;
#define KVZ_GL_LOAD(ret, name, params) complete &= LoadOne(name, "gl" #name, lookup, user);
    KVZ_GL_ENTRY_POINTS(KVZ_GL_LOAD)
#undef KVZ_GL_LOAD
    if (!LoadOne(PolygonOffsetClamp, "glPolygonOffsetClamp", lookup, user))
        LoadOne(PolygonOffsetClamp, "glPolygonOffsetClampEXT", lookup, user);
    // PolygonOffsetClamp does not count here; it may be null after a successful load.
    return complete;
}
