/*
 * Decodes raw registry bytes by the kind asked for; a text with no zero byte is taken whole.
 */
#include "settings/settings_store.h"

#include <algorithm>

namespace pixmerle {

std::optional<StoredSetting> DecodeSetting(SettingKind kind, const RegistryValue& value) {
    if (kind == SettingKind::Text) {
        if (value.type != regtype::String && value.type != regtype::ExpandString) return std::nullopt;
        const auto end = std::find(value.data.begin(), value.data.end(), std::uint8_t{0});
        return std::string(value.data.begin(), end);
    }
    if (value.type != regtype::Dword || value.data.size() != 4) return std::nullopt;
    std::uint32_t raw = 0;
    // The bytes are little-endian, so the last is taken first: 2C 01 00 00 gives 0x12C, 300.
    for (int i = 3; i >= 0; --i) raw = (raw << 8) | value.data[static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(raw);
}

}  // namespace pixmerle
