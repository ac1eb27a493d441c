#include "settings/autorun.h"

#include "platform/registry.h"

namespace pixmerle {

namespace {

RegistryRoot otherRoot(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? RegistryRoot::CurrentUser : RegistryRoot::LocalMachine;
}

void deleteValueUnder(Registry& registry, RegistryRoot root) {
    if (const auto key = registry.open(root, RunKeyPath, KeyAccess::Create)) {
        key->deleteValue(AutorunValueName);
        key->flush();
    }
}

bool holdsValue(Registry& registry, RegistryRoot root) {
    const auto key = registry.open(root, RunKeyPath, KeyAccess::Read);
    return key && key->query(AutorunValueName).has_value();
}

}  // namespace

AutorunOutcome UpdateAutorun(Registry& registry, const std::string& exePath, bool enabled, int scopeIndex) {
    if (!enabled) {
        for (const RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser})
            deleteValueUnder(registry, root);
        return {};
    }
    const RegistryRoot root = scopeIndex == 0 ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
    bool written = false;
    {
        // Made when missing, as the removal always did; the chosen root may refuse, and then
        // nothing is registered.
        const auto key = registry.open(root, RunKeyPath, KeyAccess::Create);
        if (key) {
            written = key->setString(AutorunValueName, "\"" + exePath + "\"");
            key->flush();
        }
    }
    // The entry under the other root moves only once the new one is there: deleting it first
    // left a standard user who chose "For all users" without any autorun at all.
    if (written) {
        deleteValueUnder(registry, otherRoot(root));
        return {};
    }
    return {.refused = true, .keptUnderOtherRoot = holdsValue(registry, otherRoot(root))};
}

}  // namespace pixmerle
