// The web build in a real browser: Debian's Chromium, headless, on the site scripts/web.sh
// builds. WF_WEB_SITE names the site folder, WF_KIT the wordfell-kit to check saves with.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const web = require('./browser.js');

const kSite = process.env.WF_WEB_SITE || path.join(web.kSourceDir, 'build-web/site');
const kKit = process.env.WF_KIT || path.join(web.kSourceDir, 'build/tools/wordfell-kit');
const kSavePath = '/storage/data/wordfell/save.dat';
const kTitle = web.readBmp(path.join(web.kSourceDir, 'data/dat/title.bmp'));
const kDataDir = path.join(web.kSourceDir, 'data');
// The game's sounds by the FNV-1a of their files, as the page's media record names them.
const kWaves = new Map(fs.readdirSync(path.join(kDataDir, 'dat'))
  .filter((name) => name.endsWith('.wav'))
  .map((name) => [web.fnv1a(fs.readFileSync(path.join(kDataDir, 'dat', name))), name]));
const kHitWave = 'cap_tiron02-2.wav';
const kMissWave = 'ドゥン.wav';
const kRangeDecidedWave = 'ガソ.wav';

// The title blinks by swapping pure red and pure yellow; any other difference is a fault.
function titleMismatches(rgba) {
  let wrong = 0;
  for (let at = 0; at < kTitle.rgba.length; at += 4) {
    const r = kTitle.rgba[at], g = kTitle.rgba[at + 1], b = kTitle.rgba[at + 2];
    if (rgba[at] === r && rgba[at + 1] === g && rgba[at + 2] === b) continue;
    const swapped = r === 255 && b === 0 && (g === 0 || g === 255);
    if (swapped && rgba[at] === 255 && rgba[at + 1] === 255 - g && rgba[at + 2] === 0) continue;
    ++wrong;
  }
  return wrong;
}

// The page as the player sees it: every screen pixel of the canvas against the title pixel it
// shows at the given scale.
async function screenTitleMismatches(page, scale) {
  const box = await web.canvasBox(page);
  const shot = await page.screenshot({
    clip: { x: box.left, y: box.top, width: box.width, height: box.height }, encoding: 'base64',
  });
  const screen = Buffer.from(await page.evaluate(async (png) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = image.width;
    scratch.height = image.height;
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const bytes = context.getImageData(0, 0, image.width, image.height).data;
    let text = '';
    for (let at = 0; at < bytes.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    }
    return btoa(text);
  }, shot), 'base64');
  const width = 600 * scale;
  assert.equal(screen.length, width * 450 * scale * 4);
  // The screen scaled down by taking the first pixel of each block, and every block whole.
  const taken = Buffer.alloc(600 * 450 * 4);
  let blurred = 0;
  for (let y = 0; y < 450 * scale; ++y) {
    for (let x = 0; x < width; ++x) {
      const at = (y * width + x) * 4;
      const to = (Math.floor(y / scale) * 600 + Math.floor(x / scale)) * 4;
      if (x % scale === 0 && y % scale === 0) screen.copy(taken, to, at, at + 4);
      else if (screen.compare(taken, to, to + 3, at, at + 3) !== 0) ++blurred;
    }
  }
  return titleMismatches(taken) + blurred;
}

// The page believes the tab was hidden, as when the player switches away or closes it.
async function hideTab(page) {
  await page.evaluate(() => new Promise((done) => {
    const kept = WordfellPage.filesKept;
    WordfellPage.filesKept = (error) => {
      WordfellPage.filesKept = kept;
      kept(error);
      done();
    };
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    delete document.visibilityState;
  }));
}

function readStored(page, file) {
  return page.evaluate((file) => {
    const bytes = Module.wordfellFiles.read(file);
    return bytes === null ? null : Array.from(bytes);
  }, file);
}

// A file's record in the browser's storage, as the next visit will load it.
function storedRecord(page, file) {
  return page.evaluate((file) => new Promise((done, fail) => {
    const open = indexedDB.open('wordfell');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('files').objectStore('files').get(file);
      get.onsuccess = () => {
        open.result.close();
        done(get.result === undefined ? null : Array.from(get.result));
      };
      get.onerror = () => fail(get.error);
    };
  }), file);
}

// The save as the page offers it for download, through its menu.
async function downloadSave(page, name = 'save.dat') {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'wordfell-web-download-'));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {
    behavior: 'allow', downloadPath: folder, browserContextId: page.browserContext().id,
  });
  await page.click('#menu-button');
  await page.waitForSelector(`#save-files button[data-file="${name}"]`, { visible: true });
  await page.click(`#save-files button[data-file="${name}"]`);
  const file = path.join(folder, name);
  for (let waited = 0; !fs.existsSync(file); waited += 100) {
    if (waited > 10000) throw new Error(`${name} was not downloaded`);
    await new Promise((done) => setTimeout(done, 100));
  }
  await page.click('#close-files');
  await session.detach();
  return file;
}

// Replaces the save in the page's storage with a file, through the page's menu; the page
// starts again on it.
async function loadSave(page, file) {
  await page.click('#menu-button');
  const input = await page.waitForSelector('#load-save');
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), input.uploadFile(file)]);
  await web.waitForStart(page);
}

function kitShow(file) {
  return execFileSync(kKit, ['save', 'show', file], { encoding: 'utf8' });
}

// The game's current record, as a save file: the tab is hidden so that the game saves.
async function currentSave(page) {
  await hideTab(page);
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'wordfell-web-save-')), 'save.dat');
  fs.writeFileSync(file, Buffer.from(await readStored(page, kSavePath)));
  return file;
}

// Every word of the save's range with its life, by English word, level and meaning.
function wordLives(file) {
  const lines = execFileSync(kKit, ['save', 'export', file, kDataDir, '--min-life', '0'],
                             { encoding: 'utf8', stdio: 'pipe' }).split('\n');
  const lives = new Map();
  for (const line of lines) {
    if (line === '' || line.startsWith('#')) continue;
    const [english, japanese, level, life] = line.split('\t');
    lives.set(`${english}\t${level}\t${japanese}`, life);
  }
  return lives;
}

// The page's media record from entry `from` on, once `ready(entries)` holds (sounds are
// decoded before they start), or at most after five seconds.
async function mediaOnce(page, from, ready) {
  for (let waited = 0; ; waited += 100) {
    const entries = await web.mediaRecord(page, from);
    if (ready(entries) || waited >= 5000) return entries;
    await new Promise((done) => setTimeout(done, 100));
  }
}

function soundsIn(entries) {
  return entries.filter((entry) => entry.kind === 'sound')
    .map((entry) => kWaves.get(entry.wave) || `an unknown sound (${entry.wave})`);
}

function spokenIn(entries) {
  return entries.filter((entry) => entry.kind === 'speak');
}

// An utterance in English: with an English voice when the browser lists voices, else asking
// for English and leaving the voice to the browser.
function assertEnglish(utterance) {
  assert.match(utterance.lang, /^en-/);
  if (utterance.voices > 0) assert.match(utterance.voiceLang, /^en/);
  else assert.equal(utterance.voiceLang, null);
}

// From the title, Enter resumes the saved screen.
async function resume(page) {
  const title = await web.canvasPixels(page);
  await web.press(page, 'Enter');
  return web.waitForChange(page, title, 'Enter on the title');
}

test('the web build in Chromium', { timeout: 600000 }, async (t) => {
  assert.ok(fs.existsSync(path.join(kSite, 'wordfell.wasm')), `no site in ${kSite}`);
  let server = await web.serve(kSite);
  const profile = web.newProfile();
  let browser = await web.launch(profile);
  let page;
  let question;  // the canvas on the question the game was left on
  let savedFile;
  try {
    await t.test('the title fills a desktop viewport at 2x, pixel by pixel', async () => {
      page = await web.openGame(browser, server.url, { width: 1300, height: 950 });
      const box = await web.canvasBox(page);
      assert.deepEqual([box.width, box.height], [1200, 900]);
      assert.equal(titleMismatches(await web.canvasPixels(page)), 0);
      assert.equal(await screenTitleMismatches(page, 2), 0);
    });

    await t.test('the manifest lists icons of 192 and 512 px that load at their sizes',
      async () => {
        const manifest = await page.evaluate(async () => {
          const link = document.querySelector('link[rel="manifest"]').href;
          const icons = (await (await fetch(link)).json()).icons;
          return Promise.all(icons.map(async (icon) => {
            const image = new Image();
            image.src = new URL(icon.src, link).href;
            await image.decode();
            return { sizes: icon.sizes, purpose: icon.purpose, type: icon.type,
                     loaded: `${image.naturalWidth}x${image.naturalHeight}` };
          }));
        });
        for (const icon of manifest) {
          assert.equal(icon.loaded, icon.sizes);
          assert.equal(icon.type, 'image/png');
          assert.equal(icon.purpose, 'any');
        }
        const sizes = manifest.map((icon) => icon.sizes);
        assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join(' '));
      });

    await t.test('keys play from the title into a question, an answer and the next one, ' +
                 'with sound from the first key and the word spoken in English', async () => {
        let screen = await web.canvasPixels(page);
        assert.deepEqual(await web.mediaRecord(page), [], 'media before any key');
        // Title, the range settings of a new game (Enter is 決定, with its sound), the stage
        // select, the stage intro, then the first question, whose word is spoken.
        for (const step of ['title', 'range settings', 'stage select', 'stage intro']) {
          await web.press(page, 'Enter');
          screen = await web.waitForChange(page, screen, step);
        }
        let media = await mediaOnce(page, 0, (entries) => spokenIn(entries).length > 0);
        const kinds = media.map((entry) => entry.kind);
        assert.equal(kinds[0], 'gesture');
        assert.equal(kinds.filter((kind) => kind === 'context').length, 1);
        assert.deepEqual(soundsIn(media), [kRangeDecidedWave]);
        assert.deepEqual(media.filter((entry) => entry.kind === 'error'), []);
        const [spoken] = spokenIn(media);
        assertEnglish(spoken);
        // S says it again.
        await web.press(page, 'KeyS');
        media = await mediaOnce(page, media.length, (entries) => spokenIn(entries).length > 0);
        assert.deepEqual(spokenIn(media).map((entry) => entry.text), [spoken.text]);

        // Row 1 hits when it is the right meaning, else misses; the answer's cue says which,
        // and the word whose life the answer changed is the word spoken.
        const first = screen;
        const before = await currentSave(page);
        const hit = /^CorrectChoice: 1$/m.test(kitShow(before));
        const recorded = (await web.mediaRecord(page)).length;
        await web.press(page, 'Digit1');
        const answer = await web.waitForChange(page, first, 'answering with 1');
        media = await mediaOnce(page, recorded, (entries) => soundsIn(entries).length > 0);
        assert.deepEqual(soundsIn(media), [hit ? kHitWave : kMissWave]);
        const livesBefore = wordLives(before);
        const livesAfter = wordLives(await currentSave(page));
        const changed = [...livesAfter].filter(([word, life]) => livesBefore.get(word) !== life)
          .map(([word]) => word.split('\t')[0]);
        assert.deepEqual(changed, [spoken.text]);
        await web.press(page, 'Enter');
        question = await web.waitForChange(page, answer, 'going on from the answer');
        assert.ok(!question.equals(first));
        await hideTab(page);
        savedFile = await downloadSave(page);
        assert.match(kitShow(savedFile), /^ScreenState: 4 /m);  // the question
      });

    await t.test('a reload returns to the same question, pixel-identical', async () => {
      await page.reload({ waitUntil: 'load' });
      await web.waitForStart(page);
      assert.ok((await resume(page)).equals(question));
    });

    await t.test('closing the tab and reopening the browser profile returns to the question',
      async () => {
        await web.press(page, 'Digit0');  // 分からない
        const answer = await web.waitForChange(page, question, 'answering 分からない');
        await web.press(page, 'Enter');
        question = await web.waitForChange(page, answer, 'going on from the answer');
        const before = await storedRecord(page, kSavePath);
        await page.close({ runBeforeUnload: true });
        // The tab's last save reaches storage after the tab is gone: wait for it from another
        // page of the site before the browser itself closes.
        const other = await browser.newPage();
        await other.goto(server.url + 'manifest.webmanifest');
        for (let waited = 0; ; waited += 100) {
          const now = await storedRecord(other, kSavePath);
          if (now !== null && JSON.stringify(now) !== JSON.stringify(before)) break;
          if (waited > 10000) throw new Error('the closed tab saved nothing');
          await new Promise((done) => setTimeout(done, 100));
        }
        await browser.close();
        browser = await web.launch(profile);
        page = await web.openGame(browser, server.url, { width: 1300, height: 950 });
        assert.ok((await resume(page)).equals(question));
      });

    await t.test('the downloaded save passes wordfell-kit; a save file loaded resumes on it',
      async () => {
        savedFile = await downloadSave(page);
        const check = spawnSync(kKit, ['save', 'check', savedFile], { encoding: 'utf8' });
        assert.equal(check.status, 0, check.stdout + check.stderr);
        const other = await browser.createBrowserContext();
        const fresh = await web.openGame(other, server.url, { width: 800, height: 600 });
        await loadSave(fresh, savedFile);
        assert.deepEqual(await readStored(fresh, kSavePath), Array.from(fs.readFileSync(savedFile)));
        assert.ok((await resume(fresh)).equals(question));
        await other.close();
      });

    await t.test('phone viewports fit the canvas and a tap lands on the right control',
      async () => {
        // The answer screen after the key 2 on the saved question, with the pointer where the
        // tap will be, against a tap on row 2.
        const row2 = [300, 2 * 35 + 32];
        await web.movePointer(page, ...row2);
        await web.press(page, 'Digit2');
        const byKey = await web.waitForChange(page, question, 'answering with 2');
        const viewports = [
          { width: 390, height: 844, fit: [390, 292.5] },
          { width: 844, height: 390, fit: [520, 390] },
        ];
        for (const viewport of viewports) {
          const other = await browser.createBrowserContext();
          const phone = await web.openGame(other, server.url, {
            width: viewport.width, height: viewport.height, isMobile: true, hasTouch: true,
          });
          const box = await web.canvasBox(phone);
          assert.deepEqual([box.width, box.height], viewport.fit);
          await loadSave(phone, savedFile);
          const title = await web.canvasPixels(phone);
          await web.tapAt(phone, 300, 10, true);  // above every row of the question
          const resumed = await web.waitForChange(phone, title, 'a tap on the title');
          assert.ok(resumed.equals(question));
          await web.tapAt(phone, ...row2, true);
          const byTap = await web.waitForChange(phone, resumed, 'a tap on row 2');
          assert.ok(byTap.equals(byKey), `${viewport.width} x ${viewport.height}`);
          await other.close();
        }
      });

    await t.test('storage refusing the save: a clear message, the last save kept, play goes on',
      async () => {
        const before = await storedRecord(page, kSavePath);
        assert.ok(before !== null);
        await page.evaluate(() => {
          IDBObjectStore.prototype.put = () => {
            throw new DOMException('the quota is used up', 'QuotaExceededError');
          };
        });
        const answer = await web.canvasPixels(page);
        await web.press(page, 'Enter');  // on from the answer to the next question
        const next = await web.waitForChange(page, answer, 'going on to the next question');
        await hideTab(page);
        const notice = await page.$eval('#notice', (node) => (node.hidden ? '' : node.textContent));
        assert.match(notice, /保存できませんでした/);
        assert.deepEqual(await storedRecord(page, kSavePath), before);
        await web.press(page, 'Digit1');
        await web.waitForChange(page, next, 'answering after the refused save');
      });

    await t.test('M switches speech off: S says the word again only while it is on',
      async () => {
        // On the answer screen the previous test left.
        let screen = await web.canvasPixels(page);
        const from = (await web.mediaRecord(page)).length;
        await web.press(page, 'KeyM');
        screen = await web.waitForChange(page, screen, 'speech off');
        await web.press(page, 'KeyS');
        await web.settle(page);
        assert.deepEqual(spokenIn(await web.mediaRecord(page, from)), []);
        await web.press(page, 'KeyM');
        await web.waitForChange(page, screen, 'speech on');
        await web.press(page, 'KeyS');
        const media = await mediaOnce(page, from, (entries) => spokenIn(entries).length > 0);
        const spoken = spokenIn(media);
        assert.equal(spoken.length, 1);
        assert.match(spoken[0].text, /^[\x20-\x7e]+$/);
        assertEnglish(spoken[0]);
      });

    await t.test('a damaged save in storage is refused, kept aside and downloadable',
      async () => {
        const other = await browser.createBrowserContext();
        const damaged = await web.openGame(other, server.url, { width: 800, height: 600 });
        const garbage = Array.from({ length: 3000 }, (_, i) => (i * 7919) % 256);
        await damaged.evaluate((path, bytes) => new Promise((done) => {
          Module.wordfellFiles.replace(path, new Uint8Array(bytes));
          const kept = WordfellPage.filesKept;
          WordfellPage.filesKept = (error) => {
            WordfellPage.filesKept = kept;
            done(error);
          };
          Module.wordfellFiles.keep();
        }), kSavePath, garbage);
        await damaged.reload({ waitUntil: 'load' });
        await web.waitForStart(damaged);
        await web.press(damaged, 'Enter');
        const answers = [];
        // The refusal, the offer to keep the file aside (はい), the name it was kept under.
        for (let box = 0; box < 3; ++box) {
          await damaged.waitForSelector('#message[open]', { timeout: 10000 });
          const text = await damaged.$eval('#message .text', (node) => node.textContent);
          answers.push(text);
          await damaged.click('#message .buttons button');
          await web.settle(damaged);
        }
        assert.match(answers[1], /壊れたファイルを別の名前で残し/);
        const kept = /save\.dat\.damaged-[0-9-]+/.exec(answers[2]);
        assert.ok(kept, answers[2]);
        const folder = path.dirname(kSavePath);
        assert.deepEqual(await readStored(damaged, `${folder}/${kept[0]}`), garbage);
        const file = await downloadSave(damaged, kept[0]);
        assert.deepEqual(Array.from(fs.readFileSync(file)), garbage);
        await other.close();
      });

    await t.test('after the first visit the game starts and plays with the server gone',
      async () => {
        await page.evaluate(() => navigator.serviceWorker.ready);
        await server.stop();
        server = null;
        await page.reload({ waitUntil: 'load' });
        await web.waitForStart(page);
        assert.equal(titleMismatches(await web.canvasPixels(page)), 0);
        const icon = await page.evaluate(async () => (await fetch('icons/icon-512.png')).status);
        assert.equal(icon, 200);
        const resumed = await resume(page);
        await web.press(page, 'Digit3');
        await web.waitForChange(page, resumed, 'answering with 3 offline');
      });
  } finally {
    await browser.close();
    if (server) await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
