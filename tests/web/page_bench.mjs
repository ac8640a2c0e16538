// The browser build's figures, each beside a bare requestAnimationFrame
// page's in the same browser: what goes over the wire from a plain file
// server, the first frame on this machine's loopback and on a throttled
// link, the frame rate and p95 frame interval in play (also with the CPU
// throttled 4x), and the main thread's busy share on the still menu; and
// the time a play frame's work takes.
// Figures only; nothing here passes or fails on them.
// Usage: node page_bench.mjs --page DIR [--loads N] [--seconds S] [--report FILE]
import { writeFile } from 'node:fs/promises';
import { parseArgs } from 'node:util';

import { launchBrowser } from './browser.mjs';
import { PageDriver } from './page_driver.mjs';
import { startPlainServer } from './static_server.mjs';
import { kStartButton } from './menu_points.mjs';

const { values: options } = parseArgs({
  options: {
    page: { type: 'string' }, loads: { type: 'string', default: '3' },
    seconds: { type: 'string', default: '5' }, report: { type: 'string' },
  },
});
const kSlowLink = { offline: false, latency: 40, downloadThroughput: 9e6 / 8,
                    uploadThroughput: 9e6 / 8 };
const kCpuSlowdown = 4;
const seconds = Number(options.seconds);

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const ms = (value) => `${value.toFixed(1)} ms`;

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = sorted.reduce((a, b) => a + b, 0) / Math.max(1, sorted.length);
  return { mean, median: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1] };
}

// A page that only counts its animation frames, as the game's page counts its own.
function bareLoop() {
  window.zozezStats = { frames: 0, intervalMs: [], lastShownAt: 0 };
  const stats = window.zozezStats;
  requestAnimationFrame(function beat(now) {
    if (stats.lastShownAt > 0) stats.intervalMs.push(now - stats.lastShownAt);
    if (stats.intervalMs.length > 120) stats.intervalMs.shift();
    stats.lastShownAt = now;
    stats.frames += 1;
    requestAnimationFrame(beat);
  });
}

// Frames per second, the p95 interval and the main thread's busy share
// over `seconds`, read from the page's own counters once a second.
async function measure(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const busy = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const read = () => page.evaluate(() => ({
    frames: window.zozezStats.frames, now: performance.now(),
    intervals: window.zozezStats.intervalMs.slice(-60),
    frameMs: (window.zozezStats.frameMs ?? []).slice(-60),
  }));
  const first = await read();
  const busyBefore = await busy();
  const intervals = [], frameMs = [];
  for (let i = 0; i < seconds; ++i) {
    await sleep(1000);
    const sample = await read();
    intervals.push(...sample.intervals);
    frameMs.push(...sample.frameMs);
  }
  const last = await read();
  const busyShare = (await busy() - busyBefore) / ((last.now - first.now) / 1000);
  await cdp.detach();
  return { fps: (last.frames - first.frames) * 1000 / (last.now - first.now),
           p95: summary(intervals).p95, busyShare, frame: summary(frameMs) };
}

async function slowDown(page, rate) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
}

async function measureBare(browser, cpuSlowdown = 1) {
  const page = await browser.newPage();
  await page.goto('about:blank');
  if (cpuSlowdown > 1) await slowDown(page, cpuSlowdown);
  await page.evaluate(bareLoop);
  await sleep(1000);
  const figures = await measure(page);
  await page.close();
  return figures;
}

// One first visit of the page (a fresh context: no HTTP cache, no service
// worker): the bytes over the wire and the first frame.
async function measureLoad(browser, url, link) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (link) await cdp.send('Network.emulateNetworkConditions', link);
  let bytes = 0;
  const urls = new Map();
  const files = new Map();
  cdp.on('Network.requestWillBeSent', ({ requestId, request }) => urls.set(requestId, request.url));
  cdp.on('Network.loadingFinished', ({ requestId, encodedDataLength }) => {
    bytes += encodedDataLength;
    const file = new URL(urls.get(requestId) ?? url);
    if (!file.protocol.startsWith('http')) return;  // the page's own blob: script
    const name = file.pathname.slice(1) || 'index.html';
    files.set(name, (files.get(name) ?? 0) + encodedDataLength);
  });
  const driver = new PageDriver(page);
  await driver.open(url);
  const { firstFrameAt } = await driver.stats();
  await context.close();
  return { bytes, files, firstFrameAt };
}

// A second visit, the page served by its service worker, the server gone.
async function measureOfflineVisit(browser, server) {
  const context = await browser.createBrowserContext();
  const driver = new PageDriver(await context.newPage());
  await driver.open(server.url);
  await driver.waitFor(() => window.zozezStats.offline === 'kept');
  await server.stop();
  await driver.page.reload();
  await driver.waitFor(() => window.zozezStats && window.zozezStats.frames >= 3);
  const { firstFrameAt } = await driver.stats();
  await context.close();
  return firstFrameAt;
}

function line(name, game, bare, figure, format) {
  return `${name}: ${format(game[figure])} (bare page ${format(bare[figure])}; ` +
    `ratio ${(game[figure] / bare[figure]).toFixed(3)})`;
}

const server = await startPlainServer(options.page);
const chromium = await launchBrowser();
try {
  const browser = chromium.browser;
  const loopback = [];
  for (let i = 0; i < Number(options.loads); ++i) loopback.push(await measureLoad(browser, server.url));
  const slow = await measureLoad(browser, server.url, kSlowLink);

  // One page at a time: a second one's frames would take the first one's time.
  const bareFigures = await measureBare(browser);
  const slowBare = await measureBare(browser, kCpuSlowdown);

  const driver = new PageDriver(await browser.newPage());
  await driver.open(server.url);
  await sleep(1000);
  const menu = await measure(driver.page);
  await driver.click(kStartButton.x, kStartButton.y);
  const play = await measure(driver.page);
  await slowDown(driver.page, kCpuSlowdown);
  const slowPlay = await measure(driver.page);
  await driver.page.close();

  const offline = await measureOfflineVisit(browser, server);

  const fps = (value) => `${value.toFixed(1)} frames/s`;
  const share = (value) => `${(100 * value).toFixed(1)} % busy`;
  const report = [
    `Browser build, ${new Date().toISOString()}, headless chromium (${await browser.version()}), ` +
      `${seconds} s per figure, served by python's http.server`,
    `over the wire: ${loopback[0].bytes} bytes (the whole page, headers included: ` +
      [...loopback[0].files].map(([name, size]) => `${name} ${size}`).join(', ') + ')',
    `first frame after navigation, loopback: ${ms(summary(loopback.map((l) => l.firstFrameAt)).median)} ` +
      `median of ${loopback.length} (${loopback.map((l) => l.firstFrameAt.toFixed(0)).join(', ')} ms)`,
    `first frame after navigation, 9 Mbit/s with 40 ms latency: ${ms(slow.firstFrameAt)} (${slow.bytes} bytes)`,
    `first frame after navigation, second visit with the server gone (service worker): ${ms(offline)}`,
    line('play, frame rate', play, bareFigures, 'fps', fps),
    line('play, p95 frame interval', play, bareFigures, 'p95', ms),
    line('still menu, main thread', menu, bareFigures, 'busyShare', share),
    `play, one frame's work (the game's passes and the canvas): ${ms(play.frame.mean)} mean, ` +
      `${ms(play.frame.p95)} p95`,
    line(`play with the CPU ${kCpuSlowdown}x slower, frame rate`, slowPlay, slowBare, 'fps', fps),
  ].join('\n') + '\n';
  process.stdout.write(report);
  if (options.report) await writeFile(options.report, report);
} finally {
  await chromium.close();
  await server.stop();
}
