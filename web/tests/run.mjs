// Runs the browser tests one file at a time, each in a node of its own, and says as it goes which
// file runs, what each test did and the counts; the end is one line of the totals. One file at a
// time because every file drives a browser of its own, and node's own runner runs files side by
// side on every version that has no --test-concurrency (Debian 12's Node.js 18 among them).
import { spawn } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import process from 'node:process';

const folder = fileURLToPath(new URL('.', import.meta.url));
const files = process.argv.length > 2
  ? process.argv.slice(2)
  : readdirSync(folder).filter((name) => name.endsWith('.test.mjs')).sort().map((name) => folder + name);

const totals = { passed: 0, failed: 0, skipped: 0 };
const failing = [];
for (const file of files) {
  const name = file.slice(file.lastIndexOf('/') + 1);
  console.log(`--- ${name}`);
  const started = Date.now();
  // TAP, node's reporter on every version: each test as it ends and, last, lines such as "# pass 12".
  const counts = {};
  const code = await new Promise((done) => {
    const child = spawn(process.execPath, ['--test', '--test-reporter=tap', file],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    let rest = '';
    child.stdout.on('data', (chunk) => {
      process.stdout.write(chunk);
      const lines = (rest + chunk).split('\n');
      rest = lines.pop();
      for (const line of lines) {
        const count = /^\S+ (tests|pass|fail|cancelled|skipped|todo) (\d+)$/.exec(line.trim());
        if (count) counts[count[1]] = Number(count[2]);
      }
    });
    child.on('close', (status, signal) => done(signal ? 1 : status));
  });
  const passed = counts.pass ?? 0;
  // A file that failed without saying what (it did not load, or died) counts as one failure.
  const failed = (counts.fail ?? 0) + (counts.cancelled ?? 0) || (code === 0 ? 0 : 1);
  const skipped = (counts.skipped ?? 0) + (counts.todo ?? 0);
  totals.passed += passed;
  totals.failed += failed;
  totals.skipped += skipped;
  if (failed > 0) failing.push(name);
  console.log(`--- ${name}: ${passed} passed, ${failed} failed, ${skipped} skipped ` +
              `(${((Date.now() - started) / 1000).toFixed(1)} s)`);
}
if (failing.length > 0) console.log(`failing: ${failing.join(' ')}`);
console.log(`browser: ${totals.passed} passed, ${totals.failed} failed, ${totals.skipped} skipped`);
process.exitCode = totals.failed > 0 ? 1 : 0;
