// The browser build's figures, each beside a bare requestAnimationFrame
// page's in the same browser: what goes over the wire from a plain file
// server, the first frame on this machine's loopback and on a throttled
// link; then, on a phone's layout and on a 1920 x 1080 desktop, for each
// way the page can draw (WebGL, the 2D canvas) and each way the browser
// composites (on a GPU, here chromium's software renderer standing in for
// one, and in software): the frame rate in play with the CPU slowed 1x, 4x
// and 6x, the main thread's busy time in play and on the still menu (in
// real time, which a loaded machine stretches, and in CPU time), and the
// CPU time of all of chromium's processes.
// Figures only; nothing here passes or fails on them.
// Usage: node page_bench.mjs --page DIR [--loads N] [--seconds S] [--report FILE]
//   [--frames-only] [--menu-only] [--rounds N]
//   --frames-only  no load figures
//   --menu-only    only the still menu beside the bare page (no play, no loads)
//   --rounds N     the frame figures N times over, and the spread of the
//                  still menu's ratio to the bare page (a loaded machine's
//                  figures wander from one minute to the next)
import { writeFile } from 'node:fs/promises';
import { cpus, loadavg } from 'node:os';
import { parseArgs } from 'node:util';

import { KnownDevices } from 'puppeteer-core';

import { launchBrowser } from './browser.mjs';
import { PageDriver } from './page_driver.mjs';
import { startPlainServer } from './static_server.mjs';
import { kStartButton } from './menu_points.mjs';

const { values: options } = parseArgs({
  options: {
    page: { type: 'string' }, loads: { type: 'string', default: '3' },
    seconds: { type: 'string', default: '5' }, report: { type: 'string' },
    'frames-only': { type: 'boolean', default: false },
    'menu-only': { type: 'boolean', default: false }, rounds: { type: 'string', default: '1' },
  },
});
const kSlowLink = { offline: false, latency: 40, downloadThroughput: 9e6 / 8,
                    uploadThroughput: 9e6 / 8 };
const kCpuSlowdowns = [4, 6];
const kLayouts = [
  { name: 'phone (Pixel 5 landscape)', device: KnownDevices['Pixel 5 landscape'] },
  { name: 'desktop 1920 x 1080', viewport: { width: 1920, height: 1080, deviceScaleFactor: 1 } },
];
// This machine's WebGL runs in software, where the page takes the 2D canvas
// unless asked (?webgl=on): asked here, to stand in for a GPU's WebGL.
const kBrowsers = [
  { name: 'WebGL, GPU compositing', gpu: true, webgl: 2, query: '?webgl=on' },
  { name: '2D canvas, GPU compositing', gpu: true, webgl: 0, query: '' },
  { name: "the page's own choice, software compositing", gpu: false, webgl: 2, query: '' },
  { name: 'WebGL asked for, software compositing', gpu: false, webgl: 2, query: '?webgl=on' },
];
const seconds = Number(options.seconds);
const menuOnly = options['menu-only'];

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
// The CPU time of all of the browser's processes, in seconds.
async function processSeconds(browser) {
  const cdp = await browser.target().createCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  return processInfo.reduce((sum, process) => sum + process.cpuTime, 0);
}

async function measure(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const cpuBefore = await processSeconds(page.browser());
  // The main thread's tasks in real time (what the throttle and other
  // programs stretch), and the CPU time they took.
  const metrics = async () => new Map((await cdp.send('Performance.getMetrics')).metrics
    .map((metric) => [metric.name, metric.value]));
  const busy = async () => (await metrics()).get('TaskDuration');
  const threadTime = async () => (await metrics()).get('ThreadTime');
  const read = () => page.evaluate(() => ({
    frames: window.zozezStats.frames, now: performance.now(),
    intervals: window.zozezStats.intervalMs.slice(-60),
    frameMs: (window.zozezStats.frameMs ?? []).slice(-60),
  }));
  const first = await read();
  const busyBefore = await busy();
  const threadBefore = await threadTime();
  const intervals = [], frameMs = [];
  for (let i = 0; i < seconds; ++i) {
    await sleep(1000);
    const sample = await read();
    intervals.push(...sample.intervals);
    frameMs.push(...sample.frameMs);
  }
  const last = await read();
  const elapsed = (last.now - first.now) / 1000;
  const busyShare = (await busy() - busyBefore) / elapsed;
  const threadShare = (await threadTime() - threadBefore) / elapsed;
  const cpuShare = (await processSeconds(page.browser()) - cpuBefore) / elapsed;
  await cdp.detach();
  return { fps: (last.frames - first.frames) / elapsed,
           p95: summary(intervals).p95, busyShare, threadShare, cpuShare, frame: summary(frameMs) };
}

async function slowDown(page, rate) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
}

async function openIn(page, layout) {
  if (layout.device) await page.emulate(layout.device);
  else await page.setViewport(layout.viewport);
}

async function measureBare(browser, layout, cpuSlowdown = 1) {
  const page = await browser.newPage();
  await openIn(page, layout);
  await page.goto('about:blank');
  if (cpuSlowdown > 1) await slowDown(page, cpuSlowdown);
  await page.evaluate(bareLoop);
  await sleep(1000);
  const figures = await measure(page);
  await page.close();
  return figures;
}

// Start, as the layout's player presses it: a tap on a phone, else a click.
async function startPlay(driver, layout) {
  if (!layout.device) {
    await driver.click(kStartButton.x, kStartButton.y);
    return;
  }
  const at = await driver.pagePoint(kStartButton.x, kStartButton.y);
  await driver.page.touchscreen.tap(at.x, at.y);
  await driver.waitFrames(3);
}

// The still menu, then play with the CPU slowed more and more.
async function measurePage(browser, url, layout) {
  const page = await browser.newPage();
  await openIn(page, layout);
  const driver = new PageDriver(page);
  await driver.open(url, { viewport: null });
  const { presenter } = await driver.stats();
  await sleep(1000);
  const menu = await measure(page);
  if (menuOnly) {
    await page.close();
    return { presenter: presenter ?? '2d', menu, play: [] };
  }
  await startPlay(driver, layout);
  await sleep(1000);
  const play = [await measure(page)];
  for (const rate of kCpuSlowdowns) {
    await slowDown(page, rate);
    await sleep(500);
    play.push(await measure(page));
  }
  await page.close();
  return { presenter: presenter ?? '2d', menu, play };
}

// One page at a time: a second one's frames would take the first one's time.
async function measureFrames(url, browserKind, layout) {
  const chromium = await launchBrowser(browserKind);
  try {
    const bare = [await measureBare(chromium.browser, layout)];
    if (!menuOnly) {
      for (const rate of kCpuSlowdowns) bare.push(await measureBare(chromium.browser, layout, rate));
    }
    return { ...await measurePage(chromium.browser, url, layout), bare };
  } finally {
    await chromium.close();
  }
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

const fps = (value) => `${value.toFixed(1)} frames/s`;
const perSecond = (share) => `${(1000 * share).toFixed(0)} ms/s`;

// The figures of one page in one browser and layout, the bare page's beside them.
function frameLines(browserKind, layout, { presenter, menu, play, bare }) {
  const rates = [1, ...kCpuSlowdowns];
  return [
    `${browserKind.name}, ${layout.name}: the page draws with ${presenter}`,
    `  still menu, main thread busy ${perSecond(menu.busyShare)} (bare page ` +
      `${perSecond(bare[0].busyShare)}; ratio ${(menu.busyShare / bare[0].busyShare).toFixed(2)}; ` +
      `its CPU ${perSecond(menu.threadShare)}, bare ${perSecond(bare[0].threadShare)}), ` +
      `all processes ${perSecond(menu.cpuShare)} of CPU (bare ${perSecond(bare[0].cpuShare)})`,
    ...rates.slice(0, play.length).map((rate, i) => `  play, CPU ${rate}x slower: ${fps(play[i].fps)} ` +
      `(bare page ${fps(bare[i].fps)}), p95 interval ${ms(play[i].p95)}, main thread busy ` +
      `${perSecond(play[i].busyShare)} (bare ${perSecond(bare[i].busyShare)}; its CPU ` +
      `${perSecond(play[i].threadShare)}, bare ${perSecond(bare[i].threadShare)}), one frame's ` +
      `work ${ms(play[i].frame.mean)} mean, ${ms(play[i].frame.p95)} p95, all processes ` +
      `${perSecond(play[i].cpuShare)} of CPU (bare ${perSecond(bare[i].cpuShare)})`),
  ];
}

// The still menu's busy time over the bare page's, round by round.
function spreadLines(menuRatios) {
  return [`still menu, main thread busy over the bare page's, ${options.rounds} rounds:`,
    ...[...menuRatios].map(([name, ratios]) => {
      const { median } = summary(ratios);
      return `  ${name}: median ${median.toFixed(2)}, ${Math.min(...ratios).toFixed(2)} to ` +
        `${Math.max(...ratios).toFixed(2)} (${ratios.map((r) => r.toFixed(2)).join(', ')})`;
    })];
}

async function measureLoads(server) {
  const chromium = await launchBrowser();
  try {
    const browser = chromium.browser;
    const loopback = [];
    for (let i = 0; i < Number(options.loads); ++i) {
      loopback.push(await measureLoad(browser, server.url));
    }
    const slow = await measureLoad(browser, server.url, kSlowLink);
    const offline = await measureOfflineVisit(browser, server);
    return [
      `over the wire: ${loopback[0].bytes} bytes (the whole page, headers included: ` +
        [...loopback[0].files].map(([name, size]) => `${name} ${size}`).join(', ') + ')',
      `first frame after navigation, loopback: ` +
        `${ms(summary(loopback.map((l) => l.firstFrameAt)).median)} median of ${loopback.length} ` +
        `(${loopback.map((l) => l.firstFrameAt.toFixed(0)).join(', ')} ms)`,
      `first frame after navigation, 9 Mbit/s with 40 ms latency: ${ms(slow.firstFrameAt)} ` +
        `(${slow.bytes} bytes)`,
      `first frame after navigation, second visit with the server gone (service worker): ` +
        `${ms(offline)}`,
    ];
  } finally {
    await chromium.close();
  }
}

const server = await startPlainServer(options.page);
try {
  const version = await (async () => {
    const chromium = await launchBrowser();
    const text = await chromium.browser.version();
    await chromium.close();
    return text;
  })();
  const lines = [
    `Browser build, ${new Date().toISOString()}, headless chromium (${version}), ` +
      `${seconds} s per figure, served by python's http.server; ` +
      `CPU time in ms per second of real time; load average at the start ` +
      `${loadavg().map((load) => load.toFixed(1)).join(', ')} on ${cpus().length} cores`,
  ];
  // The loads end with the server gone (the offline visit): frames first.
  const menuRatios = new Map();  // each browser and layout's still menu ratios, one a round
  for (let round = 1; round <= Number(options.rounds); ++round) {
    if (Number(options.rounds) > 1) lines.push(`round ${round}, load average ${loadavg()[0].toFixed(1)}`);
    for (const browserKind of kBrowsers) {
      for (const layout of kLayouts) {
        const figures = await measureFrames(server.url + browserKind.query, browserKind, layout);
        const newLines = frameLines(browserKind, layout, figures);
        lines.push(...newLines);
        process.stderr.write(newLines.join('\n') + '\n');
        const name = `${browserKind.name}, ${layout.name}`;
        menuRatios.set(name, [...menuRatios.get(name) ?? [],
          figures.menu.busyShare / figures.bare[0].busyShare]);
      }
    }
  }
  if (Number(options.rounds) > 1) lines.push(...spreadLines(menuRatios));
  if (!options['frames-only'] && !menuOnly) lines.push(...await measureLoads(server));
  const report = lines.join('\n') + '\n';
  process.stdout.write(report);
  if (options.report) await writeFile(options.report, report);
} finally {
  await server.stop();
}
