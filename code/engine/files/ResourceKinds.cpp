/*
 * Each Load opens the source, has a service reached through the ResourceLoader turn the file into
 * a payload, and leaves through Finish on every path, which is what ends the pending state that
 * WaitLoaded polls. Payloads are stored before Finish, so a reader that sees kResourceLoaded
 * through State() also sees the payload.
 */
#include "engine/files/ResourceKinds.h"

#include "console/os/OsReport.h"
#include "engine/files/ResourceLoader.h"
#include "engine/files/Stream.h"

namespace {

ShaderStage StageOfPath(const String& path)
{
    if (path.EndsWith(".vs"))
        return kShaderStageVertex;
    if (path.EndsWith(".ps"))
        return kShaderStagePixel;
    return kShaderStageNone;
}

ResourceGraphics* GraphicsOfLoader()
{
    ResourceLoader* loader = ResourceLoader::Instance();
    return loader != nullptr ? loader->Graphics() : nullptr;
}

} // namespace

TextureResource::~TextureResource()
{
    // Needed although the base destructor also calls it: that one runs only after the texture
    // member has been destroyed.
    MarkGone();
}

bool TextureResource::Load(uint32_t flags)
{
    RefPtr<File> file = Source()->Open(flags);
    if (!file)
        return Finish(false);
    ResourceGraphics* graphics = GraphicsOfLoader();
    ResourceTextureLoader* textureLoader = graphics != nullptr ? graphics->GetTextureLoader() : nullptr;
    if (textureLoader == nullptr)
        return Finish(false);
    texture.Reset();
    ID3D11Resource* created = nullptr;
    HRESULT result = textureLoader->LoadTextureFromFile(&created, flags, file.Get(), -1);
    // Attach takes over the loader's reference without adding one. The result code, not this
    // pointer, decides the final state.
    texture.Attach(created);
    file.Reset();
    // GetTextureLoader handed over a reference, which is given back whether or not the read
    // succeeded.
    textureLoader->Release();
    return Finish(SUCCEEDED(result));
}

const EngineTypeRecord ShaderResource::kTypeRecord = {"ShaderResource", &Resource::kTypeRecord};

ShaderResource::ShaderResource(ResourceSource* source)
    : Resource(kResourceShader, source), stage(StageOfPath(source->Name()))
{
}

ShaderResource::~ShaderResource()
{
    MarkGone();
}

bool ShaderResource::Load(uint32_t flags)
{
    // Tested before the open, so a path without a stage fails without touching its file or
    // reporting it missing.
    if (stage == kShaderStageNone)
        return Finish(false);
    RefPtr<File> file = Source()->Open(flags);
    if (!file) {
        // The screen programs ship beside the program; without one the frames it draws stay black, so the
        // person running the program must learn which file is not there.
        OsUserReport("%s: the screen program is missing", Source()->Name().CStr());
        return Finish(false);
    }
    Stream::ReadAll(*file, bytecode, -1);
    file.Reset();
    ResourceGraphics* graphics = GraphicsOfLoader();
    // With a size of 0 the device is not asked, and the load fails as it does for refused
    // bytecode.
    ID3D11DeviceChild* created =
        graphics != nullptr && bytecode.size != 0 ? graphics->CreateShader(stage, bytecode.data, bytecode.size) : nullptr;
    if (created == nullptr)
        return Finish(false);
    shader.Attach(created);
    return Finish(true);
}

SoundResource::~SoundResource()
{
    MarkGone();
}

bool SoundResource::Load(uint32_t flags)
{
    RefPtr<File> file = Source()->Open(flags);
    if (!file)
        return Finish(false);
    ResourceLoader* loader = ResourceLoader::Instance();
    ResourceSoundMaker maker = loader != nullptr ? loader->SoundMaker() : nullptr;
    sound = maker != nullptr ? maker() : RefPtr<ResourceSound>();
    // A missing maker and a maker that gives null both leave sound empty, so one test covers them
    // and a file that fails to decode. The reset keeps Sound() null after a failure.
    if (!sound || !sound->LoadFromFile(*file)) {
        sound.Reset();
        return Finish(false);
    }
    return Finish(true);
}
