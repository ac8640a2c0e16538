// Loading the browser build as a visitor does, from a plain file server that
// compresses nothing, over a throttled link: what goes over the wire, the
// progress bar while it loads, the first frame.
// Usage: node load_test.mjs --page DIR
import assert from 'node:assert/strict';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { kMostLayoutShift, layoutShift, openBrowser, testOptions } from './page_driver.mjs';

const options = testOptions();

// The whole page, every file and header, over the wire.
const kMostBytes = 500 * 1000;
// A 1.6 Mbit/s link with 40 ms of latency: a few seconds of loading.
const kSlowLink = { offline: false, latency: 40, downloadThroughput: 1.6e6 / 8,
                    uploadThroughput: 1.6e6 / 8 };

// Every value the progress bar shows while the page loads, and whether the
// bar was what the page shows at its middle (nothing lay over it).
function watchProgress() {
  window.zozezProgress = [];
  window.zozezProgressHidden = 0;
  new MutationObserver(() => {
    const bar = document.getElementById('loading-bar');
    if (!bar) return;
    window.zozezProgress.push(bar.hasAttribute('value') ? bar.value : 'unknown');
    const { left, top, width, height } = bar.getBoundingClientRect();
    if (document.elementFromPoint(left + width / 2, top + height / 2) !== bar) {
      window.zozezProgressHidden += 1;
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['value'] });
}

// Whether the element is what the page shows at its middle.
function onTop(selector) {
  const element = document.querySelector(selector);
  const { left, top, width, height } = element.getBoundingClientRect();
  return width > 0 && document.elementFromPoint(left + width / 2, top + height / 2) === element;
}

test('the page loads from a plain file server', async (t) => {
  const { server, page, driver } = await openBrowser(t, options.page, { plain: true });
  const network = await page.createCDPSession();
  await network.send('Network.enable');
  await network.send('Network.emulateNetworkConditions', kSlowLink);
  let wireBytes = 0;
  network.on('Network.loadingFinished', ({ encodedDataLength }) => { wireBytes += encodedDataLength; });
  await page.evaluateOnNewDocument(watchProgress);

  await t.test('under 500 KB over the wire, with a progress bar in sight, to the first frame', async () => {
    const loadMs = await driver.open(server.url);
    const seen = await page.evaluate(() => ({
      progress: window.zozezProgress,
      progressHidden: window.zozezProgressHidden,
      loadingShown: getComputedStyle(document.getElementById('loading')).display !== 'none',
      firstFrameAt: window.zozezStats.firstFrameAt,
    }));
    t.diagnostic(`${wireBytes} bytes over the wire; first frame ${seen.firstFrameAt.toFixed(0)} ms ` +
      `after navigation on 1.6 Mbit/s with 40 ms latency (${loadMs} ms to the third frame)`);
    assert.ok(wireBytes < kMostBytes, `${wireBytes} bytes over the wire`);
    const between = seen.progress.filter((value) => value > 0 && value < 1);
    assert.ok(between.length >= 2, `the bar moved on while loading: ${seen.progress}`);
    assert.equal(seen.progress.at(-1), 1, 'the bar full at the end');
    assert.equal(seen.progressHidden, 0, 'times the bar lay under something');
    assert.equal(seen.loadingShown, false, 'the bar gone with the first frame');
    assert.deepEqual(driver.problems, []);
  });

  await t.test('nothing jumps while the page loads', async () => {
    const shift = await page.evaluate(layoutShift);
    t.diagnostic(`cumulative layout shift ${shift.toFixed(4)}`);
    assert.ok(shift < kMostLayoutShift, `cumulative layout shift ${shift}`);
  });

  await t.test('keeping the page for offline visits sends no file twice', async () => {
    await driver.waitFor(() => window.zozezStats.offline === 'kept');
    const sent = server.requests.filter((request) => request.status === 200)
      .map((request) => request.path).sort();
    t.diagnostic(server.requests.map(({ path, status }) => `${path} ${status}`).join(', '));
    assert.deepEqual(sent, [...new Set(sent)], 'each file sent whole once; the rest answered 304');
  });
});

test('a page whose data is missing on the server says why, and loads on a retry', async (t) => {
  const dir = await mkdtemp(join(tmpdir(), 'zozez-page-'));
  t.after(() => rm(dir, { recursive: true, force: true }));
  for (const name of ['index.html', 'presenter.js', 'page.js', 'zozez.js.gz', 'zozez.wasm.gz']) {
    await cp(join(options.page, name), join(dir, name));
  }
  const { server, page, driver } = await openBrowser(t, dir, { plain: true });
  await page.goto(server.url);
  await driver.waitFor(() => window.zozezStats.loadError !== null);
  assert.match(await page.evaluate(() => document.getElementById('loading-text').textContent),
    /nicht geladen.*zozez\.data\.gz: 404/);
  assert.deepEqual({ text: await page.evaluate(onTop, '#loading-text'),
                     retry: await page.evaluate(onTop, '#loading-retry') },
    { text: true, retry: true }, 'the reason and the retry in sight');
  assert.ok(driver.problems.some((problem) => /nicht geladen.*zozez\.data\.gz: 404/.test(problem)),
    driver.problems.join('; '));

  await cp(join(options.page, 'zozez.data.gz'), join(dir, 'zozez.data.gz'));
  await page.click('#loading-retry');
  await driver.waitFor(() => window.zozezStats.frames >= 3);
  const fetched = server.requests.map((request) => `${request.path} ${request.status}`);
  assert.deepEqual(fetched.filter((line) => /\.gz /.test(line)).sort(),
    ['/zozez.data.gz 200', '/zozez.data.gz 404', '/zozez.js.gz 200', '/zozez.wasm.gz 200'],
    'the retry fetched only the missing file');
});

test('a connection lost while loading says so, and a retry loads the rest', async (t) => {
  const { server, page, driver } = await openBrowser(t, options.page, { plain: true });
  await page.setRequestInterception(true);
  let cutOnce = true;
  page.on('request', (request) => {
    if (cutOnce && request.url().endsWith('/zozez.wasm.gz')) {
      cutOnce = false;
      request.abort('connectionreset');
    } else {
      request.continue();
    }
  });
  await page.goto(server.url);
  await driver.waitFor(() => window.zozezStats.loadError !== null);
  assert.match(await page.evaluate(() => document.getElementById('loading-text').textContent),
    /zozez\.wasm\.gz: keine Verbindung/);
  assert.equal(await page.evaluate(onTop, '#loading-retry'), true, 'the retry in sight');
  await page.click('#loading-retry');
  await driver.waitFor(() => window.zozezStats.frames >= 3);
  const gameFiles = server.requests.map(({ path }) => path).filter((path) => path.endsWith('.gz'));
  assert.deepEqual(gameFiles.sort(), ['/zozez.data.gz', '/zozez.js.gz', '/zozez.wasm.gz'],
    'each game file fetched whole once');
});

test('a page without its script says so, and a retry loads it', async (t) => {
  const dir = await mkdtemp(join(tmpdir(), 'zozez-page-'));
  t.after(() => rm(dir, { recursive: true, force: true }));
  for (const name of ['index.html', 'presenter.js', 'zozez.js.gz', 'zozez.wasm.gz',
    'zozez.data.gz']) {
    await cp(join(options.page, name), join(dir, name));
  }
  const { server, page, driver } = await openBrowser(t, dir, { plain: true });
  await page.goto(server.url);
  await page.waitForFunction(() => !document.getElementById('loading-retry').hidden);
  assert.match(await page.evaluate(() => document.getElementById('loading-text').textContent),
    /nicht geladen.*page\.js/);
  assert.equal(await page.evaluate(onTop, '#loading-retry'), true, 'the retry in sight');
  await cp(join(options.page, 'page.js'), join(dir, 'page.js'));
  await Promise.all([page.waitForNavigation(), page.click('#loading-retry')]);
  await driver.waitFor(() => window.zozezStats && window.zozezStats.frames >= 3);
});
