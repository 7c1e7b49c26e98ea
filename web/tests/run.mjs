// Runs the browser tests one file at a time, each in a node of its own, and says as it goes which
// file runs, what each test did and the counts; the end is one line of the totals and one of each
// engine's. One file at a time because every file drives a browser of its own, and node's own
// runner runs files side by side on every version that has no --test-concurrency (Debian 12's
// Node.js 18 among them). The files in `everyEngine` run once in each engine, one engine after
// the other; WebKit's MiniBrowser on an X server of its own (Xvfb on a free display unless
// ZENSOMAT_DISPLAY names one).
import { spawn } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import process from 'node:process';
import { engines } from './engines/index.mjs';

const folder = fileURLToPath(new URL('.', import.meta.url));
const everyEngine = ['engines.test.mjs', 'widths.test.mjs'];
const files = process.argv.length > 2
  ? process.argv.slice(2)
  : readdirSync(folder).filter((name) => name.endsWith('.test.mjs')).sort().map((name) => folder + name);
const runs = files.flatMap((file) => {
  const name = file.slice(file.lastIndexOf('/') + 1);
  const only = process.env.ZENSOMAT_ENGINE;
  if (!everyEngine.includes(name)) return [{ file, name, engine: 'chromium' }];
  return engines.filter((engine) => !only || engine === only).map((engine) => ({ file, name, engine }));
});

let display = process.env.ZENSOMAT_DISPLAY;
let xvfb;
async function startDisplay() {
  // -displayfd: the server takes a free display and says which once it listens.
  xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'],
               { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  display = await new Promise((done, fail) => {
    let said = '';
    xvfb.stdio[3].on('data', (chunk) => {
      said += chunk;
      if (said.includes('\n')) done(`:${said.trim()}`);
    });
    xvfb.on('exit', () => fail(new Error('Xvfb did not start')));
  });
}

// A file still running after this long is stopped and counts as failed: a test that waits for
// something that never comes would otherwise hold the whole run, silent, until CTest's limit. The
// slowest file takes about 190 s at load 32 on 8 cores.
const fileLimit = Number(process.env.ZENSOMAT_WEB_FILE_LIMIT ?? 900);

const totals = { passed: 0, failed: 0, skipped: 0 };
const byEngine = {};
const failing = [];
const faults = [];
for (const { file, name, engine } of runs) {
  if (engine === 'webkit' && !display) await startDisplay();
  const label = everyEngine.includes(name) ? `${name} (${engine})` : name;
  console.log(`--- ${label}`);
  const started = Date.now();
  // TAP, node's reporter on every version: each test as it ends and, last, lines such as "# pass 12".
  const counts = {};
  let stopped = false;
  const code = await new Promise((done) => {
    // A group of its own, so that a file that has to be stopped goes with what it started.
    const child = spawn(process.execPath, ['--test', '--test-reporter=tap', file],
                        { stdio: ['ignore', 'pipe', 'inherit'], detached: true,
                          env: { ...process.env, ZENSOMAT_ENGINE: engine, ...(display ? { ZENSOMAT_DISPLAY: display } : {}) } });
    const toGroup = (name) => { try { process.kill(-child.pid, name); } catch { /* gone */ } };
    const limit = setTimeout(() => {
      stopped = true;
      console.log(`--- ${label}: still running after ${fileLimit} s, stopped`);
      // The browsers' own drivers close them on SIGTERM; what is left then is killed.
      toGroup('SIGTERM');
      setTimeout(() => toGroup('SIGKILL'), 10000).unref();
    }, fileLimit * 1000);
    child.on('exit', () => {
      clearTimeout(limit);
      // A browser left behind may hold the output open: a stopped file ends when its runner does.
      if (stopped) done(1);
    });
    let rest = '';
    child.stdout.on('data', (chunk) => {
      process.stdout.write(chunk);
      const lines = (rest + chunk).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        const count = /^\S+ (tests|pass|fail|cancelled|skipped|todo) (\d+)$/.exec(line.trim());
        if (count) counts[count[1]] = Number(count[2]);
        // A failed test inside a suite is indented; its suite fails with it and says nothing more.
        const fault = /^\s+not ok \d+ - (.*)$/.exec(line);
        if (fault) faults.push(`${label}: ${fault[1]}`);
      }
    });
    child.on('close', (status, signal) => done(signal ? 1 : status));
  });
  if (stopped) faults.push(`${label}: did not end within ${fileLimit} s (the test after the last one above)`);
  const passed = counts.pass ?? 0;
  // A file that failed without saying what (it did not load, or died) counts as one failure.
  const failed = (counts.fail ?? 0) + (counts.cancelled ?? 0) || (code === 0 ? 0 : 1);
  // A todo is a known fault, run but not counted as passed.
  const skipped = (counts.skipped ?? 0) + (counts.todo ?? 0);
  totals.passed += passed;
  totals.failed += failed;
  totals.skipped += skipped;
  const own = (byEngine[engine] ??= { passed: 0, failed: 0, skipped: 0 });
  own.passed += passed;
  own.failed += failed;
  own.skipped += skipped;
  if (failed > 0) failing.push(label);
  console.log(`--- ${label}: ${passed} passed, ${failed} failed, ${skipped} skipped ` +
              `(${((Date.now() - started) / 1000).toFixed(1)} s)`);
}
xvfb?.kill();
if (failing.length > 0) console.log(`failing: ${failing.join(' ')}`);
for (const fault of faults) console.log(`failed: ${fault}`);
for (const [engine, counts] of Object.entries(byEngine)) {
  console.log(`browser ${engine}: ${counts.passed} passed, ${counts.failed} failed, ${counts.skipped} skipped`);
}
console.log(`browser: ${totals.passed} passed, ${totals.failed} failed, ${totals.skipped} skipped`);
process.exitCode = totals.failed > 0 ? 1 : 0;
