// A small static server for the web build: `node serve.mjs DIR [--host H] [--port P]`.
// Files go compressed when the browser takes it (as any real host would): the brotli or
// gzip sibling `make web` wrote beside a file (name.br, name.gz), else gzipped here; they
// are served with the types a browser insists on (application/wasm for streaming
// compilation, UTF-8 text), with the security headers the README asks a host for, and
// never from outside DIR. Files named after their content (name.<16 hex>.ext) never
// change, so browsers may keep them for a year; everything else is asked for again, with
// an ETag so that an unchanged file costs a 304.
// Port 0 picks a free one; the first line printed is the address, which the browser tests read.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
  '.ttf': 'font/ttf',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
};

const kContentNamed = /\.[0-9a-f]{16}\.[a-z0-9]+$/;

// Exactly what the page uses: its own files, its wasm compiled (which needs
// 'wasm-unsafe-eval'), no inline or foreign script, no plugin, no framing by other sites.
const kSecurityHeaders = {
  'Content-Security-Policy': "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
    "img-src 'self' data: blob:; font-src 'self'; connect-src 'self'; worker-src 'self'; manifest-src 'self'; " +
    "media-src 'self' blob:; object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'",
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
  'Permissions-Policy': 'camera=(), microphone=(), geolocation=(), payment=(), usb=(), bluetooth=(), serial=(), ' +
    'hid=(), midi=(), magnetometer=(), gyroscope=(), accelerometer=(), ambient-light-sensor=(), ' +
    'display-capture=(), browsing-topics=(), interest-cohort=()',
};

function usage(message) {
  console.error(`serve: ${message}\nusage: node serve.mjs DIR [--host HOST] [--port PORT]`);
  process.exit(2);
}

function parseArgs(argv) {
  const options = { root: null, host: '127.0.0.1', port: 8080 };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    if (a === '--host' || a === '--port') {
      if (i + 1 >= argv.length) usage(`${a} needs a value`);
      options[a.slice(2)] = argv[++i];
    } else if (a.startsWith('--')) {
      usage(`unknown option ${a}`);
    } else if (options.root === null) {
      options.root = a;
    } else {
      usage(`unexpected argument ${a}`);
    }
  }
  if (options.root === null) usage('the folder to serve is missing');
  const port = Number(options.port);
  if (!Number.isInteger(port) || port < 0 || port > 65535) usage(`bad port ${options.port}`);
  options.port = port;
  return options;
}

const options = parseArgs(process.argv.slice(2));
const root = resolve(options.root);
try {
  if (!(await stat(root)).isDirectory()) usage(`${root} is not a folder`);
} catch {
  usage(`${root} does not exist; build it with make web`);
}

// Built files change only between builds; the cache keeps one compressed copy each,
// keyed by modification time.
const gzipCache = new Map();

async function send(request, response) {
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  } catch {
    response.writeHead(400).end('bad address');
    return;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403).end('outside the site');
    return;
  }
  let info;
  try {
    info = await stat(file);
    if (!info.isFile()) throw new Error('not a file');
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found');
    return;
  }
  const immutable = kContentNamed.test(file);
  const headers = {
    ...kSecurityHeaders,
    'Content-Type': kTypes[extname(file).toLowerCase()] || 'application/octet-stream',
    'Cache-Control': immutable ? 'public, max-age=31536000, immutable' : 'no-cache',
    'Vary': 'Accept-Encoding',
  };
  let body = await readFile(file);
  if (!immutable) {
    // Asked for again at every visit: a 304 when it has not changed.
    const tag = `"${createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
    headers['ETag'] = tag;
    const asked = request.headers['if-none-match'] || '';
    if (asked.split(/\s*,\s*/).includes(tag)) {
      response.writeHead(304, headers);
      response.end();
      return;
    }
  }
  const accepts = request.headers['accept-encoding'] || '';
  const sibling = async (suffix) => {
    try {
      const s = await stat(file + suffix);
      return s.isFile() && s.mtimeMs >= info.mtimeMs ? readFile(file + suffix) : null;
    } catch {
      return null;
    }
  };
  let packed = null;
  if (/\bbr\b/.test(accepts) && (packed = await sibling('.br'))) {
    headers['Content-Encoding'] = 'br';
  } else if (/\bgzip\b/.test(accepts) && (packed = await sibling('.gz'))) {
    headers['Content-Encoding'] = 'gzip';
  } else if (/\bgzip\b/.test(accepts) && body.length > 256) {
    const key = `${file}:${info.mtimeMs}`;
    packed = gzipCache.get(key);
    if (!packed) {
      packed = gzipSync(body, { level: 9 });
      gzipCache.set(key, packed);
    }
    headers['Content-Encoding'] = 'gzip';
  }
  if (packed) body = packed;
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
}

const server = createServer((request, response) => {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405).end();
    return;
  }
  send(request, response).catch((e) => {
    console.error('serve:', e.message);
    if (!response.headersSent) response.writeHead(500);
    response.end();
  });
});
server.on('error', (e) => usage(`cannot listen on ${options.host}:${options.port}: ${e.message}`));
server.listen(options.port, options.host, () => {
  const { port } = server.address();
  console.log(`http://${options.host}:${port}/`);
});
