// The pool on std::thread. A batch of tasks is open from the moment the
// caller announces it until the caller, having taken indices itself until
// none was left, closes it; a thread joins only an open batch, so the
// caller waits for the threads that are running a task, never for one the
// system has not yet scheduled. Indices are taken from one atomic counter.
#include "engine/plan/worker_pool.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <pthread.h>
#endif

namespace calc {
namespace {

class Pool {
  public:
    explicit Pool(int32_t size) {
        for (int32_t w = 1; w < size; ++w)
            threads.emplace_back([this, w] { serve(w); });
    }
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(m);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : threads)
            t.join();
    }
    int32_t size() const { return static_cast<int32_t>(threads.size()) + 1; }

    void run(int32_t n, TaskFunction f, void* t) {
        {
            std::lock_guard<std::mutex> lock(m);
            fn = f;
            task = t;
            count = n;
            next.store(0, std::memory_order_relaxed);
            open = true;
            ++generation;
        }
        wake.notify_all();
        work(0);
        std::unique_lock<std::mutex> lock(m);
        open = false;
        done.wait(lock, [this] { return busy == 0; });
    }

  private:
    void work(int32_t worker) {
        for (int32_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;)
            fn(task, worker, i);
    }

    void serve(int32_t worker) {
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            wake.wait(lock, [&] { return stopping || (open && generation != seen); });
            if (stopping) return;
            seen = generation;
            ++busy;
            lock.unlock();
            work(worker);
            lock.lock();
            if (--busy == 0) done.notify_one();
        }
    }

    std::mutex m;
    std::condition_variable wake, done;
    bool stopping = false, open = false;
    uint64_t generation = 0;
    int32_t busy = 0; // threads inside the open batch
    TaskFunction fn = nullptr;
    void* task = nullptr;
    int32_t count = 0;
    std::atomic<int32_t> next{0};
    std::vector<std::thread> threads;
};

std::unique_ptr<Pool> processPool;
std::mutex starting; // the first need may come from any thread
std::mutex callers;  // one batch at a time; a second caller runs its own

#ifndef _WIN32
// A child of fork has none of the parent's threads: it leaves the parent's
// pool alone (nothing of it can be stopped there) and starts its own.
void forgetAfterFork() {
    (void)processPool.release();
}
#endif

int32_t machineSize() {
    const int32_t asked = requestedWorkers(std::getenv("CALC_THREADS"));
    if (asked > 0) return asked;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int32_t>(cores);
}

Pool& pool() {
    std::lock_guard<std::mutex> lock(starting);
    if (!processPool) {
#ifndef _WIN32
        static const bool registered = pthread_atfork(nullptr, nullptr, forgetAfterFork) == 0;
        (void)registered;
#endif
        processPool = std::make_unique<Pool>(machineSize());
    }
    return *processPool;
}

} // namespace

int32_t poolWorkers() {
    return pool().size();
}

void runTasks(int32_t count, TaskFunction run, void* task) {
    std::unique_lock<std::mutex> alone(callers, std::try_to_lock);
    if (!alone.owns_lock() || pool().size() == 1) {
        for (int32_t i = 0; i < count; ++i)
            run(task, 0, i);
        return;
    }
    pool().run(count, run, task);
}

} // namespace calc
