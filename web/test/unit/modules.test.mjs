// The page's modules import one another explicitly and in no circle; the pure ones (those
// the other unit tests load) touch no browser object when loaded.
import assert from 'node:assert/strict';
import {readdirSync, readFileSync} from 'node:fs';
import {test} from 'node:test';

const folder = new URL('../../page/', import.meta.url);

function importsOf(file) {
  const text = readFileSync(new URL(file, folder), 'utf8');
  return [...text.matchAll(/^import\s[^;]*?from\s+'\.\/([^']+)';/gms)].map((m) => m[1]);
}

test('no module imports itself through others', () => {
  const modules = readdirSync(folder).filter((f) => f.endsWith('.js'));
  assert.ok(modules.includes('page.js') && modules.includes('early.js'));
  const graph = new Map(modules.map((file) => [file, importsOf(file)]));
  for (const [file, imports] of graph) {
    for (const imported of imports) assert.ok(graph.has(imported), `${file} imports ${imported}`);
  }
  const done = new Set();
  const visit = (file, path) => {
    assert.ok(!path.includes(file), `a circle: ${[...path, file].join(' -> ')}`);
    if (done.has(file)) return;
    for (const imported of graph.get(file)) visit(imported, [...path, file]);
    done.add(file);
  };
  for (const file of modules) visit(file, []);
  // Everything is reached from the entries: the page's first script, the one after its board
  // and its own.
  const reached = new Set();
  const walk = (file) => {
    if (reached.has(file)) return;
    reached.add(file);
    graph.get(file).forEach(walk);
  };
  walk('early.js');
  walk('first-board.js');
  walk('page.js');
  walk('board-markup.js'); // the build's: the grid in the page's HTML
  assert.deepEqual(
    modules.filter((file) => !reached.has(file)),
    [],
  );
});
