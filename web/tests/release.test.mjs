// Releases as hosts publish them, on Debian's Chromium: a reload while the new release is being
// cached, a host that copies the new release file by file, one whose every file may be kept for
// ten minutes, and no network after an update. A page never runs files of two releases, and the
// visitor reaches the new release once it is whole on the host. Two releases are laid out by the
// build's own step; each page file carries its release's id, which the page is asked for.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import process from 'node:process';
import { launch, phone, siteDir } from './browser.mjs';
import { tableFor, typeInto } from './kit.mjs';
import { startServer } from '../serve.mjs';

const source = (path) => fileURLToPath(new URL(`../${path}`, import.meta.url));
// The page table's WASI command, built beside the site.
const pageTable = process.env.ZENSOMAT_PAGE_TABLE ?? join(siteDir, '../web/wasm/zensomat_page_table.wasm');
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The module with a custom section appended: the same rules, other bytes, as a new build has.
function otherBuild(wasm, label) {
  const leb = (n) => { const out = []; do { out.push((n & 0x7f) | (n > 0x7f ? 0x80 : 0)); n >>>= 7; } while (n); return out; };
  const name = Buffer.from('zensomat-test');
  const body = Buffer.concat([Buffer.from(leb(name.length)), name, Buffer.from(label)]);
  return Buffer.concat([wasm, Buffer.from([0, ...leb(body.length)]), body]);
}

let work;
let browser;
const releases = {};   // 'A' and 'B': folder, id, the module's hash and the files in name order

async function assemble(label) {
  const folder = join(work, label);
  const wasm = join(work, `${label}.wasm`);
  await writeFile(wasm, otherBuild(await readFile(join(siteDir, 'zensomat.wasm')), label));
  await promisify(execFile)('cmake', [
    `-DSOURCE_DIR=${source('site')}`, `-DSITE_DIR=${folder}`, `-DWASM=${wasm}`,
    `-DICON=${source('../app/icons/zensomat.svg')}`, '-DRSVG_CONVERT=rsvg-convert',
    `-DPAGE_TABLE=${pageTable}`, `-DNODE=${process.execPath}`, `-DRUN_WASI=${source('wasm/run-wasi.mjs')}`,
    '-P', source('AssembleSite.cmake')]);
  const id = /const RELEASE = '([0-9a-f]+)'/.exec(await readFile(join(folder, 'sw.js'), 'utf8'))[1];
  releases[label] = {
    folder, id, wasm: sha256(await readFile(join(folder, 'zensomat.wasm'))),
    files: (await readdir(folder)).sort(),
  };
}

before(async () => {
  work = await mkdtemp(join(tmpdir(), 'zensomat-releases-'));
  await Promise.all([assemble('A'), assemble('B')]);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await rm(work, { recursive: true, force: true });
});

// A host whose folder starts with release A; `publish` copies B's files into it.
async function host(name, options = {}) {
  const folder = join(work, `host-${name}`);
  await cp(releases.A.folder, folder, { recursive: true });
  const server = await startServer(folder, 0, options);
  return {
    folder, server, url: `http://127.0.0.1:${server.address().port}/`,
    copy: (file) => cp(join(releases.B.folder, file), join(folder, file)),
    close() { server.close(); server.closeAllConnections?.(); },
  };
}

// The page remembers the hash of the module it compiled; the rest say their release themselves.
function recordModule() {
  const { instantiate } = WebAssembly;
  const note = async (bytes) => {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    window.compiledModule = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
  };
  WebAssembly.instantiateStreaming = async (response, imports) => {
    const bytes = await (await response).arrayBuffer();
    await note(bytes);
    return instantiate(bytes, imports);
  };
  WebAssembly.instantiate = async (bytes, imports) => {
    if (!(bytes instanceof WebAssembly.Module)) await note(bytes);
    return instantiate(bytes, imports);
  };
}

async function visitor(options = {}) {
  const context = await browser.newContext({ locale: 'de-DE', ...phone, ...options });
  await context.addInitScript(recordModule);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  return { context, page, problems };
}

const ready = (page) => page.waitForSelector('html[data-ready="true"]', { state: 'attached' });

// The release the page runs: the one every file of it names, or an error that lists them.
async function runs(page) {
  await ready(page);
  const named = await page.evaluate(async () => {
    // The modules under the addresses the page loaded them from, so that none is loaded anew.
    const loaded = [...document.querySelectorAll('script[type="module"], link[rel="modulepreload"]')]
      .map((element) => element.src || element.href);
    const own = async (name) => (await import(loaded.find((url) => new URL(url).pathname.endsWith(`/${name}`)))).release;
    return {
      'index.html': document.querySelector('meta[name="zensomat-release"]').content,
      'zensomat.css': getComputedStyle(document.documentElement).getPropertyValue('--zensomat-release').trim().slice(1, -1),
      'app.js': await own('app.js'),
      'rules.js': await own('rules.js'),
      'numberbox.js': await own('numberbox.js'),
      'release.js': await own('release.js'),
      'zensomat.wasm': window.compiledModule,
    };
  });
  const label = (id) => Object.keys(releases).find((r) => releases[r].id === id || releases[r].wasm === id) ?? id;
  const seen = Object.fromEntries(Object.entries(named).map(([file, id]) => [file, label(id)]));
  const labels = new Set(Object.values(seen));
  assert.equal(labels.size, 1, `a mix of releases: ${JSON.stringify(seen)}`);
  return [...labels][0];
}

async function load(page) {
  await page.reload();
  return runs(page);
}

// The first visit, then the page as the service worker keeps it.
async function firstVisit(page, url) {
  await page.goto(url);
  assert.equal(await runs(page), 'A');
  await page.evaluate(() => navigator.serviceWorker.controller ?? new Promise((resolve) => {
    navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true });
  }));
  assert.equal(await load(page), 'A');
}

// Until the worker the host now has has cached its release whole, or has given up.
async function settled(page) {
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const worker = registration.installing ?? registration.waiting;
    if (!worker) return;
    await new Promise((resolve) => {
      const done = () => { if (['installed', 'activated', 'redundant'].includes(worker.state)) resolve(); };
      worker.addEventListener('statechange', done);
      done();
    });
  });
}

const notice = (page) => page.getByRole('status').filter({ hasText: 'Eine neue Version ist bereit.' });

// Told that the new release is ready, the visitor takes it with the notice's button.
async function takeNewRelease(page) {
  await notice(page).waitFor();
  assert.equal(await runs(page), 'A');
  await Promise.all([page.waitForEvent('load'), notice(page).getByRole('button', { name: 'Neu laden' }).click()]);
  assert.equal(await runs(page), 'B');
  assert.equal(await notice(page).count(), 0);
}

describe('releases', () => {
  it('builds a release whose files all name it, and another for other content', () => {
    assert.notEqual(releases.A.id, releases.B.id);
    assert.deepEqual(releases.A.files, releases.B.files);
  });

  it('never mixes two releases when the page reloads while the new one is being cached', async () => {
    let hold = null;
    let held;
    const asked = new Promise((resolve) => { held = resolve; });
    const site = await host('install', {
      before: (path) => {
        if (path !== '/zensomat.wasm' || !hold) return undefined;
        held();
        return hold;
      },
    });
    const { context, page, problems } = await visitor();
    await firstVisit(page, site.url);
    let release;
    hold = new Promise((resolve) => { release = resolve; });
    for (const file of releases.B.files) await site.copy(file);
    assert.equal(await load(page), 'A');
    await asked;
    for (let i = 0; i < 3; ++i) assert.equal(await load(page), 'A');
    assert.equal(await notice(page).count(), 0);
    release();
    await takeNewRelease(page);
    assert.deepEqual(problems, []);
    await context.close();
    site.close();
  });

  it('takes a release copied file by file only when the copy is complete', async () => {
    const site = await host('copy');
    const { context, page, problems } = await visitor();
    await firstVisit(page, site.url);
    for (const file of releases.B.files) {
      await site.copy(file);
      assert.equal(await load(page), 'A', `after ${file}`);
      await settled(page);
    }
    await takeNewRelease(page);
    assert.deepEqual(problems, []);
    await context.close();
    site.close();
  });

  it('reaches the new release from a host that lets every file be kept ten minutes, and keeps it offline', async () => {
    const site = await host('max-age', { cacheControl: 'max-age=600' });
    const { context, page, problems } = await visitor();
    await firstVisit(page, site.url);
    for (const file of releases.B.files) await site.copy(file);
    assert.equal(await load(page), 'A');
    await takeNewRelease(page);
    site.close();
    await context.setOffline(true);
    assert.equal(await load(page), 'B');
    await typeInto(page, 'Maximale Punktzahl in Test', '50');
    await page.keyboard.press('Enter');
    assert.deepEqual(await page.locator('#punktetabelle-rows td:nth-child(2)').allTextContents(),
      tableFor('50').punkte);
    assert.deepEqual(problems, []);
    await context.close();
  });
});
