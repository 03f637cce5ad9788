// The parts of a shared integral as workers without shared memory take them.
#include "engine/outside_sharing.h"

#include <algorithm>

namespace calc {
namespace {

OutsideSharing* current = nullptr; // a build for such workers runs one thread

} // namespace

void shareOutside(OutsideSharing* sharing) {
    current = sharing;
}

OutsideSharing* outsideSharing() {
    return current;
}

PartRange partRange(int32_t items, int32_t perTask, int32_t part, int32_t parts) {
    const int64_t tasks = (items - 1 + perTask - 1) / perTask;
    const auto firstTask = static_cast<int32_t>(tasks * part / parts);
    const auto endTask = static_cast<int32_t>(tasks * (part + 1) / parts);
    const int32_t first = part == 0 ? 0 : std::min(items, 1 + firstTask * perTask);
    return {firstTask, endTask, first, std::min(items, 1 + endTask * perTask)};
}

} // namespace calc
