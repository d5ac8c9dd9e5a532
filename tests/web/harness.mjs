// Serves the built site on 127.0.0.1 and drives Debian's Chromium headless.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import net from 'node:net';
import { chromium } from 'playwright-core';

export const site = process.env.PLATFORMER_WEB_SITE;
export const artefacts = process.env.PLATFORMER_WEB_ARTEFACTS || site;

async function freePort() {
  const s = net.createServer();
  s.listen(0, '127.0.0.1');
  await once(s, 'listening');
  const { port } = s.address();
  s.close();
  return port;
}

// The static server, ended by its own pid.
export async function serve(folder = site) {
  if (!folder) throw new Error('PLATFORMER_WEB_SITE names no built site folder');
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', folder],
                       { stdio: ['ignore', 'ignore', 'pipe'] });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; ++i) {
    try {
      const r = await fetch(url);
      if (r.ok) return { url, stop: () => server.kill('SIGTERM') };
    } catch {}
    await new Promise((r) => setTimeout(r, 100));
  }
  server.kill('SIGTERM');
  throw new Error('the static server did not answer');
}

export async function launch() {
  return chromium.launch({
    executablePath: process.env.PLATFORMER_CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync',
           '--disable-gpu', '--no-sandbox'],
  });
}

// Opens the page and waits for its first frame; every page error and console error is collected.
export async function open(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.logs = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  page.on('console', (m) => page.logs.push(m.text()));
  await page.setViewportSize({ width: 960, height: 540 });
  await page.goto(url);
  try {
    await page.waitForFunction(() => window.platformer && window.platformer.frame >= 0, null, { timeout: 20000 });
  } catch (e) {
    throw new Error(`no first frame: ${e.message}\npage errors: ${page.errors.join('\n')}\nconsole: ${page.logs.slice(-30).join('\n')}`);
  }
  return page;
}

export const state = (page) => page.evaluate(() => window.platformer.state());
export const advance = (page, n) => page.evaluate((k) => window.platformer.advance(k), n);
