// Debian's Chromium through Playwright, headless, on the built site served from 127.0.0.1. The
// network beyond the machine is closed, so Chromium's own background traffic is switched off.
import { chromium } from 'playwright-core';
import { startServer } from '../serve.mjs';
import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';
import process from 'node:process';

export const siteDir = process.env.ZENSOMAT_WEB_SITE ??
  resolve(fileURLToPath(new URL('../../build/web/site', import.meta.url)));

export const phone = { viewport: { width: 320, height: 640 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const desktop = { viewport: { width: 1280, height: 800 } };

const launchOptions = {
  executablePath: process.env.ZENSOMAT_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run', '--disable-default-apps', '--disable-domain-reliability',
         '--disable-quic', '--disable-gpu'],
};

export async function launch() {
  return chromium.launch(launchOptions);
}

// A browser with a profile folder of its own, as a user's is, rather than an incognito context.
export async function launchProfile(folder) {
  return chromium.launchPersistentContext(folder, { ...launchOptions, locale: 'de-DE', ...desktop });
}

export async function serve() {
  const server = await startServer(siteDir, 0);
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// A page of a fresh context, loaded and ready: the module compiled, the pages built.
export async function openSite(browser, url, options = {}) {
  const context = await browser.newContext({ locale: 'de-DE', ...desktop, ...options });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]', { state: 'attached', timeout: 10000 }).catch((error) => { throw new Error(`${error.message}\n${problems.join('\n')}`); });
  return { context, page, problems };
}
