#pragma once
// The primary display's output duplicated through DXGI in half floats (IDXGIOutput5::
// DuplicateOutput1, Windows 10 1703 and later). dxgi.dll and d3d11.dll are loaded when first
// asked for, so the program starts on systems without them.
#include <windows.h>

#include <d3d11.h>
#include <dxgi1_6.h>

#include <string>

#include "platform/desktop_duplication.h"
#include "platform/win32/com_ptr.h"

namespace pixmerle::win32 {

struct ModuleFreer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using UniqueModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

class DxgiDuplication : public DesktopDuplication {
public:
    DxgiDuplication();
    DxgiDuplication(const DxgiDuplication&) = delete;
    DxgiDuplication& operator=(const DxgiDuplication&) = delete;
    ~DxgiDuplication() override { stop(); }

    DuplicatedOutput describe() override;
    DuplicationStart start() override;
    FrameOutcome acquire(int timeoutMs, std::string& failure) override;
    HalfFloatImage image() override;
    void stop() override;

private:
    std::string findPrimaryOutput();
    void unmap();

    // The seam of the end-to-end tests: Wine does not tell advanced colour and its outputs all
    // say SDR, so with PIXMERLE_ASSUME_HDR=1 the primary output counts as HDR without asking,
    // and the grab goes on to ask for the duplication.
    bool assumeHdr_ = false;
    std::string colourNotTold_;  // why the system cannot say whether a display is in advanced colour
    UniqueModule dxgi_;
    UniqueModule d3d11_;
    ComPtr<IDXGIFactory1> factory_;  // kept while current: a new one only after a display change
    ComPtr<IDXGIAdapter1> adapter_;
    ComPtr<IDXGIOutput> output_;
    std::wstring deviceName_;  // \\.\DISPLAY1
    // One duplication, from start to stop.
    ComPtr<ID3D11Device> device_;
    ComPtr<ID3D11DeviceContext> context_;
    ComPtr<IDXGIOutputDuplication> duplication_;
    ComPtr<ID3D11Texture2D> copy_;  // the last desktop image, readable by the processor
    bool frameHeld_ = false;
    bool mapped_ = false;
    D3D11_MAPPED_SUBRESOURCE map_{};
    int width_ = 0;
    int height_ = 0;
};

}  // namespace pixmerle::win32
