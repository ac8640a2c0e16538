// Plays the browser build as a person does: through the page's mouse and
// keyboard, reading back the canvas, the page's figures and Web Audio calls;
// and the opening every browser test shares: its options, and a fresh
// browser on the served page.
import { readFile } from 'node:fs/promises';
import { parseArgs } from 'node:util';

import { launchBrowser } from './browser.mjs';
import { startServer } from './serve.mjs';
import { startPlainServer } from './static_server.mjs';

export const kSceneWidth = 1024;
export const kSceneHeight = 768;
// A desktop window with room for the page's controls beside the scene, so
// that the scene is shown at its own size.
export const kDesktopViewport = { width: 1280, height: 768, deviceScaleFactor: 1 };
// Frames a person's click or key press is held for.
const kHeldFrames = 3;
const kWaitMs = 20000;

// Counts every started Web Audio buffer source, with its length in seconds
// and the page's time (performance.now) it started at.
function observeWebAudio() {
  window.zozezAudioStarts = [];
  window.zozezAudioStartedAt = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.zozezAudioStarts.push(this.buffer ? this.buffer.duration : 0);
    window.zozezAudioStartedAt.push(performance.now());
    return start.apply(this, args);
  };
}

// The test's options (tests/web/CMakeLists.txt), each a string: --page DIR,
// the browser build, and those named, with their defaults where given.
export function testOptions(names = [], defaults = {}) {
  const options = { page: { type: 'string' } };
  for (const name of names) options[name] = { type: 'string' };
  for (const [name, value] of Object.entries(defaults)) options[name] = { type: 'string', default: value };
  return parseArgs({ options }).values;
}

// The game's own server (serve.mjs), or a plain file server that knows
// nothing of the game (static_server.mjs, `plain`), as { url, stop() }; the
// plain one also lists every request answered (`requests`).
async function serve(dir, plain) {
  if (plain) return startPlainServer(dir);
  const { server, url } = await startServer(dir);
  return { url, stop: () => server.close() };
}

// A fresh browser (launchBrowser's options, `browser`) on a server of `dir`
// for the test `t`, both closed after it; its first tab not yet opened on the
// page: { url, page, driver, server }.
export async function openBrowser(t, dir, { plain = false, browser = {} } = {}) {
  const server = await serve(dir, plain);
  const chromium = await launchBrowser(browser);
  t.after(async () => {
    await chromium.close();
    await server.stop();
  });
  const page = await chromium.browser.newPage();
  return { url: server.url, page, driver: new PageDriver(page), server };
}

export class PageDriver {
  constructor(page) {
    this.page = page;
    this.problems = [];
    page.on('console', (message) => {
      if (message.type() === 'error') this.problems.push(`console error: ${message.text()}`);
    });
    page.on('pageerror', (error) => this.problems.push(`page error: ${error.message}`));
    page.on('requestfailed', (request) => this.problems.push(`failed request: ${request.url()}`));
  }

  // The viewport is the desktop's unless the page emulates a device already.
  async open(url, { viewport = kDesktopViewport } = {}) {
    if (viewport) await this.page.setViewport(viewport);
    await this.page.evaluateOnNewDocument(observeWebAudio);
    const started = Date.now();
    await this.page.goto(url);
    await this.waitFor(() => window.zozezStats && window.zozezStats.frames >= 3);
    return Date.now() - started;
  }

  waitFor(condition, ...args) {
    return this.page.waitForFunction(condition, { timeout: kWaitMs, polling: 'raf' }, ...args);
  }

  stats() { return this.page.evaluate(() => window.zozezStats); }
  audioStarts() { return this.page.evaluate(() => window.zozezAudioStarts.slice()); }
  // The sounds started, as { seconds, at }: their length and when they started.
  audioStartTimes() {
    return this.page.evaluate(() => window.zozezAudioStarts.map((seconds, i) =>
      ({ seconds, at: window.zozezAudioStartedAt[i] })));
  }

  async waitFrames(count) {
    const now = (await this.stats()).frames;
    // A game that ended shows no more frames.
    await this.waitFor((until) => window.zozezStats.frames >= until || window.zozezStats.ended,
      now + count);
  }

  // The scene as the page shows it, as RGBA bytes, for a rectangle of the scene.
  async pixels(x = 0, y = 0, width = kSceneWidth, height = kSceneHeight) {
    const base64 = await this.page.evaluate((x, y, width, height) => {
      const data = window.zozezPage.scenePixels(x, y, width, height);
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      }
      return btoa(text);
    }, x, y, width, height);
    return Buffer.from(base64, 'base64');
  }

  // Where a scene pixel is on the page, through the canvas's letterbox.
  async pagePoint(x, y) {
    return this.page.evaluate((x, y, width, height) => {
      const rect = document.getElementById('scene').getBoundingClientRect();
      return { x: rect.left + (x + 0.5) * rect.width / width,
               y: rect.top + (y + 0.5) * rect.height / height };
    }, x, y, kSceneWidth, kSceneHeight);
  }

  // Moves the crosshair over a scene pixel: with the pointer held, by
  // relative motion from where the crosshair is; else straight there.
  async aimAt(x, y) {
    const stats = await this.stats();
    if (stats.pointer === 'locked' && stats.cursor) {
      const mouse = this.mouse ?? await this.pagePoint(stats.cursor.x, stats.cursor.y);
      const perScene = (await this.pagePoint(1, 0)).x - (await this.pagePoint(0, 0)).x;
      this.mouse = { x: mouse.x + (x - stats.cursor.x) * perScene,
                     y: mouse.y + (y - stats.cursor.y) * perScene };
    } else {
      this.mouse = await this.pagePoint(x, y);
    }
    await this.page.mouse.move(this.mouse.x, this.mouse.y, { steps: 4 });
    await this.waitFrames(2);
  }

  // One click, as a person's: the first one (and the first after the lock
  // was lost) also takes the pointer, and reaches the game once it is taken.
  async click(x, y, button = 'left') {
    await this.aimAt(x, y);
    await this.page.mouse.down({ button });
    await this.waitFor(() => ['locked', 'free'].includes(window.zozezStats.pointer));
    await this.waitFrames(kHeldFrames);
    await this.page.mouse.up({ button });
    await this.waitFrames(2);
  }

  async pressKey(key) {
    await this.page.keyboard.down(key);
    await this.waitFrames(kHeldFrames);
    await this.page.keyboard.up(key);
    await this.waitFrames(2);
  }

  screenshot(path) { return this.page.screenshot({ path }); }
}

// A 24-bit BMP file (as the headless backend saves frames) as RGBA bytes.
export async function readBmp(path) {
  const file = await readFile(path);
  const offset = file.readUInt32LE(10);
  const width = file.readInt32LE(18);
  const signedHeight = file.readInt32LE(22);
  const height = Math.abs(signedHeight);
  if (file.readUInt16LE(28) !== 24) throw new Error(`${path}: not a 24-bit BMP`);
  const stride = (width * 3 + 3) & ~3;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = offset + (signedHeight > 0 ? height - 1 - y : y) * stride;
    for (let x = 0; x < width; ++x) {
      const at = (y * width + x) * 4;
      rgba[at] = file[row + 3 * x + 2];
      rgba[at + 1] = file[row + 3 * x + 1];
      rgba[at + 2] = file[row + 3 * x];
      rgba[at + 3] = 255;
    }
  }
  return { width, height, rgba };
}

// The most the page may jump while it loads (cumulative layout shift).
export const kMostLayoutShift = 0.05;

// In the page: its cumulative layout shift since it began to load.
export function layoutShift() {
  return new Promise((resolve) => {
    let sum = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (!entry.hadRecentInput) sum += entry.value;
    }).observe({ type: 'layout-shift', buffered: true });
    setTimeout(() => resolve(sum), 200);
  });
}

// How many pixels of two RGBA pictures of one size differ.
export function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 4) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
  }
  return count;
}

// The length in seconds of a PCM WAV file of ours.
export async function wavSeconds(path) {
  const file = await readFile(path);
  const rate = file.readUInt32LE(24);
  const frameBytes = file.readUInt16LE(32);
  for (let at = 12; at + 8 <= file.length; at += 8 + file.readUInt32LE(at + 4)) {
    if (file.toString('latin1', at, at + 4) === 'data') {
      return file.readUInt32LE(at + 4) / frameBytes / rate;
    }
  }
  throw new Error(`${path}: no data chunk`);
}
