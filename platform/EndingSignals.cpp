/*
 * Routes the ending signals into the Qt event loop through a pipe. The signal handler only writes
 * one byte to the non-blocking write end. A QSocketNotifier on the read end drains the pipe and
 * then calls the stored callback from the event loop, where any code may run. The pipe and
 * notifier are made only on the first successful watch(); later calls only swap the callback and
 * set the actions again. unwatch() restores the default actions and drops the callback.
 */
#include "platform/EndingSignals.h"

#include "platform/ChildLifetime.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

int pipeEnds[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> notifier;
std::function<void()> handler;

void onSignal(int)
{
    // write() may change errno, and the interrupted code may be about to read it.
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a call to come.
    [[maybe_unused]] const ssize_t put = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

void drainPipe()
{
    char bytes[64];
    // Reads until the non-blocking pipe is empty, so several signals in a row lead to a single
    // callback.
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
}

} // namespace

void EndingSignals::watch(std::function<void()> onEnding)
{
    handler = std::move(onEnding);
    if (!notifier) {
        if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
            // The signals keep their default action: they end the program at
            // once, its transcoder with it, but without the clean end.
            static bool said = false;
            if (!said)
                std::fprintf(stderr,
                             "morvane-converter: SIGTERM, SIGINT and SIGHUP will end the program without "
                             "its clean end (no pipe for them: %s); close the window to end it cleanly\n",
                             std::strerror(errno));
            said = true;
            return;
        }
        notifier = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
            drainPipe();
            if (handler)
                handler();
        });
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : ChildLifetime::endingSignals)
        ::sigaction(signal, &action, nullptr);
}

void EndingSignals::unwatch()
{
    for (int signal : ChildLifetime::endingSignals)
        std::signal(signal, SIG_DFL);
    handler = nullptr;
}
