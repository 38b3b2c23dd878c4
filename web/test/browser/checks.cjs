// The browser tests' checks: each mismatch is noted and the run goes on, so that one run
// reports every mismatch, not only the first. check.equal, deepEqual, ok, match, notEqual
// and doesNotMatch are node's assertions, noted instead of thrown; check.fail throws, for a
// state that never came (the rest of that part of the run cannot go on). check.part runs one
// part of a run (a game, a screen size) and notes what stopped it; check.report ends the run,
// listing every mismatch, failing if there was one.
'use strict';
const assert = require('assert/strict');

const mismatches = [];

function note(message) {
  mismatches.push(message);
  console.error(`mismatch: ${message}`);
}

// A check noted: its message (node's says how two values differ), and for a pattern the
// text it did not match.
function noted(name) {
  return (...args) => {
    try {
      assert[name](...args);
    } catch (error) {
      if (!(error instanceof assert.AssertionError)) throw error;
      const text = name.endsWith('atch') ? `\n${JSON.stringify(args[0]).slice(0, 2000)}` : '';
      note(error.message + text);
    }
  };
}

async function part(what, run) {
  try {
    await run();
  } catch (error) {
    note(
      `${what} stopped: ${
        error instanceof assert.AssertionError ? error.message : error.stack || error
      }`,
    );
  }
}

// Ends the run: `done` said when all matched, else every mismatch and the exit status 1.
function report(done) {
  if (mismatches.length === 0) {
    console.log(done);
    return;
  }
  console.error(
    `\n${mismatches.length} mismatch${mismatches.length > 1 ? 'es' : ''}:\n` +
      mismatches.map((message, i) => `${i + 1}. ${message}`).join('\n\n'),
  );
  process.exitCode = 1;
}

module.exports = {
  equal: noted('equal'),
  notEqual: noted('notEqual'),
  deepEqual: noted('deepEqual'),
  ok: noted('ok'),
  match: noted('match'),
  doesNotMatch: noted('doesNotMatch'),
  fail: assert.fail,
  part,
  report,
};
