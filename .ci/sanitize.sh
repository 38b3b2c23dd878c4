#!/usr/bin/env bash
# The program and every test built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), then the whole test suite; any finding fails. The sanitizer settings are
# linked into every program of that build (ISHIOKI_SANITIZER_DEFAULTS), so they also hold in
# the programs the tests start.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --workflow --preset asan
