// The browser build's figures: the page's load time (navigation to the first
// frame on the canvas) and the frame time the page measures (performance.now
// from the loop's return from the browser to the frame on the canvas), on the
// menu and in play. Figures only; nothing here passes or fails on them.
// Usage: node page_bench.mjs --page DIR [--loads N] [--seconds S] [--report FILE]
import { writeFile } from 'node:fs/promises';
import { parseArgs } from 'node:util';

import { launchBrowser } from './browser.mjs';
import { PageDriver } from './page_driver.mjs';
import { startServer } from './serve.mjs';

const { values: options } = parseArgs({
  options: {
    page: { type: 'string' }, loads: { type: 'string', default: '3' },
    seconds: { type: 'string', default: '5' }, report: { type: 'string' },
  },
});
const kStartButton = { x: 510, y: 247 };

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = sorted.reduce((a, b) => a + b, 0) / Math.max(1, sorted.length);
  return { mean, median: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1] };
}

const ms = (value) => `${value.toFixed(1)} ms`;

async function measureLoad(browser, url) {
  const driver = new PageDriver(await browser.newPage());
  await driver.open(url);
  const { firstFrameAt } = await driver.stats();
  await driver.page.close();
  return firstFrameAt;
}

// The page keeps the last 120 frames; this samples them for `seconds`.
async function measureFrames(driver, seconds) {
  const frameMs = [], gameMs = [], canvasMs = [], intervalMs = [];
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const stats = await driver.stats();
    frameMs.push(...stats.frameMs.slice(-50));
    gameMs.push(...stats.gameMs.slice(-50));
    canvasMs.push(...stats.canvasMs.slice(-50));
    intervalMs.push(...stats.intervalMs.slice(-50));
  }
  return {
    frame: summary(frameMs), game: summary(gameMs), canvas: summary(canvasMs),
    interval: summary(intervalMs),
  };
}

function framesLine(name, figures) {
  return `${name}: frame ${ms(figures.frame.mean)} mean, ${ms(figures.frame.p95)} p95, ` +
    `${ms(figures.frame.max)} max (game passes ${ms(figures.game.mean)}, canvas ` +
    `${ms(figures.canvas.mean)}); ${(1000 / figures.interval.mean).toFixed(1)} frames/s ` +
    `(interval ${ms(figures.interval.median)} median)`;
}

const { server, url } = await startServer(options.page);
const chromium = await launchBrowser();
try {
  const loads = [];
  for (let i = 0; i < Number(options.loads); ++i) loads.push(await measureLoad(chromium.browser, url));
  const driver = new PageDriver(await chromium.browser.newPage());
  await driver.open(url);
  const menu = await measureFrames(driver, Number(options.seconds));
  await driver.click(kStartButton.x, kStartButton.y);
  const play = await measureFrames(driver, Number(options.seconds));
  const load = summary(loads);
  const report = [
    `Browser build, ${new Date().toISOString()}, headless chromium (${await chromium.browser.version()})`,
    `page load to first frame: ${ms(load.median)} median of ${loads.length} (${loads.map((v) => v.toFixed(0)).join(', ')} ms)`,
    framesLine('menu', menu),
    framesLine('play', play),
  ].join('\n') + '\n';
  process.stdout.write(report);
  if (options.report) await writeFile(options.report, report);
} finally {
  await chromium.close();
  server.close();
}
