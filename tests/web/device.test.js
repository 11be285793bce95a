// The page as a phone's device in a real browser (./web --test): the stage fitted to the
// viewport as the phone turns, the browser's back and Escape as the back key, and the sound
// that waits for the first touch and follows the page's visibility.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert');
const {start, GamePage, expectState, sleep, PHONE} = require('./browser.js');

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

// From the menu into room one, by touch.
async function enterRoomOne(game) {
  await game.tap('/play_btn', 20000);  // after the loader
  await sleep(800);  // the instruction page's way in
  await game.tap('/next_btn');
  await expectState(game, ['screen', 'main'], undefined, 3000);
}

// Where the canvas lies in the viewport, its size in pixels, and what it shows: the mean
// brightness of each cell of a 20 by 12 grid over the whole canvas.
function look(game) {
  return game.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    const w = canvas.width, h = canvas.height;
    const d = Module.qvCanvasContext.getImageData(0, 0, w, h).data;
    const cells = [];
    for (let gy = 0; gy < 12; gy++) {
      for (let gx = 0; gx < 20; gx++) {
        let sum = 0, n = 0;
        for (let y = Math.floor(gy * h / 12); y < Math.floor((gy + 1) * h / 12); y += 2) {
          for (let x = Math.floor(gx * w / 20); x < Math.floor((gx + 1) * w / 20); x += 2, n += 3) {
            const i = (y * w + x) * 4;
            sum += d[i] + d[i + 1] + d[i + 2];
          }
        }
        cells.push(sum / n);
      }
    }
    return {rect: {x: r.left, y: r.top, w: r.width, h: r.height}, pixels: [w, h], cells};
  });
}

// The canvas is the largest 5:3 place in the viewport, centred, and holds as many pixels as
// the screen gives it (at most two per stage pixel).
function assertFitted({rect, pixels}, viewport, what) {
  const s = Math.min(viewport.width / 800, viewport.height / 480);
  const near = (a, b, d = 1) => Math.abs(a - b) <= d;
  const ok = near(rect.w, 800 * s) && near(rect.h, 480 * s) &&
      near(rect.x, (viewport.width - rect.w) / 2) && near(rect.y, (viewport.height - rect.h) / 2);
  assert.ok(ok, `${what}: the stage at ${JSON.stringify(rect)} in ${viewport.width}x${viewport.height}`);
  const px = Math.min(s * viewport.deviceScaleFactor, 2);
  assert.deepStrictEqual(pixels, [Math.round(800 * px), Math.round(480 * px)], `${what}: the canvas's pixels`);
}

test('the stage is fitted whole into the viewport in portrait and again when the phone turns', async () => {
  const portrait = {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: false};
  const landscape = {...portrait, width: 915, height: 412, isLandscape: true};
  const game = await GamePage.open(await env.context(), {viewport: portrait});
  await game.pointOf('/play_btn', 20000);  // the menu, after the loader
  await sleep(300);
  const upright = await look(game);
  assertFitted(upright, portrait, 'portrait');

  await game.page.setViewport(landscape);
  await sleep(300);
  const turned = await look(game);
  assertFitted(turned, landscape, 'turned');
  // The same menu drawn whole at both sizes: a canvas drawn in part, or at the size it had
  // before, differs by far more than the snow does.
  const diff = turned.cells.reduce((sum, c, i) => sum + Math.abs(c - upright.cells[i]), 0) / turned.cells.length;
  assert.ok(diff < 8, `the menu after the turn differs from the upright one by ${diff.toFixed(1)} a cell`);

  // And a touch on the turned stage reaches the game.
  await enterRoomOne(game);
  assert.deepStrictEqual(game.errors, []);
  await game.page.close();
});

test('the browser\'s back and Escape open the exit dialog, and the page stays', async () => {
  const game = await GamePage.open(await env.context());
  await enterRoomOne(game);
  await game.evaluate(() => { window.qvSamePage = true; });
  const dialog = (open) => expectState(game, ['var', 'isBackground', String(open)], undefined, 3000);

  for (const [how, press] of [
    ['back', () => game.page.goBack()],
    ['Escape', () => game.page.keyboard.press('Escape')],
    ['back again', () => game.page.goBack()],
  ]) {
    await press();
    await dialog(true).catch((e) => { throw new Error(`${how}: ${e.message}`); });
    await game.tap('/ext_level/exNo');
    await dialog(false);
  }
  assert.ok(await game.evaluate(() => window.qvSamePage === true), 'the page was left');
  await expectState(game, ['screen', 'main']);
  assert.deepStrictEqual(game.errors, []);
  await game.page.close();
});

test('the sound starts on the first touch, and stops with the game while the page is hidden', async () => {
  const game = await GamePage.open(await env.context(), {viewport: PHONE});
  const sound = () => game.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  await game.waitFor(() => Module.SDL2 && Module.SDL2.audioContext, 5000, 'the sound opened');
  await sleep(300);
  assert.strictEqual(await sound(), 'suspended', 'the sound before any touch');
  await enterRoomOne(game);
  await game.waitFor(() => Module.SDL2.audioContext.state === 'running', 2000, 'the sound running after the touches');

  await game.setHidden(true);
  await game.waitFor(() => Module.SDL2.audioContext.state === 'suspended', 2000, 'the sound suspended while hidden');
  // The game goes to the background at once, as on a phone (it pauses and saves), though a
  // hidden page is given no frames.
  await expectState(game, ['var', 'timedeactive', 'true']);
  await sleep(1500);
  await game.setHidden(false);
  await game.waitFor(() => Module.SDL2.audioContext.state === 'running', 2000, 'the sound running again');
  await expectState(game, ['var', 'timedeactive', 'false']);
  const shownAt = Number((await game.state()).fields.timerunss);
  await expectState(game, ['var', 'timerunss', String(shownAt + 2)], 'the clock runs on', 4000);
  assert.deepStrictEqual(game.errors, []);
  await game.page.close();
});
