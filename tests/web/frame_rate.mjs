// The frame rate in the browser with 50 enemies on the field: bench.html (bench/web_bench/) is the
// game's page and loop started straight in a battle of 50 enemies spread along a long path. After
// five seconds to settle (the start decodes the pictures and renders the sounds), the page's own
// figures are read twice a second for four seconds: presented frames per second and the mean
// milliseconds of the game's ticks plus drawing per frame (each over the last second), and how busy
// the page's main thread was (the browser's own task time, which includes painting the canvas).
// The figures are measured and printed, never judged.
const kSettle = 5000, kSamples = 8, kEvery = 500;

function mean(values) {
  return values.reduce((a, b) => a + b, 0) / values.length;
}

async function taskSeconds(phone) {
  const { metrics } = await phone.cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

export async function measureFrameRate(phone, url) {
  await phone.cdp.send('Performance.enable');
  await phone.load(`${url}bench.html`);
  await phone.ready();
  await phone.page.waitForTimeout(kSettle);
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
    `${Math.min(...enemies)}..${Math.max(...enemies)} enemies in ${samples[0].room}: ` +
    `fps mean ${mean(fps).toFixed(1)} min ${Math.min(...fps).toFixed(1)}, ` +
    `tick+draw mean ${mean(tick).toFixed(2)} ms max ${Math.max(...tick).toFixed(2)} ms, ` +
    `main thread busy ${busy.toFixed(0)} %`;
  return { summary, samples };
}
