#!/bin/sh
# Installs what is missing, builds, and runs every test.
# --sanitize: the same with AddressSanitizer and UndefinedBehaviorSanitizer.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
sh "$top/scripts/install-deps.sh"
dir=$(sh "$top/scripts/build.sh" "$@")
# The leak checker's tracer crashes reading the thread-local storage of
# libraries Qt loads (GCC 12's LeakSanitizer with glibc 2.36), so it leaves
# that storage out; what only glib keeps there then looks leaked (lsan.supp).
# Programs the tests start write no report of suppressions into their output.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$top/tests/support/lsan.supp:use_tls=0:print_suppressions=0}"
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)"
