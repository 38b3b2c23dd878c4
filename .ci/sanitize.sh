#!/usr/bin/env bash
# The program and every test built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), then the whole test suite; any finding fails. The sanitizer options, which
# also reach the programs the tests start, are in the asan test preset.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset asan
cmake --build --preset asan
ctest --preset asan
