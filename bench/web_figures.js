// The web build's figures, measured by hand (not a test): node bench/web_figures.js [SITE]
// (needs tests/web/node_modules: cd tests/web && npm ci). On the site of scripts/web.sh, served
// from 127.0.0.1 as a static host would (gzip), in Debian's Chromium, headless:
//   - the bytes sent for a first visit (the page, the game, its data and the offline cache's
//     own requests) and for a later visit;
//   - the time from opening the page to the title drawn, first and later visit;
//   - the WebAssembly heap after playing into a question;
//   - the game's loop step in WebAssembly for a pointer move on a question, a click on
//     "分からない" and Enter on to the next question (input through the game's exported
//     functions, the step run by the script, the canvas drawing timed apart), beside the same
//     steps of the desktop build (bench/loop_step_bench.cpp in build/bench/wordfell_bench, or
//     $WF_BENCH, when built) with their ratio.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const web = require('../tests/web/browser.js');

const kSite = process.argv[2] || path.join(web.kSourceDir, 'build-web/site');
const kMoves = 600;
const kAnswers = 200;

function megabytes(bytes) {
  return (bytes / 1e6).toFixed(2) + ' MB';
}

// In the page: the game's next animation frame is held instead of scheduled, so that the
// script runs the loop step itself, synchronously, as often as it likes; the page's drawing on
// the canvas (WordfellPage.present, called by the step) is timed on its own.
function holdFrames() {
  const held = { callback: null, presentMs: 0, glueMs: 0 };
  window.heldFrames = held;
  window.requestAnimationFrame = (callback) => {
    held.callback = callback;
    return 1;
  };
  // Every call the game makes into the page is timed: the canvas drawing on its own, the rest
  // (Web Audio, speech synthesis, storage, the caption) together as the browser's work.
  for (const [name, glue] of Object.entries(WordfellPage)) {
    if (typeof glue !== 'function') continue;
    const total = name === 'present' ? 'presentMs' : 'glueMs';
    WordfellPage[name] = (...args) => {
      const start = performance.now();
      try {
        return glue(...args);
      } finally {
        held[total] += performance.now() - start;
      }
    };
  }
}

// In the page: the same sequence as bench/loop_step_bench.cpp on the desktop, input handed to
// the game's exported functions (no browser event dispatch), one held step after each input,
// timed with performance.now(); after a click or a key the page's own tasks run (a sound's
// decoding completes, as between frames), pointer moves follow each other at once. Returns per
// kind of step the mean milliseconds (less the slowest and fastest tenth) of the game's own work, of the canvas drawing and of the
// page's other work.
async function timeSteps(moves, answers) {
  const held = window.heldFrames;
  const step = () => {
    const callback = held.callback;
    held.callback = null;
    callback(performance.now());
  };
  const timed = async (act, yieldAfter = true) => {
    act();
    const presentBefore = held.presentMs;
    const glueBefore = held.glueMs;
    const start = performance.now();
    step();
    const times = [performance.now() - start, held.presentMs - presentBefore,
                   held.glueMs - glueBefore];
    if (yieldAfter) await new Promise((done) => setTimeout(done, 0));
    return times;
  };
  // Per kind of step, every step's own time (the whole step less the canvas drawing and the
  // page's other work), its canvas drawing and its other page work.
  const samples = {};
  const add = (kind, [stepMs, presentMs, glueMs]) => {
    const lists = samples[kind] || (samples[kind] = { gameMs: [], presentMs: [], glueMs: [] });
    lists.gameMs.push(stepMs - presentMs - glueMs);
    lists.presentMs.push(presentMs);
    lists.glueMs.push(glueMs);
  };
  for (let move = 0; move < moves; ++move) {
    add('move', await timed(() => Module._wf_web_pointer_move(move % 600, 55 + ((move * 7) % 330)),
                           false));
  }
  Module._wf_web_pointer_move(300, 360);
  step();
  for (let answer = 0; answer < answers; ++answer) {
    add('click', await timed(() => Module._wf_web_pointer_down(0, 300, 360)));  // 分からない
    add('next', await timed(() => Module._wf_web_key(0x100, 0, 0)));  // Enter
  }
  // Means of the middle 80 %: a shared machine's pauses land on a few steps, which a plain mean
  // would carry, and the browser's clock ticks in 0.1 ms, which a median would round to.
  const trimmedMean = (values) => {
    const sorted = [...values].sort((x, y) => x - y);
    const cut = Math.floor(sorted.length / 10);
    const middle = sorted.slice(cut, sorted.length - cut);
    return middle.reduce((sum, value) => sum + value, 0) / middle.length;
  };
  const means = {};
  for (const [kind, lists] of Object.entries(samples)) {
    means[kind] = { gameMs: trimmedMean(lists.gameMs), presentMs: trimmedMean(lists.presentMs),
                    glueMs: trimmedMean(lists.glueMs) };
  }
  return means;
}

// The desktop's median microseconds of the same steps over five runs, or null when the
// benchmarks are not built.
function desktopSteps(bench) {
  if (!fs.existsSync(bench)) return null;
  const out = execFileSync(bench, ['--benchmark_filter=BM_Step', '--benchmark_format=json',
                                   '--benchmark_min_time=0.5', '--benchmark_repetitions=5',
                                   '--benchmark_report_aggregates_only=true'],
                           { encoding: 'utf8' });
  const us = {};
  for (const run of JSON.parse(out).benchmarks) {
    if (run.aggregate_name !== 'median') continue;
    const name = run.run_name.replace(/\/.*$/, '');
    us[name] = run.real_time * { ns: 1e-3, us: 1, ms: 1e3 }[run.time_unit];
  }
  return { move: us.BM_StepPointerMove, click: us.BM_StepClickDontKnow,
           next: us.BM_StepOnToNextQuestion };
}

async function main() {
  const server = await web.serve(kSite);
  const profile = web.newProfile();
  const browser = await web.launch(profile);
  try {
    const page = await browser.newPage();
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

    await page.evaluate(holdFrames);
    // The frame the browser had scheduled runs once more and is held after it.
    await page.waitForFunction(() => window.heldFrames.callback !== null, { polling: 50 });
    const steps = await page.evaluate(timeSteps, kMoves, kAnswers);

    console.log(`first visit: ${megabytes(firstSent)} sent, title drawn ${firstTitle.toFixed(0)} ms after opening`);
    console.log(`later visit: ${laterSent} bytes sent, title drawn ${laterTitle.toFixed(0)} ms after opening`);
    console.log(`WebAssembly heap after playing into a question: ${megabytes(heap)}`);
    const desktop = desktopSteps(process.env.WF_BENCH ||
                                 path.join(web.kSourceDir, 'build/bench/wordfell_bench'));
    const kinds = {
      move: 'a pointer move on a question',
      click: 'a click on 分からない (to the answer)',
      next: 'Enter on the answer (to the next question)',
    };
    for (const [kind, what] of Object.entries(kinds)) {
      const { gameMs, presentMs, glueMs } = steps[kind];
      const stepUs = gameMs * 1e3;
      let line = `${what}: WebAssembly step ${stepUs.toFixed(0)} µs + canvas drawing ` +
                 `${(presentMs * 1e3).toFixed(0)} µs + sound, speech and storage ` +
                 `${(glueMs * 1e3).toFixed(0)} µs`;
      if (desktop) {
        const allUs = (gameMs + presentMs + glueMs) * 1e3;
        line += `; desktop step ${desktop[kind].toFixed(0)} µs; web / desktop = ` +
                `${(stepUs / desktop[kind]).toFixed(2)} (${(allUs / desktop[kind]).toFixed(2)} ` +
                'with the canvas, sound, speech and storage)';
      }
      console.log(line);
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
