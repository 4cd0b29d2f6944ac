// Ending signals where the clean end cannot be set up.

#include "platform/EndingSignals.h"
#include "support/ReadToEnd.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Out of descriptors, no pipe can be made for the signals: the user is told
// once, and a signal still ends the program (by its default action, which
// the transcoder's tie to the program follows) rather than being swallowed.
TEST(EndingSignals, WithoutAPipeItSaysSoOnceAndASignalStillEndsTheProgram)
{
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(err[1], STDERR_FILENO);
        ::close(err[0]);
        ::close(err[1]);
        // Every descriptor below the limit is in use.
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = rlim_t(lowestFree);
        if (lowestFree < 0 || ::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            ::_exit(100);
        EndingSignals::watch([] { ::_exit(101); });
        EndingSignals::watch([] { ::_exit(101); });
        ::raise(SIGTERM);
        ::_exit(102);
    }
    ::close(err[1]);
    const QByteArray said = readToEnd(err[0]);
    ::close(err[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(said.count('\n'), 1) << said.toStdString();
    EXPECT_TRUE(
        said.startsWith("morvane-converter: SIGTERM, SIGINT and SIGHUP will end the program without its "
                        "clean end (no pipe for them: Too many open files)"))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith("close the window to end it cleanly\n")) << said.toStdString();
}

} // namespace
