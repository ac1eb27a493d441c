#pragma once
// COM on the calling thread for as long as the object lives; balanced on every path.
#include <objbase.h>

namespace pixmerle::win32 {

class ComScope {
public:
    explicit ComScope(DWORD mode) : initialised_(SUCCEEDED(CoInitializeEx(nullptr, mode))) {}
    ~ComScope() {
        if (initialised_) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialised_;
};

}  // namespace pixmerle::win32
