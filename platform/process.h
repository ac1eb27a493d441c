#pragma once

namespace pixmerle {

enum class PriorityLevel { High, Normal, Idle };

class Process {
public:
    virtual ~Process() = default;
    // Process class and the calling thread's priority together; results are not examined.
    virtual void setPriority(PriorityLevel level) = 0;
};

}  // namespace pixmerle
