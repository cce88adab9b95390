// The web build's figures, measured by hand (not a test): node bench/web_figures.js [SITE]
// (needs tests/web/node_modules: cd tests/web && npm ci). On the site of scripts/web.sh, served
// from 127.0.0.1 as a static host would (gzip), in Debian's Chromium, headless:
//   - the bytes sent for a first visit (the page, the game, its data and the offline cache's
//     own requests) and for a later visit;
//   - the time from opening the page to the title drawn, first and later visit;
//   - the WebAssembly heap after playing into a question;
//   - the main thread's script time for a mouse move on a question and for a click on a row,
//     beside the same moves' cost on the desktop build (build/bench/wordfell_bench,
//     BM_QuestionMouseMove, when built).
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const web = require('../tests/web/browser.js');

const kSite = process.argv[2] || path.join(web.kSourceDir, 'build-web/site');
const kMoves = 300;

function megabytes(bytes) {
  return (bytes / 1e6).toFixed(2) + ' MB';
}

// Times every animation frame callback of the page (the game's loop step among them), so that
// a frame's step can be read apart from the browser's own work.
function timeFrameCallbacks() {
  const request = window.requestAnimationFrame.bind(window);
  window.frameCallbackMs = 0;
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now();
    try {
      callback(time);
    } finally {
      window.frameCallbackMs += performance.now() - start;
    }
  });
}

// The mean time of the frame callbacks over `frames` frames, each after `act(frame)`.
async function stepTimeOver(page, frames, act) {
  await page.evaluate(() => { window.frameCallbackMs = 0; });
  for (let frame = 0; frame < frames; ++frame) {
    await act(frame);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  }
  return (await page.evaluate(() => window.frameCallbackMs)) / frames;
}

async function scriptSeconds(session) {
  const { metrics } = await session.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'ScriptDuration').value;
}

// Script time of `frames` animation frames, each after `act(frame)`.
async function scriptTimeOver(page, session, frames, act) {
  const before = await scriptSeconds(session);
  for (let frame = 0; frame < frames; ++frame) {
    await act(frame);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  }
  return (await scriptSeconds(session)) - before;
}

async function main() {
  const server = await web.serve(kSite);
  const profile = web.newProfile();
  const browser = await web.launch(profile);
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(timeFrameCallbacks);
    await page.setViewport({ width: 1300, height: 950, deviceScaleFactor: 1 });
    await page.goto(server.url, { waitUntil: 'load' });
    await web.waitForStart(page);
    const firstTitle = await page.evaluate(() => WordfellPage.titleDrawnAt);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await new Promise((done) => setTimeout(done, 2000));
    const firstSent = server.sent;

    server.sent = 0;
    await page.reload({ waitUntil: 'load' });
    await web.waitForStart(page);
    const laterTitle = await page.evaluate(() => WordfellPage.titleDrawnAt);
    await new Promise((done) => setTimeout(done, 1000));
    const laterSent = server.sent;

    // Into a question: title, range settings, stage select, stage intro.
    let screen = await web.canvasPixels(page);
    for (let step = 0; step < 4; ++step) {
      await web.press(page, 'Enter');
      screen = await web.waitForChange(page, screen, 'going into a question');
    }
    const heap = await page.evaluate(() => Module.HEAP8.length);

    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const box = await web.canvasBox(page);
    const idle = await scriptTimeOver(page, session, kMoves, async () => {});
    const moving = await scriptTimeOver(page, session, kMoves, async (frame) => {
      const x = frame % 600;
      const y = 55 + ((frame * 7) % 330);
      await page.mouse.move(box.left + (x * box.width) / 600, box.top + (y * box.height) / 450);
    });
    const perMove = (moving - idle) / kMoves;
    const idleStep = await stepTimeOver(page, kMoves, async () => {});
    const moveStep = await stepTimeOver(page, kMoves, async (frame) => {
      const x = (frame * 3) % 600;
      const y = 55 + ((frame * 11) % 330);
      await page.mouse.move(box.left + (x * box.width) / 600, box.top + (y * box.height) / 450);
    });
    const clicks = 5;
    let clickTime = 0;
    for (let click = 0; click < clicks; ++click) {
      const before = await scriptSeconds(session);
      await page.mouse.click(box.left + box.width / 2, box.top + ((2 * 35 + 32) * box.height) / 450);
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
      clickTime += (await scriptSeconds(session)) - before;
      await web.settle(page, 300);
      await web.press(page, 'Enter');  // on to the next question
      await web.settle(page, 300);
    }

    console.log(`first visit: ${megabytes(firstSent)} sent, title drawn ${firstTitle.toFixed(0)} ms after opening`);
    console.log(`later visit: ${laterSent} bytes sent, title drawn ${laterTitle.toFixed(0)} ms after opening`);
    console.log(`WebAssembly heap after playing into a question: ${megabytes(heap)}`);
    console.log(`script time per mouse move on a question (idle frames subtracted): ${(perMove * 1e6).toFixed(0)} µs`);
    console.log(`loop step per frame: ${(idleStep * 1e3).toFixed(0)} µs idle, ${(moveStep * 1e3).toFixed(0)} µs with a mouse move (the step's own cost, canvas drawing included)`);
    console.log(`script time of a click on a row (to the answer screen): ${((clickTime / clicks) * 1e6).toFixed(0)} µs`);
    const bench = path.join(web.kSourceDir, 'build/bench/wordfell_bench');
    if (fs.existsSync(bench)) {
      const out = execFileSync(bench, ['--benchmark_filter=BM_QuestionMouseMove$',
        '--benchmark_format=json'], { encoding: 'utf8' });
      const desktop = JSON.parse(out).benchmarks[0];
      const desktopUs = desktop.cpu_time * (desktop.time_unit === 'us' ? 1 : 1e-3);
      console.log(`desktop build, the same move (BM_QuestionMouseMove): ${desktopUs.toFixed(0)} µs CPU;` +
                  ` web step / desktop = ${(((moveStep - idleStep) * 1e3) / desktopUs).toFixed(2)}`);
    }
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
