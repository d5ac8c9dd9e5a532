// The web edition in headless Chromium: the page loads cleanly, the title screen shows,
// level 1 is played by the keyboard to the win panel, the saved "Level" and "Money" survive
// a reload, a press on the on-screen stick moves the character, and leaving the page ducks the
// music and pauses the level, the options' SCREEN takes the page fullscreen, and jump rebound on
// the controls page by the keyboard is kept and played with.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, open, state, advance, artefacts } from './harness.mjs';

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

const find = (st, p) => st.objects.find((o) => o.path === p);
const shown = (st, p) => !!find(st, p)?.activeInHierarchy;
const player = (st) => st.objects.find((o) => o.tag === 'Player');
const pref = (st, key) => st.prefs[key]?.value;
const settle = (ms) => new Promise((r) => setTimeout(r, ms));

// Frames run, then the browser gets time to decode the pictures those frames asked for.
// One key press as a player makes it: down for a frame, up, then `after` frames (menus wait half
// a second between moves).
async function tap(page, key, after) {
  await page.keyboard.down(key);
  await advance(page, 1);
  await page.keyboard.up(key);
  await advance(page, after);
}

async function advanceAndDecode(page, frames) {
  await advance(page, frames);
  await settle(500);
  await advance(page, 1);
}

// Pixels of a screenshot, counted by colour: [r, g, b] -> share of the picture.
async function colourShare(page, clip, colours) {
  return page.evaluate(({ clip, colours }) => {
    const c = document.querySelector('#game');
    const ctx = c.getContext('2d');
    const sx = Math.round(clip.x * c.width), sy = Math.round(clip.y * c.height);
    const w = Math.round(clip.w * c.width), h = Math.round(clip.h * c.height);
    const d = ctx.getImageData(sx, sy, w, h).data;
    const counts = colours.map(() => 0);
    for (let i = 0; i < d.length; i += 4)
      colours.forEach((col, k) => {
        if (Math.abs(d[i] - col[0]) + Math.abs(d[i + 1] - col[1]) + Math.abs(d[i + 2] - col[2]) < 30) counts[k]++;
      });
    return counts.map((n) => n / (d.length / 4));
  }, { clip, colours });
}

test('the title screen shows with no page errors', async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1');
  await advanceAndDecode(page, 40);
  const st = await state(page);
  assert.equal(st.scene.name, 'Menu');
  assert.ok(shown(st, 'Canvas/Title/Buttons/Play'), 'the Play button is up');
  // The red title ribbon with its white letters, the orange PLAY button below it, sky at the left.
  const [red, white] = await colourShare(page, { x: 0.3, y: 0.12, w: 0.4, h: 0.15 }, [[222, 60, 62], [255, 255, 255]]);
  const [orange] = await colourShare(page, { x: 0.38, y: 0.39, w: 0.24, h: 0.1 }, [[242, 132, 44]]);
  const [sky] = await colourShare(page, { x: 0, y: 0.2, w: 0.15, h: 0.2 }, [[98, 157, 233], [136, 186, 242]]);
  assert.ok(red > 0.3, `title ribbon share ${red}`);
  assert.ok(white > 0.05, `title letters share ${white}`);
  assert.ok(orange > 0.4, `PLAY button share ${orange}`);
  assert.ok(sky > 0.2, `sky share ${sky}`);
  await page.screenshot({ path: path.join(artefacts, 'web-title.png') });
  // The canvas fills the window and follows its size.
  const size = () => page.evaluate(() => [document.querySelector('#game').width, document.querySelector('#game').height]);
  assert.deepEqual(await size(), [960, 540]);
  await page.setViewportSize({ width: 1280, height: 720 });
  await advance(page, 1);
  assert.deepEqual(await size(), [1280, 720]);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a held button shows its pressed tint on its picture', async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1');
  await advanceAndDecode(page, 40);
  const play = { x: 0.38, y: 0.39, w: 0.24, h: 0.1 };
  const [orange] = await colourShare(page, play, [[242, 132, 44]]);
  const box = await page.locator('#game').boundingBox();
  await page.mouse.move(box.x + box.width * 0.5, box.y + box.height * 0.43);
  await page.mouse.down();
  await advance(page, 2);
  const [pressed] = await colourShare(page, play, [[242, 132, 44]]);
  await page.mouse.up();
  assert.ok(orange > 0.4, `PLAY button share ${orange}`);
  assert.ok(pressed < orange / 2, `the pressed PLAY button is tinted (${pressed} of its own orange left)`);
  await context.close();
});

// Level 4 is a map drawn in the level editor: the page gets the scene the importer makes of it when
// the data is packed, and draws its ground from the tile sheet, one renderer per layer.
test('level 4, drawn in the level editor, opens on its tile ground', async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1&scene=4');
  await advanceAndDecode(page, 60);
  const st = await state(page);
  assert.equal(st.scene.name, '4');
  assert.ok(shown(st, 'Ground/Tiles ground'), 'the ground layer\'s tile renderer is there');
  await page.screenshot({ path: path.join(artefacts, 'web-level4.png') });
  // The ground's fill below the character, and the HUD's texts from the game's tables.
  const [dirt] = await colourShare(page, { x: 0.3, y: 0.85, w: 0.4, h: 0.15 }, [[150, 96, 62]]);
  assert.ok(dirt > 0.3, `ground fill share ${dirt}`);
  assert.ok(!page.logs.some((l) => /no table has the key|no localization tables/.test(l)),
            page.logs.filter((l) => /Localization/.test(l)).join('\n'));
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The keys of the checked-in keyboard run of level 1, pressed on the page at the same frames.
function keyboardRun() {
  const here = path.dirname(fileURLToPath(import.meta.url));
  const file = process.env.PLATFORMER_LEVEL1_SCRIPT || path.join(here, 'level1_keyboard.json');
  const events = JSON.parse(fs.readFileSync(file, 'utf8')).events;
  const keys = { 32: 'Space', 27: 'Escape', 13: 'Enter' };
  const byFrame = new Map();
  const add = (frame, action) => byFrame.set(frame, [...(byFrame.get(frame) || []), action]);
  let held = null;
  for (const e of events) {
    if ('key' in e) add(e.frame, [e.down ? 'down' : 'up', keys[e.key]]);
    if (e.axis === 'Horizontal') {
      const key = e.value > 0 ? 'ArrowRight' : e.value < 0 ? 'ArrowLeft' : null;
      const was = held;
      if (was) add(e.frame, ['up', was]);
      if (key) add(e.frame, ['down', key]);
      held = key;
    }
  }
  return [...byFrame.entries()].sort((a, b) => a[0] - b[0]);
}

async function playTo(page, run, from, to) {
  let frame = from;
  for (const [at, actions] of run) {
    if (at < from || at >= to) continue;
    if (at > frame) frame += await advance(page, at - frame);
    for (const [how, key] of actions) await page.keyboard[how](key);
  }
  if (to > frame) frame += await advance(page, to - frame);
  return frame;
}

test('the keyboard plays level 1 to the win panel, and Level and Money survive a reload', async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1&scene=1');
  await page.focus('#game');
  const run = keyboardRun();
  assert.ok(run.length > 10, 'the keyboard run has its keys');

  let frame = await playTo(page, run, 0, 60);
  let st = await state(page);
  assert.equal(st.timeScale, 1, 'the dialog was read with Space and closed');
  frame = await playTo(page, run, frame, 170);
  st = await state(page);
  assert.ok(shown(st, 'Canvas/Pause'), 'Escape paused');
  frame = await playTo(page, run, frame, 820);
  st = await state(page);
  assert.ok(shown(st, 'Canvas/Win'), 'the win panel is up');
  assert.equal(pref(st, 'Level'), 1);
  assert.equal(pref(st, 'Money'), 10, 'every coin of the level');
  await advanceAndDecode(page, 1);
  await page.screenshot({ path: path.join(artefacts, 'web-level1-win.png') });
  assert.deepEqual(page.errors, []);

  await page.reload();
  await page.waitForFunction(() => window.platformer && window.platformer.frame >= 0);
  await advance(page, 2);
  st = await state(page);
  assert.equal(pref(st, 'Level'), 1, 'Level came back from localStorage');
  assert.equal(pref(st, 'Money'), 10, 'Money came back from localStorage');
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A level entered from the menu loads its scene the asynchronous way; a page without a worker
// for it once waited for ever on the first frame, hence the time limit.
test('from the title screen the keyboard alone opens the map and starts level 1', { timeout: 60_000 }, async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1');
  await page.focus('#game');
  await advance(page, 10);
  const press = (key) => tap(page, key, 1);
  await press('Enter'); // PLAY, selected when the menu opens
  await advance(page, 30);
  let st = await state(page);
  assert.ok(shown(st, 'Canvas/Map'), 'Return on PLAY opened the map');
  await press('Enter'); // the map's first level
  await advance(page, 60);
  st = await state(page);
  assert.equal(st.scene.name, '1', 'level 1 is loaded');
  assert.ok(player(st), 'with its player');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the page has no QUIT: it is gone from the title and the keys that reached it quit nothing', async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1');
  await page.focus('#game');
  await advance(page, 10);
  const press = (key) => tap(page, key, 35); // past the half-second pause between moves
  let st = await state(page);
  assert.equal(shown(st, 'Canvas/Title/Links/Quit'), false, 'no QUIT on the title, icon and label included');
  assert.equal(shown(st, 'Canvas/Title/Links/Quit/Label'), false);
  // Down to the links, three steps right (once onto QUIT on the desktop), Return.
  for (const key of ['ArrowDown', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'Enter']) await press(key);
  assert.equal(await advance(page, 10), 10, 'the page still runs its frames');
  st = await state(page);
  assert.equal(st.scene.name, 'Menu');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('the level music plays through Web Audio at the decibel level of its group', async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1&scene=1');
  await page.focus('#game');
  await page.keyboard.press('ArrowRight');  // browsers start sound at the first key or press
  await advance(page, 5);
  await settle(500);  // decoding
  await advance(page, 1);
  const music = (await page.evaluate(() => window.platformer.voices())).filter((v) => /music_level/.test(v.path));
  assert.equal(music.length, 1, 'one music voice');
  assert.ok(music[0].loop, 'the music loops');
  assert.ok(music[0].started, 'decoded and started');
  assert.equal(music[0].context, 'running');
  // Scene 1 plays it at volume 0.6 in the Music group, which "Sound Settings" sets to -4 dB.
  assert.ok(Math.abs(music[0].gain - 0.6 * 10 ** (-4 / 20)) < 1e-3, `gain ${music[0].gain}`);
  await context.close();
});

test('a damaged stored value is set aside and the other keys load', async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1');
  await page.evaluate(() => localStorage.setItem('platformer.prefs',
    JSON.stringify({ Money: { int: 25 }, Level: { int: 'three' }, Volume: { float: 'loud' } })));
  await page.reload();
  await page.waitForFunction(() => window.platformer && window.platformer.frame >= 0);
  await advance(page, 2);
  const st = await state(page);
  assert.equal(pref(st, 'Money'), 25);
  assert.notEqual(pref(st, 'Level'), 'three');
  const aside = JSON.parse(await page.evaluate(() => localStorage.getItem('platformer.prefs.damaged')));
  assert.deepEqual(aside, { Level: { int: 'three' }, Volume: { float: 'loud' } });
  assert.equal(page.logs.filter((l) => /unreadable values/.test(l)).length, 1, 'one log line');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a storage that refuses writes is reported once, play goes on, and the changes land later', async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1&scene=1');
  await page.focus('#game');
  await page.evaluate(() => {
    window.realSetItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await playTo(page, keyboardRun(), 0, 820);
  let st = await state(page);
  assert.ok(shown(st, 'Canvas/Win'), 'the level was played to the end');
  assert.equal(pref(st, 'Money'), 10, 'the coins are kept in memory');
  assert.equal(page.logs.filter((l) => /refused the write/.test(l)).length, 1, 'one log line');
  assert.equal(await page.evaluate(() => localStorage.getItem('platformer.prefs')), null);
  await page.evaluate(() => { Storage.prototype.setItem = window.realSetItem; });
  await advance(page, 1);
  const stored = JSON.parse(await page.evaluate(() => localStorage.getItem('platformer.prefs')));
  assert.deepEqual(stored.Money, { int: 10 });
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('nothing is written to localStorage while nothing changes', async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1');
  await advance(page, 5);
  const writes = await page.evaluate(() => {
    let n = 0;
    const set = Storage.prototype.setItem;
    Storage.prototype.setItem = function (...a) { n++; return set.apply(this, a); };
    window.platformer.advance(120);
    Storage.prototype.setItem = set;
    return n;
  });
  assert.equal(writes, 0);
  await context.close();
});

test('a pointer press on the on-screen stick moves the character', async () => {
  const context = await browser.newContext();
  // The WebGL edition hides the stick; the phone editions' profile shows it in the same page.
  const page = await open(context, server.url + '?step=1&scene=1&edition=Quillfen');
  await advanceAndDecode(page, 44);
  // Read the opening dialog with Space on the frames the keyboard run does (45, 47, 49).
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.down('Space');
    await advance(page, 1);
    await page.keyboard.up('Space');
    await advance(page, 1);
  }
  await advance(page, 10);
  let st = await state(page);
  assert.ok(shown(st, 'Canvas/HUD/Stick'), 'the stick is shown');
  const x0 = player(st).position[0];
  await advance(page, 30);
  st = await state(page);
  assert.ok(Math.abs(player(st).position[0] - x0) < 0.05, 'the character stands while nothing is pressed');
  const box = await page.locator('#game').boundingBox();
  // The stick's base sits at the lower left; pressing right of its centre pushes right.
  await page.mouse.move(box.x + box.width * 0.146 + 45, box.y + box.height * 0.76);
  await page.mouse.down();
  await advance(page, 40);
  st = await state(page);
  await page.mouse.up();
  assert.ok(player(st).position[0] > x0 + 0.5, `moved from ${x0} to ${player(st).position[0]}`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('leaving the page ducks the music at once, and coming back finds it up again and the level paused', async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1&scene=2');
  await page.focus('#game');
  await page.keyboard.press('ArrowRight');  // sound starts at the first key
  await advance(page, 90);
  await settle(500);  // decoding
  await advance(page, 1);
  const musicGain = async () =>
    (await page.evaluate(() => window.platformer.voices())).filter((v) => /music_level/.test(v.path))[0]?.gain;
  const full = await musicGain();
  assert.ok(full > 0.1, `the music plays (${full})`);
  const duck = 10 ** (-12 / 20);

  // The tab is hidden: the browser may run no frame until it shows again, so the page ducks now.
  await page.evaluate(() => {
    window.dispatchEvent(new Event('blur'));
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.ok(Math.abs((await musicGain()) - full * duck) < 1e-3, 'lowered before any frame ran');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: false, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    window.dispatchEvent(new Event('focus'));
  });
  await advance(page, 3);
  const st = await state(page);
  assert.ok(Math.abs((await musicGain()) - full) < 1e-3, 'back up with the focus');
  assert.ok(shown(st, 'Canvas/Pause'), 'the pause panel waits');
  assert.equal(st.timeScale, 0);

  // Another window takes the focus while the page stays visible: frames go on, the music ducks.
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await advance(page, 2);
  assert.ok(Math.abs((await musicGain()) - full * duck) < 1e-3, 'ducked while out of focus');
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  await advance(page, 2);
  assert.ok(Math.abs((await musicGain()) - full) < 1e-3);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('SCREEN on the options\' second page takes the page fullscreen and keeps it, and leaving by the browser is kept too', { timeout: 60_000 }, async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1');
  await page.focus('#game');
  await advance(page, 10);
  const press = (key) => tap(page, key, 40);  // past the navigation's pause between moves
  await press('ArrowRight');
  await press('ArrowRight');
  await press('Enter');  // OPTIONS
  await press('ArrowUp');
  await press('ArrowRight');
  await press('Enter');  // SETTINGS
  let st = await state(page);
  assert.ok(shown(st, 'Canvas/Options/Settings Page'), 'the second page is open');
  assert.ok(shown(st, 'Canvas/Options/Settings Page/Window Mode Windowed'));
  await press('Enter');  // SCREEN, the first of its row
  st = await state(page);
  assert.equal(await page.evaluate(() => !!document.fullscreenElement), true, 'the page went fullscreen');
  assert.equal(pref(st, 'platform.fullscreen'), 1);
  assert.ok(shown(st, 'Canvas/Options/Settings Page/Window Mode Fullscreen'));

  await page.evaluate(() => document.exitFullscreen());  // as the browser's Escape does
  await settle(200);
  await advance(page, 2);
  st = await state(page);
  assert.equal(pref(st, 'platform.fullscreen'), 0, 'leaving by the browser is the choice now');
  assert.ok(shown(st, 'Canvas/Options/Settings Page/Window Mode Windowed'));
  await page.keyboard.press('ArrowLeft');
  await advance(page, 2);
  assert.equal(await page.evaluate(() => !!document.fullscreenElement), false, 'the next key does not bring it back');
  assert.deepEqual(page.errors, []);

  // A stored fullscreen choice waits for the player's first key after a load: browsers allow no sooner.
  await page.evaluate(() => localStorage.setItem('platformer.prefs', JSON.stringify({ 'platform.fullscreen': { int: 1 } })));
  await page.reload();
  await page.waitForFunction(() => window.platformer && window.platformer.frame >= 0);
  await advance(page, 2);
  assert.equal(await page.evaluate(() => !!document.fullscreenElement), false, 'not before a gesture');
  assert.equal(pref(await state(page), 'platform.fullscreen'), 1, 'and the choice is not lost meanwhile');
  await page.focus('#game');
  await page.keyboard.press('ArrowRight');
  await settle(200);
  await advance(page, 2);
  assert.equal(await page.evaluate(() => !!document.fullscreenElement), true, 'the first key carries it out');
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The controls page in the browser, by the keyboard alone: jump moves to X, the binding is kept in
// localStorage, and after a reload level 1 jumps on X and not on Space.
test('the keyboard alone rebinds jump on the controls page and level 1 plays with it after a reload', { timeout: 60_000 }, async () => {
  const context = await browser.newContext();
  const page = await open(context, server.url + '?step=1');
  await page.focus('#game');
  await advance(page, 10);
  // Right twice to OPTIONS (moves half a second apart), Return; up to BACK, right past SETTINGS to
  // CONTROLS, Return.
  for (const key of ['ArrowRight', 'ArrowRight', 'Enter', 'ArrowUp', 'ArrowRight', 'ArrowRight', 'Enter']) await tap(page, key, 35);
  let st = await state(page);
  assert.ok(shown(st, 'Canvas/Options/Controls'), 'the controls page is open');
  for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter', 'KeyX']) await tap(page, key, 3);
  st = await state(page);
  assert.match(pref(st, 'platform.bindings') ?? '', /(^|;)jump=120,0,330,0(;|$)/);
  assert.equal(find(st, 'Canvas/Options/Controls/Message').components.find((c) => c.type === 'Text').fields.text, 'JUMP: X');
  await advance(page, 5); // the change reaches localStorage at the next flush

  const level = await open(context, server.url + '?step=1&scene=1');
  await level.focus('#game');
  const press = (key) => tap(level, key, 1);
  for (let i = 0; i < 120 && !shown(await state(level), 'Controls Dialog/Dialog Canvas/Panel'); i++) await advance(level, 1);
  for (let i = 0; i < 3; i++) await press('Enter'); // the tutorial dialog
  await advance(level, 20);
  st = await state(level);
  assert.equal(st.timeScale, 1, 'the dialog is closed');
  await press('Space');
  await advance(level, 13);
  st = await state(level);
  assert.ok(player(st).position[1] < 0.6, 'Space no longer jumps');
  await press('KeyX');
  await advance(level, 13);
  st = await state(level);
  assert.ok(player(st).position[1] > 1.2, 'X jumps');
  assert.deepEqual(page.errors, []);
  assert.deepEqual(level.errors, []);
  await context.close();
});
