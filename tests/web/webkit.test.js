// The smoke test (smoke.js) in WebKitGTK: WebKitWebDriver (Debian's
// webkit2gtk-driver) drives its MiniBrowser through selenium-webdriver, on
// a private X server (the MiniBrowser opens a real window).
import fs from 'node:fs';
import { describe } from 'node:test';

import { Builder, Key } from 'selenium-webdriver';
import remote from 'selenium-webdriver/remote/index.js';

import { useSite } from './site.js';
import { smokeTests } from './smoke.js';
import { startXServer } from './xserver.js';

const DRIVER = process.env.QV_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
// Debian keeps the MiniBrowser in the folder of the machine's architecture.
const MINIBROWSER = process.env.QV_MINIBROWSER || fs.readdirSync('/usr/lib')
  .map((folder) => `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`).find((file) => fs.existsSync(file));

describe('the page in WebKitGTK', () => {
  const suite = useSite({
    start: async (started) => {
      started.xserver = await startXServer();
      started.service = new remote.DriverService.Builder(DRIVER)
        .setLoopback(true)
        .setEnvironment({ ...process.env, DISPLAY: started.xserver.display })
        .build();
      const url = await started.service.start();
      const driver = await new Builder().usingServer(url).withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
      }).build();
      started.driver = driver;
      // A page 1440 CSS pixels wide and tall enough holds the screen at the
      // whole scale 2, where the canvas reads back exactly.
      await driver.manage().window().setRect({ x: 0, y: 0, width: 1500, height: 1000 });
      const frame = await driver.executeScript(() => window.outerWidth - window.innerWidth);
      await driver.manage().window().setRect({ x: 0, y: 0, width: 1440 + frame, height: 1000 });
    },
    stop: async ({ driver, service, xserver }) => {
      await driver?.quit();
      await service?.kill();
      await xserver?.stop();
    },
  });

  const KEYS = { Enter: Key.ENTER };
  smokeTests({
    glyphs: () => suite.glyphs,
    open: async () => {
      const { driver } = suite;
      await driver.get(suite.site.url);
      return {
        goto: (url) => driver.get(url),
        evaluate: (fn, ...args) => driver.executeScript(fn, ...args),
        press: (key) => driver.actions().sendKeys(KEYS[key] ?? key).perform(),
        control: (key) => driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL)
          .perform(),
        sleep: (ms) => driver.sleep(ms),
      };
    },
  });
});
