#pragma once
// The engine's locator of what a console provides per user: the signed-in local user and the storage of
// that user's save data. A service is asked for by interface id through QueryInterface and comes back
// with a reference for the caller. The objects share the input objects' COM-style shape (count,
// GUID-keyed private data, type record); a new object's count is 0 and whoever stores it takes one.
#include "engine/core/RefCounted.h"
#include "engine/core/String.h"
#include "engine/input/InputObject.h"

inline constexpr IID IID_PlatformServices = {0x21B25FFD, 0x18C4, 0x45C8, {0x82, 0xFA, 0x22, 0x8A, 0x51, 0x69, 0x5E, 0x52}};
inline constexpr IID IID_LocalUserManager = {0x4DE7DC63, 0x00AA, 0x4649, {0x81, 0xD6, 0xA8, 0x01, 0xD8, 0x15, 0xB3, 0xDC}};
inline constexpr IID IID_LocalUser = {0xEAADC4DA, 0x2D6B, 0x44C4, {0xBE, 0xCA, 0x46, 0x98, 0xC1, 0x24, 0x89, 0x54}};
inline constexpr IID IID_SaveStateManager = {0x5E9227A8, 0x4B26, 0x43BA, {0x8E, 0x05, 0xCF, 0xE3, 0xFA, 0x32, 0x24, 0x35}};
inline constexpr IID IID_SaveState = {0xBACB1BE0, 0x3582, 0x4BE2, {0x9D, 0xB2, 0x66, 0x1D, 0xA6, 0xDF, 0x92, 0xBB}};

extern const TypeInfoRecord PlatformServicesTypeInfo;

class LocalUserManager;
class SaveStateManager;

class PlatformServices : public InputObject {
public:
    // Becomes the process's instance; the destructor clears it again.
    PlatformServices();

    // The instance, or null while none exists. No reference is taken.
    static PlatformServices* Instance();

    // IUnknown and IID_PlatformServices give the locator; IID_LocalUserManager the user manager;
    // IID_SaveStateManager the save-state manager (E_NOINTERFACE while there is none); a null out gives
    // E_INVALIDARG, any other id E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** object) override;

    // Makes the user manager (which signs in the default user), then the save-state manager over
    // relativeFolder inside the Saved Games folder; each replaces what was held before.
    void Init(const String& relativeFolder);
    // Per-frame update of the services.
    void Update();

    const TypeInfoRecord* GetTypeInfo() const override { return &PlatformServicesTypeInfo; }

protected:
    ~PlatformServices() override;

private:
    ComPtr<LocalUserManager> userManager;
    ComPtr<SaveStateManager> saveStateManager;
};

// Answers a null out with E_INVALIDARG, IUnknown and own with object (AddRef), any other id with
// E_NOINTERFACE: the QueryInterface of every platform-service object but the locator.
HRESULT QueryServiceObject(IUnknown* object, REFIID own, REFIID riid, void** out);
