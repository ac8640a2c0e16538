// Starts Debian's chromium headless through puppeteer-core, with a fresh
// profile that is removed again on close. This machine has no GPU: WebGL
// runs on chromium's software renderer, and the page is composited in
// software; `gpu: true` runs compositing and WebGL on the software renderer
// as on a GPU, as a phone's browser works (at the cost of CPU time in the
// GPU process). `webgl` is the newest WebGL the browser offers: 2, 1 (as an
// older phone's), or 0 (none). `languages` are what pages are asked in
// (navigator.languages), most wanted first: German unless told, as a
// headless chromium would otherwise ask for American English.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const kChromium = process.env.ZOZEZ_CHROMIUM ?? '/usr/bin/chromium';

export async function launchBrowser({ webgl = 2, gpu = false, languages = ['de-DE', 'de'] } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'zozez-chromium-'));
  const args = [
    '--headless', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    '--window-size=1024,768', `--lang=${languages[0]}`, `--accept-lang=${languages.join(',')}`,
    ...(gpu ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] : ['--disable-gpu']),
  ];
  if (webgl < 2) args.push(webgl === 1 ? '--disable-webgl2' : '--disable-webgl');
  // Chromium's sandbox does not start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: kChromium, headless: true, args, defaultViewport: null,
  });
  return {
    browser,
    async close() {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
