// The page from a plain static file server that compresses nothing and
// knows nothing of the game: python's http.server, on 127.0.0.1 only.
import { spawn } from 'node:child_process';
import { once } from 'node:events';

const kPython = process.env.ZOZEZ_PYTHON ?? 'python3';
const kListening = /Serving HTTP on \S+ port (\d+)/;
// One line of the server's log: "GET /page.js HTTP/1.1" 200 -
const kRequestLine = /"(\w+) (\S+) HTTP\/[\d.]+" (\d+)/;

export async function startPlainServer(dir) {
  const server = spawn(kPython, ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1',
    '--directory', dir], { stdio: ['ignore', 'pipe', 'pipe'] });
  // Every request answered, as { method, path, status }.
  const requests = [];
  let log = '';
  server.stderr.on('data', (chunk) => {
    log += chunk;
    const lines = log.split('\n');
    log = lines.pop();
    for (const line of lines) {
      const match = kRequestLine.exec(line);
      if (match) requests.push({ method: match[1], path: match[2], status: Number(match[3]) });
    }
  });
  let output = '';
  const port = await new Promise((resolve, reject) => {
    server.once('exit', (code) => reject(new Error(`http.server ended (status ${code})`)));
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = kListening.exec(output);
      if (match) resolve(Number(match[1]));
    });
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    async stop() {
      if (server.exitCode !== null || server.signalCode !== null) return;
      server.kill();
      await once(server, 'exit');
    },
  };
}
