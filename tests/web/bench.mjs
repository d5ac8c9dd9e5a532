// The web edition's figures (make bench-web): the stress level's frame in Chromium against
// the same level in the native build's stress benchmark, like for like: both sides time every
// frame (those without a physics step too) and give its median and its mean; page load to the
// first drawn frame; the site's download size gzipped (target: under 2 MB with every asset).
// Rounds take turns between the two sides; each figure is the median of the rounds.
// STRESS_FRAMES frames a round (default 3000), WEB_BENCH_ROUNDS rounds (default 5).
// The last line is browser_vs_native=X.XX (by the per-frame medians).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, launch, open, advance, site } from './harness.mjs';

const native = process.env.PLATFORMER_NATIVE_STRESS;
const frames = Number(process.env.STRESS_FRAMES || 3000);
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b), n = s.length;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
};
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;

// The native stress benchmark's 1x row: per-frame median and mean in microseconds.
function nativeFrame() {
  const out = execFileSync(native, ['--scale', '1', '--runs', '1', '--no-ir'],
                           { env: { ...process.env, STRESS_FRAMES: String(2 * frames) }, encoding: 'utf8',
                             cwd: process.env.PLATFORMER_SOURCE });
  const row = out.split('\n').find((l) => /^\|\s+1x \|/.test(l));
  if (!row) throw new Error('no 1x row in the native benchmark output:\n' + out);
  const cells = row.split('|').map((c) => Number(c));
  return { median: cells[2], mean: cells[3] };
}

// Every frame timed on its own. The page is served cross-origin isolated, so that the
// browser's clock reads to microseconds instead of tenths of a millisecond.
async function browserFrame(page, draw) {
  await advance(page, 120, draw);  // warm up, as the native benchmark does
  const times = await page.evaluate(([n, d]) => {
    const out = new Float64Array(n);
    for (let i = 0; i < n; ++i) {
      const t = performance.now();
      window.platformer.advance(1, d);
      out[i] = performance.now() - t;
    }
    return Array.from(out);
  }, [frames, draw]);
  const micros = times.map((ms) => ms * 1000);
  return { median: median(micros), mean: mean(micros) };
}

// The headers that make a page cross-origin isolated (fine timers), added to every answer.
async function isolate(context) {
  await context.route('**/*', async (route) => {
    const response = await route.fetch();
    await route.fulfill({ response, headers: { ...response.headers(), 'cross-origin-opener-policy': 'same-origin',
                                                'cross-origin-embedder-policy': 'require-corp' } });
  });
}

function gzippedSize(folder) {
  let raw = 0, packed = 0;
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) walk(p);
      else {
        const bytes = fs.readFileSync(p);
        raw += bytes.length;
        packed += zlib.gzipSync(bytes, { level: 9 }).length;
      }
    }
  };
  walk(folder);
  return { raw, packed };
}

const root = path.dirname(site);
const server = await serve(root);
const browser = await launch();
try {
  const rounds = Number(process.env.WEB_BENCH_ROUNDS || 5);
  const nat = [], simulatedRuns = [], drawnRuns = [];
  let isolated = true;
  for (let r = 0; r < rounds; ++r) {
    if (native) nat.push(nativeFrame());
    for (const draw of [false, true]) {
      const context = await browser.newContext();
      await isolate(context);
      const page = await open(context, server.url + 'bench/index.html?step=1');
      isolated = isolated && await page.evaluate(() => window.crossOriginIsolated);
      (draw ? drawnRuns : simulatedRuns).push(await browserFrame(page, draw));
      await context.close();
    }
  }
  const of = (runs, key) => median(runs.map((x) => x[key]));
  const fps = (us) => 1e6 / us;
  const loads = [];
  for (let i = 0; i < 3; ++i) {
    const c = await browser.newContext();
    const p = await c.newPage();
    await p.setViewportSize({ width: 960, height: 540 });
    const t = Date.now();
    await p.goto(server.url + 'site/index.html');
    await p.waitForFunction(() => window.platformer && window.platformer.frame >= 1, null, { timeout: 30000 });
    loads.push(Date.now() - t);
    await c.close();
  }
  const size = gzippedSize(site);
  const line = (name, value) => console.log(name.padEnd(56) + value);
  const show = (runs, key) => runs.map((x) => x[key].toFixed(0)).join(' ');
  console.log(`stress level, ${frames} frames a round at 60 fps, every frame timed, median of ${rounds} rounds taken in turns`);
  if (!isolated) console.log('(the page was not cross-origin isolated: the browser clock read to 0.1 ms)');
  console.log(`native per-frame medians, us   ${native ? show(nat, 'median') : '-'}`);
  console.log(`browser per-frame medians, us  ${show(simulatedRuns, 'median')}`);
  const natMedian = native ? of(nat, 'median') : NaN, natMean = native ? of(nat, 'mean') : NaN;
  const webMedian = of(simulatedRuns, 'median'), webMean = of(simulatedRuns, 'mean');
  line('native frame, median / mean (simulation)', `${natMedian.toFixed(1)} / ${natMean.toFixed(1)} us`);
  line('browser frame, median / mean (simulation)', `${webMedian.toFixed(1)} / ${webMean.toFixed(1)} us`);
  line('browser / native speed, by the medians', (natMedian / webMedian).toFixed(3));
  line('browser / native speed, by the means', (natMean / webMean).toFixed(3));
  line('browser frames per second (simulation, by the median)', fps(webMedian).toFixed(1));
  line('browser frames per second (drawn 960x540, by the median)', fps(of(drawnRuns, 'median')).toFixed(1));
  line('page load to first frame (median of 3)', `${median(loads)} ms`);
  line('site size', `${(size.raw / 1048576).toFixed(2)} MB, gzipped ${(size.packed / 1048576).toFixed(2)} MB`);
  if (native) console.log(`browser_vs_native=${(natMedian / webMedian).toFixed(2)}`);
} finally {
  await browser.close();
  server.stop();
}
