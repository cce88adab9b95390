// What the browser tests and the web figures share: the site served on 127.0.0.1 as a static
// host would, Debian's Chromium driven through puppeteer-core, and the game's canvas read back.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const kSourceDir = path.resolve(__dirname, '../..');
const kWidth = 600;
const kHeight = 450;

// Starts scripts/web_server.py on a free port; resolves to { url, stop(), sent }, where sent
// counts the bytes of the bodies the server sent (what went over the network, compressed).
function serve(siteDir) {
  return new Promise((resolve, reject) => {
    const server = spawn('/usr/bin/python3',
      [path.join(kSourceDir, 'scripts/web_server.py'), siteDir, '--port', '0', '--log'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let output = '';
    const site = { sent: 0 };
    server.stdout.on('data', (chunk) => {
      output += chunk;
      for (const line of String(chunk).split('\n')) {
        const sent = /^response \S+ (\d+)$/.exec(line);
        if (sent) site.sent += Number(sent[1]);
      }
      const match = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(output);
      if (match && site.url === undefined) {
        resolve(Object.assign(site, {
          url: match[1],
          stop: () => new Promise((done) => {
            server.once('exit', done);
            server.kill('SIGTERM');
          }),
        }));
      }
    });
    server.once('exit', (code) => reject(new Error(`the web server ended (${code}): ${output}`)));
  });
}

function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'wordfell-web-profile-'));
}

function launch(profile) {
  return puppeteer.launch({
    executablePath: process.env.WF_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--autoplay-policy=no-user-gesture-required',
           '--no-first-run', '--disable-background-timer-throttling'],
  });
}

// FNV-1a of bytes, the name the media record gives a decoded sound (the page decodes a WAVE
// file's bytes as they are on disk).
function fnv1a(bytes) {
  let hash = 0x811c9dc5;
  for (const byte of bytes) hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
  return hash;
}

// Runs in the page before its own scripts: notes in window.mediaRecord, in order, the first
// taps and keys, every AudioContext made or resumed, every sound started (by the FNV-1a of the
// WAVE file it was decoded from), every utterance spoken, and uncaught errors.
function recordMedia(hash) {
  const record = [];
  window.mediaRecord = record;
  const note = (entry) => record.push(entry);
  for (const type of ['keydown', 'pointerdown']) {
    window.addEventListener(type, () => note({ kind: 'gesture', type }), true);
  }
  window.addEventListener('error', (event) => note({ kind: 'error', message: event.message }));
  window.addEventListener('unhandledrejection',
                          (event) => note({ kind: 'error', message: String(event.reason) }));
  const Context = window.AudioContext;
  if (Context) {
    const waves = new WeakMap();  // AudioBuffer -> hash of its file
    window.AudioContext = class extends Context {
      constructor(...args) {
        super(...args);
        note({ kind: 'context', state: this.state });
      }
      resume() {
        note({ kind: 'resume' });
        return super.resume();
      }
      decodeAudioData(bytes, ...rest) {
        const wave = hash(new Uint8Array(bytes));
        return super.decodeAudioData(bytes, ...rest).then((buffer) => {
          waves.set(buffer, wave);
          return buffer;
        });
      }
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (...args) {
      note({ kind: 'sound', wave: waves.get(this.buffer), loop: this.loop });
      return start.apply(this, args);
    };
  }
  if (window.speechSynthesis) {
    const speak = speechSynthesis.speak.bind(speechSynthesis);
    speechSynthesis.speak = (utterance) => {
      note({ kind: 'speak', text: utterance.text, lang: utterance.lang,
             voiceLang: utterance.voice ? utterance.voice.lang : null,
             voices: speechSynthesis.getVoices().length });
      speak(utterance);
    };
  }
}

// Opens the game in a new tab of the browser and waits until the title is drawn and input is
// taken. viewport: puppeteer's viewport (width, height, isMobile, hasTouch).
async function openGame(browser, url, viewport) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(`(${recordMedia})(${fnv1a})`);
  await page.setViewport(Object.assign({ deviceScaleFactor: 1 }, viewport));
  await page.goto(url, { waitUntil: 'load' });
  await waitForStart(page);
  return page;
}

async function waitForStart(page) {
  await page.waitForFunction(() => window.WordfellPage && WordfellPage.titleDrawnAt > 0 &&
                                   typeof Module._wf_web_key === 'function' &&
                                   document.title !== '',
                             { timeout: 30000 });
  await settle(page);
}

// Two animation frames and a little more, so that queued input has been handled and drawn.
async function settle(page, ms = 150) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
    requestAnimationFrame(() => done()))));
  await new Promise((done) => setTimeout(done, ms));
}

// The canvas's 600 × 450 RGBA pixels.
async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let at = 0; at < bytes.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Waits until the canvas differs from before (the game went on); returns the new pixels.
async function waitForChange(page, before, what) {
  const deadline = Date.now() + 10000;
  for (;;) {
    await settle(page, 50);
    const now = await canvasPixels(page);
    if (!now.equals(before)) {
      await settle(page, 300);
      return canvasPixels(page);
    }
    if (Date.now() > deadline) throw new Error(`the screen did not change: ${what}`);
  }
}

// The canvas box on the page, in CSS pixels.
function canvasBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { left: box.left, top: box.top, width: box.width, height: box.height };
  });
}

// The page point over the game's client pixel (x, y).
async function pagePoint(page, x, y) {
  const box = await canvasBox(page);
  return [box.left + ((x + 0.5) * box.width) / kWidth, box.top + ((y + 0.5) * box.height) / kHeight];
}

// A tap (touch) or click (mouse) on the game's client pixel (x, y).
async function tapAt(page, x, y, touch) {
  const [pageX, pageY] = await pagePoint(page, x, y);
  if (touch) await page.touchscreen.tap(pageX, pageY);
  else await page.mouse.click(pageX, pageY);
}

async function movePointer(page, x, y) {
  const [pageX, pageY] = await pagePoint(page, x, y);
  await page.mouse.move(pageX, pageY);
  await settle(page);
}

async function press(page, key) {
  await page.keyboard.press(key);
}

// A 24-bit BMP (bottom-up rows, Blue, Green, Red) as RGBA, as the canvas holds it.
function readBmp(file) {
  const bytes = fs.readFileSync(file);
  const offset = bytes.readUInt32LE(10);
  const width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22);
  const bits = bytes.readUInt16LE(28);
  if (bits !== 24) throw new Error(`${file}: ${bits}-bit BMP`);
  const stride = Math.ceil((width * 3) / 4) * 4;
  const rgba = Buffer.alloc(width * Math.abs(height) * 4);
  for (let y = 0; y < Math.abs(height); ++y) {
    const row = height > 0 ? height - 1 - y : y;
    for (let x = 0; x < width; ++x) {
      const from = offset + row * stride + x * 3;
      const to = (y * width + x) * 4;
      rgba[to] = bytes[from + 2];
      rgba[to + 1] = bytes[from + 1];
      rgba[to + 2] = bytes[from];
      rgba[to + 3] = 255;
    }
  }
  return { width, height: Math.abs(height), rgba };
}

// The page's media record since the given entry.
function mediaRecord(page, from = 0) {
  return page.evaluate((from) => window.mediaRecord.slice(from), from);
}

module.exports = {
  kSourceDir, kWidth, kHeight, serve, newProfile, launch, openGame, waitForStart, settle,
  canvasPixels, waitForChange, canvasBox, tapAt, movePointer, press, readBmp, fnv1a,
  mediaRecord,
};
