// The smoke test (smoke.js) in WebKitGTK: WebKitWebDriver (Debian's
// webkit2gtk-driver) drives its MiniBrowser through selenium-webdriver, on
// a private X server (the MiniBrowser opens a real window).
import fs from 'node:fs';
import { after, before, describe } from 'node:test';

import { Builder, Key } from 'selenium-webdriver';
import remote from 'selenium-webdriver/remote/index.js';

import { loadGlyphs, serveSite } from './site.js';
import { smokeTests } from './smoke.js';
import { startXServer } from './xserver.js';

const DRIVER = process.env.QV_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
// Debian keeps the MiniBrowser in the folder of the machine's architecture.
const MINIBROWSER = process.env.QV_MINIBROWSER || fs.readdirSync('/usr/lib')
  .map((folder) => `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`).find((file) => fs.existsSync(file));

describe('the page in WebKitGTK', () => {
  let site;
  let xserver;
  let service;
  let driver;
  let glyphs;

  before(async () => {
    glyphs = loadGlyphs();
    site = await serveSite();
    xserver = await startXServer();
    service = new remote.DriverService.Builder(DRIVER)
      .setLoopback(true)
      .setEnvironment({ ...process.env, DISPLAY: xserver.display })
      .build();
    const url = await service.start();
    driver = await new Builder().usingServer(url).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
    }).build();
  });
  after(async () => {
    await driver?.quit();
    await service?.kill();
    await xserver?.stop();
    await site?.close();
  });

  const KEYS = { Enter: Key.ENTER };
  smokeTests({
    glyphs: () => glyphs,
    open: async () => {
      await driver.get(site.url);
      return {
        evaluate: (fn, ...args) => driver.executeScript(fn, ...args),
        press: (key) => driver.actions().sendKeys(KEYS[key] ?? key).perform(),
        control: (key) => driver.actions().keyDown(Key.CONTROL).sendKeys(key).keyUp(Key.CONTROL)
          .perform(),
        sleep: (ms) => driver.sleep(ms),
      };
    },
  });
});
