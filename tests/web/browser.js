// The page under a real browser for the tests and measurements: Debian's chromium, headless,
// driven by puppeteer-core, in a phone's landscape viewport with touch; touches land where the
// game's own hit map says a clip takes them (qv_clip_point), as the driver's taps do. The
// tests read the page without acting as its user (see GamePage.evaluate), so only their
// touches and keys count as the player's, as the browser's sound rules see them.
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');
const {serve} = require('../../scripts/serve.js');

const ROOT = path.resolve(__dirname, '../..');
const SITE = process.env.QV_SITE || path.join(ROOT, 'build-web/site');  // QV_SITE: another build's page
// A phone held sideways: 800 by 480 CSS pixels, touch, no mouse.
const PHONE = {width: 800, height: 480, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true};

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Serves the site and starts the browser; close() ends both.
async function start() {
  const server = await new Promise((resolve) => serve(SITE, 0, (s, address) => resolve({s, address})));
  const browser = await puppeteer.launch({
    executablePath: process.env.QV_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Root in a container has no sandbox to give; the page needs no GPU.
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
  return {
    address: server.address,
    browser,
    // A fresh profile's storage, as a new player's browser has.
    async context() {
      const c = await browser.createBrowserContext();
      const newPage = c.newPage.bind(c);
      c.newPage = async () => { const p = await newPage(); p.qvAddress = server.address; return p; };
      return c;
    },
    async close() {
      await browser.close();
      server.s.close();
    },
  };
}

// A tab on the game: records every error the page logs or throws.
class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('console', (m) => { if (m.type() === 'error') this.errors.push(m.text()); });
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  // A new tab in `context` (a browser context keeps its own storage: the tabs of one share it).
  static async open(context, {viewport = PHONE} = {}) {
    const page = await context.newPage();
    const game = new GamePage(page);
    game.cdp = await page.createCDPSession();
    await page.setViewport(viewport);
    await page.goto(page.qvAddress);
    await game.waitFor(() => typeof Module !== 'undefined' && Module.qvFirstFrameAt !== undefined, 20000, 'the first frame');
    return game;
  }

  // fn(...args) run in the page, its value returned. Unlike puppeteer's evaluate this is not
  // a user's action: the browser would take that as the player's touch and let the sound
  // start without one.
  async evaluate(fn, ...args) {
    const {result, exceptionDetails} = await this.cdp.send('Runtime.evaluate', {
      expression: `(${fn})(...${JSON.stringify(args)})`,
      returnByValue: true, awaitPromise: true, userGesture: false,
    });
    if (exceptionDetails) throw new Error((exceptionDetails.exception || {}).description || exceptionDetails.text);
    return result.value;
  }

  async waitFor(fn, ms, what, arg) {
    for (const until = Date.now() + ms; ;) {
      // While the page loads it has nothing to ask yet.
      if (await this.evaluate(fn, arg).catch(() => false)) return;
      if (Date.now() > until) throw new Error(`waited ${ms} ms for ${what}`);
      await sleep(50);
    }
  }

  call(name, ...args) {
    const types = args.map((a) => (typeof a === 'number' ? 'number' : 'string'));
    return this.evaluate((n, t, a) => Module.ccall(n, 'string', t, a), name, types, args);
  }

  async state() { return JSON.parse(await this.call('qv_state')); }

  // The clip's touch point in the page's pixels, once it can be touched (a person waits for
  // a button to come, too); an error saying why not after `ms`.
  async pointOf(clipPath, ms = 5000) {
    let answer;
    for (const until = Date.now() + ms; ;) {
      answer = await this.call('qv_clip_point', clipPath);
      if (!answer.startsWith('!') || Date.now() > until) break;
      await sleep(50);
    }
    if (answer.startsWith('!')) throw new Error(`tap ${clipPath}: ${answer.slice(2)}`);
    const [x, y] = answer.split(' ').map(Number);
    return this.evaluate((sx, sy) => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {x: r.left + sx * r.width / 800, y: r.top + sy * r.height / 480};
    }, x, y);
  }

  // A finger down and up again on the clip, a frame or so apart.
  async tap(clipPath, ms) {
    const p = await this.pointOf(clipPath, ms);
    await this.page.touchscreen.touchStart(p.x, p.y);
    await sleep(50);
    await this.page.touchscreen.touchEnd();
    await sleep(50);
  }

  // Item N of the inventory strip, turning its pages with its arrows as a player must.
  async select(item) {
    for (let turns = 0; turns < 20; turns++) {
      const at = JSON.parse(await this.call('qv_strip_place', item));
      if (!at.item) throw new Error(`select ${item}: not in the inventory`);
      if (!at.arrow) return this.tap(at.item);
      await this.tap(at.arrow);
      await sleep(300);
    }
    throw new Error(`select ${item}: the strip does not turn to it`);
  }

  // The browser's window minimised (the page hidden, as when a phone's player goes home)
  // or back.
  async setHidden(hidden) {
    const {windowId} = await this.cdp.send('Browser.getWindowForTarget');
    await this.cdp.send('Browser.setWindowBounds', {windowId, bounds: {windowState: hidden ? 'minimized' : 'normal'}});
    await this.waitFor((h) => document.hidden === h, 2000, hidden ? 'the page hidden' : 'the page shown', hidden);
  }

  // The saved game's last write to the browser's storage has finished.
  async storeWritten() {
    await this.waitFor(() => !Module.qvWriting, 5000, 'the store written to the browser');
  }
}

// Plays a driver script's touches in the page: tap, select and wait, and the expectations
// about the screen, the inventory and the record's fields (each given a second to come
// true, as a browser's frames are not the driver's ticks). Returns how many lines it played
// and how many expectations about clips it left to the headless run.
async function play(game, script) {
  let played = 0, skipped = 0;
  const lines = script.split('\n').map((l) => l.trim()).filter((l) => l && !l.startsWith('#'));
  for (const line of lines) {
    const [op, ...rest] = line.split(/\s+/);
    if (op === 'wait') await sleep(Number(rest[0]));
    else if (op === 'tap') await game.tap(rest[0]);
    else if (op === 'select') await game.select(Number(rest[0]));
    else if (op === 'expect' && ['screen', 'inventory', 'var'].includes(rest[0])) await expectState(game, rest, line);
    else if (op === 'expect') { skipped++; continue; }
    else throw new Error(`the page cannot play: ${line}`);
    played++;
  }
  return {played, skipped};
}

async function expectState(game, words, line = 'expect ' + words.join(' '), ms = 1000) {
  const want = words[0] === 'var' ? words.slice(2).join(' ') : words.slice(1).join(' ');
  let got;
  for (const until = Date.now() + ms; ;) {
    const s = await game.state();
    got = words[0] === 'screen' ? s.screen : words[0] === 'inventory' ? s.inventory.join(' ') : s.fields[words[1]];
    if (got === want || (got !== '' && want !== '' && Number(got) === Number(want))) return;
    if (Date.now() > until) break;
    await sleep(50);
  }
  throw new Error(`${line}: got ${JSON.stringify(got)}`);
}

module.exports = {start, GamePage, play, expectState, sleep, ROOT, SITE, PHONE};
