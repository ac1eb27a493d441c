#pragma once
// The files this run of the program wrote: a later autosave never replaces one of them.
#include <set>
#include <string>

namespace pixmerle {

class WrittenFiles {
public:
    void add(const std::string& path);
    // Compared as the system compares names: without regard to (ASCII) case.
    [[nodiscard]] bool contains(const std::string& path) const;

private:
    std::set<std::string> paths_;
};

}  // namespace pixmerle
