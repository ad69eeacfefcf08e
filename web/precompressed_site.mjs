// The built page as a static site served precompressed: a gzip (.gz) and a brotli (.br) copy
// beside every asset, made once at build time so that any static host can send them, and a small
// server on loopback that sends each file as the browser accepts it, with its Content-Encoding.
//   node web/precompressed_site.mjs compress DIR
//   node web/precompressed_site.mjs serve DIR PORT
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
};
const ENCODINGS = [
  { name: 'br', suffix: '.br', make: (b) => brotliCompressSync(b, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }) },
  { name: 'gzip', suffix: '.gz', make: (b) => gzipSync(b, { level: 9 }) },
];
const isCopy = (name) => ENCODINGS.some((e) => name.endsWith(e.suffix));

// Writes the compressed copies that are missing or older than their file.
export function compressSite(dir) {
  for (const name of readdirSync(dir)) {
    const file = join(dir, name);
    if (isCopy(name) || !statSync(file).isFile()) continue;
    const changed = statSync(file).mtimeMs;
    for (const e of ENCODINGS) {
      let stale = true;
      try {
        stale = statSync(file + e.suffix).mtimeMs < changed;
      } catch {}
      if (stale) writeFileSync(file + e.suffix, e.make(readFileSync(file)));
    }
  }
}

// The encodings an Accept-Encoding header accepts (a q of 0 refuses one).
function accepted(header = '') {
  const ok = new Set();
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([\d.]+)/.exec(p)).find(Boolean);
    if (name && !(q && Number(q[1]) === 0)) ok.add(name);
  }
  return ok;
}

// A server of the folder's files (nothing outside it), not yet listening.
export function siteServer(root) {
  return createServer((req, res) => {
    let path;
    try {
      path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    } catch {
      return void res.writeHead(400).end();
    }
    const file = join(root, path.endsWith(sep) || path.endsWith('/') ? join(path, 'index.html') : path);
    if (!file.startsWith(join(root, sep)) || (req.method !== 'GET' && req.method !== 'HEAD'))
      return void res.writeHead(404).end();
    const headers = {
      'content-type': TYPES[extname(file)] ?? 'application/octet-stream',
      'cache-control': 'no-cache',
      vary: 'Accept-Encoding',
    };
    const ok = accepted(req.headers['accept-encoding']);
    let body = null;
    for (const e of ENCODINGS.filter((e) => ok.has(e.name))) {
      try {
        body = readFileSync(file + e.suffix);
        headers['content-encoding'] = e.name;
        break;
      } catch {}
    }
    try {
      body ??= readFileSync(file);
    } catch {
      return void res.writeHead(404).end();
    }
    headers['content-length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
}

// Listens on 127.0.0.1 (port 0: one of the system's choosing); gives the server and its URL.
export async function serveSite(root, port = 0) {
  const server = siteServer(root);
  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', ok);
  });
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [what, dir, port] = process.argv.slice(2);
  if (what === 'compress') compressSite(dir);
  else if (what === 'serve') {
    try {
      const { url } = await serveSite(dir, Number(port));
      console.log(`serving ${dir} on ${url} (Ctrl-C stops)`);
    } catch (error) {
      const why = error.code === 'EADDRINUSE' ? 'is in use' : error.code === 'EACCES' ? 'is not allowed' : `failed (${error.message})`;
      console.error(`scripts/web: port ${port} on 127.0.0.1 ${why}; give another: scripts/web --serve PORT`);
      process.exit(2);
    }
  } else {
    console.error('usage: precompressed_site.mjs compress DIR | serve DIR PORT');
    process.exit(2);
  }
}
