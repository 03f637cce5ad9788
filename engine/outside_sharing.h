#pragma once
// Sharing an integral's samples with workers that share no memory with
// this one and cannot wait mid-evaluation (a page's Web Workers): every
// part runs the same text to the first integral the pool would share and
// computes its part of the samples; one then runs the text again with all
// parts given, and sums them exactly as the pool's samples are summed.

#include <cstdint>
#include <vector>

namespace calc {

// One part's samples of one shared integral: the values of its items (a
// point, or a batch of lane points), and the first of them that failed,
// or its end.
struct SharedPart {
    int32_t firstItem = 0;
    std::vector<double> values;
    int32_t firstFailed = 0;
};

struct OutsideSharing {
    int32_t parts = 1; // the workers that share; 1: nothing is shared
    int32_t part = 0;  // which of them this one is
    // The integrals shared so far, in the order an evaluation meets them,
    // each with all its parts in order.
    std::vector<std::vector<SharedPart>> given;
    // Set by the evaluation: whether it met an integral past those given
    // (it then stopped there, its value meaning nothing), and this part's
    // samples of it.
    bool split = false;
    SharedPart taken;
    // Told when the evaluation meets that integral, before this part's
    // samples of it are computed, so that the other parts can start.
    void (*reached)() = nullptr;
};

// Evaluations in this process share through `sharing` instead of the
// pool's threads while it is set (null: the pool again).
void shareOutside(OutsideSharing* sharing);

// The sharing set by shareOutside, or null.
OutsideSharing* outsideSharing();

// The tasks [firstTask, endTask) of `tasks` that part `part` of `parts`
// takes, and its items [first, end) of `items`, the tasks taking perTask
// items each after item 0, which part 0 takes.
struct PartRange {
    int32_t firstTask = 0, endTask = 0;
    int32_t first = 0, end = 0;
};
PartRange partRange(int32_t items, int32_t perTask, int32_t part, int32_t parts);

} // namespace calc
