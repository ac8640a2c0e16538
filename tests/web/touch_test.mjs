// The browser build on a phone: chromium emulating a phone's screen and
// touch, with the pointer lock refused as phone browsers do, in portrait and
// in landscape. Played by fingers only, as a player would.
// Usage: node touch_test.mjs --page DIR --reference DIR --data DIR --out DIR
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { KnownDevices } from 'puppeteer-core';

import {
  differingPixels, kMostLayoutShift, layoutShift, openBrowser, readBmp, testOptions, wavSeconds,
} from './page_driver.mjs';
import {
  kBackButton, kFirstOptionSwitch, kOptionsButton, kStartButton,
} from './menu_points.mjs';

const options = testOptions(['reference', 'data', 'out']);

const kInTheSky = { x: 300, y: 150 };
const kElsewhereInTheSky = { x: 700, y: 200 };
const kGauge = { x: 950, y: 620, width: 56, height: 128 };
const kCrosshairPixels = 64 * 64;
const kReloadMs = 500;
// Touches a player means as taps, and a hold well past the long press (400 ms).
const kTapMs = [0, 50, 100, 150, 250];
const kLongPressMs = 400;
const kHoldMs = 1000;
// A shot comes with the first frame after its press: up to a frame or two late.
const kFrameSlackMs = 40;
// Frames after a touch: the sound of its shot, and the gun ready again (60 ms).
const kAfterTouchFrames = 6;
const kBoxWaitMs = 10000;

const menu = await readBmp(join(options.reference, 'menu.bmp'));
const optionsScreen = await readBmp(join(options.reference, 'options.bmp'));
// The first switch's marker, and a point of the options screen that no
// rectangle takes (a tap there only moves the crosshair away).
const kFirstMarker = { x: 744, y: 251, width: 97, height: 92 };
const kNowhere = { x: 150, y: 150 };
const shotSeconds = await wavSeconds(join(options.data, 'SFX', 'Shot.wav'));
const emptySeconds = await wavSeconds(join(options.data, 'SFX', 'Empty.wav'));
await mkdir(options.out, { recursive: true });

// A phone browser grants no pointer lock; the page must never ask for it.
function refusePointerLock() {
  window.zozezLockRequests = 0;
  Element.prototype.requestPointerLock = function () {
    window.zozezLockRequests += 1;
    setTimeout(() => document.dispatchEvent(new Event('pointerlockerror')), 0);
  };
}

// beforeLoad, when given, runs in the page before its own script.
async function openPhone(t, device, beforeLoad = null) {
  const { url, page, driver } = await openBrowser(t, options.page);
  await page.emulate(device);
  await page.evaluateOnNewDocument(refusePointerLock);
  if (beforeLoad) {
    await page.evaluateOnNewDocument(beforeLoad);
    await page.goto(url);
    return { page, driver };
  }
  await driver.open(url, { viewport: null });
  return { page, driver };
}

// The scene's corners and its gauge's corners and centre, in page
// coordinates, and what the page has there other than the canvas.
function coveredPoints(gauge) {
  const canvas = document.getElementById('scene');
  const rect = canvas.getBoundingClientRect();
  const scale = rect.width / canvas.width;
  const points = {
    'top left': [rect.left + 1, rect.top + 1],
    'top right': [rect.right - 1, rect.top + 1],
    'bottom left': [rect.left + 1, rect.bottom - 1],
    'bottom right': [rect.right - 1, rect.bottom - 1],
  };
  for (const [name, dx, dy] of [['centre', 0.5, 0.5], ['top left', 0, 0], ['top right', 1, 0],
    ['bottom left', 0, 1], ['bottom right', 1, 1]]) {
    points[`gauge ${name}`] = [rect.left + (gauge.x + dx * (gauge.width - 1)) * scale,
                               rect.top + (gauge.y + dy * (gauge.height - 1)) * scale];
  }
  const covering = {};
  for (const [name, [x, y]] of Object.entries(points)) {
    const element = document.elementFromPoint(x, y);
    if (element !== canvas) covering[name] = element ? element.id || element.tagName : 'nothing';
  }
  const viewport = { width: window.visualViewport.width, height: window.visualViewport.height };
  const inside = rect.left >= 0 && rect.top >= 0 &&
    rect.right <= viewport.width && rect.bottom <= viewport.height;
  return { inside, covering };
}

// Every button a finger must hit (the overlays' too, shown for the
// measurement) at least 48 x 48 CSS px, every text at least 16 px, and none
// of the bar's controls over the scene.
const kFingerPx = 48;
const kTextPx = 16;
function measureControls({ fingerPx, textPx }) {
  const shown = (element) => {
    const { width, height } = element.getBoundingClientRect();
    return width > 0 && height > 0 && getComputedStyle(element).visibility !== 'hidden';
  };
  const name = (element) => element.id || element.tagName.toLowerCase();
  const scene = document.getElementById('scene').getBoundingClientRect();
  const small = [], smallText = [], overScene = [];
  for (const button of document.querySelectorAll('button')) {
    const { width, height } = button.getBoundingClientRect();
    if (shown(button) && (width < fingerPx || height < fingerPx)) {
      small.push(`${name(button)} ${width}x${height}`);
    }
  }
  for (const element of document.querySelectorAll('body *')) {
    const ownText = [...element.childNodes].some((node) => node.nodeType === Node.TEXT_NODE &&
      node.textContent.trim() !== '');
    const size = parseFloat(getComputedStyle(element).fontSize);
    if (shown(element) && ownText && size < textPx) smallText.push(`${name(element)} ${size}px`);
  }
  for (const control of document.querySelectorAll('#bar > *')) {
    const box = control.getBoundingClientRect();
    const apart = box.right <= scene.left || box.left >= scene.right ||
      box.bottom <= scene.top || box.top >= scene.bottom;
    if (shown(control) && !apart) overScene.push(name(control));
  }
  return { small, smallText, overScene };
}

// Shows what the page shows only at times (a message, the end, a failed
// load, a new version), measures, and hides it again.
async function measureEveryControl(page) {
  const show = (on) => page.evaluate((on) => {
    for (const id of ['message', 'ended']) document.getElementById(id).classList.toggle('shown', on);
    document.getElementById('loading').classList.toggle('done', !on);
    document.getElementById('loading').classList.toggle('failed', on);
    for (const id of ['loading-retry', 'update']) document.getElementById(id).hidden = !on;
  }, on);
  await show(true);
  const measured = await page.evaluate(measureControls, { fingerPx: kFingerPx, textPx: kTextPx });
  await show(false);
  return measured;
}

// Which element the page has at the middle of an element.
async function elementCentre(page, selector) {
  return page.evaluate((selector) => {
    const { left, top, width, height } = document.querySelector(selector).getBoundingClientRect();
    return { x: left + width / 2, y: top + height / 2 };
  }, selector);
}

// The part of a reference picture the rectangle covers, as RGBA bytes.
function cut(picture, { x, y, width, height }) {
  const rows = [];
  for (let row = y; row < y + height; ++row) {
    const from = (row * picture.width + x) * 4;
    rows.push(picture.rgba.subarray(from, from + width * 4));
  }
  return Buffer.concat(rows);
}

async function markerShownAsInTheReference(driver) {
  const { x, y, width, height } = kFirstMarker;
  return differingPixels(await driver.pixels(x, y, width, height),
    cut(optionsScreen, kFirstMarker)) === 0;
}

async function gauge(driver) {
  return driver.pixels(kGauge.x, kGauge.y, kGauge.width, kGauge.height);
}

async function tapScene(driver, point) {
  const at = await driver.pagePoint(point.x, point.y);
  await driver.page.touchscreen.tap(at.x, at.y);
  await driver.waitFrames(3);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The shots and empty clicks among the sounds started since the count `from`.
async function countShots(driver, from) {
  const started = (await driver.audioStarts()).slice(from);
  const lasting = (seconds) => started.filter((s) => Math.abs(s - seconds) < 0.01).length;
  return { shot: lasting(shotSeconds), empty: lasting(emptySeconds) };
}

// The shots an action fires, counted once the gun is ready again.
async function shotsDuring(driver, action) {
  const from = (await driver.audioStarts()).length;
  await action();
  await driver.waitFrames(kAfterTouchFrames);
  return countShots(driver, from);
}

// One finger on a scene point for a while; 0 lifts it in the next event.
async function touchFor(page, driver, point, ms) {
  const at = await driver.pagePoint(point.x, point.y);
  const finger = await page.touchscreen.touchStart(at.x, at.y);
  if (ms > 0) await sleep(ms);
  await finger.end();
}

const phones = [
  { name: 'portrait', device: KnownDevices['Pixel 5'], turnHint: true },
  { name: 'landscape', device: KnownDevices['Pixel 5 landscape'], turnHint: false },
];

for (const phone of phones) {
  test(`a phone in ${phone.name} plays by touch`, async (t) => {
    const { page, driver } = await openPhone(t, phone.device);
    const shot = (name) => driver.screenshot(join(options.out, `web-${phone.name}-${name}.png`));

    await t.test('the whole scene is in the viewport and nothing covers it', async () => {
      await shot('menu');
      assert.deepEqual(await page.evaluate(coveredPoints, kGauge), { inside: true, covering: {} });
      const turn = await page.evaluate(() => document.getElementById('turn').textContent);
      assert.equal(turn !== '', phone.turnHint, `the hint to turn the phone: "${turn}"`);
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
      const shift = await page.evaluate(layoutShift);
      assert.ok(shift < kMostLayoutShift, `the page jumped while it loaded: ${shift}`);
    });

    await t.test('every control takes a finger, every text is 16 px, none covers the scene',
      async () => {
        assert.deepEqual(await measureEveryControl(page),
          { small: [], smallText: [], overScene: [] });
        assert.deepEqual(await page.evaluate(coveredPoints, kGauge), { inside: true, covering: {} });
        assert.equal(await page.evaluate(() => document.getElementById('stats').textContent), '',
          'the frame figures only on request');
      });

    // A long press is one click: it holds the button on, but presses it
    // only at touchdown.
    await t.test('a finger held 1 s on an options switch flips it once', async () => {
      await tapScene(driver, kOptionsButton);
      await tapScene(driver, kNowhere);
      assert.ok(await markerShownAsInTheReference(driver), 'the options screen, switch on');
      await touchFor(page, driver, kFirstOptionSwitch, kHoldMs);
      await tapScene(driver, kNowhere);
      assert.ok(!await markerShownAsInTheReference(driver), 'the switch is off');
      await tapScene(driver, kFirstOptionSwitch);
      await tapScene(driver, kNowhere);
      assert.ok(await markerShownAsInTheReference(driver), 'a tap flips it back on');
      await tapScene(driver, kBackButton);
      await driver.waitFrames(3);
      assert.ok(differingPixels(await driver.pixels(), menu.rgba) <= kCrosshairPixels, 'the menu');
    });

    await t.test('a finger held 1 s on Start opens play with the magazine full', async () => {
      const shots = await shotsDuring(driver, () => touchFor(page, driver, kStartButton, kHoldMs));
      assert.deepEqual(shots, { shot: 0, empty: 0 });
      assert.ok(differingPixels(await driver.pixels(), menu.rgba) > kCrosshairPixels, 'in play');
      const menuButton = await elementCentre(page, '#menu');
      await page.touchscreen.tap(menuButton.x, menuButton.y);
      await driver.waitFrames(5);
      assert.ok(differingPixels(await driver.pixels(), menu.rgba) <= kCrosshairPixels, 'the menu');
    });

    await t.test('a tap on Start opens play', async () => {
      await tapScene(driver, kStartButton);
      await driver.waitFrames(5);
      assert.equal((await driver.stats()).pointer, 'touch');
      assert.match(await page.evaluate(() => document.getElementById('hint').textContent),
        /Tippen/, 'the hint speaks of fingers');
      assert.ok(differingPixels(await driver.pixels(), menu.rgba) > kCrosshairPixels, 'in play');
    });

    let fullGauge;
    await t.test('a tap in the sky fires one shot', async () => {
      fullGauge = await gauge(driver);
      const soundsBefore = (await driver.audioStarts()).length;
      await tapScene(driver, kInTheSky);
      await shot('shot');
      assert.ok(differingPixels(await gauge(driver), fullGauge) > 0, 'the gauge shows fewer shots');
      const started = (await driver.audioStarts()).slice(soundsBefore);
      assert.deepEqual(started.map((seconds) => Math.abs(seconds - shotSeconds) < 0.01), [true],
        `one buffer of Shot.wav's ${shotSeconds} s started; started: ${started}`);
      // A finger's place is a whole CSS pixel: a few scene pixels on a small screen.
      const { cursor } = await driver.stats();
      const off = Math.max(Math.abs(cursor.x - kInTheSky.x), Math.abs(cursor.y - kInTheSky.y));
      assert.ok(off <= 3, `the crosshair at the finger: ${JSON.stringify(cursor)}`);
    });

    await t.test('a touch of up to 250 ms is one shot, however long', async () => {
      for (const ms of kTapMs) {
        const shots = await shotsDuring(driver, () => touchFor(page, driver, kInTheSky, ms));
        assert.deepEqual(shots, { shot: 1, empty: 0 }, `a ${ms} ms touch`);
      }
    });

    await t.test('a two-finger tap reloads', async () => {
      const first = await driver.pagePoint(kInTheSky.x, kInTheSky.y);
      const second = await driver.pagePoint(kElsewhereInTheSky.x, kElsewhereInTheSky.y);
      const aiming = await page.touchscreen.touchStart(first.x, first.y);
      const reloading = await page.touchscreen.touchStart(second.x, second.y);
      await reloading.end();
      await aiming.end();
      await sleep(2 * kReloadMs);
      await driver.waitFrames(3);
      assert.equal(differingPixels(await gauge(driver), fullGauge), 0, 'the gauge is full again');
    });

    await t.test('a finger held past the long press fires on', async () => {
      const from = (await driver.audioStarts()).length;
      await touchFor(page, driver, kElsewhereInTheSky, kHoldMs);
      await driver.waitFrames(kAfterTouchFrames);
      const shotsAt = (await driver.audioStartTimes()).slice(from)
        .filter(({ seconds }) => Math.abs(seconds - shotSeconds) < 0.01).map(({ at }) => at);
      assert.ok(shotsAt.length >= 4, `shots while held for ${kHoldMs} ms: ${shotsAt.length}`);
      const firstGap = shotsAt[1] - shotsAt[0];
      assert.ok(firstGap >= kLongPressMs - kFrameSlackMs,
        `the second shot ${firstGap.toFixed(0)} ms after the first, before the long press`);
    });

    await t.test('a drag leaves the page where it is', async () => {
      const before = await page.evaluate(() => ({ url: location.href, history: history.length }));
      const from = await driver.pagePoint(100, 300);
      const finger = await page.touchscreen.touchStart(from.x, from.y);
      for (let step = 1; step <= 8; ++step) await finger.move(from.x + step * 40, from.y + step * 10);
      await finger.end();
      await driver.waitFrames(3);
      const after = await page.evaluate(() => ({
        url: location.href, history: history.length,
        scrolled: [window.scrollX, window.scrollY, document.scrollingElement.scrollTop],
        zoom: window.visualViewport.scale,
      }));
      assert.deepEqual(after, { ...before, scrolled: [0, 0, 0], zoom: 1 });
      assert.deepEqual(await page.evaluate(coveredPoints, kGauge), { inside: true, covering: {} });
    });

    await t.test('the page control returns to the menu', async () => {
      const menuButton = await elementCentre(page, '#menu');
      await page.touchscreen.tap(menuButton.x, menuButton.y);
      await driver.waitFrames(5);
      await shot('back-to-menu');
      assert.ok(differingPixels(await driver.pixels(), menu.rgba) <= kCrosshairPixels, 'the menu');
      const { lockRequests, pointer } = await page.evaluate(() => ({
        lockRequests: window.zozezLockRequests, pointer: window.zozezStats.pointer,
      }));
      assert.deepEqual({ lockRequests, pointer }, { lockRequests: 0, pointer: 'touch' });
      assert.deepEqual(driver.problems, []);
    });
  });
}

// A message box that opens while a finger is down (a sound that cannot be
// played) takes the input; the finger lifted meanwhile is forgotten, so the
// next tap fires again instead of counting as a second finger.
test('a finger lifted while a message box is open is forgotten', async (t) => {
  const { page, driver } = await openPhone(t, KnownDevices['Pixel 5 landscape'], () => {
    window.Module = { onRuntimeInitialized: () => window.FS.unlink('/data/SFX/Shot.wav') };
  });
  const okTheBox = async () => {
    await page.waitForSelector('#message.shown', { timeout: kBoxWaitMs });
    const ok = await elementCentre(page, '#message-ok');
    await page.touchscreen.tap(ok.x, ok.y);
    await page.waitForFunction(() => !document.getElementById('message').classList.contains('shown'));
  };
  // The shot's sound fails: a box captioned with the call shows that the gun fired.
  const boxOnShot = () => page.waitForFunction(() =>
    document.getElementById('message').classList.contains('shown') &&
    document.getElementById('message-caption').textContent === 'PlaySoundEffect',
  { timeout: kBoxWaitMs });
  await okTheBox();  // the missing sound at start-up
  await tapScene(driver, kStartButton);
  await driver.waitFrames(5);
  const at = await driver.pagePoint(kInTheSky.x, kInTheSky.y);
  const finger = await page.touchscreen.touchStart(at.x, at.y);
  await boxOnShot();
  await finger.end();
  await okTheBox();
  await driver.waitFrames(kAfterTouchFrames);
  await touchFor(page, driver, kInTheSky, 0);
  await boxOnShot();  // the tap after the box fired, and did not reload
  await okTheBox();
});

// A reader may zoom the page (pinch, or a browser's zoom gesture) and the
// scene stays laid out as it was; fingers on the scene are the game's.
test('the page may be zoomed, but not by fingers on the scene, and keeps its layout', async (t) => {
  const { page } = await openPhone(t, KnownDevices['Pixel 5']);
  const viewport = await page.evaluate(() =>
    document.querySelector('meta[name=viewport]').getAttribute('content'));
  assert.doesNotMatch(viewport, /user-scalable|maximum-scale/);
  assert.deepEqual(await page.evaluate(() => [document.body, document.getElementById('scene')]
    .map((element) => getComputedStyle(element).touchAction)), ['manipulation', 'none']);
  const sceneBefore = await page.evaluate(() =>
    JSON.stringify(document.getElementById('scene').getBoundingClientRect()));
  const cdp = await page.createCDPSession();
  await cdp.send('Input.synthesizePinchGesture', { x: 200, y: 100, scaleFactor: 2 });
  await page.waitForFunction(() => window.visualViewport.scale > 1.5);
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.equal(await page.evaluate(() =>
    JSON.stringify(document.getElementById('scene').getBoundingClientRect())), sceneBefore);
});

// Windows of any shape, on a desktop: the scene whole and letterboxed, the
// page's controls beside or below it, never over it.
test('the controls stand beside the scene in every window shape', async (t) => {
  const { url, page, driver } = await openBrowser(t, options.page);
  // A developer asks for the frame figures.
  await driver.open(url + '?stats');
  await driver.waitFrames(40);
  assert.match(await page.evaluate(() => document.getElementById('stats').textContent),
    /^Bild \d+,\d ms · \d+ Bilder\/s$/);
  for (const [width, height] of [[1024, 768], [800, 600], [1280, 768], [600, 900], [1600, 500]]) {
    await page.setViewport({ width, height, deviceScaleFactor: 1 });
    await driver.waitFrames(2);
    assert.deepEqual(await page.evaluate(coveredPoints, kGauge), { inside: true, covering: {} },
      `a ${width}x${height} window`);
  }
});
