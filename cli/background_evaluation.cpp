// Each text goes to a child process forked ahead of time (the spare): the
// parent writes it the text as a four-byte length and its bytes; the child
// evaluates and writes back the error code and the five texts the same
// way, then leaves with _exit, touching nothing of the parent's (the
// terminal, its buffers, the history file). The parent takes the value as
// soon as all of it has come, and reaps the child when the next text
// starts. A child that is no longer wanted is killed.
#include "cli/background_evaluation.h"

#include "cli/leaving_signals.h"
#include "engine/expression.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace calc {
namespace {

// A text on the pipe: its length in four bytes, then its bytes.
void appendText(std::string& out, std::string_view text) {
    uint32_t n = static_cast<uint32_t>(text.size());
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
    out += text;
}

// A four-byte length at `at`, if all of it is there.
bool readNumber(const std::string& in, size_t& at, uint32_t& n) {
    if (in.size() - at < sizeof n) return false;
    std::memcpy(&n, in.data() + at, sizeof n);
    at += sizeof n;
    return true;
}

// The answer: the error code as decimal text, then the five texts.
std::string encode(const ResultLines& lines) {
    std::string out;
    appendText(out, std::to_string(lines.error));
    for (const std::string& text : lines.text)
        appendText(out, text);
    return out;
}

// True when `in` holds the whole answer.
bool decode(const std::string& in, ResultLines& lines) {
    size_t at = 0;
    uint32_t n = 0;
    std::string error;
    for (std::string* text :
         {&error, &lines.text[0], &lines.text[1], &lines.text[2], &lines.text[3], &lines.text[4]}) {
        if (!readNumber(in, at, n) || in.size() - at < n) return false;
        text->assign(in, at, n);
        at += n;
    }
    lines.error = std::atoi(error.c_str());
    return at == in.size();
}

// Blocking writes and reads of a whole block, across signals.
bool writeAll(int fd, std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool readAll(int fd, char* bytes, size_t size) {
    for (size_t done = 0; done < size;) {
        ssize_t n = read(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The child's whole life: wait for the text, evaluate, answer. It dies with
// the view if the view dies first, and leaves if the view closes its pipe.
[[noreturn]] void serve(int in, int out, pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    // The view's handlers and the terminal library's would give the
    // terminal back from here.
    for (int signal : leavingSignals)
        std::signal(signal, SIG_DFL);
    for (int signal : {SIGTSTP, SIGWINCH})
        std::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    uint32_t size = 0;
    if (!readAll(in, reinterpret_cast<char*>(&size), sizeof size)) _exit(0);
    std::string input(size, '\0');
    if (!readAll(in, input.data(), size)) _exit(0);
    Expression expression;
    bool written = writeAll(out, encode(computeResultLines(expression, input)));
    _exit(written ? 0 : 1);
}

// How a child ended that gave no value, for the note on the last row.
std::string describeEnd(int status) {
    if (WIFSIGNALED(status)) return std::string("stopped by ") + strsignal(WTERMSIG(status));
    return "ended without its result (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
}

void closeOnce(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

} // namespace

BackgroundEvaluation::~BackgroundEvaluation() {
    abandon();
    end(spare, true);
}

// Forks a child with a pipe each way, waiting for its text.
bool BackgroundEvaluation::launch(Worker& worker) {
    int down[2], up[2];
    if (pipe2(down, O_CLOEXEC) != 0) return false;
    if (pipe2(up, O_CLOEXEC) != 0) {
        close(down[0]);
        close(down[1]);
        return false;
    }
    pid_t parent = getpid();
    worker.pid = fork();
    if (worker.pid == 0) {
        close(down[1]);
        close(up[0]);
        serve(down[0], up[1], parent);
    }
    close(down[0]);
    close(up[1]);
    worker.toChild = down[1];
    worker.fromChild = up[0];
    if (worker.pid < 0) end(worker, false);
    return worker.pid > 0;
}

// Closes the worker's pipes and reaps it, killing it first when asked.
void BackgroundEvaluation::end(Worker& worker, bool kill) {
    closeOnce(worker.toChild);
    closeOnce(worker.fromChild);
    if (worker.pid > 0 && kill) ::kill(worker.pid, SIGKILL);
    while (worker.pid > 0 && waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    worker.pid = -1;
}

void BackgroundEvaluation::prepare() {
    if (spare.pid <= 0) launch(spare);
}

// Hands `input` to the spare, or to a child forked now when there is none.
bool BackgroundEvaluation::start(const std::string& input) {
    abandon();
    if (spare.pid <= 0 && !launch(spare)) return false;
    current = spare;
    spare = Worker();
    std::string message;
    appendText(message, input);
    if (!writeAll(current.toChild, message)) {
        end(current, true);
        return false;
    }
    closeOnce(current.toChild);
    fcntl(current.fromChild, F_SETFL, O_NONBLOCK);
    return true;
}

void BackgroundEvaluation::abandon() {
    end(current, true);
    while (finished > 0 && waitpid(finished, nullptr, 0) < 0 && errno == EINTR) {
    }
    finished = -1;
    received.clear();
}

bool BackgroundEvaluation::collect(ResultLines& lines, std::string& failure) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(current.fromChild, buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<size_t>(n));
    // The value is taken as soon as it is all there; the child is reaped later.
    if (decode(received, lines)) {
        failure.clear();
        finished = current.pid;
        current.pid = -1;
        end(current, false);
        received.clear();
        return true;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
    int status = 0;
    while (waitpid(current.pid, &status, 0) < 0 && errno == EINTR) {
    }
    current.pid = -1;
    failure = describeEnd(status);
    abandon();
    return true;
}

} // namespace calc
