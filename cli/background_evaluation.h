#pragma once
// Evaluates one input text away from the key handling: in a child process
// of its own, with an engine state of its own, that is killed as soon as
// another text replaces it. The five texts come back through a pipe.

#include "present/display.h"

#include <string>
#include <sys/types.h>

namespace calc {

class BackgroundEvaluation {
  public:
    BackgroundEvaluation() = default;
    BackgroundEvaluation(const BackgroundEvaluation&) = delete;
    BackgroundEvaluation& operator=(const BackgroundEvaluation&) = delete;
    ~BackgroundEvaluation();

    // Abandons the running evaluation, if any, and starts one of `input`
    // (Windows-1251). False when no process could be started.
    bool start(const std::string& input);

    // Starts the process for the next text ahead of time, so that starting
    // it costs no fork; for the idle moments after a redraw.
    void prepare();

    // Kills the running evaluation and forgets it.
    void abandon();

    bool running() const { return current.pid > 0; }
    // The pipe to wait on while running, else -1.
    int descriptor() const { return current.fromChild; }

    // Reads what has arrived; true once the evaluation has ended, with its
    // texts in `lines`, or with `failure` set when the process died first.
    bool collect(ResultLines& lines, std::string& failure);

  private:
    struct Worker {
        pid_t pid = -1;
        int toChild = -1, fromChild = -1;
    };
    static bool launch(Worker& worker);
    static void end(Worker& worker, bool kill);

    Worker current;      // evaluating
    Worker spare;        // waiting for a text
    pid_t finished = -1; // has written its value, not yet reaped
    std::string received;
};

} // namespace calc
