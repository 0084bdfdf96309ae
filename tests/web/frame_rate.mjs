// The frame rate in the browser with 50 enemies on the field: bench.html (bench/web_bench/) is the
// game's page and loop started straight in a battle that keeps 50 enemies on a long path. The
// page's own figures are read twice a second: presented frames per second and the mean
// milliseconds of the game's ticks plus drawing per frame (each over the last second). Once the
// rate is steady (the start decodes the pictures and renders the sounds first), it is measured for
// four more seconds, with how busy the page's main thread was (the browser's own task time, which
// includes painting the canvas). The figures are measured and printed, never judged.
const kEvery = 500, kSamples = 8;
const kSteadyReadings = 6; // three seconds of readings...
const kSteadyShare = 0.05; // ...within 5 % of their mean frame rate
const kMostSettle = 30000; // measured anyway after this long, and said so

function mean(values) {
  return values.reduce((a, b) => a + b, 0) / values.length;
}

function steady(readings) {
  if (readings.length < kSteadyReadings) return false;
  const last = readings.slice(-kSteadyReadings).map((s) => s.fps);
  return Math.max(...last) - Math.min(...last) <= kSteadyShare * mean(last);
}

async function taskSeconds(phone) {
  const { metrics } = await phone.cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

export async function measureFrameRate(phone, url) {
  await phone.cdp.send('Performance.enable');
  await phone.load(`${url}bench.html`);
  await phone.ready();
  const settling = [],
    settleStart = Date.now();
  while (!steady(settling) && Date.now() - settleStart < kMostSettle) {
    await phone.page.waitForTimeout(kEvery);
    settling.push(await phone.state());
  }
  const settled = ((Date.now() - settleStart) / 1000).toFixed(1);
  const samples = [];
  const tasksBefore = await taskSeconds(phone),
    start = Date.now();
  for (let i = 0; i < kSamples; ++i) {
    await phone.page.waitForTimeout(kEvery);
    samples.push(await phone.state());
  }
  const busy = (100 * (await taskSeconds(phone)) - 100 * tasksBefore) / ((Date.now() - start) / 1000);
  const fps = samples.map((s) => s.fps);
  const tick = samples.map((s) => s.tickMs);
  const enemies = samples.map((s) => s.enemies);
  const summary =
    `${Math.min(...enemies)}..${Math.max(...enemies)} enemies in ${samples[0].room}, ` +
    `steady after ${settled} s${steady(settling) ? '' : ' (not steady: measured anyway)'}: ` +
    `sustained fps mean ${mean(fps).toFixed(1)} min ${Math.min(...fps).toFixed(1)}, ` +
    `tick+draw mean ${mean(tick).toFixed(2)} ms max ${Math.max(...tick).toFixed(2)} ms, ` +
    `main thread busy ${busy.toFixed(0)} %`;
  return { summary, samples };
}
