/*
 * Holds the parts of the in-memory platform that need more than a line: the registry, the instance
 * windows and the clipboard picture reader. Registry handles keep no values of their own; they
 * read and write the maps of the FakeRegistry that opened them, so it must outlive them and a test
 * sees each write at once. Window queries search a plain list and answer zero, false or an empty
 * string for an unknown id.
 */
#include "tests/support/fake/fake_platform.h"

#include <algorithm>
#include <cctype>

namespace pixmerle::fake {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char can give for non-ASCII bytes.
    std::ranges::transform(s, s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

PictureBuffer UnpackDib(const std::vector<std::uint8_t>& dib) {
    // Reads a little-endian number from its highest byte down; at() throws if the offset runs past
    // the data.
    const auto le = [&dib](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | dib.at(at + static_cast<std::size_t>(i));
        return v;
    };
    if (dib.size() < 40) return {};
    const auto width = static_cast<int>(le(4, 4));
    const auto height = static_cast<int>(le(8, 4));
    const auto bits = static_cast<int>(le(14, 2));
    const bool masks = le(16, 4) == 3;
    // Pixels follow the header and palette. A 40-byte header with bit-field compression (3) has
    // three 4-byte masks after it; longer headers already contain them.
    std::size_t at = le(0, 4) + (masks && le(0, 4) == 40 ? 12 : 0);
    std::size_t colours = bits <= 8 ? le(32, 4) : 0;
    // Zero colours used means a full palette: 8 bits give 256 entries, so after a 40-byte header
    // the pixels start at 40 + 1024 = 1064.
    if (bits <= 8 && colours == 0) colours = std::size_t{1} << bits;
    PictureBuffer picture(width, height, bits, bits == 16 && masks);
    for (std::size_t i = 0; i < colours; ++i, at += 4)
        picture.palette().push_back({dib.at(at), dib.at(at + 1), dib.at(at + 2), 0});
    // Truncated pixel data yields an empty picture and keeps the copy below within the source.
    if (dib.size() < at + picture.bits().size()) return {};
    std::copy_n(dib.begin() + static_cast<std::ptrdiff_t>(at), picture.bits().size(), picture.bits().begin());
    return picture;
}

int FakeFonts::compareNoCase(const std::string& a, const std::string& b) { return Lower(a).compare(Lower(b)); }

class FakeRegistryKey : public RegistryKey {
public:
    FakeRegistryKey(FakeRegistry& owner, std::string name, KeyAccess access)
        : owner_(owner), name_(std::move(name)), access_(access) {
        // The live count goes up first, so the peak includes this handle; the destructor takes it
        // down again.
        owner_.mostOpenKeys = std::max(owner_.mostOpenKeys, ++owner_.openKeys);
    }
    ~FakeRegistryKey() override { --owner_.openKeys; }
    FakeRegistryKey(const FakeRegistryKey&) = delete;
    FakeRegistryKey& operator=(const FakeRegistryKey&) = delete;
    std::optional<RegistryValue> query(const std::string& name) override {
        auto& values = owner_.keys[name_];
        auto it = values.find(Lower(name));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool setDword(const std::string& name, std::uint32_t value) override {
        // The refusal set is matched with the caller's exact spelling, unlike the stored names.
        if (access_ == KeyAccess::Read || owner_.unwritable.contains(name)) return false;
        RegistryValue v{regtype::Dword, {}};
        // Lowest byte first, as the registry stores it: 258 becomes 2, 1, 0, 0.
        for (int i = 0; i < 4; ++i) v.data.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        store(name, std::move(v));
        return true;
    }
    bool setString(const std::string& name, const std::string& value) override {
        if (access_ == KeyAccess::Read || owner_.unwritable.contains(name)) return false;
        // The stored bytes carry no terminating null.
        store(name, RegistryValue{regtype::String, {value.begin(), value.end()}});
        return true;
    }
    bool deleteValue(const std::string& name) override {
        // True only if the value was there.
        return access_ != KeyAccess::Read && owner_.keys[name_].erase(Lower(name)) > 0;
    }
    void flush() override { ++owner_.flushes; }

private:
    // Names compare without regard to case, as the system's do; the order of writes is kept.
    void store(const std::string& name, RegistryValue value) {
        owner_.keys[name_][Lower(name)] = std::move(value);
        // Keeps the caller's spelling, and a repeated write is listed again.
        owner_.writeOrder.push_back(name);
    }
    FakeRegistry& owner_;
    std::string name_;
    KeyAccess access_;
};

std::string FakeRegistry::keyName(RegistryRoot root, const std::string& path) {
    return (root == RegistryRoot::CurrentUser ? "HKCU\\" : "HKLM\\") + path;
}

std::unique_ptr<RegistryKey> FakeRegistry::open(RegistryRoot root, const std::string& path, KeyAccess access) {
    const std::string name = keyName(root, path);
    // Refusal wins over all else, then read-only keys reject any access but Read, and only Create
    // may add a missing key.
    if (refused.contains(name)) return nullptr;
    if (access != KeyAccess::Read && readOnly.contains(name)) return nullptr;
    if (!keys.contains(name)) {
        if (access != KeyAccess::Create) return nullptr;
        // Indexing the map is what creates the key, with no values.
        keys[name];
    }
    return std::make_unique<FakeRegistryKey>(*this, name, access);
}

bool FakeRegistry::deleteTree(RegistryRoot root, const std::string& path) {
    const std::string name = keyName(root, path);
    if (undeletable.contains(name)) return false;
    return std::erase_if(keys,
                         [&](const auto& key) { return key.first == name || key.first.starts_with(name + "\\"); }) > 0;
}

// The pointer goes into the vector, so it must not be kept across a change to the list.
FakeInstanceWindows::Window* FakeInstanceWindows::find(WindowId id) {
    auto it = std::ranges::find(windows, id, &Window::id);
    return it == windows.end() ? nullptr : &*it;
}

std::string FakeInstanceWindows::className(WindowId window) {
    const Window* w = find(window);
    return w != nullptr ? w->className : std::string();
}

WindowId FakeInstanceWindows::findNext(const std::string& cls, WindowId after) {
    auto it = windows.begin();
    // Zero starts from the first window; otherwise the search resumes just past the given one, so
    // passing each result back walks all matches. An unknown id ends the walk with 0.
    if (after != 0) {
        it = std::ranges::find(windows, after, &Window::id);
        if (it != windows.end()) ++it;
    }
    for (; it != windows.end(); ++it)
        if (it->className == cls) return it->id;
    return 0;
}

std::uintptr_t FakeInstanceWindows::property(WindowId window, const char* name) {
    const Window* w = find(window);
    if (w == nullptr) return 0;
    // Looked up with find so that a query never adds a property.
    auto it = w->properties.find(name);
    return it == w->properties.end() ? 0 : it->second;
}

void FakeInstanceWindows::setProperty(WindowId window, const char* name, std::uintptr_t value) {
    if (Window* w = find(window)) w->properties[name] = value;
}

void FakeInstanceWindows::sendCopyData(WindowId target, WindowId sender, std::uintptr_t data, std::string_view bytes) {
    // The bytes are copied because the view only borrows them; the target need not be in the list.
    sent.push_back({target, sender, data, std::string(bytes)});
}

WindowId FakeInstanceWindows::owner(WindowId window) {
    const Window* w = find(window);
    return w != nullptr ? w->owner : 0;
}

bool FakeInstanceWindows::isMinimized(WindowId window) {
    const Window* w = find(window);
    return w != nullptr && w->minimized;
}

}  // namespace pixmerle::fake
