// The frame rate in the browser with 50 enemies on the field: bench.html (bench/web_bench/) is the
// game's page and loop started straight in a battle of 50 enemies spread along a long path. After
// five seconds to settle (the start decodes the pictures and renders the sounds), the page's own
// figures are read twice a second for four seconds: presented frames per second and the mean
// milliseconds of the game's ticks plus drawing per frame (each over the last second). The figures
// are measured and printed, never judged.
const kSettle = 5000, kSamples = 8, kEvery = 500;

function mean(values) {
  return values.reduce((a, b) => a + b, 0) / values.length;
}

export async function measureFrameRate(phone, url) {
  await phone.load(`${url}bench.html`);
  await phone.ready();
  await phone.page.waitForTimeout(kSettle);
  const samples = [];
  for (let i = 0; i < kSamples; ++i) {
    await phone.page.waitForTimeout(kEvery);
    samples.push(await phone.state());
  }
  const fps = samples.map((s) => s.fps);
  const tick = samples.map((s) => s.tickMs);
  const enemies = samples.map((s) => s.enemies);
  const summary =
    `${Math.min(...enemies)}..${Math.max(...enemies)} enemies in ${samples[0].room}: ` +
    `fps mean ${mean(fps).toFixed(1)} min ${Math.min(...fps).toFixed(1)}, ` +
    `tick+draw mean ${mean(tick).toFixed(2)} ms max ${Math.max(...tick).toFixed(2)} ms`;
  return { summary, samples };
}
