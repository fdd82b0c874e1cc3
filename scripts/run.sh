#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvalt.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
if [ -x build/app/orvalt ]; then
  exec build/app/orvalt "$@"
fi
echo "Built the libraries, tests and benchmarks in build/. The program (build/app/orvalt) is not"
echo "part of the tree yet; once it is, this command runs it."
