// The game's page in a real browser (./web --test): room one played by touch, the game
// continued after a reload and after the tab was closed, the whole game's script run by the
// page, and not one error logged by the page.
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const {start, GamePage, play, expectState, sleep, ROOT} = require('./browser.js');

const scenario = (name) => fs.readFileSync(path.join(ROOT, 'tests/scenarios', name), 'utf8');
const trueFields = (s) => Object.keys(s.fields).filter((k) => s.fields[k] === 'true').sort();

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

test('room one played by touch comes back whole with Continue after a reload', async () => {
  const game = await GamePage.open(await env.context());
  const {played} = await play(game, scenario('room_one_full_play.play'));
  assert.ok(played > 50, `played ${played} lines`);
  const before = await game.state();
  assert.strictEqual(before.fields.all_wood_hitted, 'true');
  await game.storeWritten();

  await game.page.reload();
  await game.waitFor(() => Module.qvFirstFrameAt !== undefined, 20000, 'the first frame after the reload');
  await game.tap('/loadbtn', 20000);  // after the loader
  // Back in room two, where room one's way right led.
  await expectState(game, ['screen', before.screen], undefined, 3000);
  const after = await game.state();
  assert.deepStrictEqual(after.inventory, before.inventory);
  assert.deepStrictEqual(trueFields(after), trueFields(before), 'every flag set in room one is kept');
  assert.deepStrictEqual(game.errors, []);
  await game.page.close();
});

test('a step taken just before the tab is closed is there in a new tab', async () => {
  const context = await env.context();
  let game = await GamePage.open(context);
  await game.tap('/play_btn', 20000);  // after the loader
  await sleep(800);
  await game.tap('/next_btn');
  await game.tap('/holder/dor/sk2');  // wood piece 8, lying in the room
  await sleep(600);
  assert.deepStrictEqual((await game.state()).inventory, [10]);
  await game.storeWritten();
  const errors = game.errors;
  await game.page.close();

  game = await GamePage.open(context);
  await game.tap('/loadbtn', 20000);
  await expectState(game, ['screen', 'main'], undefined, 3000);
  const s = await game.state();
  assert.deepStrictEqual(s.inventory, [10]);
  assert.strictEqual(s.fields.wood_taken8, 'true');
  assert.deepStrictEqual(errors.concat(game.errors), []);
  await game.page.close();
});

test('the whole game reaches its final state in the page', async () => {
  const game = await GamePage.open(await env.context());
  const answer = await game.call('qv_run_script', scenario('whole_game.play'));
  assert.match(answer, /^ok \d+$/);
  assert.deepStrictEqual(game.errors, []);
  await game.page.close();
});
