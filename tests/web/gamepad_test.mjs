// The browser's gamepads: the built page in Debian's chromium with a scripted
// navigator.getGamepads() standing for a pad of the standard mapping, played
// from the menu into play and back without a click.
// Usage: node gamepad_test.mjs --page DIR --reference DIR
//   --page       the browser build (index.html, zozez.js, .wasm, .data)
//   --reference  the headless backend's screen pictures (menu.bmp)
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import {
  PageDriver, differingPixels, openBrowser, readBmp, testOptions,
} from './page_driver.mjs';
import { kStartButton } from './menu_points.mjs';

const options = testOptions(['reference']);

// Standard mapping: buttons and the two triggers (their travel in value).
const kA = 0;
const kLeftTrigger = 6;
const kRightTrigger = 7;
const kStart = 9;
const kAboveTheFiringLine = { x: 300, y: 500 };
const kSceneMiddle = { x: 512, y: 384 };
const kCrosshairPixels = 64 * 64;
const kFullTilt = 18;
const kRecoil = 60;
const kAimedWithin = 12;
const kGauge = { x: 950, y: 620, width: 56, height: 128 };
const kReloadMs = 500;

const menu = await readBmp(join(options.reference, 'menu.bmp'));

// Runs in the page before the game: four pad slots the test fills; a pad
// plugged in or out is told with the browser's events, as a real one is.
function scriptGamepads() {
  const slots = [null, null, null, null];
  const blank = (index) => ({
    index, id: 'test pad', connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  });
  window.zozezTestPads = {
    plug: (index) => {
      slots[index] = blank(index);
      window.dispatchEvent(new Event('gamepadconnected'));
    },
    unplug: (index) => {
      slots[index] = null;
      window.dispatchEvent(new Event('gamepaddisconnected'));
    },
    stick: (index, x, y) => { slots[index].axes = [x, y, 0, 0]; },
    button: (index, button, value) => {
      slots[index].buttons[button] = { pressed: value > 0, touched: value > 0, value };
    },
  };
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true, value: () => slots.slice(),
  });
}

class Pad {
  constructor(driver, index = 0) {
    this.driver = driver;
    this.index = index;
  }

  call(name, ...args) {
    return this.driver.page.evaluate((name, index, args) => window.zozezTestPads[name](index, ...args),
      name, this.index, args);
  }

  async cursor() { return (await this.driver.stats()).cursor; }

  // Held over frames, as a thumb holds it.
  async hold(button, frames, value = 1) {
    await this.call('button', button, value);
    await this.driver.waitFrames(frames);
    await this.call('button', button, 0);
    await this.driver.waitFrames(2);
  }

  // The stick pushed towards the target until the crosshair is near it, gently
  // when close; steered again if frames went by before the stick was let go.
  async steerTo(target) {
    const push = (distance) => {
      if (Math.abs(distance) <= kAimedWithin) return 0;
      return Math.sign(distance) * (Math.abs(distance) <= 4 * kAimedWithin ? 0.45 : 0.6);
    };
    const near = (at) =>
      Math.abs(at.x - target.x) <= kAimedWithin && Math.abs(at.y - target.y) <= kAimedWithin;
    let at = await this.cursor();
    for (let attempt = 0; attempt < 5 && !near(at); ++attempt) {
      for (let step = 0; step < 500; ++step) {
        const x = push(target.x - at.x), y = push(target.y - at.y);
        if (x === 0 && y === 0) break;
        await this.call('stick', x, y);
        await this.driver.waitFrames(1);
        at = await this.cursor();
      }
      await this.call('stick', 0, 0);
      await this.driver.waitFrames(2);
      at = await this.cursor();
    }
    assert.ok(near(at),
      `aimed at ${JSON.stringify(target)}, at ${JSON.stringify(at)}`);
  }
}

test('a gamepad plays the page from the menu into play and back', async (t) => {
  const { url, page, driver } = await openBrowser(t, options.page);
  await page.evaluateOnNewDocument(scriptGamepads);
  await driver.open(url);
  const pad = new Pad(driver);

  await t.test('a pad plugged in shows the crosshair without a click', async () => {
    await pad.call('plug');
    await driver.waitFrames(3);
    const stats = await driver.stats();
    assert.equal(stats.pointer, 'waiting');
    assert.deepEqual(stats.cursor, kSceneMiddle);
  });

  await t.test('a resting stick is ignored; at full tilt it moves 18 pixels a frame', async () => {
    await pad.call('stick', 0.1, -0.12);
    await driver.waitFrames(10);
    assert.deepEqual(await pad.cursor(), kSceneMiddle);
    await pad.call('stick', 1, 0);
    await driver.waitFrames(3);
    await pad.call('stick', 0, 0);
    await driver.waitFrames(2);
    const at = await pad.cursor();
    assert.equal(at.y, kSceneMiddle.y);
    const moved = at.x - kSceneMiddle.x;
    assert.ok(moved > 0 && moved % kFullTilt === 0, `moved ${moved}`);
  });

  await t.test('A clicks Start', async () => {
    await pad.steerTo(kStartButton);
    await pad.hold(kA, 3);
    await driver.waitFrames(3);
    assert.ok(differingPixels(await driver.pixels(), menu.rgba) > kCrosshairPixels, 'in play');
  });

  // Without a click the page has no gesture to start its sound on: the
  // recoil and the gauge show the shots.
  let fullGauge;
  const gauge = () => driver.pixels(kGauge.x, kGauge.y, kGauge.width, kGauge.height);
  await t.test('a half-pressed trigger does not fire; pressed, each shot kicks the crosshair up',
    async () => {
      await pad.steerTo(kAboveTheFiringLine);
      const before = await pad.cursor();
      fullGauge = await gauge();
      await pad.hold(kRightTrigger, 6, 0.45);
      assert.deepEqual(await pad.cursor(), before, 'no recoil: no shot');
      await pad.hold(kRightTrigger, 6, 1);
      const after = await pad.cursor();
      const shots = (before.y - after.y) / kRecoil;
      assert.equal(after.x, before.x);
      assert.ok(Number.isInteger(shots) && shots >= 1, `kicked up by ${before.y - after.y}`);
      assert.ok(differingPixels(await gauge(), fullGauge) > 0, 'the gauge shows fewer shots');
    });

  await t.test('the left trigger reloads', async () => {
    await pad.hold(kLeftTrigger, 3);
    await new Promise((resolve) => setTimeout(resolve, 2 * kReloadMs));
    await driver.waitFrames(3);
    assert.equal(differingPixels(await gauge(), fullGauge), 0);
  });

  await t.test('Start returns to the menu', async () => {
    await pad.hold(kStart, 3);
    await driver.waitFrames(3);
    assert.ok(differingPixels(await driver.pixels(), menu.rgba) <= kCrosshairPixels, 'the menu');
  });

  await t.test('a mouse moved takes over from a pushed stick at once', async () => {
    await pad.call('stick', 1, 0);
    await driver.waitFrames(2);
    const at = await driver.pagePoint(200, 600);
    await page.mouse.move(at.x, at.y);
    await driver.waitFrames(5);
    assert.deepEqual(await pad.cursor(), { x: 200, y: 600 });
    await pad.call('stick', 0, 0);
  });

  await t.test('a pad unplugged takes its crosshair with it', async () => {
    await pad.call('unplug');
    await driver.waitFrames(3);
    assert.equal(await pad.cursor(), null);
    assert.deepEqual(driver.problems, []);
  });
});

// The page reads pads only once the browser shows one; a pad shown already
// when the page starts (its event came before the page listened) plays too.
test('a pad shown before the page started plays; without one no pad is read', async (t) => {
  const { url, page, driver: withoutPad } = await openBrowser(t, options.page);
  const countReads = () => {
    const read = navigator.getGamepads;
    window.zozezPadReads = 0;
    Object.defineProperty(Navigator.prototype, 'getGamepads', {
      configurable: true, value: function () { window.zozezPadReads += 1; return read.call(this); },
    });
  };
  await page.evaluateOnNewDocument(scriptGamepads);
  await withoutPad.page.evaluateOnNewDocument(countReads);
  await withoutPad.open(url);
  const readsAtStart = await withoutPad.page.evaluate(() => window.zozezPadReads);
  await withoutPad.waitFrames(30);
  assert.equal(await withoutPad.page.evaluate(() => window.zozezPadReads), readsAtStart,
    'no pad read in 30 frames without a pad');

  const withPad = new PageDriver(await page.browser().newPage());
  await withPad.page.evaluateOnNewDocument(scriptGamepads);
  await withPad.page.evaluateOnNewDocument(() => window.zozezTestPads.plug(0));
  await withPad.open(url);
  await withPad.waitFrames(3);
  assert.deepEqual((await withPad.stats()).cursor, kSceneMiddle);
  assert.deepEqual([...withoutPad.problems, ...withPad.problems], []);
});
