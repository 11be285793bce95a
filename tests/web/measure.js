// The page's figures in headless chromium, medians of RUNS (5) fresh visits:
//   node tests/web/measure.js [--screenshot FILE.png]
// the first frame drawn after navigation and its stages (the runtime ready to run main, the
// content loaded, the game started with the saved game read, the frame drawn); the longest
// frame's work on the first visit of each room (the game sent there as the driver's `set
// screen` does, 10 s after the first frame, the loader's 8 s and two on the menu, then 2.5 s
// apart, as bench/measure_window.sh does); and the download, as served and compressed (gzip
// and brotli).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {start, GamePage, sleep, SITE} = require('./browser.js');

const RUNS = Number(process.env.RUNS || 5);
const ROOMS = ['main', 'f1', 'f2', 'f3'];
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const range = (xs) => `${Math.min(...xs).toFixed(0)}-${Math.max(...xs).toFixed(0)}`;

(async () => {
  const shotAt = process.argv.indexOf('--screenshot');
  const env = await start();
  const first = [], stages = [], rooms = Object.fromEntries(ROOMS.map((r) => [r, []]));
  for (let run = 0; run < RUNS; run++) {
    const game = await GamePage.open(await env.context());
    const at = await game.page.evaluate(() => [Module.qvMainAt, Module.qvContentAt, Module.qvGameStartedAt, Module.qvFirstFrameAt]);
    first.push(at[3]);
    stages.push([at[0], at[1] - at[0], at[2] - at[1], at[3] - at[2]]);
    await game.pointOf('/play_btn', 20000);  // the loader is over
    await game.page.waitForFunction(() => performance.now() > Module.qvFirstFrameAt + 10000, {timeout: 20000});
    for (const room of ROOMS) {
      await game.page.evaluate(() => Module._qv_longest_frame());
      await game.page.evaluate((r) => Module.ccall('qv_set', null, ['string', 'string'], ['screen', r]), room);
      await sleep(2500);
      rooms[room].push(await game.page.evaluate(() => Module._qv_longest_frame()));
      if (run === 0 && room === 'main' && shotAt > 0) await game.page.screenshot({path: process.argv[shotAt + 1]});
    }
    if (game.errors.length) console.log('page errors:', game.errors);
    await game.page.browserContext().close();
  }
  await env.close();

  console.log(`first frame after navigation: ${median(first).toFixed(0)} ms (range ${range(first)})`);
  const names = ['runtime ready', 'content loaded', 'game started', 'first frame drawn'];
  names.forEach((name, i) => {
    const xs = stages.map((s) => s[i]);
    console.log(`  ${name}: ${median(xs).toFixed(0)} ms (range ${range(xs)})`);
  });
  for (const room of ROOMS)
    console.log(`first visit of ${room}: longest frame ${median(rooms[room]).toFixed(1)} ms (range ${range(rooms[room])})`);
  let raw = 0, gz = 0, br = 0;
  const files = (dir) => fs.readdirSync(dir, {withFileTypes: true})
    .flatMap((e) => (e.isDirectory() ? files(path.join(dir, e.name)) : [path.join(dir, e.name)]));
  for (const f of files(SITE)) {
    const body = fs.readFileSync(f);
    raw += body.length;
    gz += zlib.gzipSync(body, {level: 9}).length;
    br += zlib.brotliCompressSync(body).length;
  }
  const mb = (n) => (n / 1e6).toFixed(2);
  console.log(`download: ${mb(raw)} MB as served, ${mb(gz)} MB gzip, ${mb(br)} MB brotli`);
})();
