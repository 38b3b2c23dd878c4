// axe-core on the page, for every browser test: every rule it has for the page's level, WCAG
// 2.2 AA (those it runs unasked, and the experimental ones too; not the AAA ones, such as 7 : 1
// contrast), and every violation whatever its impact (minor ones included), so that a test
// holds the page to none at all. `tab` is anything with run(source) (a script run in the page) and
// evaluate(fn) (fn run in the page, its JSON result): an engines.cjs tab, or puppeteer's page
// wrapped (onPage).
'use strict';
const fs = require('fs');

// Run in the page: axe-core with all its rules but the AAA ones on the document, the outcome
// kept in window.axeOutcome (the violations, or the error's text) once it has run.
function startAxe() {
  window.axeOutcome = null;
  const every = window.axe
    .getRules()
    .filter((rule) => !rule.tags.some((tag) => /aaa$/.test(tag)))
    .map((rule) => rule.ruleId);
  window.axe.run(document, {runOnly: {type: 'rule', values: every}}).then(
    (results) => {
      window.axeOutcome = results.violations.map((v) => ({
        id: v.id,
        impact: v.impact,
        nodes: v.nodes.map((n) => n.target.join(' ')),
      }));
    },
    (error) => {
      window.axeOutcome = String(error);
    },
  );
}

// The violations axe-core finds in the page as it stands: [{id, impact, nodes}].
async function axeViolations(tab) {
  await tab.run(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
  await tab.evaluate(startAxe);
  const deadline = Date.now() + 60000;
  let outcome = null;
  while (outcome === null && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    outcome = await tab.evaluate(() => window.axeOutcome);
  }
  if (!Array.isArray(outcome)) throw new Error(`axe-core gave no result: ${outcome}`);
  return outcome;
}

// Puppeteer's page as a tab for axeViolations.
function onPage(page) {
  return {
    run: async (source) => {
      await page.evaluate(source);
    },
    evaluate: (fn) => page.evaluate(fn),
  };
}

module.exports = {axeViolations, onPage};
