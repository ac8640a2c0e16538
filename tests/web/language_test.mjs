// The page speaks the browser's language: a browser asking for English, or
// for a language the game does not have, gets the English page and the
// game's English menu (the headless game's frame in English); one asking for
// German gets the German; ?lang=de|en overrides the browser.
// Usage: node language_test.mjs --page DIR --reference DIR
//   --page       the browser build
//   --reference  the headless backend's screen pictures: menu.bmp, en/menu.bmp
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { differingPixels, openBrowser, readBmp, testOptions } from './page_driver.mjs';

const options = testOptions(['reference']);

const menus = {
  de: await readBmp(join(options.reference, 'menu.bmp')),
  en: await readBmp(join(options.reference, 'en', 'menu.bmp')),
};
const kMenuButton = { de: 'Menü', en: 'Menu' };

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
    assert.deepEqual(driver.problems, []);
  });
}
