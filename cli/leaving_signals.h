#pragma once
// The signals that end the live view. The view catches each one, gives the
// terminal back and keeps the draft, then ends by it as the sender meant;
// the evaluation processes take them as they come.

#include <csignal>

namespace calc {

inline constexpr int leavingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,
                                         SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE};

} // namespace calc
