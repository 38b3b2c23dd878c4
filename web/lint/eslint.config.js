// ESLint's rules for every JavaScript file of the project (web/, bench/, packaging/, tests/
// and .ci/), by where each file runs: the page's modules in a browser, the worker in a
// service worker, the build, the Node entry and the tests under Node, the probes inside the
// pages they measure. Run from the project's root: `npx --prefix web/lint eslint -c web/lint/eslint.config.js .`
// (.ci/format.sh does). Formatting is Prettier's (web/lint/prettierrc.json), so no style rule here.
import js from '@eslint/js';
import globals from 'globals';

export default [
  // host-library.js is Emscripten's library format, JavaScript with {{{ }}} macros in it.
  {
    ignores: [
      '**/node_modules/**',
      'build*/**',
      'dist/**',
      'fuzz-out/**',
      'web/host/host-library.js',
    ],
  },
  js.configs.recommended,
  {
    rules: {
      'no-unused-vars': [
        'error',
        {argsIgnorePattern: '^_', caughtErrors: 'none', ignoreRestSiblings: true},
      ],
      // The game's own text is full of ideographic spaces (U+3000), in strings and comments.
      'no-irregular-whitespace': [
        'error',
        {skipStrings: true, skipComments: true, skipTemplates: true, skipRegExps: true},
      ],
      // A terminal's text is made of control characters: patterns match them on purpose.
      'no-control-regex': 'off',
    },
  },
  {
    // The page's functions stay small: one concern each, closures wiring pure decisions.
    // Every line counts, blank lines and comments too.
    files: ['web/page/**/*.js'],
    languageOptions: {globals: globals.browser},
    rules: {'max-lines-per-function': ['error', {max: 80}]},
  },
  {
    // kBuild: the build's name, put before the worker's own text by the site's build.
    files: ['web/worker/**/*.js'],
    languageOptions: {globals: {...globals.serviceworker, kBuild: 'readonly'}},
  },
  {
    files: ['**/*.cjs'],
    languageOptions: {sourceType: 'commonjs', globals: globals.node},
  },
  {
    files: ['web/test/unit/**/*.mjs', 'web/build/**/*.js', 'web/node/**/*.js'],
    languageOptions: {globals: globals.node},
  },
  {
    // The browser tests and the benchmark run functions inside the pages they drive.
    files: ['web/test/browser/**', 'bench/**'],
    languageOptions: {globals: {...globals.node, ...globals.browser}},
  },
  {
    // Scripts put into pages before their own by the browser tests and the benchmark.
    files: ['web/test/browser/*.js', 'bench/*.js'],
    languageOptions: {sourceType: 'script', globals: globals.browser},
  },
];
