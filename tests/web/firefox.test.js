// The smoke test (smoke.js) in Firefox ESR, driven over WebDriver BiDi by
// puppeteer-core with Debian's firefox-esr (no browser download).
import { describe } from 'node:test';

import puppeteer from 'puppeteer-core';

import { useSite } from './site.js';
import { smokeTests } from './smoke.js';

const FIREFOX = process.env.QV_FIREFOX || '/usr/bin/firefox-esr';

describe('the page in Firefox ESR', () => {
  const suite = useSite({
    start: async (started) => {
      started.browser = await puppeteer.launch({
        browser: 'firefox', executablePath: FIREFOX, headless: true, protocol: 'webDriverBiDi',
      });
    },
    stop: (started) => started.browser?.close(),
  });

  let page;
  smokeTests({
    glyphs: () => suite.glyphs,
    open: async () => {
      page = await suite.browser.newPage();
      await page.setViewport({ width: 1440, height: 900 });
      // Listens from before the page's own scripts, so a violation while
      // loading counts too.
      await page.evaluateOnNewDocument(() => {
        window.qvViolations = [];
        document.addEventListener('securitypolicyviolation', (event) => {
          window.qvViolations.push(`${event.violatedDirective}: ${event.blockedURI}`);
        });
      });
      await page.goto(suite.site.url);
      return {
        goto: (url) => page.goto(url),
        evaluate: (fn, ...args) => page.evaluate(fn, ...args),
        press: (key) => page.keyboard.press(key),
        control: async (key) => {
          await page.keyboard.down('Control');
          await page.keyboard.press(key);
          await page.keyboard.up('Control');
        },
        sleep: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
      };
    },
    violations: () => page.evaluate(() => window.qvViolations),
  });
});
