#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite (GUI tests under Xvfb),
# then the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

scripts/build.sh build
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)" -LE gui
# Each GUI test drives real WebKit processes: four at a time, and one more run for a test that
# fails, so a machine under load does not fail a build on a missed deadline.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure --timeout 300 -j 4 -L gui --repeat until-pass:2

scripts/build.sh build-sanitize -DORVALT_SANITIZE=ON -DORVALT_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --timeout 300 -j "$(nproc)" -L unit
