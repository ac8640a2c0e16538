// `make web-serve`'s server (serve.mjs) answering as a browser asks: the
// page's types, gzip only where asked and where the file is not packed
// already, revalidation by ETag, and nothing outside the page's folder.
// Usage: node serve_test.mjs --page DIR
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { test } from 'node:test';
import { parseArgs } from 'node:util';
import { gunzipSync } from 'node:zlib';

import { startServer } from './serve.mjs';

const { values: options } = parseArgs({ options: { page: { type: 'string' } } });

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    request(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

const kFiles = [
  { path: 'index.html', type: 'text/html; charset=utf-8', packs: true },
  { path: 'page.js', type: 'text/javascript; charset=utf-8', packs: true },
  { path: 'sw.js', type: 'text/javascript; charset=utf-8', packs: true },
  { path: 'manifest.webmanifest', type: 'application/manifest+json', packs: true },
  { path: 'icon-32.png', type: 'image/png', packs: false },
  { path: 'zozez.data.gz', type: 'application/gzip', packs: false },
  { path: 'zozez-en.data.gz', type: 'application/gzip', packs: false },
];

test('the page server sends types, compression and cache headers that fit', async (t) => {
  const { server, url } = await startServer(options.page);
  t.after(() => server.close());

  for (const file of kFiles) {
    await t.test(file.path, async () => {
      const original = await readFile(join(options.page, file.path));
      const plain = await get(url + file.path);
      assert.equal(plain.status, 200);
      assert.equal(plain.headers['content-type'], file.type);
      assert.equal(plain.headers['content-encoding'], undefined, 'nothing packed unasked');
      assert.equal(plain.headers['cache-control'], 'no-cache');
      assert.deepEqual(plain.body, original);

      const asked = await get(url + file.path, { 'Accept-Encoding': 'gzip, deflate, br' });
      assert.equal(asked.headers['content-encoding'], file.packs ? 'gzip' : undefined);
      assert.deepEqual(file.packs ? gunzipSync(asked.body) : asked.body, original);
      assert.equal(asked.headers.vary, 'Accept-Encoding');

      const again = await get(url + file.path, { 'If-None-Match': plain.headers.etag });
      assert.deepEqual([again.status, again.body.length], [304, 0]);
    });
  }

  await t.test('the folder serves index.html; nothing outside it is served', async () => {
    assert.equal((await get(url)).headers['content-type'], 'text/html; charset=utf-8');
    for (const path of ['..%2F..%2F..%2Fetc%2Fpasswd', '%2e%2e/%2e%2e/etc/passwd', 'missing.js',
      '..%2FCMakeCache.txt', '%2e%2e/zozez.data']) {
      assert.equal((await get(url + path)).status, 404, path);
    }
  });
});
