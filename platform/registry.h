#pragma once
// Registry access; texts are UTF-8 here and UTF-16 in the registry.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pixmerle {

enum class RegistryRoot { CurrentUser, LocalMachine };

// What a key is opened for: a key the user may only read still exists and reads.
enum class KeyAccess {
    Read,    // query only
    Write,   // query and change values of an existing key
    Create,  // as Write, making the key when it is missing
};

namespace regtype {
inline constexpr unsigned String = 1;        // REG_SZ
inline constexpr unsigned ExpandString = 2;  // REG_EXPAND_SZ
inline constexpr unsigned Binary = 3;        // REG_BINARY
inline constexpr unsigned Dword = 4;         // REG_DWORD
}  // namespace regtype

struct RegistryValue {
    unsigned type = 0;
    std::vector<std::uint8_t> data;  // texts as UTF-8 bytes, without a terminating zero guarantee
};

// An open key; closed when destroyed.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;
    [[nodiscard]] virtual std::optional<RegistryValue> query(const std::string& name) = 0;
    virtual bool setDword(const std::string& name, std::uint32_t value) = 0;
    virtual bool setString(const std::string& name, const std::string& value) = 0;
    virtual bool deleteValue(const std::string& name) = 0;
    virtual void flush() = 0;
};

class Registry {
public:
    virtual ~Registry() = default;
    // nullptr when the key cannot be opened with that access (or created, with Create).
    [[nodiscard]] virtual std::unique_ptr<RegistryKey> open(RegistryRoot root, const std::string& path,
                                                            KeyAccess access) = 0;
    virtual bool deleteTree(RegistryRoot root, const std::string& path) = 0;
};

}  // namespace pixmerle
