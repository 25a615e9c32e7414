// Fuzz target of the rail-camera image reader: any bytes as a "RAILCAMERA" item. An image the conversion
// refuses keeps every byte; an image the camera takes is taken again unchanged, and the rail camera then
// chooses zones and steps over it with the player moving about, its eye and target finite at every step.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "game2/camera/GameCamera.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    std::unique_ptr<uint32_t[]> words(new uint32_t[size / 4 + 4]());
    uint8_t* image = reinterpret_cast<uint8_t*>(words.get());
    memcpy(image, data, size);
    if (!RailCameraData::Convert(image, uint32_t(size)) && memcmp(image, data, size) != 0)
        __builtin_trap();
    GameCamera& camera = GameCamera::Instance();
    camera.Init();
    if (!camera.SetRailData(image, uint32_t(size)))
        return 0;
    const std::vector<uint8_t> taken(image, image + size);
    if (!camera.SetRailData(image, uint32_t(size)) || memcmp(image, taken.data(), size) != 0)
        __builtin_trap();
    camera.SetMode(kCameraRail, true);
    for (int step = 0; step < 16; ++step) {
        const Vec3 player = {float(step * 7 - 40), float(step % 3) * 5.0f, float(step * -3 + 10)};
        camera.SetRailFollowPoint(player);
        camera.SetRailLookPoint(player);
        camera.SelectRailZone(player);
        camera.UpdateRail();
        const Vec3 eye = camera.eye, target = camera.target;
        for (const float v : {eye.x, eye.y, eye.z, target.x, target.y, target.z}) {
            if (!std::isfinite(v))
                __builtin_trap();
        }
    }
    camera.Init();
    return 0;
}
