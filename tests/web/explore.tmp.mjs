import { launchChromium, serveSite } from './site.js';
const site = await serveSite();
const browser = await launchChromium();
const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
await context.addInitScript(() => {
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (module, imports) => {
    let exports = null;
    const { wait } = imports.qv;
    imports.qv.wait = (...args) => {
      const value = wait(...args);
      if (window.qvTrapNextWait && exports.asyncify_get_state() === 1) {
        window.qvTrapNextWait = false;
        const header = new Uint32Array(exports.memory.buffer, exports.qv_save_area(), 2);
        header[1] = header[0];
      }
      return value;
    };
    const result = await instantiate(module, imports);
    exports = (result.instance ?? result).exports;
    return result;
  };
});
const page = await context.newPage();
page.on('console', (m) => console.log('console:', m.type(), m.text()));
page.on('pageerror', (e) => console.log('pageerror', e.stack));
await page.goto(site.url);
await page.waitForTimeout(500);
await page.keyboard.press('x');
await page.waitForTimeout(300);
await page.evaluate(() => { window.qvTrapNextWait = true; });
await page.keyboard.press('5');
await page.waitForTimeout(300);
console.log(await page.locator('#status').textContent(), await page.evaluate(() => document.body.dataset.ended));
await page.locator('#again').click();
await page.waitForTimeout(500);
await page.keyboard.press('x');
await page.waitForTimeout(300);
console.log(await page.evaluate(() => [...document.getElementById('screen-text').children].map((c) => c.textContent).slice(0, 8)));
await browser.close(); await site.close();
