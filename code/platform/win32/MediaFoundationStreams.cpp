/*
 * Provides the result object that ties a byte-stream operation to its callback and state.
 * MFCreateAsyncResult stores the three pointers, and MFInvokeCallback passes the result to the
 * stored callback directly, with no queue or other thread involved. The callback can then read the
 * object, state and status back from it.
 */
#include "platform/win32/MediaFoundationStreams.h"

#include <new>

#include "platform/d3d11/ComObject.h"

namespace {

class AsyncResult final : public ComObject<IMFAsyncResult> {
public:
    AsyncResult(IUnknown* object, IMFAsyncCallback* callback, IUnknown* state)
        : object(object), callback(callback), state(state)
    {
        // Any of the three may be null. The cast gives the list a single element type, and the
        // destructor walks the same list to balance these references.
        for (IUnknown* held : {object, static_cast<IUnknown*>(callback), state})
            if (held != nullptr)
                held->AddRef();
    }

    HRESULT GetState(IUnknown** out) override
    {
        if (out == nullptr)
            return E_POINTER;
        *out = state;
        if (state != nullptr)
            state->AddRef();
        // Without a state the caller gets a null *out together with E_POINTER, so the code alone
        // does not tell a missing state from a null out. GetObject follows the same rule.
        return state != nullptr ? S_OK : E_POINTER;
    }
    HRESULT GetStatus() override { return status; }
    HRESULT SetStatus(HRESULT value) override
    {
        status = value;
        return S_OK;
    }
    HRESULT GetObject(IUnknown** out) override
    {
        if (out == nullptr)
            return E_POINTER;
        *out = object;
        if (object != nullptr)
            object->AddRef();
        return object != nullptr ? S_OK : E_POINTER;
    }
    // The pointer is borrowed: it lasts only as long as the result holds its reference, and the
    // caller must not release it.
    IUnknown* GetStateNoAddRef() override { return state; }

    IMFAsyncCallback* Callback() const { return callback; }

private:
    ~AsyncResult() override
    {
        for (IUnknown* held : {object, static_cast<IUnknown*>(callback), state})
            if (held != nullptr)
                held->Release();
    }

    IUnknown* object;
    IMFAsyncCallback* callback;
    IUnknown* state;
    HRESULT status = S_OK;
};

} // namespace

HRESULT MFCreateAsyncResult(IUnknown* object, IMFAsyncCallback* callback, IUnknown* state, IMFAsyncResult** result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = new (std::nothrow) AsyncResult(object, callback, state);
    return *result != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT MFInvokeCallback(IMFAsyncResult* result)
{
    if (result == nullptr)
        return E_POINTER;
    // The cast is unchecked and relies on the result being an AsyncResult, as the interface has no
    // way to ask for the callback.
    IMFAsyncCallback* callback = static_cast<AsyncResult*>(result)->Callback();
    // Returns the callback's own code; the result's status is not changed by it.
    return callback != nullptr ? callback->Invoke(result) : E_POINTER;
}
