// The browser tests' web server: serves directories (build/web, and build/web-bench over it: a path
// is looked up in each in turn) on a free port of 127.0.0.1, with
// the MIME types the page needs (a .wasm must be application/wasm to be compiled while it streams),
// and a blank page at /blank.html of the same origin, where a test can prepare localStorage before
// the game's first load.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
};

const kBlankPage = '<!doctype html><meta charset="utf-8"><link rel="icon" href="data:,"><title>blank</title>';

// The file under `root` that a request path names, or null for a path that leaves it.
function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

async function answer(roots, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405).end();
    return;
  }
  if (request.url.split('?')[0] === '/blank.html') {
    response.writeHead(200, { 'Content-Type': kTypes['.html'] }).end(kBlankPage);
    return;
  }
  for (const root of roots) {
    const file = fileFor(root, request.url);
    if (!file) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      continue;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Content-Length': body.length,
      'Cache-Control': 'no-store',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
    return;
  }
  response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
}

// Starts serving the directories `roots`; resolves to { url, close() } once the port is open.
export function serve(...roots) {
  const absolute = roots.map((root) => normalize(root).replace(/[\\/]+$/, ''));
  const server = createServer((request, response) => {
    answer(absolute, request, response).catch(() => response.destroy());
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
          }),
      });
    });
  });
}
