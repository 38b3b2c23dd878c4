// The served folder's files beside its index.html and the program's WebAssembly (which
// build-page.cjs writes): the icons, the web app manifest and the service worker.
//   node build-site.cjs icons <icon folder> <python> <the icon's drawing script>
//     draws the icons of site-files.cjs with the program's own drawing
//   node build-site.cjs site <site folder> <icon folder> <page.css> <service-worker.js>
//     copies the icons in, writes the manifest, and last the service worker: its source with
//     the list of files to keep and the build's version, a hash of every other file of the
//     folder, so that a new build's worker differs from the old one's and replaces its copy.
// Every file is the same bytes from build to build.
'use strict';
const {execFileSync} = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const url = require('url');
const site = require('./site-files.cjs');
const {themeColours} = require('./theme-colours.cjs');

function drawIcons(folder, python, drawing) {
  fs.mkdirSync(folder, {recursive: true});
  for (const {file, size, purpose} of site.icons) {
    const maskable = purpose === 'maskable' ? ['--maskable'] : [];
    execFileSync(python, [drawing, '--png', String(size), ...maskable, path.join(folder, file)], {
      stdio: 'inherit',
    });
  }
}

// The page's word tables (ES modules), for the manifest's words.
async function wordTables() {
  const page = path.join(__dirname, '..', 'page');
  const {ja} = await import(url.pathToFileURL(path.join(page, 'words-ja.js')).href);
  const {en} = await import(url.pathToFileURL(path.join(page, 'words-en.js')).href);
  return {ja, en};
}

// Relative addresses: the folder plays wherever it is put on a server. A manifest has one
// language, and the app one name: the game's Japanese name with its English one beside it
// ("石置き Ishioki"), its description in both, Japanese first; under the icon, where room is
// short, the Japanese name alone.
function manifest(css, {ja, en}) {
  const {light} = themeColours(css);
  return {
    name: `${ja.name} ${en.name}`,
    short_name: ja.name,
    description: `${ja.description} ${en.description}`,
    lang: 'ja',
    dir: 'ltr',
    id: './',
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: light,
    theme_color: light,
    icons: site.icons.map(({file, size, purpose}) => ({
      src: file,
      sizes: `${size}x${size}`,
      type: 'image/png',
      purpose,
    })),
  };
}

async function writeSite(folder, iconFolder, cssPath, workerPath) {
  const words = await wordTables();
  const hashed = [
    'index.html',
    site.program,
    site.manifest,
    ...site.icons.map((icon) => icon.file),
  ];
  const files = [...hashed, site.serviceWorker];
  // What an older build left and this one does not write goes.
  for (const name of fs.readdirSync(folder)) {
    if (!files.includes(name)) fs.rmSync(path.join(folder, name), {recursive: true});
  }
  for (const {file} of site.icons) {
    fs.copyFileSync(path.join(iconFolder, file), path.join(folder, file));
  }
  fs.writeFileSync(
    path.join(folder, site.manifest),
    `${JSON.stringify(manifest(fs.readFileSync(cssPath, 'utf8'), words), null, 2)}\n`,
  );
  const hash = crypto.createHash('sha256');
  for (const file of hashed) {
    hash.update(`${file}\n`).update(fs.readFileSync(path.join(folder, file)));
  }
  const build = {version: hash.digest('hex').slice(0, 16), files};
  fs.writeFileSync(
    path.join(folder, site.serviceWorker),
    `const kBuild = ${JSON.stringify(build)};\n${fs.readFileSync(workerPath, 'utf8')}`,
  );
}

const [command, ...args] = process.argv.slice(2);
if (command === 'icons' && args.length === 3) drawIcons(...args);
else if (command === 'site' && args.length === 4) {
  writeSite(...args).catch((error) => {
    console.error(error);
    process.exitCode = 1;
  });
} else
  throw new Error(
    'usage: build-site.cjs icons <folder> <python> <drawing script> | ' +
      'site <folder> <icon folder> <page.css> <service-worker.js>',
  );
