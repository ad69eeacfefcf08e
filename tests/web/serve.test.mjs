// scripts/web --serve as a visitor's browser meets it: each file in the encoding the browser
// accepts (brotli, gzip or none) with its Content-Encoding and type, the same bytes once decoded,
// nothing outside the site, and a port in use a one-line error with exit status 2.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { get } from 'node:http';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { site, top } from './support.mjs';

let port;
let server;
before(async () => {
  port = await new Promise((ok) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port: p } = probe.address();
      probe.close(() => ok(p));
    });
  });
  server = spawn(join(top, 'scripts/web'), ['--serve', String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
  await new Promise((ok, fail) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      if (/serving .* on http:\/\/127\.0\.0\.1:\d+\//.test(out)) ok();
    });
    server.on('exit', (code) => fail(new Error(`scripts/web --serve ended with ${code}: ${out}`)));
  });
});
after(() => server?.kill());

function fetchRaw(path, acceptEncoding) {
  return new Promise((ok, fail) => {
    const headers = acceptEncoding === null ? {} : { 'accept-encoding': acceptEncoding };
    get({ host: '127.0.0.1', port, path, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', fail);
  });
}

test('every file in the encoding the browser accepts, the same bytes decoded', async () => {
  const decode = { br: brotliDecompressSync, gzip: gunzipSync, identity: (b) => b };
  const cases = [
    ['gzip, deflate, br', 'br'],
    ['gzip', 'gzip'],
    ['br;q=0, gzip;q=0.8', 'gzip'],
    [null, 'identity'],
    ['identity', 'identity'],
  ];
  for (const [path, file, type] of [
    ['/', 'index.html', 'text/html; charset=utf-8'],
    ['/skdemo.wasm', 'skdemo.wasm', 'application/wasm'],
    ['/page.js', 'page.js', 'text/javascript; charset=utf-8'],
  ]) {
    const bytes = readFileSync(join(site, file));
    for (const [accept, encoding] of cases) {
      const r = await fetchRaw(path, accept);
      const what = `${path} with Accept-Encoding ${accept}`;
      assert.equal(r.status, 200, what);
      assert.equal(r.headers['content-encoding'] ?? 'identity', encoding, what);
      assert.equal(r.headers['content-type'], type, what);
      assert.equal(r.headers.vary, 'Accept-Encoding', what);
      assert.equal(Number(r.headers['content-length']), r.body.length, what);
      assert.deepEqual(decode[encoding](r.body), bytes, what);
      if (encoding !== 'identity') assert.ok(r.body.length < bytes.length, what);
    }
  }
});

test('nothing outside the site, and a missing file is a 404', async () => {
  for (const path of ['/%2e%2e/%2e%2e/CMakeLists.txt', '/../web/page/page.js', '/no-such-file.js'])
    assert.equal((await fetchRaw(path, 'gzip')).status, 404, path);
});

test('a port in use is a one-line error and exit status 2', async () => {
  const second = spawn(join(top, 'scripts/web'), ['--serve', String(port)], { stdio: ['ignore', 'ignore', 'pipe'] });
  let err = '';
  second.stderr.on('data', (d) => (err += d));
  const code = await new Promise((ok) => second.on('exit', ok));
  assert.equal(code, 2);
  assert.match(err, new RegExp(`^scripts/web: port ${port} on 127\\.0\\.0\\.1 is in use; give another: scripts/web --serve PORT\\n$`));
});
