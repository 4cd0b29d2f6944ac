#pragma once
// The benchmarks' converting window: the tests' stand-in transcoder
// (fake_transcoder) as both transcoders, on the benchmarks' own platform.

#include "BenchPlatform.h"
#include "BenchSupport.h"
#include "tests/tools/ConvertingWindow.h"

struct BenchRun : ConvertingWindow<BenchPlatform> {
    static QString fakeTranscoder() { return QStringLiteral(MORVANE_FAKE_TRANSCODER); }

    bool start() { return ConvertingWindow::start(fakeTranscoder()); }
};

// What each of these benchmarks starts with: private folders, the
// application, and the window started on the stand-in.
struct StartedBench {
    BenchEnvironment environment;
    QApplication app;
    BenchRun run;

    StartedBench(int &argc, char **argv) : app(argc, argv)
    {
        if (!run.start())
            fail("start-up");
    }
};
