#include "platform/win32/handles.h"
#include "platform/win32/text.h"
#include "platform/win32/win32_platform.h"

namespace pixmerle::win32 {

namespace {
HKEY rootKey(RegistryRoot root) { return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }

bool isText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

class Win32RegistryKey : public RegistryKey {
public:
    explicit Win32RegistryKey(HKEY key) : key_(key) {}

    std::optional<RegistryValue> query(const std::string& name) override {
        const std::wstring wname = widen(name);
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExW(key_.get(), wname.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        std::vector<BYTE> raw(size);
        // The value may grow between the two calls: read again with the new size.
        LONG status;
        while ((status = RegQueryValueExW(key_.get(), wname.c_str(), nullptr, &type, raw.data(), &size)) ==
               ERROR_MORE_DATA)
            raw.resize(size);
        if (status != ERROR_SUCCESS) return std::nullopt;
        raw.resize(size);
        RegistryValue value{type, {}};
        if (isText(type)) {
            // Text ends at its first zero, whether or not the data carries one.
            std::wstring text(reinterpret_cast<const wchar_t*>(raw.data()), raw.size() / sizeof(wchar_t));
            text = text.substr(0, text.find(L'\0'));
            const std::string utf8 = narrow(text);
            value.data.assign(utf8.begin(), utf8.end());
        } else {
            value.data.assign(raw.begin(), raw.end());
        }
        return value;
    }

    bool setDword(const std::string& name, std::uint32_t value) override {
        const DWORD data = value;
        return RegSetValueExW(key_.get(), widen(name).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                              sizeof data) == ERROR_SUCCESS;
    }

    bool setString(const std::string& name, const std::string& value) override {
        const std::wstring text = widen(value);
        return RegSetValueExW(key_.get(), widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }

    bool deleteValue(const std::string& name) override {
        return RegDeleteValueW(key_.get(), widen(name).c_str()) == ERROR_SUCCESS;
    }

    void flush() override { RegFlushKey(key_.get()); }

private:
    UniqueKey key_;
};
}  // namespace

std::unique_ptr<RegistryKey> Win32Registry::open(RegistryRoot root, const std::string& path, KeyAccess access) {
    HKEY key = nullptr;
    const std::wstring wpath = widen(path);
    // Only the rights the caller needs: a key the user may only read must still be found.
    const REGSAM rights = access == KeyAccess::Read ? KEY_READ : KEY_READ | KEY_WRITE;
    const LONG status = access == KeyAccess::Create
                            ? RegCreateKeyExW(rootKey(root), wpath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, rights,
                                              nullptr, &key, nullptr)
                            : RegOpenKeyExW(rootKey(root), wpath.c_str(), 0, rights, &key);
    if (status != ERROR_SUCCESS) return nullptr;
    return std::make_unique<Win32RegistryKey>(key);
}

bool Win32Registry::deleteTree(RegistryRoot root, const std::string& path) {
    // With a subkey name, the key itself goes too.
    return RegDeleteTreeW(rootKey(root), widen(path).c_str()) == ERROR_SUCCESS;
}

}  // namespace pixmerle::win32
