// What both builds of the pool read from the environment.
#include "engine/plan/worker_pool.h"

namespace calc {

int32_t requestedWorkers(const char* setting) {
    constexpr int32_t most = 256;
    if (setting == nullptr || *setting == '\0') return 0;
    int32_t n = 0;
    for (const char* c = setting; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return 0;
        n = n * 10 + (*c - '0');
        if (n > most) return most;
    }
    return n;
}

} // namespace calc
