// The pool of a build without threads: every task on the caller.
#include "engine/plan/worker_pool.h"

namespace calc {

int32_t poolWorkers() {
    return 1;
}

void runTasks(int32_t count, TaskFunction run, void* task) {
    for (int32_t i = 0; i < count; ++i)
        run(task, 0, i);
}

} // namespace calc
