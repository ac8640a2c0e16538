// Runs a browser test module only where its driver, puppeteer-core, is
// installed (`make test` installs it with npm ci in tests/web); otherwise it
// reports the test as skipped, as the X window tests do without Xvfb.
// Usage: node when_driver_installed.mjs <test module> [its options]
import { pathToFileURL } from 'node:url';
import { resolve } from 'node:path';

// CTest's SKIP_RETURN_CODE for the browser tests.
const kSkipped = 77;

try {
  await import('puppeteer-core');
} catch (error) {
  if (error?.code !== 'ERR_MODULE_NOT_FOUND') throw error;
  console.log('skipped: puppeteer-core is not installed; run `npm ci --prefix tests/web`');
  process.exit(kSkipped);
}
const [testModule, ...options] = process.argv.slice(2);
process.argv = [process.argv[0], testModule, ...options];
await import(pathToFileURL(resolve(testModule)).href);
