// The page under its Content-Security-Policy, in Chromium: it loads and
// plays with no violation reported, and the policy is in force (what it
// forbids is refused).
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { openSitePage, playFirstTry, useChromiumSite, usePage } from './site.js';

// A script of the page's own origin that tries eval (the driver's own
// evaluations are exempt from the page's policy, so it must be a script).
const EVAL_PROBE = "try { window.qvEvalProbe = eval('1 + 1') === 2; } catch { window.qvEvalProbe = false; }";

const suite = useChromiumSite({ '/eval-probe.js': EVAL_PROBE });

// Every violation the page reports, from before its own scripts run.
const RECORD_VIOLATIONS = () => {
  window.qvViolations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    window.qvViolations.push(`${event.effectiveDirective} ${event.blockedURI}`);
  });
};

// The page with its violations recorded, and every console message that
// names the policy.
async function openPage() {
  const opened = await openSitePage(suite.browser, suite.site.url);
  await opened.context.addInitScript(RECORD_VIOLATIONS);
  const console = [];
  opened.page.on('console', (message) => {
    if (/content.security.policy/i.test(message.text())) console.push(message.text());
  });
  await opened.open();
  return { ...opened, console };
}

describe('the Content-Security-Policy', () => {
  const tab = usePage(openPage);

  test('the page loads and plays a try with no violation', async () => {
    await playFirstTry(tab.page, suite.glyphs);
    // The service worker has installed too (its cache is there).
    await tab.page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.deepEqual(await tab.page.evaluate(() => window.qvViolations), []);
    assert.deepEqual(tab.console, []);
  });

  test('the policy is the page\'s first rule: only metas come before it', async () => {
    const policy = await tab.page.evaluate(() => {
      const meta = document.querySelector('meta[http-equiv="Content-Security-Policy"]');
      const before = [];
      for (let node = meta.previousElementSibling; node; node = node.previousElementSibling) {
        before.push(node.tagName);
      }
      return { content: meta.content, before };
    });
    const rules = new Map(policy.content.split(';').map((rule) => {
      const [name, ...values] = rule.trim().split(/\s+/);
      return [name, values];
    }));
    assert.deepEqual(rules.get('default-src'), ["'self'"]);
    assert.deepEqual(rules.get('script-src'), ["'self'", "'wasm-unsafe-eval'"]);
    assert.ok(!/unsafe-inline|unsafe-eval'|\*/.test(policy.content.replace("'wasm-unsafe-eval'", '')),
      policy.content);
    assert.deepEqual(policy.before, ['META']);
  });

  // What a page under the policy must refuse; each case runs in the page
  // and says whether it got through.
  const REFUSED = [
    ['an inline script', 'script-src-elem', () => {
      const script = document.createElement('script');
      script.textContent = 'window.qvInline = true';
      document.body.append(script);
      return window.qvInline === true;
    }],
    ['eval in a script of the page', 'script-src', async () => {
      const script = document.createElement('script');
      script.src = 'eval-probe.js';
      const loaded = new Promise((resolve) => { script.onload = resolve; });
      document.body.append(script);
      await loaded;
      return window.qvEvalProbe;
    }],
    ['an inline style sheet', 'style-src-elem', () => {
      const style = document.createElement('style');
      style.textContent = '#status { color: rgb(1, 2, 3); }';
      document.head.append(style);
      const got = getComputedStyle(document.getElementById('status')).color === 'rgb(1, 2, 3)';
      style.remove();
      return got;
    }],
    ['a style attribute', 'style-src-attr', () => {
      const probe = document.createElement('span');
      probe.setAttribute('style', 'color: rgb(1, 2, 3)');
      document.body.append(probe);
      const got = getComputedStyle(probe).color === 'rgb(1, 2, 3)';
      probe.remove();
      return got;
    }],
    ['an image from another origin', 'img-src', async () => {
      const image = new Image();
      const loaded = new Promise((resolve) => {
        image.onload = () => resolve(true);
        image.onerror = () => resolve(false);
      });
      image.src = 'http://127.0.0.2:9/icon.png';
      return loaded;
    }],
  ];

  for (const [what, directive, probe] of REFUSED) {
    test(`refused: ${what}`, async () => {
      const seen = await tab.page.evaluate(() => window.qvViolations.length);
      assert.equal(await tab.page.evaluate(probe), false, `${what} got through`);
      await tab.page.waitForFunction((n) => window.qvViolations.length > n, seen, { timeout: 3000 });
      const reported = await tab.page.evaluate((n) => window.qvViolations.slice(n), seen);
      assert.ok(reported.some((v) => v.startsWith(directive)), reported.join('; '));
    });
  }
});
