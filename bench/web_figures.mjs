// The web page's figures: the site's size gzipped, the time from the
// page's navigation to the opening notice on the canvas, the page's
// main-thread busy time while the game waits, and 100,000 characters at
// an entry, pasted by Ctrl+V and arriving as one input event (as a soft
// keyboard or an input method commits a paste): the longest main-thread
// task while they go in, from a trace of the renderer, and the time it
// takes.
//
//   node bench/web_figures.mjs [--runs N] [--idle-seconds S]
//
// Needs the site built (cmake --preset web && cmake --build --preset web)
// and tests/web's npm packages (npm ci --prefix tests/web).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { FIRST_LABEL, NOTICE } from '../tests/web/game_text.js';
import {
  RECORD_TONES, SITE, launchChromium, loadGlyphs, row, serveSite, toFirstPrompt, waitForScreen,
} from '../tests/web/site.js';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args[at + 1]) : fallback;
};
const RUNS = option('--runs', 15);
const IDLE_SECONDS = option('--idle-seconds', 10);
const PASTE_LENGTH = 100000;
const LINE_LIMIT = 255;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// The files offered for download, which a visit loads only when asked.
const DOWNLOADS = ['QUORVAND.COM'];

function siteSize() {
  const page = { raw: 0, gzipped: 0 };
  const downloads = { raw: 0, gzipped: 0 };
  for (const name of fs.readdirSync(SITE)) {
    const data = fs.readFileSync(path.join(SITE, name));
    const part = DOWNLOADS.includes(name) ? downloads : page;
    part.raw += data.length;
    part.gzipped += zlib.gzipSync(data, { level: 9 }).length;
  }
  return { page, downloads };
}

// Marks, in page time (ms from navigation start), the first animation frame
// whose canvas shows anything on its top row, and the load event.
const WATCH_FIRST_DRAW = () => {
  window.qvTimes = {};
  window.addEventListener('load', () => { window.qvTimes.load = performance.now(); });
  const look = () => {
    const canvas = document.getElementById('screen');
    if (canvas && canvas.width > 0) {
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height / 25).data;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] | data[i + 1] | data[i + 2]) {
          window.qvTimes.notice = performance.now();
          return;
        }
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
};

async function loadToNotice(browser, url, glyphs) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(WATCH_FIRST_DRAW);
  const page = await context.newPage();
  await page.goto(url);
  await waitForScreen(page, glyphs, (s) => row(s, 1) === NOTICE, 'the notice');
  const times = await page.evaluate(() => window.qvTimes);
  await context.close();
  return times;
}

// The share of wall time that the page's main thread spends in tasks.
async function busyShare(page, seconds) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const read = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const value = (name) => metrics.find((m) => m.name === name).value;
    return { task: value('TaskDuration'), time: value('Timestamp') };
  };
  const first = await read();
  await page.waitForTimeout(seconds * 1000);
  const last = await read();
  return (last.task - first.task) / (last.time - first.time);
}

async function idle(browser, url, glyphs) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.goto(url);
  await waitForScreen(page, glyphs, (s) => row(s, 1) === NOTICE, 'the notice');
  await page.waitForTimeout(1000); // the page has settled after its first frames
  const pause = await busyShare(page, IDLE_SECONDS);
  await page.keyboard.press('Enter');
  await waitForScreen(page, glyphs, (s) => row(s, 6) === FIRST_LABEL, 'the welcome');
  const entry = await busyShare(page, IDLE_SECONDS);
  // The peer: a page with nothing on it but the same canvas, in the same browser.
  await page.goto(`${url}peer-blank.html`);
  const blank = await busyShare(page, IDLE_SECONDS);
  await context.close();
  return { pause, entry, blank };
}

// The renderer main thread's tasks in a Chromium trace: their lengths in ms.
function mainThreadTasks(trace) {
  const events = trace.traceEvents ?? trace;
  const main = new Set(events
    .filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
    .map((e) => `${e.pid}:${e.tid}`));
  return events
    .filter((e) => e.ph === 'X' && e.name === 'RunTask' && main.has(`${e.pid}:${e.tid}`))
    .map((e) => e.dur / 1000);
}

// Brings 100,000 characters to the first entry by `how` ('paste': Ctrl+V;
// 'input': one input event of them all), then Backspace, which the
// program takes after the whole text: the time until the line shows its
// 255 characters less one, the longest task meanwhile, and the tones.
async function textFlood(browser, url, glyphs, how) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
  await context.addInitScript(RECORD_TONES);
  const page = await context.newPage();
  await page.goto(url);
  await toFirstPrompt(page, glyphs);
  await page.evaluate((n) => navigator.clipboard.writeText('7'.repeat(n)), PASTE_LENGTH);
  await browser.startTracing(page, { categories: ['disabled-by-default-devtools.timeline'] });
  const started = await page.evaluate(() => performance.now());
  if (how === 'paste') await page.keyboard.press('Control+v');
  else await page.keyboard.insertText('7'.repeat(PASTE_LENGTH));
  await page.keyboard.press('Backspace');
  await page.waitForFunction((wanted) => [...document.getElementById('screen-text').children]
    .slice(6, 10).map((r) => r.textContent).join('') === wanted,
  `? ${'7'.repeat(LINE_LIMIT - 1)}`, { timeout: 120000, polling: 10 });
  const ended = await page.evaluate(() => performance.now());
  const tasks = mainThreadTasks(JSON.parse((await browser.stopTracing()).toString()));
  const tones = await page.evaluate(() => window.qvTones.length);
  await context.close();
  return { ms: ended - started, longest: Math.max(0, ...tasks), tasks: tasks.length, tones };
}

const glyphs = loadGlyphs();
const site = await serveSite(SITE, {
  '/peer-blank.html': '<!doctype html><canvas width="720" height="400"></canvas>',
});
const browser = await launchChromium();
try {
  const size = siteSize();
  const runs = [];
  for (let i = 0; i < RUNS; i += 1) runs.push(await loadToNotice(browser, site.url, glyphs));
  const { pause, entry, blank } = await idle(browser, site.url, glyphs);
  const flood = await textFlood(browser, site.url, glyphs, 'paste');
  const input = await textFlood(browser, site.url, glyphs, 'input');
  const ms = (v) => `${v.toFixed(0)} ms`;
  const pct = (v) => `${(v * 100).toFixed(2)} %`;
  console.log('| Figure (web page, headless Chromium) | Quorvandelix | Target |');
  console.log('|---|---|---|');
  const kB = ({ raw, gzipped }) => `${(gzipped / 1000).toFixed(1)} kB (${(raw / 1000).toFixed(1)} kB)`;
  console.log(`| the page, what a visit loads and keeps offline, gzipped (raw) | ${kB(size.page)} | ≤ 70 kB: ${size.page.gzipped <= 70e3 ? 'met' : 'missed'} |`);
  console.log(`| downloads offered beside it, gzipped (raw) | ${kB(size.downloads)} | — |`);
  const notice = median(runs.map((r) => r.notice));
  console.log(`| navigation start to the opening notice on the canvas (median of ${RUNS}) | ${ms(notice)} | < 500 ms: ${notice < 500 ? 'met' : 'missed'} |`);
  console.log(`| load event to the opening notice (median of ${RUNS}) | ${ms(median(runs.map((r) => r.notice - r.load)))} | — |`);
  console.log(`| main thread busy at the opening pause, ${IDLE_SECONDS} s | ${pct(pause)} | < 1 %: ${pause < 0.01 ? 'met' : 'missed'} |`);
  console.log(`| main thread busy at an entry, cursor blinking, ${IDLE_SECONDS} s | ${pct(entry)} | — |`);
  console.log(`| peer: main thread busy on a blank page, ${IDLE_SECONDS} s | ${pct(blank)} | — |`);
  console.log(`| a paste of 100,000 characters at an entry: the longest main-thread task | ${ms(flood.longest)} (of ${flood.tasks} tasks) | < 50 ms: ${flood.longest < 50 ? 'met' : 'missed'} |`);
  console.log(`| the same paste: until the program has taken every key | ${ms(flood.ms)} (bell tones: ${flood.tones}) | — |`);
  console.log(`| the same 100,000 characters as one input event: the longest main-thread task | ${ms(input.longest)} (of ${input.tasks} tasks) | < 50 ms: ${input.longest < 50 ? 'met' : 'missed'} |`);
  console.log(`| the same input event: until the program has taken every key | ${ms(input.ms)} (bell tones: ${input.tones}) | — |`);
} finally {
  await browser.close();
  await site.close();
}
