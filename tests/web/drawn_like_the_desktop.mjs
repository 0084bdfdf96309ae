// The browser draws what the desktop draws: the training camp (where a first start lands) and a
// card room (reached from a returning player's main menu), by the same taps in the page (a 1920 x
// 1080 viewport, so the canvas is shown pixel for pixel) and in the desktop's headless run (its
// screenshot through the SDL canvas), are compared pixel by pixel. The letters' edges differ (the
// browser does not hint them) and the vector pictures are smoothed by another rasterizer, so a
// small difference is allowed; a picture left out, a wrong place, size, tint or blend is far over
// it. Needs build/release/korvane (the test command builds it first); the screenshots and the
// amplified differences are kept in build/web-test-artifacts/.
//
//     node tests/web/drawn_like_the_desktop.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './server.mjs';

const kRoot = fileURLToPath(new URL('../..', import.meta.url));
const kSite = join(kRoot, 'build', 'web');
const kDesktop = join(kRoot, 'build', 'release', 'korvane');
const kArtifacts = join(kRoot, 'build', 'web-test-artifacts');
// Allowed: the mean of the largest channel difference a pixel, and the share of pixels more than
// 40 off. Measured: under 2 and 0.9 %; the card room's texts 3 px too low gave 3.6 and 1.25 %.
const kMeanLimit = 3;
const kFarShareLimit = 0.01;

// The same ways in both: a first start into the training camp (its welcome over the dimmed field);
// and a returning player's start (the first-run marker saved) through the main menu's missions
// tab to the entry button of the mission that the list shows first (its card room).
const kSettingsFile = '.01nset101tiw.o10'; // core/save.h
const kMarker = '[Sistem]\nilkgiris=yapildi\n';
const kRuns = [
  { name: 'first-start', steps: [{ wait: 100, shot: 'training-camp' }] },
  {
    name: 'returning',
    marker: true,
    steps: [{ wait: 250 }, { tap: [625, 88], wait: 150 }, { tap: [380, 995], wait: 150, shot: 'card-room' }],
  },
];

let browser, site, work;

before(async () => {
  assert.ok(existsSync(join(kSite, 'index.html')), 'no build/web/index.html: run `bash scripts/web.sh build` first');
  assert.ok(existsSync(kDesktop), 'no build/release/korvane: build the desktop game first');
  mkdirSync(kArtifacts, { recursive: true });
  work = mkdtempSync(join(tmpdir(), 'korvane-drawn-'));
  site = await serve(kSite);
  browser = await chromium.launch({
    executablePath: process.env.KV_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update'],
  });
});

after(async () => {
  await browser?.close();
  await site?.close();
  if (work) rmSync(work, { recursive: true, force: true });
});

// The desktop's screenshots of a run's steps, through a headless run of the game on a data dir of
// its own.
function desktopShots(run) {
  const lines = [];
  const shots = {};
  for (const step of run.steps) {
    if (step.tap) lines.push(`tap ${step.tap[0]} ${step.tap[1]}`);
    lines.push(`wait ${step.wait}`);
    if (step.shot) {
      shots[step.shot] = join(work, `desktop-${step.shot}.png`);
      lines.push(`screenshot ${shots[step.shot]}`);
    }
  }
  lines.push('quit');
  const script = join(work, `${run.name}.txt`);
  writeFileSync(script, lines.join('\n') + '\n');
  const data = join(work, `data-${run.name}`);
  mkdirSync(data);
  if (run.marker) writeFileSync(join(data, kSettingsFile), kMarker);
  execFileSync(kDesktop, ['--headless', '--data-dir', data, '--script', script], {
    env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' },
    stdio: 'inherit',
  });
  return shots;
}

// The page's screenshots of a run's steps: the game's ticks counted, taps as real touches.
async function browserShots(run) {
  const context = await browser.newContext({ viewport: { width: 1920, height: 1080 }, hasTouch: true, locale: 'en-US' });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => m.type() === 'error' && problems.push(m.text()));
  page.on('pageerror', (e) => problems.push(e.message));
  const frame = () => page.evaluate(() => window.korvane.state().frame);
  const shots = {};
  try {
    if (run.marker) {
      await page.goto(`${site.url}blank.html`);
      await page.evaluate(([key, text]) => localStorage.setItem(key, text), [`korvane:${kSettingsFile}`, kMarker]);
    }
    await page.goto(site.url);
    await page.waitForFunction(() => window.korvane && window.korvane.ready, null, { timeout: 60000 });
    for (const step of run.steps) {
      if (step.tap) await page.touchscreen.tap(step.tap[0], step.tap[1]);
      const until = (await frame()) + step.wait;
      await page.waitForFunction((n) => window.korvane.state().frame >= n, until, { timeout: 60000 });
      if (step.shot) {
        shots[step.shot] = join(work, `browser-${step.shot}.png`);
        await page.screenshot({ path: shots[step.shot] });
      }
    }
  } finally {
    await context.close();
  }
  assert.deepEqual(problems, [], 'the page reported errors');
  return shots;
}

// How far two 1920 x 1080 PNGs differ, measured in a page; the amplified difference is kept.
async function difference(a, b, name) {
  const page = await browser.newPage();
  try {
    const url = (file) => 'data:image/png;base64,' + readFileSync(file).toString('base64');
    const result = await page.evaluate(
      async ([ua, ub]) => {
        const load = (u) =>
          new Promise((resolve, reject) => {
            const image = new Image();
            image.onload = () => resolve(image);
            image.onerror = reject;
            image.src = u;
          });
        const [A, B] = await Promise.all([load(ua), load(ub)]);
        const w = 1920, h = 1080;
        const pixels = (image) => {
          const c = document.createElement('canvas');
          c.width = w;
          c.height = h;
          const t = c.getContext('2d');
          t.drawImage(image, 0, 0);
          return t.getImageData(0, 0, w, h).data;
        };
        const pa = pixels(A), pb = pixels(B);
        const out = document.createElement('canvas');
        out.width = w;
        out.height = h;
        const o = out.getContext('2d');
        const diff = o.createImageData(w, h);
        let sum = 0, far = 0;
        for (let i = 0; i < pa.length; i += 4) {
          const d = Math.max(Math.abs(pa[i] - pb[i]), Math.abs(pa[i + 1] - pb[i + 1]), Math.abs(pa[i + 2] - pb[i + 2]));
          sum += d;
          if (d > 40) ++far;
          diff.data[i] = diff.data[i + 1] = diff.data[i + 2] = Math.min(255, d * 4);
          diff.data[i + 3] = 255;
        }
        o.putImageData(diff, 0, 0);
        return { sizes: [A.width, A.height, B.width, B.height], mean: sum / (w * h), far: far / (w * h), png: out.toDataURL() };
      },
      [url(a), url(b)],
    );
    writeFileSync(join(kArtifacts, `drawn-${name}-difference.png`), Buffer.from(result.png.split(',')[1], 'base64'));
    return result;
  } finally {
    await page.close();
  }
}

test('the page draws the training camp and a card room as the desktop does', async () => {
  for (const run of kRuns) {
    const desktop = desktopShots(run);
    const page = await browserShots(run);
    for (const step of run.steps.filter((s) => s.shot)) {
      const name = step.shot;
      writeFileSync(join(kArtifacts, `drawn-${name}-desktop.png`), readFileSync(desktop[name]));
      writeFileSync(join(kArtifacts, `drawn-${name}-browser.png`), readFileSync(page[name]));
      const d = await difference(page[name], desktop[name], name);
      console.log(`# ${name}: mean difference ${d.mean.toFixed(2)}, ${(d.far * 100).toFixed(2)} % of pixels far off`);
      assert.deepEqual(d.sizes, [1920, 1080, 1920, 1080], `${name}: both screenshots are 1920 x 1080`);
      assert.ok(d.mean < kMeanLimit && d.far < kFarShareLimit, `${name} is drawn unlike the desktop's: ${JSON.stringify({ mean: d.mean, far: d.far })}`);
    }
  }
});
