#pragma once
// A COM interface pointer released with its owner.
#include <unknwn.h>

#include <memory>

namespace pixmerle::win32 {

struct ComReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <class T>
using ComPtr = std::unique_ptr<T, ComReleaser>;

// The interface `T` of `object`; null when it has none.
template <class T>
ComPtr<T> QueryAs(IUnknown* object) {
    void* raw = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(__uuidof(T), &raw))) return nullptr;
    return ComPtr<T>(static_cast<T*>(raw));
}

}  // namespace pixmerle::win32
