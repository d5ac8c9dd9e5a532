// The web edition's figures (make bench-web): the stress level's frames per second in Chromium
// against the same level in the native build's stress benchmark (target: at least 0.8 of
// native), page load to the first drawn frame, and the site's download size gzipped (target:
// under 2 MB with every asset).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, launch, open, advance, site } from './harness.mjs';

const native = process.env.PLATFORMER_NATIVE_STRESS;
const frames = Number(process.env.STRESS_FRAMES || 3000);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The native stress benchmark's 1x frame median (its size table), as frames per second.
function nativeFps() {
  const out = execFileSync(native, ['--scale', '1', '--runs', '1', '--no-ir'],
                           { env: { ...process.env, STRESS_FRAMES: String(frames) }, encoding: 'utf8',
                             cwd: process.env.PLATFORMER_SOURCE });
  const row = out.split('\n').find((l) => /^\|\s+1x \|/.test(l));
  if (!row) throw new Error('no 1x row in the native benchmark output:\n' + out);
  const frameMicros = Number(row.split('|')[2]);
  return 1e6 / frameMicros;
}

async function browserFps(page, draw) {
  await advance(page, 120, draw);  // warm up, as the native benchmark does
  const batch = 50, times = [];
  for (let done = 0; done < frames; done += batch) {
    const ms = await page.evaluate(([n, d]) => {
      const t = performance.now();
      window.platformer.advance(n, d);
      return performance.now() - t;
    }, [batch, draw]);
    times.push(ms / batch);
  }
  return 1000 / median(times);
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
  // Native and browser runs take turns, each from the level's start, and each side's best
  // round counts: on a shared machine the load moves between rounds, the code does not.
  const rounds = Number(process.env.WEB_BENCH_ROUNDS || 5);
  const nat = [], simulatedRuns = [], drawnRuns = [];
  for (let r = 0; r < rounds; ++r) {
    if (native) nat.push(nativeFps());
    for (const draw of [false, true]) {
      const context = await browser.newContext();
      const page = await open(context, server.url + 'bench/index.html?step=1');
      (draw ? drawnRuns : simulatedRuns).push(await browserFps(page, draw));
      await context.close();
    }
  }
  const best = (xs) => Math.max(...xs);
  const simulated = best(simulatedRuns), drawn = best(drawnRuns), natBest = native ? best(nat) : NaN;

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
  console.log(`stress level, ${frames} frames at 60 fps, best of ${rounds} rounds taken in turns`);
  console.log(`native rounds  ${nat.map((x) => x.toFixed(0)).join(' ')}`);
  console.log(`browser rounds ${simulatedRuns.map((x) => x.toFixed(0)).join(' ')}`);
  console.log(`native frames per second (simulation)        ${natBest.toFixed(1)}`);
  console.log(`browser frames per second (simulation)       ${simulated.toFixed(1)}`);
  console.log(`browser / native                             ${(simulated / natBest).toFixed(2)}`);
  console.log(`browser frames per second (drawn, 960x540)   ${drawn.toFixed(1)}`);
  console.log(`page load to first frame (median of 3)       ${median(loads)} ms`);
  console.log(`site size                                    ${(size.raw / 1048576).toFixed(2)} MB, gzipped ${(size.packed / 1048576).toFixed(2)} MB`);
} finally {
  await browser.close();
  server.stop();
}
