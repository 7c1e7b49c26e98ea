// A W3C WebDriver client over fetch, just what the tests use, for WebKitWebDriver: it starts
// WebKitGTK's MiniBrowser in automation mode on the X display the tests were given.
import { spawn } from 'node:child_process';
import { setTimeout as sleep } from 'node:timers/promises';
import process from 'node:process';

const element = 'element-6066-11e4-a52e-4f735466cecf';

export class WebDriverError extends Error {}

export async function startDriver({ binary = 'WebKitWebDriver', port, env = process.env }) {
  const child = spawn(binary, [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: ['ignore', 'pipe', 'pipe'] });
  // The browser's console goes to the driver's output (MiniBrowser writes it on stdout).
  const output = [];
  for (const stream of [child.stdout, child.stderr]) {
    stream.setEncoding('utf8');
    stream.on('data', (chunk) => output.push(...chunk.split('\n').filter(Boolean)));
  }
  const base = `http://127.0.0.1:${port}`;
  for (let tries = 0; ; ++tries) {
    try {
      const status = await fetch(`${base}/status`);
      if (status.ok) break;
    } catch (error) {
      if (child.exitCode !== null || tries > 200) throw new Error(`${binary} did not start: ${output.join('\n')}`);
    }
    await sleep(50);
  }
  return {
    output,
    async session(capabilities) {
      const { sessionId } = await call(base, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
      return new Session(base, sessionId);
    },
    stop() { child.kill(); },
  };
}

async function call(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body ? { 'Content-Type': 'application/json' } : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  const { value } = await response.json();
  if (!response.ok) throw new WebDriverError(`${method} ${path}: ${value?.error}: ${value?.message}`);
  return value;
}

export class Session {
  constructor(base, id) { this.base = base; this.id = id; }
  call(method, path = '', body) { return call(this.base, method, `/session/${this.id}${path}`, body); }
  navigate(url) { return this.call('POST', '/url', { url }); }
  // `source` is a function's text; its arguments go as they are, elements as references.
  script(source, args = []) {
    return this.call('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
        Promise.resolve((${source})(...[...arguments].slice(0, -1))).then(
          done, (error) => done({ scriptError: String(error && error.stack || error) }));`,
      args,
    }).then((result) => {
      if (result?.scriptError) throw new WebDriverError(result.scriptError);
      return result;
    });
  }
  click(reference) { return this.call('POST', `/element/${reference[element]}/click`, {}); }
  actions(actions) { return this.call('POST', '/actions', { actions }); }
  async windowRect(rect) { return this.call('POST', '/window/rect', rect); }
  async screenshot() { return Buffer.from(await this.call('GET', '/screenshot'), 'base64'); }
  quit() { return this.call('DELETE'); }
}
