// The page as an installable app that plays offline, in Chromium: the
// manifest and icons, the service worker's cache of every file of the
// site, a reload and a try without a network, and a new build that
// replaces the old cache.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { CHROMIUM, SITE, playFirstTry, useSite } from './site.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const CMAKE = process.env.QV_CMAKE || 'cmake';
const WORKER_SCRIPT = path.resolve(here, '../../app/web/make_service_worker.cmake');
const WORKER_TEMPLATE = path.resolve(here, '../../platform/web/site/sw.js.in');

const suite = useSite({
  // A profile of its own rather than an incognito context, where a page
  // is never installable.
  start: async (started) => {
    started.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'qv-offline-'));
    started.context = await chromium.launchPersistentContext(started.profile, {
      executablePath: CHROMIUM, headless: true, args: ['--no-sandbox'],
      viewport: { width: 1440, height: 900 },
    });
  },
  stop: async ({ context, profile }) => {
    await context?.close();
    if (profile) fs.rmSync(profile, { recursive: true, force: true });
  },
});

// The site's files besides the worker, as the worker's script is told
// them: those kept at install, and the download, kept once fetched.
const DOWNLOADS = ['QUORVAND.COM'];
const filesOf = (dir) => fs.readdirSync(dir)
  .filter((name) => name !== 'sw.js' && !DOWNLOADS.includes(name)).sort();
const downloadsOf = (dir) => DOWNLOADS.filter((name) => fs.existsSync(path.join(dir, name)));
const cacheNameOf = (dir) => /const CACHE = '([^']+)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];

// The page's service worker's caches: each name with the paths it holds.
const cachesOf = (page) => page.evaluate(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = (await cache.keys()).map((request) => new URL(request.url).pathname).sort();
  }
  return out;
});

describe('offline and installable', () => {
  let page;

  before(async () => {
    page = suite.context.pages()[0] ?? await suite.context.newPage();
    await page.goto(suite.site.url);
    // The first visit installs the worker, which takes the page over.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
      { timeout: 10000 });
  });

  test('a title, a description, a favicon, and a manifest that Chromium can install', async () => {
    const head = await page.evaluate(async () => {
      const icon = document.querySelector('link[rel="icon"]');
      const image = await createImageBitmap(await (await fetch(icon.href)).blob());
      return {
        title: document.title,
        description: document.querySelector('meta[name="description"]')?.content ?? '',
        icon: [new URL(icon.href).protocol, image.width, image.height],
      };
    });
    assert.equal(head.title, 'Quorvandelix');
    assert.ok(head.description.length > 20, head.description);
    assert.deepEqual(head.icon, ['http:', 32, 32], 'a real 32x32 image, not data:');

    const cdp = await suite.context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    const parsed = JSON.parse(manifest.data);
    assert.equal(parsed.name, 'Quorvandelix');
    assert.match(parsed.display, /^(standalone|fullscreen)$/);
    // Every icon the manifest names is an image of its stated size.
    const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async ({ src }) => {
      const image = await createImageBitmap(await (await fetch(src)).blob());
      return `${image.width}x${image.height}`;
    })), parsed.icons);
    assert.deepEqual(sizes, parsed.icons.map((icon) => icon.sizes));
    // The sizes that launchers ask for, and one that they may cut to their
    // shape: everything but its background inside the circle of 80 % of
    // its side that every shape holds.
    const plain = parsed.icons.filter((icon) => (icon.purpose ?? 'any').split(' ').includes('any'));
    for (const size of ['192x192', '512x512']) {
      assert.ok(plain.some((icon) => icon.sizes === size), `an icon of ${size}`);
    }
    const maskable = parsed.icons.filter((icon) => icon.purpose?.split(' ').includes('maskable'));
    assert.equal(maskable.length, 1, 'a maskable icon');
    const outside = await page.evaluate(async (src) => {
      const image = await createImageBitmap(await (await fetch(src)).blob());
      const side = image.width;
      const canvas = new OffscreenCanvas(side, side);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const { data } = context.getImageData(0, 0, side, side);
      const background = data.slice(0, 4).join();
      let drawn = 0;
      let out = 0;
      for (let y = 0; y < side; y += 1) {
        for (let x = 0; x < side; x += 1) {
          if (data.slice((y * side + x) * 4, (y * side + x) * 4 + 4).join() === background) continue;
          drawn += 1;
          if (Math.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2) > 0.4 * side) out += 1;
        }
      }
      return { drawn, out };
    }, maskable[0].src);
    assert.ok(outside.drawn > 0, 'the maskable icon draws something');
    assert.equal(outside.out, 0, 'pixels of the maskable icon outside its safe circle');
    // What Chromium itself checks before it offers to install: a manifest
    // with a name, a start URL, a large enough icon and a display mode,
    // and a service worker that controls the page.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await cdp.detach();
  });

  test('the worker keeps every file of the page, under the name of this build', async () => {
    const kept = await cachesOf(page);
    assert.deepEqual(Object.keys(kept), [cacheNameOf(SITE)]);
    const expected = ['/', ...filesOf(SITE).map((name) => `/${name}`)].sort();
    assert.deepEqual(kept[cacheNameOf(SITE)], expected);
  });

  test('the download is kept once fetched, and fetched offline after that', async (t) => {
    const downloads = downloadsOf(SITE);
    if (downloads.length === 0) t.skip('this build offers no download');
    for (const name of downloads) {
      const bytes = fs.readFileSync(path.join(SITE, name)).length;
      const fetchedLength = () => page.evaluate((file) => fetch(file)
        .then((r) => (r.ok ? r.arrayBuffer().then((b) => b.byteLength) : -r.status), () => 'failed'), name);
      assert.equal(await fetchedLength(), bytes);
      const until = Date.now() + 30000;
      while (!(await cachesOf(page))[cacheNameOf(SITE)].includes(`/${name}`)) {
        assert.ok(Date.now() < until, `${name} kept in the cache after its download`);
        await page.waitForTimeout(50);
      }
      await suite.context.setOffline(true);
      try {
        assert.equal(await fetchedLength(), bytes);
      } finally {
        await suite.context.setOffline(false);
      }
    }
  });

  test('offline after the first visit: a reload loads the page and plays a try', async () => {
    await suite.context.setOffline(true);
    try {
      const response = await page.reload();
      assert.ok(response.fromServiceWorker(), 'the page came from the worker');
      // The network is gone indeed: what the worker does not keep fails.
      const fetched = await page.evaluate(() => fetch('not-kept.txt').then(() => 'fetched', () => 'failed'));
      assert.equal(fetched, 'failed');
      // The manifest's icons too, for a launcher offline.
      const icons = await page.evaluate(async () => {
        const manifest = await (await fetch('manifest.webmanifest')).json();
        return Promise.all(manifest.icons.map(({ src }) => fetch(src).then((r) => `${src} ${r.status}`)));
      });
      assert.ok(icons.length > 0);
      for (const icon of icons) assert.match(icon, / 200$/);
      await playFirstTry(page, suite.glyphs);
    } finally {
      await suite.context.setOffline(false);
    }
  });

  test('a new build: a cache of its own name, its files served, the old cache gone', async () => {
    const build = fs.mkdtempSync(path.join(os.tmpdir(), 'qv-build-'));
    try {
      fs.cpSync(SITE, build, { recursive: true });
      const makeWorker = () => execFileSync(CMAKE, [`-DSITE=${build}`, `-DTEMPLATE=${WORKER_TEMPLATE}`,
        `-DFILES=${filesOf(build).join(';')}`, `-DLATER=${downloadsOf(build).join(';')}`,
        '-P', WORKER_SCRIPT]);
      const names = [];
      // The same files give the same name, one changed byte another.
      for (const change of [null, '#status { color: #aab; }\n']) {
        if (change) fs.appendFileSync(path.join(build, 'style.css'), change);
        makeWorker();
        names.push(cacheNameOf(build));
      }
      assert.equal(names[0], cacheNameOf(SITE));
      assert.notEqual(names[1], names[0]);

      suite.site.serve(build);
      // The browser looks for a new worker at each navigation.
      await page.reload();
      const until = Date.now() + 10000;
      while (JSON.stringify(await page.evaluate(() => caches.keys())) !== JSON.stringify([names[1]])) {
        assert.ok(Date.now() < until, 'the new build\'s cache replaces the old one');
        await page.waitForTimeout(100);
      }
      await page.reload();
      const style = await page.evaluate(() => fetch('style.css').then((r) => r.text()));
      assert.ok(style.endsWith('#status { color: #aab; }\n'), 'the new build\'s stylesheet');
      await playFirstTry(page, suite.glyphs);
    } finally {
      suite.site.serve(SITE);
      fs.rmSync(build, { recursive: true, force: true });
    }
  });
});
