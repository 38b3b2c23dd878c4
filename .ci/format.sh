#!/usr/bin/env bash
# Every source in the project's format: the C++ by clang-format (.clang-format); the
# JavaScript formatted by Prettier and linted by ESLint's recommended rules, both pinned in
# web/lint/ (npm fetches them the first time). `bash .ci/format.sh --fix` rewrites instead.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
[ "${1:-}" = --fix ] && fix=true

if $fix; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
else
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
fi

npm ci --prefix web/lint --no-audit --no-fund --loglevel=error --ignore-scripts > /dev/null
lint=web/lint/node_modules/.bin
if $fix; then
  git ls-files -z '*.js' '*.cjs' '*.mjs' |
    xargs -0 "$lint/prettier" --config web/lint/prettierrc.json --ignore-path .prettierignore \
      --log-level warn --write
  "$lint/eslint" -c web/lint/eslint.config.js --fix .
else
  git ls-files -z '*.js' '*.cjs' '*.mjs' |
    xargs -0 "$lint/prettier" --config web/lint/prettierrc.json --ignore-path .prettierignore \
      --log-level warn --check
  "$lint/eslint" -c web/lint/eslint.config.js --max-warnings 0 .
fi
