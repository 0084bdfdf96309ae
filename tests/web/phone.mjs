// A phone in Debian's chromium for the browser tests: a touch viewport held upright or sideways at
// device scale 3, what the page says on its console, the game's state through its test hook
// (window.korvane), game frames waited for, and real touch events (CDP Input.dispatchTouchEvent)
// at places given in the game's 1920 x 1080 display space, mapped into the letterboxed canvas.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

export const kUpright = { width: 390, height: 844 };
export const kSideways = { width: 844, height: 390 };

// Records every room the page's game stands in, in window.__kvRooms: each time the page loop
// publishes its figures (once per animation frame, after that frame's ticks; a room that lasts
// fewer ticks than a frame runs can still be missed), and, should the hook publish differently,
// once per animation frame as seen through window.korvane.state().
function roomTrace() {
  const rooms = [];
  window.__kvRooms = rooms;
  const note = (room) => {
    if (room && rooms[rooms.length - 1] !== room) rooms.push(room);
  };
  let figures;
  const korvane = {};
  Object.defineProperty(korvane, 'figures', {
    configurable: true,
    enumerable: true,
    get: () => figures,
    set: (value) => {
      figures = value;
      note(value && value.room);
    },
  });
  window.korvane = korvane;
  const look = () => {
    const k = window.korvane;
    if (k && typeof k.state === 'function') note(k.state().room);
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

export class Phone {
  constructor(context, page, cdp, artifacts) {
    this.context = context;
    this.page = page;
    this.cdp = cdp;
    this.artifacts = artifacts;
    this.problems = []; // console errors, page errors, failed requests
    this.messages = []; // everything else the console said
    this.watch(page);
  }

  // A fresh phone (its own storage) with the page not loaded yet.
  static async open(browser, { viewport = kSideways, artifacts }) {
    const context = await browser.newContext({
      viewport,
      screen: viewport,
      deviceScaleFactor: 3,
      isMobile: true,
      hasTouch: true,
      locale: 'en-US',
    });
    await context.addInitScript(roomTrace);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    return new Phone(context, page, cdp, artifacts);
  }

  watch(page) {
    page.on('console', (m) => {
      const line = `${m.type()}: ${m.text()}`;
      (m.type() === 'error' ? this.problems : this.messages).push(line);
    });
    page.on('pageerror', (e) => this.problems.push(`page error: ${e.message}`));
    page.on('requestfailed', (r) => this.problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    page.on('response', (r) => {
      if (r.status() >= 400) this.problems.push(`HTTP ${r.status()}: ${r.url()}`);
    });
  }

  // The tab closed and the page opened again in a new one (the browser's storage stays).
  async reopenTab(url) {
    await this.page.close();
    this.page = await this.context.newPage();
    this.cdp = await this.context.newCDPSession(this.page);
    this.watch(this.page);
    await this.load(url);
  }

  async close() {
    await this.context.close();
  }

  // ---- the page and the game's state ----

  async load(url) {
    await this.page.goto(url, { waitUntil: 'load' });
  }

  // The game's test hook: { room, frame, fps, tickMs, enemies }, or null before the game started.
  state() {
    return this.page.evaluate(() => (window.korvane && window.korvane.state ? window.korvane.state() : null));
  }

  rooms() {
    return this.page.evaluate(() => window.__kvRooms || []);
  }

  // Waits until the first frame was drawn.
  async ready(timeout = 60000) {
    await this.page.waitForFunction(() => window.korvane && window.korvane.ready === true, null, { timeout });
  }

  // Waits until the game stands in the named room; a timeout names the room it stood in.
  async room(name, timeout = 30000) {
    try {
      await this.page.waitForFunction((n) => window.korvane?.state?.().room === n, name, { timeout });
    } catch (e) {
      const s = await this.state().catch(() => null);
      throw new Error(`room ${name} not reached in ${timeout} ms (the game is in ${s ? s.room : 'no room'})`);
    }
  }

  // Waits until the game has run `count` more ticks (each a 60th of a second of game time).
  async frames(count) {
    const start = (await this.state()).frame;
    const timeout = Math.max(5000, count * 100);
    await this.page.waitForFunction((n) => window.korvane.state().frame >= n, start + count, { timeout });
  }

  // ---- touch, in the game's 1920 x 1080 display space ----

  // The canvas's picture inside its box (the page letterboxes it; the box may also be larger).
  async canvasBox() {
    return this.page.evaluate(() => {
      const r = document.getElementById('game').getBoundingClientRect();
      const scale = Math.min(r.width / 1920, r.height / 1080);
      return { left: r.left + (r.width - 1920 * scale) / 2, top: r.top + (r.height - 1080 * scale) / 2, scale };
    });
  }

  async touch(type, points) {
    const box = await this.canvasBox();
    const touchPoints = points.map(([x, y]) => ({
      x: box.left + x * box.scale,
      y: box.top + y * box.scale,
      id: 0,
      radiusX: 1,
      radiusY: 1,
      force: 1,
    }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async press(x, y) {
    await this.touch('touchStart', [[x, y]]);
  }

  async move(x, y) {
    await this.touch('touchMove', [[x, y]]);
  }

  async release() {
    await this.touch('touchEnd', []);
  }

  // A finger down for two frames and up, then two frames more (the game sees one press, one release).
  async tap(x, y) {
    await this.press(x, y);
    await this.frames(2);
    await this.release();
    await this.frames(2);
  }

  // A finger down at `from`, moved to `to` in `steps` moves a frame apart, held there `hold` frames
  // and lifted.
  async drag(from, to, { steps = 4, hold = 6 } = {}) {
    await this.press(...from);
    await this.frames(2);
    for (let i = 1; i <= steps; ++i) {
      await this.move(from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps);
      await this.frames(1);
    }
    await this.frames(hold);
    await this.release();
    await this.frames(2);
  }

  // ---- what is kept ----

  // Once the pictures asked for are decoded (they are not drawn before) and a frame drew them, or
  // at once (a room that lasts less than a second).
  async screenshot(name, { atOnce = false } = {}) {
    if (!atOnce) {
      await this.page
        .waitForFunction(() => !window.kvPicturesPending || window.kvPicturesPending() === 0, null, { timeout: 5000 })
        .catch(() => {}); // a picture still decoding shows as missing in the screenshot
      await this.frames(2);
    }
    mkdirSync(this.artifacts, { recursive: true });
    const path = join(this.artifacts, `${name}.png`);
    await this.page.screenshot({ path });
    return path;
  }

  // The saved file whose name the localStorage key holds, as text (null when there is none).
  savedFile(fileName) {
    return this.page.evaluate((name) => {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key.includes(name)) return localStorage.getItem(key);
      }
      return null;
    }, fileName);
  }

  storageKeys() {
    return this.page.evaluate(() => Object.keys(localStorage));
  }

  // Console errors and page errors so far, as one text ('' when there were none).
  problemReport() {
    return this.problems.join('\n');
  }
}
