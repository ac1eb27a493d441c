/*
 * Copies the primary display's desktop into memory as half floats through DXGI duplication, and
 * tells whether that display is HDR and how bright its SDR white is. Describe comes first: for an
 * HDR display it finds the output and adapter on which start builds the Direct3D device and the
 * duplication. Acquire then copies one desktop frame into a texture the processor can read, image
 * hands out that mapped memory, and stop gives it all back. The flags frameHeld_ and mapped_ carry
 * between calls what must be released before the next step. Failures travel as text, and an empty
 * string means success.
 */
#include "platform/win32/dxgi_duplication.h"

#include <cstdio>
#include <vector>

namespace pixmerle::win32 {

namespace {

// DXGI's and D3D11's failures by name, with the number.
std::string resultText(HRESULT result) {
    struct Named {
        HRESULT code;
        const char* name;
    };
    static const Named names[] = {
        {E_NOTIMPL, "E_NOTIMPL"},
        {E_ACCESSDENIED, "E_ACCESSDENIED"},
        {E_INVALIDARG, "E_INVALIDARG"},
        {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
        {E_NOINTERFACE, "E_NOINTERFACE"},
        {E_FAIL, "E_FAIL"},
        {DXGI_ERROR_UNSUPPORTED, "DXGI_ERROR_UNSUPPORTED"},
        {DXGI_ERROR_NOT_CURRENTLY_AVAILABLE, "DXGI_ERROR_NOT_CURRENTLY_AVAILABLE"},
        {DXGI_ERROR_SESSION_DISCONNECTED, "DXGI_ERROR_SESSION_DISCONNECTED"},
        {DXGI_ERROR_ACCESS_LOST, "DXGI_ERROR_ACCESS_LOST"},
        {DXGI_ERROR_DEVICE_REMOVED, "DXGI_ERROR_DEVICE_REMOVED"},
        {DXGI_ERROR_INVALID_CALL, "DXGI_ERROR_INVALID_CALL"},
        {DXGI_ERROR_NOT_FOUND, "DXGI_ERROR_NOT_FOUND"},
    };
    char number[16];
    // Eight padded digits: DXGI_ERROR_ACCESS_LOST prints as 0x887A0026, ten characters and the
    // closing zero, which fit the 16.
    std::snprintf(number, sizeof number, "0x%08lX", static_cast<unsigned long>(result));
    for (const Named& named : names)
        if (named.code == result) return std::string(named.name) + " (" + number + ")";
    // A code outside the table is given by its number alone.
    return number;
}

std::string failed(const char* call, HRESULT result) { return std::string(call) + " failed: " + resultText(result); }

// From the system folder only: never a dxgi.dll lying beside the program.
UniqueModule loadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // On success the length leaves out the closing zero; when the buffer is too small it is the
    // size needed, so a value of MAX_PATH or more means the folder was not written.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    return UniqueModule(LoadLibraryW((std::wstring(folder, length) + L"\\" + name).c_str()));
}

// A null module, from a failed load, gives a null function, so callers test only the function.
// Nothing checks that Function matches the exported signature: the caller must name the right
// type.
template <class Function>
Function* procedure(HMODULE module, const char* name) {
    return module != nullptr ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                             : nullptr;
}

// A source or target of a display path.
struct DisplayTarget {
    // The id is unique only within its adapter, so the two are kept and passed together.
    LUID adapter{};
    UINT32 id = 0;
};

// One DisplayConfigGetDeviceInfo question about a source or target of a display path, into `info`;
// the failure names the call.
template <class Info>
std::string askDisplay(const DisplayTarget& which, DISPLAYCONFIG_DEVICE_INFO_TYPE type, Info& info) {
    // Info must be the structure that belongs to `type`: the system reads the size and the type
    // from the header to know what it may fill in. Clearing comes first, or it would wipe the
    // header.
    info = {};
    info.header.type = type;
    info.header.size = sizeof info;
    info.header.adapterId = which.adapter;
    info.header.id = which.id;
    if (const LONG got = DisplayConfigGetDeviceInfo(&info.header); got != ERROR_SUCCESS)
        return "DisplayConfigGetDeviceInfo error " + std::to_string(got);
    return {};
}

// The display path's target (the monitor) that shows `deviceName` (\\.\DISPLAY1); the
// failure names the call that failed.
std::string targetOf(const std::wstring& deviceName, DisplayTarget& target) {
    std::vector<DISPLAYCONFIG_PATH_INFO> paths;
    std::vector<DISPLAYCONFIG_MODE_INFO> modes;
    // Starting from "buffer too small" lets the loop run the first time; after that only this same
    // status earns another attempt, three in all.
    LONG status = ERROR_INSUFFICIENT_BUFFER;
    for (int attempt = 0; attempt < 3 && status == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
        UINT32 pathCount = 0;
        UINT32 modeCount = 0;
        status = GetDisplayConfigBufferSizes(QDC_ONLY_ACTIVE_PATHS, &pathCount, &modeCount);
        if (status != ERROR_SUCCESS) break;
        paths.resize(pathCount);
        modes.resize(modeCount);
        // The displays may change between the two calls: then the buffers are too small.
        status = QueryDisplayConfig(QDC_ONLY_ACTIVE_PATHS, &pathCount, paths.data(), &modeCount, modes.data(), nullptr);
        // The query writes back how many paths it really filled, perhaps fewer than were allotted;
        // the cut keeps the search below off empty entries. The modes are not read, so they are
        // not cut.
        paths.resize(pathCount);
    }
    if (status != ERROR_SUCCESS) return "QueryDisplayConfig error " + std::to_string(status);
    for (const DISPLAYCONFIG_PATH_INFO& path : paths) {
        DISPLAYCONFIG_SOURCE_DEVICE_NAME source;
        // The GDI name belongs to the source, while colour and white level are asked of the
        // target, so the match is made on one and the other is returned. A path whose name cannot
        // be read is skipped and the search goes on.
        if (askDisplay({path.sourceInfo.adapterId, path.sourceInfo.id}, DISPLAYCONFIG_DEVICE_INFO_GET_SOURCE_NAME,
                       source)
                .empty() &&
            deviceName == source.viewGdiDeviceName) {
            target = {path.targetInfo.adapterId, path.targetInfo.id};
            return {};
        }
    }
    return "no display path shows the primary display";
}

// Whether Windows shows the target in advanced colour (HDR, or a forced wide colour gamut). Asked
// before anything of DXGI: an SDR display never loads it.
std::string advancedColourOn(const DisplayTarget& target, bool& on) {
    DISPLAYCONFIG_GET_ADVANCED_COLOR_INFO colour;
    std::string failed = askDisplay(target, DISPLAYCONFIG_DEVICE_INFO_GET_ADVANCED_COLOR_INFO, colour);
    // On failure `on` keeps the caller's value.
    if (failed.empty()) on = colour.advancedColorEnabled != 0;
    return failed;
}

// The SDR white level of the target in nits; the failure names the call.
std::string sdrWhiteNits(const DisplayTarget& target, double& nits) {
    // A level of 1000 is 80 nits, and 2500 gives 2500 / 1000 * 80 = 200 nits. On failure `nits`
    // keeps the caller's value.
    DISPLAYCONFIG_SDR_WHITE_LEVEL white;
    std::string failed = askDisplay(target, DISPLAYCONFIG_DEVICE_INFO_GET_SDR_WHITE_LEVEL, white);
    // The value is in thousandths of scRGB's 80 nits.
    if (failed.empty()) nits = white.SDRWhiteLevel / 1000.0 * 80.0;
    return failed;
}

// The GDI name of the primary display (\\.\DISPLAY1).
std::wstring primaryDeviceName() {
    MONITORINFOEXW info{};
    // The size of the EX structure is what tells the system that szDevice is there to be filled.
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info)) return {};
    return info.szDevice;
}

}  // namespace

DxgiDuplication::DxgiDuplication() {
    wchar_t value[4] = {};
    // The call returns the length without the closing zero, so only the exact value "1" counts:
    // unset gives 0 and "10" gives 2.
    assumeHdr_ = GetEnvironmentVariableW(L"PIXMERLE_ASSUME_HDR", value, 4) == 1 && value[0] == L'1';
}

// Fills factory_, adapter_, output_ and deviceName_ together. The old ones go first, so after a
// failure output_ is empty and start refuses instead of using a stale output.
std::string DxgiDuplication::findPrimaryOutput() {
    output_.reset();
    adapter_.reset();
    factory_.reset();
    if (!dxgi_) dxgi_ = loadSystemLibrary(L"dxgi.dll");
    using CreateFactory = HRESULT WINAPI(REFIID, void**);
    auto* const create = procedure<CreateFactory>(dxgi_.get(), "CreateDXGIFactory1");
    if (create == nullptr) return "the system has no DXGI 1.1 (dxgi.dll)";
    void* factory = nullptr;
    if (const HRESULT result = create(__uuidof(IDXGIFactory1), &factory); FAILED(result))
        return failed("CreateDXGIFactory1", result);
    factory_.reset(static_cast<IDXGIFactory1*>(factory));

    const HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
    for (UINT a = 0;; ++a) {
        IDXGIAdapter1* adapter = nullptr;
        if (factory_->EnumAdapters1(a, &adapter) != S_OK) break;
        // Owned at once, so an adapter or output that does not match is released when its turn of
        // the loop ends.
        ComPtr<IDXGIAdapter1> ownedAdapter(adapter);
        for (UINT o = 0;; ++o) {
            IDXGIOutput* output = nullptr;
            if (ownedAdapter->EnumOutputs(o, &output) != S_OK) break;
            ComPtr<IDXGIOutput> ownedOutput(output);
            DXGI_OUTPUT_DESC desc{};
            if (SUCCEEDED(ownedOutput->GetDesc(&desc)) && desc.Monitor == primary) {
                deviceName_ = desc.DeviceName;
                // Kept along with the output because start must create its device on this very
                // adapter.
                adapter_ = std::move(ownedAdapter);
                output_ = std::move(ownedOutput);
                return {};
            }
        }
    }
    return "no DXGI output shows the primary display";
}

DuplicatedOutput DxgiDuplication::describe() {
    DuplicatedOutput described;
    if (!assumeHdr_) {
        DisplayTarget target;
        bool on = false;
        // A remembered reason skips both questions. Only a failure of advancedColourOn is
        // remembered; one of targetOf is not, and the next describe tries again.
        std::string unknown = colourNotTold_;
        if (unknown.empty()) unknown = targetOf(primaryDeviceName(), target);
        if (unknown.empty()) {
            // A system that cannot tell (Wine, Windows before 10 1709) will not learn it while
            // the program runs: it is asked once, and the captures pay nothing more for it.
            unknown = colourNotTold_ = advancedColourOn(target, on);
        }
        if (!unknown.empty()) {
            described.failure = "the system does not say whether the primary display is HDR (" + unknown + ")";
            return described;
        }
        if (!on) return described;  // SDR
    }
    // A factory stops being current when adapters or displays change: its outputs are stale.
    if (!factory_ || !output_ || !factory_->IsCurrent()) described.failure = findPrimaryOutput();
    if (!described.failure.empty()) return described;
    const ComPtr<IDXGIOutput6> output6 = QueryAs<IDXGIOutput6>(output_.get());
    if (!output6) {
        described.failure = "the system has no IDXGIOutput6 (Windows 10 1703 or later)";
        return described;
    }
    DXGI_OUTPUT_DESC1 desc{};
    if (const HRESULT result = output6->GetDesc1(&desc); FAILED(result)) {
        described.failure = failed("IDXGIOutput6::GetDesc1", result);
        return described;
    }
    // Advanced colour being on is not enough, as it also covers a wide gamut without HDR: the
    // output itself must report the PQ curve (G2084) with BT.2020 primaries, unless HDR is
    // assumed.
    described.hdr = desc.ColorSpace == DXGI_COLOR_SPACE_RGB_FULL_G2084_NONE_P2020 || assumeHdr_;
    described.desktop = {desc.DesktopCoordinates.left, desc.DesktopCoordinates.top, desc.DesktopCoordinates.right,
                         desc.DesktopCoordinates.bottom};
    return described;
}

DuplicationStart DxgiDuplication::start() {
    // Ends an earlier duplication before a new one is made. When a later step fails, what was made
    // so far stays in the members until stop, the next start or the destructor releases it.
    stop();
    if (!output_) return {"no DXGI output shows the primary display"};
    if (!d3d11_) d3d11_ = loadSystemLibrary(L"d3d11.dll");
    auto* const createDevice =
        procedure<std::remove_pointer_t<PFN_D3D11_CREATE_DEVICE>>(d3d11_.get(), "D3D11CreateDevice");
    if (createDevice == nullptr) return {"the system has no Direct3D 11 (d3d11.dll)"};
    // With an adapter given, the driver type has to be UNKNOWN; Direct3D refuses a hardware type
    // beside an explicit adapter.
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    // On the output's own adapter: duplication refuses a device of another.
    if (const HRESULT result = createDevice(adapter_.get(), D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, nullptr, 0,
                                            D3D11_SDK_VERSION, &device, nullptr, &context);
        FAILED(result))
        return {failed("D3D11CreateDevice", result)};
    device_.reset(device);
    context_.reset(context);

    const ComPtr<IDXGIOutput5> output5 = QueryAs<IDXGIOutput5>(output_.get());
    if (!output5) return {"the system has no IDXGIOutput5 (Windows 10 1703 or later)"};
    const DXGI_FORMAT formats[] = {DXGI_FORMAT_R16G16B16A16_FLOAT};
    IDXGIOutputDuplication* duplication = nullptr;
    if (const HRESULT result = output5->DuplicateOutput1(device_.get(), 0, 1, formats, &duplication); FAILED(result))
        return {"DuplicateOutput1 refused: " + resultText(result)};
    duplication_.reset(duplication);
    DXGI_OUTDUPL_DESC desc{};
    duplication_->GetDesc(&desc);
    // The pixels are later handed out as 16-bit halves, so an image in another format would be
    // misread.
    if (desc.ModeDesc.Format != DXGI_FORMAT_R16G16B16A16_FLOAT)
        return {"the duplicated desktop is not in half floats (format " + std::to_string(desc.ModeDesc.Format) + ")"};
    // The image of a rotated output comes unrotated.
    if (desc.Rotation != DXGI_MODE_ROTATION_IDENTITY && desc.Rotation != DXGI_MODE_ROTATION_UNSPECIFIED)
        return {"the primary display is rotated"};

    DuplicationStart started;
    DisplayTarget target;
    std::string unknown = targetOf(deviceName_, target);
    if (unknown.empty()) unknown = sdrWhiteNits(target, started.sdrWhiteNits);
    // The duplication is already running here: a caller that gives up over the missing white level
    // still has to stop it.
    if (!unknown.empty()) started.failure = "the SDR white level is unknown (" + unknown + ")";
    return started;
}

// Does nothing when nothing is mapped, so it can be called at any point. Pointers from an earlier
// image call are dead afterwards.
void DxgiDuplication::unmap() {
    if (mapped_) context_->Unmap(copy_.get(), 0);
    mapped_ = false;
}

FrameOutcome DxgiDuplication::acquire(int timeoutMs, std::string& failure) {
    if (!duplication_) {
        failure = "no duplication";
        return FrameOutcome::Failed;
    }
    // DXGI lends one frame at a time and refuses the next until the last is released. One may
    // still be held after NoNewImage or an early failure.
    if (frameHeld_) duplication_->ReleaseFrame();
    frameHeld_ = false;
    DXGI_OUTDUPL_FRAME_INFO info{};
    IDXGIResource* resource = nullptr;
    const HRESULT result = duplication_->AcquireNextFrame(static_cast<UINT>(timeoutMs), &info, &resource);
    // The earlier copy is still mapped after a time-out, so image goes on returning the previous
    // picture.
    if (result == DXGI_ERROR_WAIT_TIMEOUT) return FrameOutcome::Timeout;
    if (result == DXGI_ERROR_ACCESS_LOST) {
        failure = "desktop duplication lost its access: " + resultText(result);
        return FrameOutcome::AccessLost;
    }
    if (FAILED(result)) {
        failure = failed("AcquireNextFrame", result);
        return FrameOutcome::Failed;
    }
    frameHeld_ = true;
    const ComPtr<IDXGIResource> ownedResource(resource);
    if (info.LastPresentTime.QuadPart == 0) return FrameOutcome::NoNewImage;  // the pointer moved, nothing else

    const ComPtr<ID3D11Texture2D> texture = QueryAs<ID3D11Texture2D>(ownedResource.get());
    if (!texture) {
        failure = "the desktop image is no texture";
        return FrameOutcome::Failed;
    }
    D3D11_TEXTURE2D_DESC desc{};
    texture->GetDesc(&desc);
    // Direct3D cannot copy into a mapped texture, and the copy may be replaced just below.
    unmap();
    // The texture is reused while the size stays the same.
    if (!copy_ || static_cast<int>(desc.Width) != width_ || static_cast<int>(desc.Height) != height_) {
        // Size and format stay those of the desktop image, as CopyResource requires; a staging
        // texture allows no bind flags and is what the processor can map for reading.
        D3D11_TEXTURE2D_DESC staging = desc;
        staging.MipLevels = 1;
        staging.ArraySize = 1;
        staging.SampleDesc = {1, 0};
        staging.Usage = D3D11_USAGE_STAGING;
        staging.BindFlags = 0;
        staging.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        staging.MiscFlags = 0;
        ID3D11Texture2D* copy = nullptr;
        if (const HRESULT made = device_->CreateTexture2D(&staging, nullptr, &copy); FAILED(made)) {
            copy_.reset();
            failure = failed("CreateTexture2D", made);
            return FrameOutcome::Failed;
        }
        copy_.reset(copy);
        width_ = static_cast<int>(desc.Width);
        height_ = static_cast<int>(desc.Height);
    }
    context_->CopyResource(copy_.get(), texture.get());
    // Released before the mapping, so the desktop frame is not held while the caller reads the
    // copy.
    duplication_->ReleaseFrame();
    frameHeld_ = false;
    // Without a do-not-wait flag, Map blocks until the graphics card has finished the copy.
    if (const HRESULT mappedResult = context_->Map(copy_.get(), 0, D3D11_MAP_READ, 0, &map_); FAILED(mappedResult)) {
        failure = failed("Map", mappedResult);
        return FrameOutcome::Failed;
    }
    mapped_ = true;
    return FrameOutcome::NewImage;
}

HalfFloatImage DxgiDuplication::image() {
    if (!mapped_) return {};
    // RowPitch is in bytes and may exceed the pixels' own: a row 1920 wide takes 1920 * 8 = 15360
    // bytes, perhaps followed by padding. Step rows by the pitch, not the width.
    return {static_cast<const std::uint16_t*>(map_.pData), width_, height_, map_.RowPitch};
}

void DxgiDuplication::stop() {
    // Unmapping needs the context and the copy, and releasing the frame needs the duplication, so
    // both precede the resets. The factory, adapter and output stay for the next start.
    unmap();
    if (frameHeld_ && duplication_) duplication_->ReleaseFrame();
    frameHeld_ = false;
    copy_.reset();
    width_ = 0;
    height_ = 0;
    duplication_.reset();
    context_.reset();
    device_.reset();
}

}  // namespace pixmerle::win32
