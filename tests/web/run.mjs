// The game in a real browser: Debian's chromium, driven by playwright-core, on a phone's touch
// viewport (390 x 844 upright, 844 x 390 sideways, device scale 3). Serves build/web (built before
// by `bash scripts/web.sh build`; this builds nothing) on a free localhost port and checks that the
// page loads without a console error, asks for the phone to be turned while it is upright, goes
// through the first run, plays the training camp's fourteen stages by touch to a normal start,
// plays the first level by touch from its card to its end (tanks dragged from their pad, the
// coins it sees tapped), keeps the save files over a reload and a closed tab,
// shows the loader to a returning player, reads a damaged save as the defaults, keeps the last
// good save when the browser refuses a write, starts the sound on the first touch and plays the
// battle's music (through an AudioWorklet and through the plain-http fallback), silent while the
// tab is hidden and heard again after a battle left while paused, and measures the frame rate with
// 50 enemies on the field (bench.html; printed, never judged). Screenshots are kept in
// build/web-test-artifacts/.
//
//     node tests/web/run.mjs      (chromium from KV_CHROMIUM, /usr/bin/chromium or the PATH)
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { serve } from './server.mjs';
import { Phone, kSideways, kUpright } from './phone.mjs';
import { places } from './places.mjs';
import { coinsInSight } from './coins.mjs';
import { readIni } from './ini.mjs';
import { measureFrameRate } from './frame_rate.mjs';

const kRoot = fileURLToPath(new URL('../..', import.meta.url));
const kSite = join(kRoot, 'build', 'web');
const kBenchSite = join(kRoot, 'build', 'web-bench'); // bench.html, built apart from the page
const kArtifacts = join(kRoot, 'build', 'web-test-artifacts');
const kSettings = '.01nset101tiw.o10'; // core/save.h
const kProgress = '.00nset202tiw.o10';

function findChromium() {
  if (process.env.KV_CHROMIUM) return process.env.KV_CHROMIUM;
  if (existsSync('/usr/bin/chromium')) return '/usr/bin/chromium';
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    const candidate = join(dir, 'chromium');
    if (dir && existsSync(candidate)) return candidate;
  }
  return null;
}

let browser, site;

before(async () => {
  const executablePath = findChromium();
  assert.ok(executablePath, 'no chromium: install it (scripts/install-deps.sh test) or set KV_CHROMIUM');
  assert.ok(existsSync(join(kSite, 'index.html')), 'no build/web/index.html: run `bash scripts/web.sh build` first');
  rmSync(kArtifacts, { recursive: true, force: true });
  site = await serve(kSite, kBenchSite);
  browser = await chromium.launch({
    executablePath,
    headless: true,
    args: [
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
});

after(async () => {
  await browser?.close();
  await site?.close();
});

function noProblems(phone) {
  assert.equal(phone.problemReport(), '', 'the page reported errors');
}

function openPhone(viewport = kSideways) {
  return Phone.open(browser, { viewport, artifacts: kArtifacts });
}

// A phone whose storage holds `files` (localStorage key to value) before the game's first load.
async function phoneWithStorage(files) {
  const phone = await openPhone(kSideways);
  await phone.load(`${site.url}blank.html`);
  await phone.page.evaluate((entries) => {
    for (const [key, value] of entries) localStorage.setItem(key, value);
  }, Object.entries(files));
  return phone;
}

// From a menu screen with the menu bar to mission 0's card room: the missions tab, the mission list
// dragged back to the training panel, its entry button.
async function reachTheCardRoom(phone) {
  await phone.tap(...places.missionsTab);
  await phone.room('Rm_Gorevler');
  await phone.frames(60); // the list's slide to panel 1 is over
  await phone.drag(places.missionListDrag.from, places.missionListDrag.to);
  await phone.tap(...places.mission0Button);
  await phone.room('Rm_Gorev_0');
  await phone.frames(30);
}

// Until the battle room ends: every coin seen lying still on the map (at one place in two looks
// in a row) is tapped once; it is picked up when it has left its place by the next look.
async function pickUpCoinsUntilTheEnd(phone, battleRoom) {
  const near = (a, b, d) => Math.hypot(a[0] - b[0], a[1] - b[1]) < d;
  const tapped = [];
  let waiting = []; // tapped places not yet looked at again
  let lastLook = [];
  let pickedUp = 0;
  for (let look = 0; look < 600 && (await phone.state()).room === battleRoom; ++look) {
    const coins = await coinsInSight(phone);
    pickedUp += waiting.filter((place) => !coins.some((c) => near(c, place, 12))).length;
    waiting = [];
    for (const coin of coins) {
      if (!lastLook.some((c) => near(c, coin, 6)) || tapped.some((t) => near(t, coin, 20))) continue;
      await phone.tap(...coin);
      tapped.push(coin);
      waiting.push(coin);
    }
    lastLook = coins;
    await phone.frames(10);
  }
  return { tapped: tapped.length, pickedUp };
}

// The first run is over when the game stands in the training camp.
async function throughTheFirstRun(phone) {
  await phone.ready();
  await phone.room('Rm_Egitimkampi');
  await phone.frames(20);
}

// A normal start is over when the game stands in the main menu.
async function throughTheLoader(phone) {
  await phone.ready();
  await phone.room('Rm_Profil');
  await phone.frames(30);
}

// The coin the training wave leaves lies beside the unit, left of the box of its stage. It is the
// gold seen at one place in four looks 10 frames apart: the blast of each kill is gold too, for
// less than that.
async function campCoin(phone, frames) {
  const near = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]) < 6;
  const looks = [];
  for (let look = 0; look * 10 < frames; ++look) {
    looks.push((await coinsInSight(phone)).filter(([x, y]) => x < 900 && y > 300));
    const last = looks.slice(-4);
    const coin = last.length === 4 && last[3].find((g) => last.every((l) => l.some((other) => near(g, other))));
    if (coin) return coin;
    await phone.frames(10);
  }
  return null;
}

// The training camp's fourteen stages by touch, from its first stage: a tap; the unit dragged from
// the pad into the zone; its menu opened and IMPROVE; START WAVE and both enemies killed; the coin
// tapped; the menu opened and SUPPORT; taps through stages 7 to 14. Screenshots of the stages along
// the way when `shots` is given. The last tap asks for the loader.
async function playTheTrainingCamp(phone, shots = null) {
  const shot = async (name) => shots && (await phone.screenshot(`${shots}-${name}`));
  const onward = async (x, y) => {
    await phone.tap(x, y);
    await phone.frames(10); // the box slides out and the next stage's comes
  };
  await shot('1');
  await onward(...places.campMiddle);
  await shot('2');
  await phone.drag(places.campPad, places.campUnitDrop);
  await phone.frames(10);
  await phone.tap(...places.campUnit);
  await shot('3');
  await onward(...places.campMenuButton);
  await shot('4');
  await phone.tap(...places.campWaveButton);
  const coin = await campCoin(phone, 1200);
  assert.ok(coin, 'the training wave leaves its coin');
  await phone.frames(10);
  await shot('5');
  await phone.tap(...coin);
  await phone.frames(60); // it flies to the corner
  await phone.tap(...places.campUnit);
  await shot('6');
  await onward(...places.campMenuButton);
  for (let stage = 7; stage <= 14; ++stage) {
    if (stage === 13 || stage === 14) await shot(String(stage));
    await onward(...places.campMiddle);
  }
}

// ---- the upright phone ----

test('upright: the page loads without an error and shows the "turn your phone" picture', async () => {
  const phone = await openPhone(kUpright);
  try {
    await phone.load(site.url);
    await phone.ready();
    const turn = await phone.page.evaluate(() => {
      const picture = document.getElementById('turn');
      const box = picture.getBoundingClientRect();
      return {
        shown: getComputedStyle(picture).display !== 'none',
        hasPicture: picture.querySelector('svg') !== null,
        covers: box.width >= innerWidth && box.height >= innerHeight,
        text: picture.textContent.trim(),
      };
    });
    await phone.screenshot('upright');
    assert.ok(turn.shown && turn.hasPicture && turn.covers, `the turn picture: ${JSON.stringify(turn)}`);
    assert.match(turn.text, /Turn your phone/);
    noProblems(phone);
  } finally {
    await phone.close();
  }
});

// ---- the sideways phone: one player's way, test after test ----

let player; // the sideways phone the next tests go on with
let firstRunFiles = {}; // localStorage after a first run: key to value

test('sideways: a first start goes through the first-run room into the training camp, with no error', async () => {
  player = await openPhone(kSideways);
  await player.load(site.url);
  await throughTheFirstRun(player);
  await player.screenshot('first-run');
  const rooms = await player.rooms();
  assert.ok(rooms.indexOf('SRm_ilkgiris') >= 0 && rooms.indexOf('SRm_ilkgiris') < rooms.indexOf('Rm_Egitimkampi'),
    `rooms: ${rooms}`);
  // The first run has chosen the language and seeded the progress.
  assert.ok(readIni(await player.savedFile(kSettings), 'ayarlar', 'Dil'), 'the language is saved');
  assert.equal(readIni(await player.savedFile(kProgress), 'Straiech', 'G0_1'), 'MQ==');
  firstRunFiles = await player.page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
  assert.equal(await player.page.evaluate(() => getComputedStyle(document.getElementById('turn')).display), 'none',
    'no "turn your phone" picture while the phone is sideways');
  const canvas = await player.canvasBox();
  assert.ok(Math.abs(canvas.scale * 1080 - kSideways.height) < 1, `the canvas fills the height: ${JSON.stringify(canvas)}`);
  noProblems(player);
});

test('sideways: the training camp is played by touch through its fourteen stages to a normal start', async () => {
  assert.ok(player, 'the first run came first');
  await playTheTrainingCamp(player, 'camp');
  await player.room('Rm_Profil', 30000);
  const rooms = await player.rooms();
  assert.ok(rooms.lastIndexOf('SRm_Loading') > rooms.indexOf('Rm_Egitimkampi'), `through the loader: ${rooms}`);
  assert.equal(readIni(await player.savedFile(kSettings), 'Sistem', 'ilkgiris'), 'yapildi', 'the marker is saved');
  noProblems(player);
});

test('sideways: the first level is played by touch from its card to the level end', async () => {
  assert.ok(player, 'the training camp came first');
  await player.frames(30);
  await reachTheCardRoom(player);
  await player.screenshot('card-room');
  await player.tap(...places.card('G0_1'));
  await player.room('Rm_Harita_1', 20000);
  await player.frames(2);
  for (const drop of places.tankDrops) await player.drag(places.tankPad, drop);
  await player.frames(60);
  await player.screenshot('battle');
  const coins = await pickUpCoinsUntilTheEnd(player, 'Rm_Harita_1');
  console.log(`# coins: ${coins.tapped} tapped, ${coins.pickedUp} picked up`);
  assert.ok(coins.pickedUp >= 1, `a tapped coin flies to the gold (${JSON.stringify(coins)})`);
  await player.room('Rm_Bolumsonu', 30000);
  await player.frames(60);
  await player.screenshot('level-end');
  const progress = await player.savedFile(kProgress);
  assert.equal(readIni(progress, 'Grolls', 'Grollinpow0'), 'Mw==', 'three stars for mission 0');
  assert.equal(readIni(progress, 'Straiech', 'G0_2'), 'MQ==', 'the next level is open');
  noProblems(player);
});

test('sideways: a reload and a closed tab keep the save files', async () => {
  assert.ok(player, 'the first level came first');
  const won = readIni(await player.savedFile(kProgress), 'Straiech', 'G0_1');
  await player.page.reload({ waitUntil: 'load' });
  await throughTheLoader(player); // the training camp was finished: a normal start
  assert.equal(readIni(await player.savedFile(kProgress), 'Straiech', 'G0_1'), won, 'the win is kept');

  // In a new tab the second level's card opens: the game has read back that the first was won.
  await player.reopenTab(site.url);
  await throughTheLoader(player);
  await reachTheCardRoom(player);
  await player.tap(...places.card('G0_2'));
  await player.room('Rm_Harita_2', 20000);
  noProblems(player);
  await player.close();
  player = null;
});

// ---- fresh phones with prepared storage ----

function firstRunKey(fileName) {
  const key = Object.keys(firstRunFiles).find((k) => k.includes(fileName));
  assert.ok(key, `the first run saved ${fileName} (keys: ${Object.keys(firstRunFiles)})`);
  return key;
}

// The storage of a player who has finished the training camp: the first run's files with the marker.
function returningPlayerFiles() {
  const settingsKey = firstRunKey(kSettings);
  return { ...firstRunFiles, [settingsKey]: `${firstRunFiles[settingsKey].trimEnd()}\n[Sistem]\nilkgiris=yapildi\n` };
}

test('sideways: a returning player sees the loader and then the main menu, not the first run', async () => {
  const phone = await phoneWithStorage(returningPlayerFiles());
  try {
    await phone.load(site.url);
    await phone.ready();
    assert.equal((await phone.state()).room, 'SRm_Loading', 'the first frame is the loader');
    await phone.frames(20);
    await phone.screenshot('loader', { atOnce: true });
    await phone.room('Rm_Profil');
    const rooms = await phone.rooms();
    assert.deepEqual(rooms.slice(0, 1), ['SRm_Loading']);
    assert.ok(!rooms.includes('SRm_ilkgiris'), `rooms: ${rooms}`);
    noProblems(phone);
  } finally {
    await phone.close();
  }
});

test('sideways: a damaged save file reads as the defaults, and the game starts as on a first run', async () => {
  const phone = await phoneWithStorage({
    [firstRunKey(kSettings)]: '\u0000\uffff\ud800 %%% not a file [[[ =\u0007',
    [firstRunKey(kProgress)]: '[Straiech]\nG0_1=!!not-a-number!!\n[Grolls\nGrollinpow0==',
  });
  try {
    await phone.load(site.url);
    await throughTheFirstRun(phone);
    const settings = await phone.savedFile(kSettings);
    const progress = await phone.savedFile(kProgress);
    assert.ok(readIni(settings, 'ayarlar', 'Dil'), 'the language is chosen again');
    assert.equal(readIni(settings, 'ayarlar', 'Muzik'), 'acik');
    assert.equal(readIni(progress, 'Straiech', 'G0_2'), 'MA==', 'the missing keys are seeded');
    noProblems(phone);
  } finally {
    await phone.close();
  }
});

test('sideways: a save the browser refuses to write keeps its last good copy, and the page says so once', async () => {
  const settingsKey = firstRunKey(kSettings);
  const lastGood = '[ayarlar]\nDil=2\n';
  const phone = await phoneWithStorage({ [settingsKey]: lastGood });
  try {
    // The storage is full from now on: every write of the game is refused.
    await phone.page.addInitScript(() => {
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (String(key).startsWith('korvane:')) throw new DOMException('full', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
    });
    await phone.load(site.url);
    await throughTheFirstRun(phone); // the first run writes both save files
    const message = () =>
      phone.page.evaluate(() => {
        const box = document.getElementById('message');
        return { text: box.textContent, shown: getComputedStyle(box).display !== 'none' };
      });
    const said = await message();
    assert.ok(said.shown, 'the page says that the save is not kept');
    assert.match(said.text, /storage is full or blocked/);
    await phone.screenshot('storage-refused');
    assert.equal(await phone.savedFile(kSettings), lastGood, 'the last good copy is kept whole');
    assert.equal(await phone.savedFile(kProgress), null, 'no half-made file is left');

    // Put away, the message does not come back for the next refused writes: the camp's marker, and
    // the next first run's seeding (without the marker, the camp's end leads to a first run again).
    await phone.page.click('#message');
    await playTheTrainingCamp(phone);
    await phone.frames(60);
    const rooms = await phone.rooms();
    assert.ok(rooms.lastIndexOf('SRm_ilkgiris') > rooms.indexOf('Rm_Egitimkampi'), `a first run again: ${rooms}`);
    assert.equal((await phone.state()).room, 'Rm_Egitimkampi');
    assert.equal((await message()).shown, false);
    noProblems(phone);
  } finally {
    await phone.close();
  }
});

// ---- sound ----

// The page's sound hook (platform/web/audio.js): the audio context's state, the track held, the
// loudest sample of the last half second.
function sound(phone) {
  return phone.page.evaluate(() => window.korvane.sound());
}

function setPageHidden(phone, hidden) {
  return phone.page.evaluate((h) => {
    if (h) Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    else delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The longest gap between two animation frames from now on, in window.__kvLongestFrame.
function traceLongestFrame() {
  let last = performance.now();
  window.__kvLongestFrame = 0;
  const look = (now) => {
    window.__kvLongestFrame = Math.max(window.__kvLongestFrame, now - last);
    last = now;
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

// A tap on a button that asks a yes/no question, and Yes tapped on the drawn question. The game runs
// no tick while the question is open, so the waits are the page's own.
async function answerYes(phone, button) {
  await phone.press(...button);
  await phone.frames(2);
  await phone.release();
  await phone.page.waitForTimeout(300);
  await phone.press(...places.questionYes);
  await phone.page.waitForTimeout(150);
  await phone.release();
}

// A page from https or localhost plays through an AudioWorklet; a phone on the local network's
// plain http has none, and the page plays through a ScriptProcessorNode instead.
for (const [output, withoutWorklet] of [
  ['AudioWorklet', false],
  ['ScriptProcessorNode', true],
]) {
  test(`sound (${output}): silent until the first touch, the battle's music heard, silent while hidden, heard after a paused battle`, async () => {
    // A returning player (the training camp finished), straight to the main menu.
    const phone = await phoneWithStorage(returningPlayerFiles());
    try {
      if (withoutWorklet) await phone.context.addInitScript(() => delete window.AudioWorkletNode);
      await phone.load(site.url);
      await throughTheLoader(phone);
      assert.equal((await sound(phone)).context, 'none', 'no audio context before a touch');
      await reachTheCardRoom(phone);
      assert.equal((await sound(phone)).context, 'running', 'the first touch starts the audio');

      await phone.tap(...places.card('G0_1'));
      await phone.room('Rm_Harita_1', 20000);
      await phone.frames(15); // the room is built
      await phone.page.evaluate(traceLongestFrame);
      const asked = Date.now();
      await phone.page.waitForFunction(() => window.korvane.sound().music >= 0, null, { timeout: 15000 });
      const waited = Date.now() - asked;
      await phone.frames(20);
      const longest = await phone.page.evaluate(() => window.__kvLongestFrame);
      console.log(`# music (${output}): arrived ${waited} ms after the battle's 15th frame; longest frame ${longest.toFixed(1)} ms`);
      const playing = await sound(phone);
      assert.ok(playing.peak > 0.02 && playing.peak <= 0.8415, `the music is heard, under the limiter: ${JSON.stringify(playing)}`);

      await setPageHidden(phone, true);
      await phone.page.waitForFunction(() => window.korvane.sound().context === 'suspended', null, { timeout: 5000 });
      await setPageHidden(phone, false);
      await phone.page.waitForFunction(() => window.korvane.sound().context === 'running', null, { timeout: 5000 });

      // Paused, and left for the main menu: the pause holds the sound only until the next level's
      // loader stops all sound, and its loading tune is heard.
      await phone.tap(...places.pauseButton);
      await phone.page.waitForFunction(() => window.korvane.sound().peak === 0, null, { timeout: 5000 });
      await answerYes(phone, places.mainMenuButton);
      await phone.room('Rm_Profil');
      await phone.frames(30); // the fade is over
      await reachTheCardRoom(phone);
      await phone.tap(...places.card('G0_1'));
      await phone.room('Rm_Bolumyukleyici', 20000);
      await phone.page.waitForFunction(() => window.korvane.sound().peak > 0.02, null, { timeout: 5000 });
      noProblems(phone);
    } finally {
      await phone.close();
    }
  });
}

// ---- figures: printed, never judged ----

test('figures: the frame rate with 50 enemies on the field, and the download', async (t) => {
  const download = readdirSync(kSite)
    .map((f) => gzipSync(readFileSync(join(kSite, f)), { level: 9 }).length)
    .reduce((a, b) => a + b, 0);
  console.log(`# download (every file of the page, gzip -9): ${(download / 1e6).toFixed(1)} MB`);
  if (!existsSync(join(kBenchSite, 'bench.html'))) {
    t.skip('no bench.html: build it with `ninja -C build/web-cmake korvane_web_bench`');
    return;
  }
  // As this machine runs it, and with the page's CPU slowed four times, nearer a phone's (this
  // chromium has no GPU: it paints the canvas on the CPU, as a phone's GPU would not).
  for (const slowdown of [1, 4]) {
    const phone = await openPhone(kSideways);
    try {
      if (slowdown > 1) await phone.cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
      const figures = await measureFrameRate(phone, site.url);
      console.log(`# frame rate${slowdown > 1 ? `, CPU slowed ${slowdown}x` : ''}: ${figures.summary}`);
      if (slowdown === 1) await phone.screenshot('busy-battle');
      noProblems(phone);
    } finally {
      await phone.close();
    }
  }
});
