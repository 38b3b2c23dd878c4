// The Node entry with its program's files, and without one of them: copied into a folder of
// their own, as a user copies them, `node ishioki.cjs --version` either runs the program or
// says in one line which file is missing, with status 1 and no stack trace.
// node --test web/test/node/, with ISHIOKI_WEB_BUILD the web build's folder.
'use strict';
const assert = require('node:assert/strict');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');

const build = process.env.ISHIOKI_WEB_BUILD;
const version = process.env.ISHIOKI_VERSION;

function runCopied(files) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ishioki-node-entry-'));
  try {
    for (const name of files) fs.copyFileSync(path.join(build, name), path.join(folder, name));
    const run = spawnSync(process.execPath, [path.join(folder, 'ishioki.cjs'), '--version'], {
      encoding: 'utf8',
    });
    return {folder, status: run.status, stdout: run.stdout, stderr: run.stderr};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

test('the three files together run the program from any folder', () => {
  const run = runCopied(['ishioki.cjs', 'ishioki.js', 'ishioki.wasm']);
  assert.equal(run.stderr, '');
  assert.equal(run.stdout, `ishioki ${version}\n`);
  assert.equal(run.status, 0);
});

for (const [copied, missing] of [
  [['ishioki.cjs', 'ishioki.js'], 'ishioki.wasm'],
  [['ishioki.cjs', 'ishioki.wasm'], 'ishioki.js'],
  [['ishioki.cjs'], 'ishioki.js and ishioki.wasm'],
]) {
  test(`without ${missing}: one line names it, status 1`, () => {
    const run = runCopied(copied);
    assert.equal(
      run.stderr,
      `ishioki: cannot find ${missing} in ${run.folder}: ishioki.cjs ` +
        'runs with ishioki.js and ishioki.wasm beside it\n',
    );
    assert.equal(run.stdout, '');
    assert.equal(run.status, 1);
  });
}

// The report names the file the program runs from, as the native program's does: the entry
// under its own name, a renamed copy under its new one (Japanese included, in the report's
// Shift_JIS), and through a symlink the file it leads to.
for (const [entry, started] of [
  ['ishioki.cjs', 'ishioki.cjs'],
  ['石置き.cjs', '石置き.cjs'],
  ['game.cjs', 'link.cjs'],
]) {
  test(`started as ${started}, the report names ${entry}`, () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ishioki-node-entry-'));
    try {
      fs.copyFileSync(path.join(build, 'ishioki.cjs'), path.join(folder, entry));
      for (const name of ['ishioki.js', 'ishioki.wasm']) {
        fs.copyFileSync(path.join(build, name), path.join(folder, name));
      }
      if (started !== entry) fs.symlinkSync(entry, path.join(folder, started));
      // No input: the end of input at the first prompt ends the game with the report.
      const run = spawnSync(process.execPath, [path.join(folder, started)], {input: ''});
      const report = new TextDecoder('shift_jis').decode(run.stdout);
      assert.match(report, new RegExp(`EInOutErrorがモジュール ${entry} の [0-9A-F]{8} で`));
      assert.equal(run.status, 1);
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });
}
