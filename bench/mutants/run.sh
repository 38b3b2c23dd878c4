#!/usr/bin/env bash
# The mutation run of the page's deciding modules (StrykerJS, pinned here): each module of
# stryker.config.mjs's mutate list, mutated, against the page's unit tests. Prints the score
# per module and in all, and fails under 90 %. Not part of CI: a few minutes on 4 cores.
#   bash bench/mutants/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
npm ci --prefix web --no-audit --no-fund --loglevel=error > /dev/null
npm ci --prefix bench/mutants --no-audit --no-fund --loglevel=error > /dev/null
cd web
exec ../bench/mutants/node_modules/.bin/stryker run ../bench/mutants/stryker.config.mjs "$@"
