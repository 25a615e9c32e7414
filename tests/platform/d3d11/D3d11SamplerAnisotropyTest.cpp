// The anisotropy a sampler state gives its GL sampler object, by the driver the device runs on.
#include "support/D3d11TestKit.h"
#include "support/NamedRendererGlContext.h"

#include <cfloat>

TEST(D3d11SamplerAnisotropy, MesasSoftwareRenderersFilterWithOneTapWhileHardwareDriversKeepTheDescriptionsMaximum)
{
    struct Case {
        const char* renderer;
        D3D11_FILTER filter;
        UINT maxAnisotropy;
        // A linear filter expects 1 even with a maximum of 16, since the maximum counts for
        // anisotropic filters alone. An empty name is treated like hardware.
        GLfloat received;
    };
    // Every renderer lists the anisotropic filtering extension (the null driver's list).
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", D3D11_FILTER_ANISOTROPIC, 16, 1.0f},
        {"softpipe", D3D11_FILTER_ANISOTROPIC, 16, 1.0f},
        {"Software Rasterizer", D3D11_FILTER_ANISOTROPIC, 16, 1.0f},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", D3D11_FILTER_ANISOTROPIC, 16, 1.0f},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", D3D11_FILTER_MIN_MAG_MIP_LINEAR, 16, 1.0f},
        {"Test Graphics Card 9000", D3D11_FILTER_ANISOTROPIC, 16, 16.0f},
        {"Test Graphics Card 9000", D3D11_FILTER_ANISOTROPIC, 4, 4.0f},
        {"Test Graphics Card 9000", D3D11_FILTER_MIN_MAG_MIP_LINEAR, 16, 1.0f},
        {"", D3D11_FILTER_ANISOTROPIC, 16, 16.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.renderer) + ", anisotropy " + std::to_string(c.maxAnisotropy));
        ID3D11Device* raw = nullptr;
        ASSERT_EQ(CreateGlDevice(std::make_unique<NamedRendererGlContext>(c.renderer), &raw, nullptr), S_OK);
        // Takes over the raw pointer so the device is released at the end of each case.
        Owned<ID3D11Device> device(raw);
        const D3D11_SAMPLER_DESC desc{c.filter, D3D11_TEXTURE_ADDRESS_WRAP, D3D11_TEXTURE_ADDRESS_WRAP,
            D3D11_TEXTURE_ADDRESS_WRAP, 0, c.maxAnisotropy, D3D11_COMPARISON_NEVER, {0, 0, 0, 0}, 0, FLT_MAX};
        // Only the new sampler's object is recorded from here on.
        NamedRendererGlContext::Anisotropy().clear();
        Owned<ID3D11SamplerState> sampler;
        ASSERT_EQ(device->CreateSamplerState(&desc, Into(sampler)), S_OK);
        // Fatal, because begin() is dereferenced next and an empty record has no first entry.
        ASSERT_EQ(NamedRendererGlContext::Anisotropy().size(), 1u);
        EXPECT_EQ(NamedRendererGlContext::Anisotropy().begin()->second, c.received);
    }
}
