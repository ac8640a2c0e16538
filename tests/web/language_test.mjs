// The page speaks the browser's language: a browser asking for English, or
// for a language the game does not have, gets the English page and the
// game's English menu (the headless game's frame in English); one asking for
// German gets the German; ?lang=de|en overrides the browser. The installed
// app's name follows, and so do the page's own words when its script is missing.
// Usage: node language_test.mjs --page DIR --reference DIR
//   --page       the browser build
//   --reference  the headless backend's screen pictures: menu.bmp, en/menu.bmp
import assert from 'node:assert/strict';
import { cp, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

import { differingPixels, openBrowser, readBmp, testOptions } from './page_driver.mjs';

const options = testOptions(['reference']);

const menus = {
  de: await readBmp(join(options.reference, 'menu.bmp')),
  en: await readBmp(join(options.reference, 'en', 'menu.bmp')),
};
const kMenuButton = { de: 'Menü', en: 'Menu' };
// The installed app's name, from the manifest the page names.
const kAppName = { de: 'Zozez – Schießbude am See', en: 'Zozez – Shooting Gallery by the Lake' };

const kCases = [
  { what: 'an English browser', languages: ['en-US', 'en'], query: '', speaks: 'en' },
  { what: 'a browser asking for French, then Dutch', languages: ['fr-FR', 'nl'], query: '',
    speaks: 'en' },
  { what: 'a browser asking for Swiss German after French', languages: ['fr-CH', 'de-CH'],
    query: '', speaks: 'de' },
  { what: 'a German browser', languages: ['de-DE', 'de'], query: '', speaks: 'de' },
  { what: 'a German browser told ?lang=en', languages: ['de-DE'], query: '?lang=en', speaks: 'en' },
  { what: 'an English browser told ?lang=de', languages: ['en-GB'], query: '?lang=de',
    speaks: 'de' },
  { what: 'an English browser told an unknown ?lang', languages: ['en-GB'], query: '?lang=xx',
    speaks: 'en' },
];

for (const c of kCases) {
  test(`${c.what} gets the page and the menu in ${c.speaks}`, async (t) => {
    const { url, driver } = await openBrowser(t, options.page,
      { browser: { languages: c.languages } });
    await driver.open(url + c.query);
    const page = await driver.page.evaluate(() => ({
      lang: document.documentElement.lang,
      menu: document.getElementById('menu').textContent,
    }));
    assert.deepEqual(page, { lang: c.speaks, menu: kMenuButton[c.speaks] });
    assert.equal(differingPixels(await driver.pixels(), menus[c.speaks].rgba), 0);
    const cdp = await driver.page.createCDPSession();
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.deepEqual([manifest.lang, manifest.name], [c.speaks, kAppName[c.speaks]]);
    assert.deepEqual(driver.problems, []);
  });
}

// Without page.js only index.html speaks: its own words and the failure come
// in the browser's language too.
const kFallbacks = [
  { languages: ['en-US', 'en'], speaks: 'en', menu: 'Menu',
    failure: 'The game could not be loaded (page.js).', retry: 'Try again' },
  { languages: ['de-DE', 'de'], speaks: 'de', menu: 'Menü',
    failure: 'Das Spiel konnte nicht geladen werden (page.js).', retry: 'Noch einmal versuchen' },
];

for (const c of kFallbacks) {
  test(`a page without its script speaks ${c.speaks} to a browser asking for ${c.languages[0]}`,
    async (t) => {
      const dir = await mkdtemp(join(tmpdir(), 'zozez-page-'));
      t.after(() => rm(dir, { recursive: true, force: true }));
      for (const name of ['index.html', 'presenter.js']) {
        await cp(join(options.page, name), join(dir, name));
      }
      const { server, page } = await openBrowser(t, dir,
        { plain: true, browser: { languages: c.languages } });
      await page.goto(server.url);
      await page.waitForFunction(() => !document.getElementById('loading-retry').hidden);
      const seen = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        menu: document.getElementById('menu').textContent,
        failure: document.getElementById('loading-text').textContent,
        retry: document.getElementById('loading-retry').textContent,
      }));
      assert.deepEqual(seen, { lang: c.speaks, menu: c.menu, failure: c.failure, retry: c.retry });
    });
}
