// A private X server for a browser that needs one: Xvfb on a display
// number it picks itself and reports through -displayfd, so that tests
// running at the same time never share or race for a display.
import { spawn } from 'node:child_process';

export async function startXServer(xvfb = process.env.QV_XVFB || 'Xvfb') {
  const server = spawn(xvfb, ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let errors = '';
  server.stderr.on('data', (chunk) => { errors += chunk; });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
    server.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it had a display: ${errors}`)));
    server.on('error', reject);
  });
  return {
    display,
    stop: () => new Promise((resolve) => {
      if (server.exitCode !== null) resolve();
      server.on('exit', () => resolve());
      server.kill();
    }),
  };
}
