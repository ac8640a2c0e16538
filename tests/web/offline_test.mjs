// The page kept by its service worker: a second visit starts without the
// network, and a new build on the server replaces every kept file at once.
// Usage: node offline_test.mjs --page DIR
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, utimes, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { kStartButton } from './menu_points.mjs';
import { openBrowser, testOptions } from './page_driver.mjs';

const options = testOptions();
const kPageFiles = ['index.html', 'presenter.js', 'page.js', 'sw.js', 'manifest.webmanifest',
  'manifest-en.webmanifest',
  'icon-32.png', 'icon-128.png', 'icon-256.png', 'icon-192.png', 'icon-512.png',
  'icon-maskable-512.png', 'zozez.js.gz', 'zozez.wasm.gz', 'zozez.data.gz',
  'zozez-en.data.gz'];
const kBuildLine = /const kBuild = '[^']*';/;
const kPublishedLaterMs = 5000;

// A copy of the page that the test may rebuild.
async function copyPage(t) {
  const dir = await mkdtemp(join(tmpdir(), 'zozez-page-'));
  t.after(() => rm(dir, { recursive: true, force: true }));
  for (const name of kPageFiles) await cp(join(options.page, name), join(dir, name));
  return dir;
}

// What a new build changes: a file of the page, and so the worker's build id.
async function rebuild(dir) {
  await writeFile(join(dir, 'page.js'),
    (await readFile(join(dir, 'page.js'), 'utf8')) + "\nwindow.zozezBuildMark = 'new';\n");
  const worker = await readFile(join(dir, 'sw.js'), 'utf8');
  assert.match(worker, kBuildLine);
  await writeFile(join(dir, 'sw.js'), worker.replace(kBuildLine, "const kBuild = 'rebuilt';"));
  // Published later than the first visit: the plain server's dates are whole
  // seconds, and a file of the same second would be answered "not modified".
  const later = new Date(Date.now() + kPublishedLaterMs);
  for (const name of ['page.js', 'sw.js']) await utimes(join(dir, name), later, later);
}

async function visit(driver, url) {
  await driver.open(url);
  await driver.waitFor(() => window.zozezStats.offline === 'kept' &&
    navigator.serviceWorker.controller !== null);
  return driver.page.evaluate(async () => ({
    mark: window.zozezBuildMark ?? 'old', caches: await caches.keys(),
  }));
}

test('the page is kept for offline visits and replaced by a new build', async (t) => {
  const dir = await copyPage(t);
  const { server, page, driver } = await openBrowser(t, dir, { plain: true });

  let firstCaches;
  await t.test('the first visit keeps the page, which the browser can install', async () => {
    const seen = await visit(driver, server.url);
    assert.equal(seen.mark, 'old');
    assert.equal(seen.caches.length, 1);
    firstCaches = seen.caches;
    const cdp = await page.createCDPSession();
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.deepEqual([manifest.lang, manifest.display, manifest.orientation],
      ['de', 'fullscreen', 'landscape']);
    assert.equal(manifest.id, './', 'the app keeps its id when its start page changes');
    const icons = manifest.icons.map(({ sizes, purpose }) => `${sizes} ${purpose ?? 'any'}`);
    for (const icon of ['192x192 any', '512x512 any', '512x512 maskable']) {
      assert.ok(icons.includes(icon), `an icon ${icon}: ${icons}`);
    }
    // Each icon is a PNG of the size it claims.
    for (const { src, sizes } of manifest.icons) {
      const size = await page.evaluate(async (src) => {
        const picture = await createImageBitmap(await (await fetch(src)).blob());
        return `${picture.width}x${picture.height}`;
      }, src);
      assert.equal(size, sizes, src);
    }
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  });

  await t.test('the next visit offers a new build at once, and never reloads by itself',
    async () => {
      await rebuild(dir);
      // A quick reload: the kept build runs, asks for a newer one, and offers it.
      await driver.open(server.url);
      await page.evaluate(() => { window.zozezSameVisit = true; });
      await driver.click(kStartButton.x, kStartButton.y);
      await driver.waitFor(() => window.zozezStats.update === 'offered');
      // The new worker drops the older build's files once it took over.
      await driver.waitFor(async () => (await caches.keys()).join() === 'zozez-rebuilt');
      await driver.waitFrames(10);
      const seen = await page.evaluate(async () => {
        const { width, height } = document.getElementById('update').getBoundingClientRect();
        return { sameVisit: window.zozezSameVisit === true, mark: window.zozezBuildMark ?? 'old',
                 caches: await caches.keys(), offered: width > 0 && height > 0 };
      });
      assert.deepEqual(seen,
        { sameVisit: true, mark: 'old', caches: ['zozez-rebuilt'], offered: true },
        'play goes on in the old build, the new one kept and offered');
      assert.notDeepEqual(seen.caches, firstCaches);

      // The player takes it from the menu, with the mouse given back (as a
      // browser does on Escape; a key sent by the driver does not release it).
      await driver.pressKey('Escape');
      await page.evaluate(() => document.exitPointerLock());
      await driver.waitFor(() => window.zozezStats.pointer === 'unlocked');
      await Promise.all([page.waitForNavigation(), page.click('#update')]);
      await driver.waitFor(() => window.zozezStats && window.zozezStats.frames >= 3);
      assert.deepEqual(await page.evaluate(() => ({
        mark: window.zozezBuildMark ?? 'old', update: window.zozezStats.update,
      })), { mark: 'new', update: 'none' });
    });

  await t.test('with the server gone, a reload still starts the game', async () => {
    await server.stop();
    await page.reload();
    await driver.waitFor(() => window.zozezStats && window.zozezStats.frames >= 3);
    assert.equal(await page.evaluate(() => window.zozezBuildMark), 'new');
    assert.deepEqual(driver.problems, []);
  });
});
