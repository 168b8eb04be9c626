// The page's service worker: every file of one build of the site in a cache of its own,
// so that a game visited once starts with no network. What a build is comes from the
// site itself: site.json names every file the page loads (named after its content), and
// the build's id is a hash of site.json and the page together, so this worker stays the
// same file from build to build.
//
// A new build replaces the cache on the next visit with a network: at each visit the
// worker reads the site's site.json and page, and when they make another build it fetches
// that build's files into a cache of their own; once they are all in, that cache is the
// one served from (a small "build" cache records which), and the older ones go. The page
// already open runs on the files it came with. (Relying on the browser to replace the
// worker instead would not do: Chromium can leave such an update waiting a long while.)
const kPrefix = 'overheat-';
const kRecord = 'build';  // entries: the id of the build served, and of the one installed

async function recorded(name) {
  const hit = await (await caches.open(kRecord)).match(name);
  return hit ? hit.text() : null;
}

async function record(name, value) {
  await (await caches.open(kRecord)).put(name, new Response(value));
}

// The site as it is now: its build id, and the files that build's page loads.
async function currentSite() {
  const [list, page] = await Promise.all(['site.json', './'].map(async (url) => {
    const response = await fetch(new Request(url, { cache: 'no-store' }));
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    return response.text();
  }));
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(list + '\0' + page));
  const build = [...new Uint8Array(digest)].slice(0, 8).map((b) => b.toString(16).padStart(2, '0')).join('');
  const files = Object.values(JSON.parse(list).files || {});
  return { build, files: ['./', 'site.json', 'manifest.webmanifest', ...files] };
}

// Files named after their content never change, so the copy the page has just loaded into
// the browser's HTTP cache is the one to keep: a first visit downloads the site once, not
// twice. The others (the page, site.json, the manifest) are asked for again (a 304 when
// unchanged).
const kContentNamed = /\.[0-9a-f]{16}\.[a-z0-9]+$/;

// All the files of the build, or none.
async function fetchBuild({ build, files }) {
  const requests = files.map((file) => new Request(file, { cache: kContentNamed.test(file) ? 'default' : 'no-cache' }));
  await (await caches.open(kPrefix + build)).addAll(requests);
}

// Makes `build` the one served, and drops every other build's cache.
async function serve(build) {
  await record('current', build);
  for (const name of await caches.keys())
    if (name.startsWith(kPrefix) && name !== kPrefix + build) await caches.delete(name);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const site = await currentSite();
    await fetchBuild(site);
    await record('installed', site.build);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const installed = await recorded('installed');
    if (installed) await serve(installed);
    await self.clients.claim();
  })());
});

let looking = null;
async function lookForNewBuild() {
  const site = await currentSite();
  const current = await recorded('current');
  if (site.build === current) return;
  await fetchBuild(site);
  await serve(site.build);
  // The pages open now run the build they came with; they may offer a reload.
  if (current)
    for (const client of await self.clients.matchAll({ type: 'window', includeUncontrolled: true })) client.postMessage({ overheat: 'new-build' });
}

// The files of the build come from its cache, so the page, its module and its fonts are
// always of one build; anything else goes to the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate' && !looking) {
    looking = lookForNewBuild().catch(() => { /* offline, or a build half fetched: the next visit */ })
      .finally(() => { looking = null; });
    event.waitUntil(looking);
  }
  event.respondWith((async () => {
    const build = await recorded('current');
    const cache = build ? await caches.open(kPrefix + build) : null;
    // The page under any query (?lang=ru) is the one page.
    const key = request.mode === 'navigate' ? new URL('./', self.registration.scope).href : request;
    const hit = cache && await cache.match(key, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
