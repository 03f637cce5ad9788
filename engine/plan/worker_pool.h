#pragma once
// The threads that share the sampling of an integrand: one pool for the
// process, started on first need and sized to the machine, or to
// CALC_THREADS when that names a positive count (1: the caller alone). A
// build without threads (CALC_WITH_THREADS off, as for WebAssembly) runs
// every task on the caller.

#include <cstdint>

namespace calc {

// The threads that take part in tasks, the caller's included; at least 1.
int32_t poolWorkers();

using TaskFunction = void (*)(void* task, int32_t worker, int32_t index);

// Runs run(task, worker, index) for every index in [0, count) on the pool's
// threads and the caller's, and returns when all have ended. worker is
// below poolWorkers(), and no two calls with the same worker overlap, so a
// task may keep state per worker. Tasks must not run tasks of their own.
void runTasks(int32_t count, TaskFunction run, void* task);

// The same for a callable task(worker, index).
template <class Task> void forEachTask(int32_t count, Task& task) {
    runTasks(
        count,
        [](void* t, int32_t worker, int32_t index) { (*static_cast<Task*>(t))(worker, index); },
        &task);
}

// The size CALC_THREADS asks for: its positive count (at most 256), else
// 0 for the machine's size.
int32_t requestedWorkers(const char* setting);

} // namespace calc
