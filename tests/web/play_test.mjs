// The browser play test: the built page in Debian's chromium, played through
// the page's own mouse and keyboard from the menu into play and out again.
// Usage: node play_test.mjs --page DIR --reference DIR --data DIR --out DIR [--webgl N]
//   --page       the browser build (index.html, zozez.js, .wasm, .data)
//   --reference  the headless backend's screen pictures (menu.bmp)
//   --data       the generated data folder (SFX/Shot.wav)
//   --out        where the page's screenshots are written
//   --webgl      the newest WebGL the browser offers: 2 (the default), 1, or 0
//                (none: the page draws on the 2D canvas)
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';

import { differingPixels, openBrowser, readBmp, testOptions, wavSeconds } from './page_driver.mjs';
import { kStartButton } from './menu_points.mjs';

const options = testOptions(['reference', 'data', 'out'], { webgl: '2' });
const webgl = Number(options.webgl);
// The page draws with the newest WebGL the browser has, else on the 2D canvas.
const kPresenter = { 2: 'webgl2', 1: 'webgl', 0: '2d' }[webgl];
const kShotPrefix = { 2: 'web-', 1: 'web-webgl1-', 0: 'web-2d-' }[webgl];

const kExitButton = { x: 520, y: 613 };
const kInTheSky = { x: 300, y: 150 };
const kGauge = { x: 950, y: 620, width: 56, height: 128 };
// The crosshair drawn over the scene covers at most this many pixels.
const kCrosshairPixels = 64 * 64;
const kReloadMs = 500;
// Frames a mouse button is held down in play: about four shots.
const kHeldButtonFrames = 13;

const menu = await readBmp(join(options.reference, 'menu.bmp'));
await mkdir(options.out, { recursive: true });

// A fresh browser on the served page for one test, closed after it. This
// machine's WebGL runs in software, where the page would take the 2D canvas:
// the page is asked for WebGL where the test plays on it.
async function openPlayBrowser(t, { askForWebgl = webgl > 0 } = {}) {
  const { url: served, page, driver } = await openBrowser(t, options.page, { browser: { webgl } });
  const url = askForWebgl ? served + '?webgl=on' : served;
  return { url, page, driver };
}

test('the page plays from the menu into play and out again', async (t) => {
  const { url, driver } = await openPlayBrowser(t);
  const shotSeconds = await wavSeconds(join(options.data, 'SFX', 'Shot.wav'));
  const shot = (name) => driver.screenshot(join(options.out, kShotPrefix + name));

  await t.test('loads without a console error and shows the menu of the headless game', async () => {
    await driver.open(url);
    await shot('menu.png');
    assert.equal((await driver.stats()).presenter, kPresenter);
    assert.equal(differingPixels(await driver.pixels(), menu.rgba), 0);
    assert.deepEqual(driver.problems, []);
  });

  await t.test('one click on Start takes the pointer and opens play', async () => {
    const hint = () => driver.page.evaluate(() => document.getElementById('hint').textContent);
    assert.match(await hint(), /Klick/);
    await driver.click(kStartButton.x, kStartButton.y);
    assert.match(await hint(), /Esc/);
    await driver.waitFrames(5);
    await shot('play.png');
    assert.ok(differingPixels(await driver.pixels(), menu.rgba) > kCrosshairPixels);
  });

  let fullGauge;
  await t.test('a shot changes the gauge and plays the shot effect through Web Audio', async () => {
    await driver.aimAt(kInTheSky.x, kInTheSky.y);
    fullGauge = await driver.pixels(kGauge.x, kGauge.y, kGauge.width, kGauge.height);
    const soundsBefore = (await driver.audioStarts()).length;
    await driver.click(kInTheSky.x, kInTheSky.y);
    await shot('shot.png');
    const gauge = await driver.pixels(kGauge.x, kGauge.y, kGauge.width, kGauge.height);
    assert.ok(differingPixels(gauge, fullGauge) > 0, 'the gauge shows fewer shots');
    const started = (await driver.audioStarts()).slice(soundsBefore);
    assert.ok(started.some((seconds) => Math.abs(seconds - shotSeconds) < 0.01),
      `a buffer of Shot.wav's ${shotSeconds} s started; started: ${started}`);
  });

  await t.test('a reload restores the gauge', async () => {
    await driver.click(kInTheSky.x, kInTheSky.y, 'right');
    await new Promise((resolve) => setTimeout(resolve, 2 * kReloadMs));
    await driver.waitFrames(3);
    const gauge = await driver.pixels(kGauge.x, kGauge.y, kGauge.width, kGauge.height);
    assert.equal(differingPixels(gauge, fullGauge), 0);
  });

  // A mouse button is not a finger: held, it fires every fourth frame from the press.
  await t.test('a held mouse button fires every fourth frame', async () => {
    const soundsBefore = (await driver.audioStarts()).length;
    await driver.page.mouse.down();
    await driver.waitFrames(kHeldButtonFrames);
    await driver.page.mouse.up();
    await driver.waitFrames(2);
    const shots = (await driver.audioStarts()).slice(soundsBefore)
      .filter((seconds) => Math.abs(seconds - shotSeconds) < 0.01).length;
    const expected = Math.floor(kHeldButtonFrames / 4) + 1;
    assert.ok(Math.abs(shots - expected) <= 1,
      `${shots} shots in ${kHeldButtonFrames} frames held; about ${expected} expected`);
  });

  await t.test('Escape returns to the menu', async () => {
    await driver.pressKey('Escape');
    await driver.waitFrames(3);
    await shot('back-to-menu.png');
    assert.ok(differingPixels(await driver.pixels(), menu.rgba) <= kCrosshairPixels);
    t.diagnostic(`after Escape the pointer is ${(await driver.stats()).pointer}`);
  });

  await t.test('losing the pointer lock without a key (as on Escape) returns to the menu', async () => {
    await driver.click(kStartButton.x, kStartButton.y);
    await driver.waitFrames(5);
    assert.ok(differingPixels(await driver.pixels(), menu.rgba) > kCrosshairPixels);
    if ((await driver.stats()).pointer !== 'locked') {
      t.skip('the browser did not grant the pointer lock');
      return;
    }
    await driver.page.evaluate(() => document.exitPointerLock());
    await driver.waitFor(() => window.zozezStats.pointer === 'unlocked');
    await driver.waitFrames(3);
    assert.equal(differingPixels(await driver.pixels(), menu.rgba), 0, 'the menu, no crosshair');
  });

  await t.test('Exit ends the game and the page says so', async () => {
    await driver.click(kExitButton.x, kExitButton.y);
    await driver.waitFor(() => window.zozezStats.ended);
    await shot('ended.png');
    const ended = await driver.page.evaluate(() => ({
      shown: document.getElementById('ended').classList.contains('shown'),
      status: window.zozezStats.exitStatus,
    }));
    assert.deepEqual(ended, { shown: true, status: 0 });
    assert.deepEqual(driver.problems, []);
  });
});

// A GPU reset, or a phone that reclaims the GPU's memory, takes the canvas's
// pixels away; the still menu sends no changed rectangle to draw them again.
test('a canvas whose WebGL context was lost shows the whole menu again once it is back',
  { skip: webgl === 0 && 'the page draws without WebGL here' }, async (t) => {
    const { url, page, driver } = await openPlayBrowser(t);
    await driver.open(url);
    await page.evaluate((kind) => {
      window.zozezContext = document.getElementById('scene').getContext(kind);
      window.zozezLoseContext = window.zozezContext.getExtension('WEBGL_lose_context');
      window.zozezLoseContext.loseContext();
    }, kPresenter);
    await driver.waitFrames(3);
    await page.evaluate(() => window.zozezLoseContext.restoreContext());
    await driver.waitFor(() => !window.zozezContext.isContextLost());
    await driver.waitFrames(3);
    assert.equal(differingPixels(await driver.pixels(), menu.rgba), 0);
    assert.deepEqual(driver.problems, []);
  });

test('where WebGL runs in software, the page draws on the 2D canvas unasked',
  { skip: webgl !== 2 && 'the browser of this run offers no WebGL 2' }, async (t) => {
    const { url, page, driver } = await openPlayBrowser(t, { askForWebgl: false });
    await driver.open(url);
    const renderer = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      return gl.getParameter(gl.getExtension('WEBGL_debug_renderer_info').UNMASKED_RENDERER_WEBGL);
    });
    if (!/SwiftShader/.test(renderer)) {
      t.skip(`WebGL runs on a GPU here (${renderer})`);
      return;
    }
    assert.equal((await driver.stats()).presenter, '2d');
    assert.equal(differingPixels(await driver.pixels(), menu.rgba), 0);
  });

test('a message box waits in the page until OK, then the game goes on', async (t) => {
  const { url, page, driver } = await openPlayBrowser(t);
  // A missing sound file: loading it shows the sound player's message. The
  // packed data is in the page's file system once the runtime is ready.
  await page.evaluateOnNewDocument(() => {
    window.Module = { onRuntimeInitialized: () => window.FS.unlink('/data/SFX/Shot.wav') };
  });
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  await page.goto(url);
  await page.waitForSelector('#message.shown', { timeout: 20000 });
  await driver.screenshot(join(options.out, kShotPrefix + 'message.png'));
  const box = await page.evaluate(() => ({
    caption: document.getElementById('message-caption').textContent,
    text: document.getElementById('message-text').textContent,
  }));
  assert.deepEqual(box, { caption: 'AddSound', text: 'Fehler beim Laden der Datei' });
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal((await driver.stats()).frames, 0, 'no frame runs while the box is open');
  await page.click('#message-ok');
  await driver.waitFor(() => window.zozezStats.frames >= 3);
  assert.equal(await page.evaluate(() => document.getElementById('message').classList.contains('shown')), false);
  // The platform reports the file it could not read on stderr, the console
  // here, in the page's language as the box.
  assert.deepEqual(driver.problems,
    ['console error: Zozez: SFX/Shot.wav kann nicht geladen werden: No such file or directory']);
});

test('the canvas fills the page letterboxed and goes fullscreen on F11, Alt+Enter and the button',
  async (t) => {
    const { url, page, driver } = await openPlayBrowser(t);
    await driver.open(url);
    const canvasRect = () => page.evaluate(() => {
      const { left, top, width, height } = document.getElementById('scene').getBoundingClientRect();
      return { left, top, width, height };
    });
    const fullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
    await page.setViewport({ width: 1600, height: 900, deviceScaleFactor: 1 });
    await driver.waitFor(() => document.getElementById('scene').getBoundingClientRect().height === 900);
    assert.deepEqual(await canvasRect(), { left: 200, top: 0, width: 1200, height: 900 });

    await page.click('#fullscreen');
    await driver.waitFor(() => document.fullscreenElement !== null);
    await page.keyboard.press('F11');
    await driver.waitFor(() => document.fullscreenElement === null);
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await driver.waitFor(() => document.fullscreenElement !== null);
    assert.equal(await fullscreen(), true);
    assert.deepEqual(driver.problems, []);
  });

test('where the browser refuses the pointer lock, the crosshair follows the pointer and play goes on',
  async (t) => {
    const { url, page, driver } = await openPlayBrowser(t);
    await page.evaluateOnNewDocument(() => {
      Element.prototype.requestPointerLock = function () {
        setTimeout(() => document.dispatchEvent(new Event('pointerlockerror')), 0);
      };
    });
    await driver.open(url);
    await driver.click(kStartButton.x, kStartButton.y);
    await driver.waitFrames(5);
    const stats = await driver.stats();
    assert.equal(stats.pointer, 'free');
    assert.deepEqual(stats.cursor, kStartButton);
    assert.ok(differingPixels(await driver.pixels(), menu.rgba) > kCrosshairPixels, 'in play');

    await driver.aimAt(kInTheSky.x, kInTheSky.y);
    assert.deepEqual((await driver.stats()).cursor, kInTheSky);
    const soundsBefore = (await driver.audioStarts()).length;
    await driver.click(kInTheSky.x, kInTheSky.y);
    assert.ok((await driver.audioStarts()).length > soundsBefore, 'the shot was heard');
    // The page cannot move the system pointer: the recoil leaves it where it is.
    assert.deepEqual((await driver.stats()).cursor, kInTheSky);
    assert.deepEqual(driver.problems, []);
  });
