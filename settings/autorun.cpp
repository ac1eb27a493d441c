#include "settings/autorun.h"

#include "platform/registry.h"

namespace pixmerle {

bool UpdateAutorun(Registry& registry, const std::string& exePath, bool enabled, int scopeIndex) {
    for (const RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
        if (const auto key = registry.open(root, RunKeyPath, KeyAccess::Create)) {
            key->deleteValue(AutorunValueName);
            key->flush();
        }
    }
    if (!enabled) return true;
    const RegistryRoot root = scopeIndex == 0 ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
    // Opened without creating: the chosen root may refuse, and then nothing is registered.
    const auto key = registry.open(root, RunKeyPath, KeyAccess::Write);
    if (!key) return false;
    const bool written = key->setString(AutorunValueName, "\"" + exePath + "\"");
    key->flush();
    return written;
}

}  // namespace pixmerle
