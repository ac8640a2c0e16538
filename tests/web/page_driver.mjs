// Plays the browser build as a person does: through the page's mouse and
// keyboard, reading back the canvas, the page's figures and Web Audio calls.
import { readFile } from 'node:fs/promises';

export const kSceneWidth = 1024;
export const kSceneHeight = 768;
// Frames a person's click or key press is held for.
const kHeldFrames = 3;
const kWaitMs = 20000;

// Counts every started Web Audio buffer source, with its length in seconds.
function observeWebAudio() {
  window.zozezAudioStarts = [];
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    window.zozezAudioStarts.push(this.buffer ? this.buffer.duration : 0);
    return start.apply(this, args);
  };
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

  async open(url) {
    await this.page.setViewport({ width: kSceneWidth, height: kSceneHeight, deviceScaleFactor: 1 });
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

  async waitFrames(count) {
    const now = (await this.stats()).frames;
    // A game that ended shows no more frames.
    await this.waitFor((until) => window.zozezStats.frames >= until || window.zozezStats.ended,
      now + count);
  }

  // The canvas as RGBA bytes, for a rectangle of the scene.
  async pixels(x = 0, y = 0, width = kSceneWidth, height = kSceneHeight) {
    const base64 = await this.page.evaluate((x, y, width, height) => {
      const data = document.getElementById('scene').getContext('2d')
        .getImageData(x, y, width, height).data;
      let text = '';
      for (let i = 0; i < data.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      }
      return btoa(text);
    }, x, y, width, height);
    return Buffer.from(base64, 'base64');
  }

  // Moves the crosshair over a scene pixel: with the pointer held, by
  // relative motion from where the crosshair is; else straight there.
  async aimAt(x, y) {
    const stats = await this.stats();
    if (stats.pointer === 'locked' && stats.cursor) {
      const mouse = this.mouse ?? { x: stats.cursor.x, y: stats.cursor.y };
      this.mouse = { x: mouse.x + (x - stats.cursor.x), y: mouse.y + (y - stats.cursor.y) };
    } else {
      this.mouse = { x, y };
    }
    await this.page.mouse.move(this.mouse.x, this.mouse.y, { steps: 4 });
    await this.waitFrames(2);
  }

  // The first click (and the first after the lock was lost) takes the
  // pointer; the devices are away until then, so it does nothing in the game.
  async takePointer(x, y) {
    await this.aimAt(x, y);
    await this.page.mouse.down();
    await this.page.mouse.up();
    await this.waitFor(() => ['locked', 'free'].includes(window.zozezStats.pointer));
    await this.waitFrames(2);
  }

  async click(x, y, button = 'left') {
    const { pointer } = await this.stats();
    if (pointer !== 'locked' && pointer !== 'free') await this.takePointer(x, y);
    await this.aimAt(x, y);
    await this.page.mouse.down({ button });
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
