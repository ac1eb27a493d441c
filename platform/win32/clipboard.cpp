// The clipboard: Unicode text (the system offers it as ANSI text too) and pictures as packed DIBs.
#include <cstring>
#include <vector>

#include "core/packed_dib.h"
#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

namespace {

// Open for as long as the object lives.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner, int attempts = 1) {
        // Another program may hold the clipboard for a moment: try again a little later.
        for (int i = 0; i < attempts && !open_; ++i) {
            if (i > 0) Sleep(RetryDelayMs);
            open_ = OpenClipboard(owner) != FALSE;
        }
    }
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    [[nodiscard]] bool open() const { return open_; }

    static constexpr int RetryDelayMs = 20;

private:
    bool open_ = false;
};

// EmptyClipboard waits for the owner's answer to WM_DESTROYCLIPBOARD: an owner that does not
// answer would hold up the key poll and the window for seconds. Such a clipboard is left alone
// (the copy is busy, as with a clipboard that cannot be opened, and tried again). Our own windows are not
// asked: the copy after a capture runs on a thread of its own while the window's thread may be
// busy with the next capture, and that thread answers once it reads its messages again (it
// never waits for the copy while its windows exist).
constexpr UINT OwnerAnswerMs = 50;

bool emptied() {
    HWND owner = GetClipboardOwner();
    DWORD process = 0;
    if (owner != nullptr && GetWindowThreadProcessId(owner, &process) != GetCurrentThreadId() &&
        process != GetCurrentProcessId()) {
        DWORD_PTR ignored = 0;
        if (IsHungAppWindow(owner) ||
            SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, OwnerAnswerMs, &ignored) == 0)
            return false;
    }
    return EmptyClipboard() != FALSE;
}

UniqueGlobal globalCopy(const void* data, size_t bytes) {
    UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory) return memory;
    void* target = GlobalLock(memory.get());
    if (target == nullptr) return UniqueGlobal();
    std::memcpy(target, data, bytes);
    GlobalUnlock(memory.get());
    return memory;
}

// The clipboard owns the memory once it accepted it.
bool hand(UINT format, UniqueGlobal& memory) {
    if (SetClipboardData(format, memory.get()) == nullptr) return false;
    (void)memory.release();
    return true;
}

}  // namespace

bool Win32Clipboard::setText(WindowId owner, const std::string& text) {
    const std::wstring wide = widen(text);
    UniqueGlobal memory = globalCopy(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    if (!memory) return false;
    const OpenedClipboard clipboard(toHwnd(owner));
    if (!clipboard.open() || !emptied()) return false;
    return hand(CF_UNICODETEXT, memory);
}

PictureCopy Win32Clipboard::setPicture(WindowId owner, const PictureView& picture) {
    // Each packed copy goes to global memory and is dropped at once: a screen is megabytes.
    const auto packed = [](std::vector<std::uint8_t> bytes) {
        return bytes.empty() ? UniqueGlobal() : globalCopy(bytes.data(), bytes.size());
    };
    UniqueGlobal dibMemory = packed(PackedDib(picture));
    if (!dibMemory) return PictureCopy::Failed;
    // 32-bit pictures also go as CF_DIBV5: it says the fourth byte is an opaque alpha.
    UniqueGlobal v5Memory = packed(PackedDibV5(picture));

    const OpenedClipboard clipboard(toHwnd(owner));
    if (!clipboard.open() || !emptied()) return PictureCopy::Busy;
    if (!hand(CF_DIB, dibMemory)) return PictureCopy::Failed;
    if (v5Memory) (void)hand(CF_DIBV5, v5Memory);  // CF_DIB alone is still a whole picture
    return PictureCopy::Copied;
}

}  // namespace pixmerle::win32
