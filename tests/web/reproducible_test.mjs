// The page is reproducible: a second build of the same sources, in another
// folder and from a copy of the data folder written in another order, gives
// the same bytes in every file the page is made of, and so the same service
// worker. A changed page would look like a new version to every visitor.
// Usage: node reproducible_test.mjs --page DIR --data DIR --icons DIR --script build-web.sh
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFile, mkdir, mkdtemp, readFile, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { test } from 'node:test';
import { parseArgs } from 'node:util';

const { values: options } = parseArgs({
  options: {
    page: { type: 'string' }, data: { type: 'string' },
    icons: { type: 'string' }, script: { type: 'string' },
  },
});

async function filesUnder(dir) {
  const entries = await readdir(dir, { recursive: true, withFileTypes: true });
  return entries.filter((entry) => entry.isFile())
    .map((entry) => relative(dir, join(entry.parentPath ?? entry.path, entry.name))).sort();
}

// The data folder again, its files written last first.
async function copyReversed(from, to) {
  for (const name of (await filesUnder(from)).reverse()) {
    await mkdir(dirname(join(to, name)), { recursive: true });
    await copyFile(join(from, name), join(to, name));
  }
}

// Every file of the page: the worker's own, and each it keeps.
async function pageFiles(dir) {
  const worker = await readFile(join(dir, 'sw.js'), 'utf8');
  const listed = worker.match(/const kFiles = \[([^\]]*)\]/);
  assert.ok(listed, 'the worker lists its files');
  const names = [...listed[1].matchAll(/'([^']+)'/g)].map((match) => match[1])
    .filter((name) => name !== './');
  return ['sw.js', ...names];
}

async function digest(path) {
  return createHash('sha256').update(await readFile(path)).digest('hex');
}

test('two builds of the same sources give the same page, byte for byte', async (t) => {
  const scratch = await mkdtemp(join(tmpdir(), 'zozez-reproducible-'));
  t.after(() => rm(scratch, { recursive: true, force: true }));
  const data = join(scratch, 'data');
  await copyReversed(options.data, data);
  const againBuild = join(scratch, 'web');
  const again = join(againBuild, 'page');
  const build = spawnSync(options.script, [againBuild], {
    env: { ...process.env, ZOZEZ_WEB_DATA_DIR: data, ZOZEZ_WEB_ICON_DIR: options.icons },
    encoding: 'utf8', maxBuffer: 64 * 1024 * 1024,
  });
  assert.equal(build.status, 0, `${build.stdout}\n${build.stderr}`);

  const names = await pageFiles(options.page);
  assert.deepEqual(await pageFiles(again), names, 'the same files');
  const differing = [];
  for (const name of names) {
    if (await digest(join(options.page, name)) !== await digest(join(again, name))) {
      differing.push(name);
    }
  }
  assert.deepEqual(differing, [], 'files that differ between the two builds');

  // The page's zip beside its folder, from the same files, is the same too.
  const zipOf = async (page) => {
    const folder = dirname(page);
    const zip = (await readdir(folder)).find((name) => /^zozez-.*-web\.zip$/.test(name));
    assert.ok(zip, `no zip of the page in ${folder}`);
    return digest(join(folder, zip));
  };
  assert.equal(await zipOf(again), await zipOf(options.page), 'the zips differ');
});
