// Writes a brotli (name.br, quality 11) and a gzip (name.gz, level 9) copy beside every
// text, wasm and font file of the assembled site, so a host can send the smallest one the
// browser takes without compressing at each request (`make serve` does). A copy is kept
// only where it is smaller; one newer than its file is left as it is, and copies of files
// gone from the site are removed. `node compress-site.mjs SITE_DIR`
import { readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const kPacked = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.txt', '.json', '.webmanifest', '.svg', '.ttf']);

const root = process.argv[2];
if (!root || process.argv.length > 3) {
  console.error('usage: node compress-site.mjs SITE_DIR');
  process.exit(2);
}

function* files(dir) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) yield* files(path);
    else if (entry.isFile()) yield path;
  }
}

const exists = (path) => { try { return statSync(path); } catch { return null; } };

for (const path of [...files(root)]) {
  const ext = extname(path);
  if (ext === '.br' || ext === '.gz') {
    if (!exists(path.slice(0, -ext.length))) rmSync(path);
    continue;
  }
  if (!kPacked.has(ext.toLowerCase())) continue;
  const info = statSync(path);
  let body = null;
  const write = (suffix, pack) => {
    const old = exists(path + suffix);
    if (old && old.mtimeMs >= info.mtimeMs) return;
    body = body || readFileSync(path);
    const packed = pack(body);
    if (packed.length < body.length) writeFileSync(path + suffix, packed);
    else if (old) rmSync(path + suffix);
  };
  write('.br', (b) => brotliCompressSync(b, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_SIZE_HINT]: b.length,
      [constants.BROTLI_PARAM_MODE]: ext === '.wasm' || ext === '.ttf' ? constants.BROTLI_MODE_GENERIC : constants.BROTLI_MODE_TEXT,
    },
  }));
  write('.gz', (b) => gzipSync(b, { level: 9 }));
}
