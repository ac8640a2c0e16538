// Loading the browser build as a visitor does, from a plain file server that
// compresses nothing, over a throttled link: what goes over the wire, the
// progress bar while it loads, the first frame.
// Usage: node load_test.mjs --page DIR
import assert from 'node:assert/strict';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { parseArgs } from 'node:util';

import { launchBrowser } from './browser.mjs';
import { PageDriver } from './page_driver.mjs';
import { startPlainServer } from './static_server.mjs';

const { values: options } = parseArgs({ options: { page: { type: 'string' } } });

// The whole page, every file and header, over the wire.
const kMostBytes = 500 * 1000;
// A 9 Mbit/s link with 40 ms of latency.
const kSlowLink = { offline: false, latency: 40, downloadThroughput: 9e6 / 8,
                    uploadThroughput: 9e6 / 8 };

// Every value the progress bar shows while the page loads.
function watchProgress() {
  window.zozezProgress = [];
  new MutationObserver(() => {
    const bar = document.getElementById('loading-bar');
    if (bar) window.zozezProgress.push(bar.hasAttribute('value') ? bar.value : 'unknown');
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['value'] });
}

test('the page loads from a plain file server', async (t) => {
  const server = await startPlainServer(options.page);
  const chromium = await launchBrowser();
  t.after(async () => {
    await chromium.close();
    await server.stop();
  });
  const page = await chromium.browser.newPage();
  const network = await page.createCDPSession();
  await network.send('Network.enable');
  await network.send('Network.emulateNetworkConditions', kSlowLink);
  let wireBytes = 0;
  network.on('Network.loadingFinished', ({ encodedDataLength }) => { wireBytes += encodedDataLength; });
  await page.evaluateOnNewDocument(watchProgress);
  const driver = new PageDriver(page);

  await t.test('under 500 KB over the wire, with a progress bar, to the first frame', async () => {
    const loadMs = await driver.open(server.url);
    const seen = await page.evaluate(() => ({
      progress: window.zozezProgress,
      loadingShown: getComputedStyle(document.getElementById('loading')).display !== 'none',
      firstFrameAt: window.zozezStats.firstFrameAt,
    }));
    t.diagnostic(`${wireBytes} bytes over the wire; first frame ${seen.firstFrameAt.toFixed(0)} ms ` +
      `after navigation on 9 Mbit/s with 40 ms latency (${loadMs} ms to the third frame)`);
    assert.ok(wireBytes < kMostBytes, `${wireBytes} bytes over the wire`);
    const between = seen.progress.filter((value) => value > 0 && value < 1);
    assert.ok(between.length >= 2, `the bar moved on while loading: ${seen.progress}`);
    assert.equal(seen.progress.at(-1), 1, 'the bar full at the end');
    assert.equal(seen.loadingShown, false, 'the bar gone with the first frame');
    assert.deepEqual(driver.problems, []);
  });

  await t.test('keeping the page for offline visits sends no file twice', async () => {
    await driver.waitFor(() => window.zozezStats.offline === 'kept');
    const sent = server.requests.filter((request) => request.status === 200)
      .map((request) => request.path).sort();
    t.diagnostic(server.requests.map(({ path, status }) => `${path} ${status}`).join(', '));
    assert.deepEqual(sent, [...new Set(sent)], 'each file sent whole once; the rest answered 304');
  });
});

test('a page whose data is missing on the server says so', async (t) => {
  const dir = await mkdtemp(join(tmpdir(), 'zozez-page-'));
  t.after(() => rm(dir, { recursive: true, force: true }));
  for (const name of ['index.html', 'page.js', 'zozez.js.gz', 'zozez.wasm.gz']) {
    await cp(join(options.page, name), join(dir, name));
  }
  const server = await startPlainServer(dir);
  const chromium = await launchBrowser();
  t.after(async () => {
    await chromium.close();
    await server.stop();
  });
  const page = await chromium.browser.newPage();
  const driver = new PageDriver(page);
  await page.goto(server.url);
  await driver.waitFor(() => /nicht geladen/.test(document.getElementById('loading-text').textContent));
  assert.match(await page.evaluate(() => document.getElementById('loading-text').textContent),
    /zozez\.data\.gz: 404/);
  assert.ok(driver.problems.some((problem) => /could not be loaded: zozez\.data\.gz: 404/.test(problem)),
    driver.problems.join('; '));
});
