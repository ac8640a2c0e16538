// A small static server for the browser build, on 127.0.0.1 only: the
// page's types, gzip where the browser asks for it and the file is not
// packed already, and revalidation on every visit (Cache-Control: no-cache
// with an ETag), since the files keep their names from build to build.
// Usage: node serve.mjs DIR [PORT]   (PORT 0 picks a free one)
// As a module: startServer(dir, port) resolves to { server, url }.
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.gz': 'application/gzip',
  '.data': 'application/octet-stream',
};
// Worth compressing: text, and the raw code and data of an unpacked build.
const kCompressible = new Set(['.html', '.js', '.mjs', '.json', '.webmanifest', '.wasm', '.data']);

function fileFor(root, url) {
  const path = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

function acceptsGzip(request) {
  return /(^|,)\s*gzip\s*(;\s*q=(?!0(\.0*)?\s*(,|$))[\d.]+)?\s*(,|$)/i
    .test(request.headers['accept-encoding'] ?? '');
}

function respond(request, response, file, body) {
  const type = extname(file);
  const gzip = kCompressible.has(type) && acceptsGzip(request);
  const tag = `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}${gzip ? '-gz' : ''}"`;
  const headers = {
    'Content-Type': kTypes[type] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: tag,
    Vary: 'Accept-Encoding',
  };
  if (request.headers['if-none-match'] === tag) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  const sent = gzip ? gzipSync(body) : body;
  if (gzip) headers['Content-Encoding'] = 'gzip';
  headers['Content-Length'] = sent.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : sent);
}

export function startServer(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    const file = fileFor(root, request.url);
    let body;
    try {
      if (file === null) throw new Error('outside the served folder');
      body = await readFile(file);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
      return;
    }
    respond(request, response, file, body);
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolvePromise({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir = '.', port = '8080'] = process.argv.slice(2);
  const { url } = await startServer(dir, Number(port));
  console.log(`Serving ${resolve(dir)} at ${url} (Ctrl+C ends)`);
}
