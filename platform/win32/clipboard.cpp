// The clipboard: Unicode text (the system offers it as ANSI text too) and pictures in the formats
// the program made of them.
#include <cstring>
#include <vector>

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

namespace {

// The registered "PNG" format: the name image programs share for a whole PNG file.
UINT formatId(ClipboardFormat format) {
    switch (format) {
        case ClipboardFormat::Dib: return CF_DIB;
        case ClipboardFormat::DibV5: return CF_DIBV5;
        case ClipboardFormat::Png: {
            static const UINT png = RegisterClipboardFormatW(L"PNG");
            return png;
        }
    }
    return 0;
}

}  // namespace

PictureCopy Win32Clipboard::setPicture(WindowId owner, const std::vector<ClipboardData>& formats) {
    // The memory is made before the clipboard is opened: it stays open for as short as can be.
    struct Held {
        UINT id;
        UniqueGlobal memory;
    };
    std::vector<Held> held;
    held.reserve(formats.size());
    for (const ClipboardData& data : formats) {
        UniqueGlobal memory = data.bytes.empty() ? UniqueGlobal() : globalCopy(data.bytes.data(), data.bytes.size());
        const UINT id = formatId(data.format);
        if (memory && id != 0) held.push_back({id, std::move(memory)});
    }
    if (held.empty()) return PictureCopy::Failed;

    const OpenedClipboard clipboard(toHwnd(owner));
    if (!clipboard.open() || !emptied()) return PictureCopy::Busy;
    // The first format is the copy; a later one the clipboard refuses leaves the picture whole.
    if (!hand(held.front().id, held.front().memory)) return PictureCopy::Failed;
    for (std::size_t i = 1; i < held.size(); ++i) (void)hand(held[i].id, held[i].memory);
    return PictureCopy::Copied;
}

}  // namespace pixmerle::win32
