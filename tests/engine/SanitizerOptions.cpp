// Options of the address sanitizer runtime for the engine tests (read only in sanitizer builds; the
// environment's ASAN_OPTIONS come on top). Every graphics-emulation fixture makes and frees a 64 MB vertex
// ring, and the graphics tests run the software rasterizer; under the 32-bit emulator the runtime's
// default quarantine keeps several freed rings alive and leaves no room for the next one.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
