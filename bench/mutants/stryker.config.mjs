// The mutation run of the page's deciding modules, run from web/ by bench/mutants/run.sh:
// each mutant of a module under `mutate` is run against the unit tests that reach it
// (web/test/unit/, node --test files read as TAP). The report: build-mutants/mutation.html
// and .json, and the table on the terminal; under 90 % the run fails.
export default {
  testRunner: 'tap',
  tap: {testFiles: ['test/unit/*.test.mjs']},
  coverageAnalysis: 'perTest',
  mutate: [
    'page/base64.js',
    'page/board-state.js',
    'page/game-keeper.js',
    'page/game-keeping.js',
    'page/haptics.js',
    'page/kept-game.js',
    'page/key-actions.js',
    'page/line-input.js',
    'page/move-list.js',
    'page/program-text.js',
    'page/replay-record.js',
    'page/run-state.js',
    'page/short-text.js',
    'page/sizing.js',
    'page/slips.js',
    'page/typed-move.js',
    'page/views.js',
    'page/widths.js',
  ],
  // The unit tests read web/page/ and web/build/ (the words' test): those stay.
  ignorePatterns: [
    'host',
    'lint',
    'node',
    'worker',
    'test/browser',
    'test/node',
    'test/node_modules',
  ],
  tempDirName: '../build-mutants/sandbox',
  cleanTempDir: 'always',
  concurrency: 4,
  reporters: ['clear-text', 'progress', 'html', 'json'],
  htmlReporter: {fileName: '../build-mutants/mutation.html'},
  jsonReporter: {fileName: '../build-mutants/mutation.json'},
  thresholds: {high: 95, low: 90, break: 90},
};
