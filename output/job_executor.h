#pragma once
// Where a writer's jobs run: on a thread of their own in the program (ThreadJobs), in the tests
// when the test says (tests/support/manual_jobs.h). Either way the same writer code runs them,
// one at a time and in the order they were posted.
#include <functional>

namespace pixmerle {

class JobExecutor {
public:
    virtual ~JobExecutor() = default;
    // Queues `job`. Throws when it can never run (no thread could be started); nothing is
    // queued then.
    virtual void post(std::function<void()> job) = 0;
    // Queues `job` to run after a pause: a resource that another program holds is tried again.
    virtual void postAfterPause(std::function<void()> job) = 0;
    // Runs what is queued and what those jobs queue, then returns; nothing runs after.
    virtual void finish() = 0;
};

}  // namespace pixmerle
