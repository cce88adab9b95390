// The page around the game: the canvas fitted to the viewport, pointer and key input, message
// boxes, Web Audio and speech, the player's save file, storage notices and the offline cache.
// No game rule, text or screen lives here; the game is the WebAssembly program (wordfell.js).
'use strict';

var WordfellPage = (function () {
  var kWidth = 600;
  var kHeight = 450;
  var kSavePath = '/storage/data/wordfell/save.dat';
  var kPlayerFolder = '/storage/data/wordfell';

  var canvas = document.getElementById('screen');
  var context = canvas.getContext('2d', { alpha: false });
  var frame = null;  // ImageData over the program's frame buffer
  var running = false;
  var replacingSave = false;
  var messages = [];  // boxes waiting to be shown, the first one showing
  var audio = null;
  var waves = new Map();  // path -> AudioBuffer
  var playing = null;
  var waveRequest = 0;
  var voice = null;

  var page = {
    titleDrawnAt: 0,  // performance.now() of the first frame drawn, for the timing figures
    scale: 1,
  };

  // --- The canvas -------------------------------------------------------------------------
  // The largest whole number of device pixels per game pixel that fits the viewport; below one
  // the largest fit, drawn with nearest-neighbour pixels.
  function fit() {
    var ratio = window.devicePixelRatio || 1;
    var width = window.innerWidth * ratio;
    var height = window.innerHeight * ratio;
    var fits = Math.min(width / kWidth, height / kHeight);
    var deviceScale = fits >= 1 ? Math.floor(fits) : fits;
    canvas.style.width = (kWidth * deviceScale) / ratio + 'px';
    canvas.style.height = (kHeight * deviceScale) / ratio + 'px';
    page.scale = Math.max(1, Math.floor(deviceScale));
    if (running) Module._wf_web_view(page.scale, document.fullscreenElement ? 1 : 0);
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);

  page.present = function (heap, address, x, y, width, height) {
    if (frame === null || frame.data.buffer !== heap.buffer || frame.address !== address) {
      frame = new ImageData(new Uint8ClampedArray(heap.buffer, address, kWidth * kHeight * 4),
                            kWidth, kHeight);
      frame.address = address;
    }
    context.putImageData(frame, 0, 0, x, y, width, height);
    if (page.titleDrawnAt === 0) page.titleDrawnAt = performance.now();
  };

  page.setCaption = function (text) {
    document.title = text;
  };

  page.setFullScreen = function (on) {
    if (on && !document.fullscreenElement && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function () {});
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    }
  };

  // --- Input ------------------------------------------------------------------------------
  function clientPoint(event) {
    var box = canvas.getBoundingClientRect();
    var x = Math.floor(((event.clientX - box.left) * kWidth) / box.width);
    var y = Math.floor(((event.clientY - box.top) * kHeight) / box.height);
    return { x: Math.min(Math.max(x, 0), kWidth - 1), y: Math.min(Math.max(y, 0), kHeight - 1) };
  }

  function inputOpen() {
    return running && messages.length === 0 && !document.getElementById('files').open;
  }

  canvas.addEventListener('pointerdown', function (event) {
    startSound();
    event.preventDefault();
    if (!inputOpen()) return;
    // A touch or a pen keeps its moves on the canvas, so a drag pans as a mouse does.
    if (event.pointerType !== 'mouse') canvas.setPointerCapture(event.pointerId);
    var point = clientPoint(event);
    if (event.pointerType !== 'mouse') Module._wf_web_pointer_move(point.x, point.y);
    Module._wf_web_pointer_down(event.pointerType === 'mouse' ? event.button : 0, point.x, point.y);
  });
  canvas.addEventListener('pointermove', function (event) {
    if (!inputOpen()) return;
    var point = clientPoint(event);
    Module._wf_web_pointer_move(point.x, point.y);
  });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // The game's key codes, as the desktop reports them (platform/platform.h).
  var kEnter = 0x100, kEscape = 0x101, kLeft = 0x102, kRight = 0x103, kUp = 0x104,
      kDown = 0x105, kF11 = 0x106;
  var namedKeys = {
    Enter: kEnter, NumpadEnter: kEnter, Escape: kEscape, ArrowLeft: kLeft, ArrowRight: kRight,
    ArrowUp: kUp, ArrowDown: kDown, F11: kF11, Space: 32, NumpadAdd: 43, NumpadSubtract: 45,
  };
  function keyCode(event) {
    var code = event.code || '';
    if (namedKeys[code] !== undefined) return namedKeys[code];
    // Letters as the layout gives them, as the desktop reads them; by their place on the
    // keyboard while an input method takes the keys.
    if (/^[a-zA-Z]$/.test(event.key)) return event.key.toLowerCase().charCodeAt(0);
    var match = /^Key([A-Z])$/.exec(code);
    if (match) return match[1].toLowerCase().charCodeAt(0);
    match = /^(?:Digit|Numpad)([0-9])$/.exec(code);
    if (match) return match[1].charCodeAt(0);
    // Plus is its own key, Shift and = (US) or Shift and ; (Japanese); minus is one key.
    if (event.key === '+' || code === 'Equal') return 43;
    if (event.key === '-' || code === 'Minus') return 45;
    return 0;
  }

  window.addEventListener('keydown', function (event) {
    startSound();
    if (messages.length > 0) {
      answerFromKey(event);
      return;
    }
    if (!inputOpen() || event.repeat) return;
    var code = keyCode(event);
    if (code === 0) return;
    // Ctrl + plus / minus stay the browser's zoom, which the canvas follows.
    if (!(event.ctrlKey && (code === 43 || code === 45))) event.preventDefault();
    Module._wf_web_key(code, event.ctrlKey ? 1 : 0, event.altKey ? 1 : 0);
  });

  // --- Message boxes ----------------------------------------------------------------------
  var box = document.getElementById('message');
  var kOk = 0, kYes = 1, kNo = 2;

  page.openMessage = function (text, caption, yesNo) {
    messages.push({ text: text, caption: caption, yesNo: yesNo });
    if (messages.length === 1) showMessage();
  };

  function showMessage() {
    var message = messages[0];
    box.querySelector('.caption').textContent = message.caption;
    box.querySelector('.text').textContent = message.text.replace(/\r\n/g, '\n');
    var buttons = box.querySelector('.buttons');
    buttons.textContent = '';
    var choices = message.yesNo ? [['はい', kYes], ['いいえ', kNo]] : [['OK', kOk]];
    choices.forEach(function (choice) {
      var button = document.createElement('button');
      button.textContent = choice[0];
      button.addEventListener('click', function () { answer(choice[1]); });
      buttons.appendChild(button);
    });
    box.show();
    buttons.firstChild.focus();
  }

  function answer(value) {
    messages.shift();
    box.close();
    Module._wf_web_message_answer(value);
    if (messages.length > 0) showMessage();
  }

  function answerFromKey(event) {
    var yesNo = messages[0].yesNo;
    if (event.key === 'Enter') {
      event.preventDefault();
      answer(yesNo ? kYes : kOk);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      answer(yesNo ? kNo : kOk);
    }
  }

  // --- Sound and speech -------------------------------------------------------------------
  // Browsers start sound only after a tap or a key.
  function startSound() {
    if (audio === null && window.AudioContext) audio = new AudioContext();
    if (audio !== null && audio.state === 'suspended') audio.resume();
    if (voice === null) chooseVoice();
  }

  function playBuffer(buffer, loop) {
    page.stopWave();
    if (audio === null) return;
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(audio.destination);
    source.start();
    playing = source;
  }

  page.playKnownWave = function (path, loop) {
    var buffer = waves.get(path);
    if (buffer === undefined) return false;
    ++waveRequest;
    if (buffer !== null) playBuffer(buffer, loop);
    else page.stopWave();
    return true;
  };

  page.playWave = function (path, bytes, loop) {
    page.stopWave();
    var request = ++waveRequest;
    // No sound before the first tap or key (startSound makes the context then).
    if (audio === null) return;
    audio.decodeAudioData(bytes.buffer).then(function (buffer) {
      waves.set(path, buffer);
      if (request === waveRequest) playBuffer(buffer, loop);
    }, function () {
      waves.set(path, null);  // unplayable: plays nothing, as on the desktop
    });
  };

  page.stopWave = function () {
    if (playing !== null) {
      try { playing.stop(); } catch (e) { /* already ended */ }
      playing = null;
    }
  };

  function chooseVoice() {
    if (!window.speechSynthesis) return;
    var voices = speechSynthesis.getVoices();
    voice = voices.find(function (v) { return /^en(-|_|$)/i.test(v.lang) && v.localService; }) ||
            voices.find(function (v) { return /^en(-|_|$)/i.test(v.lang); }) || null;
  }
  if (window.speechSynthesis) speechSynthesis.addEventListener('voiceschanged', chooseVoice);

  page.speak = function (word) {
    if (!window.speechSynthesis) return;
    speechSynthesis.cancel();
    if (voice === null) chooseVoice();
    if (word === '') return;
    // Voices but no English one: silently. No voices listed (some browsers list them late or
    // never): the browser chooses one for the language itself.
    if (voice === null && speechSynthesis.getVoices().length > 0) return;
    var utterance = new SpeechSynthesisUtterance(word);
    if (voice !== null) utterance.voice = voice;
    utterance.lang = voice !== null ? voice.lang : 'en-US';
    speechSynthesis.speak(utterance);
  };

  page.stopSpeech = function () {
    if (window.speechSynthesis) speechSynthesis.cancel();
  };

  // --- The player's files -----------------------------------------------------------------
  var notice = document.getElementById('notice');
  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = text === '';
  }

  page.storageLoaded = function (error) {
    if (error) {
      showNotice('このブラウザの保存領域を読めません。遊べますが、進み具合は残りません。' +
                 ' (Browser storage cannot be read: play goes on, progress is not kept.)');
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
  };

  var afterKept = null;
  page.filesKept = function (error) {
    if (error) {
      showNotice('保存できませんでした（ブラウザの保存領域がいっぱいか、許可されていません）。' +
                 '前のセーブはそのまま残っています。 (Saving failed: storage is full or refused;' +
                 ' the previous save is kept.)');
    } else if (!notice.hidden && notice.dataset.kind !== 'ended') {
      showNotice('');
    }
    if (afterKept !== null) {
      var next = afterKept;
      afterKept = null;
      next(error);
    }
  };

  function downloadBytes(bytes, name) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  }

  // The save and the damaged saves kept aside, as download links.
  function listFiles() {
    var list = document.getElementById('save-files');
    list.textContent = '';
    var names = running ? Module.wordfellFiles.list(kPlayerFolder) : [];
    names = names.filter(function (name) {
      return name.indexOf('save') === 0 && !/\.tmp$/.test(name);
    });
    if (names.length === 0) {
      var item = document.createElement('li');
      item.textContent = 'セーブはまだありません (no save yet)';
      list.appendChild(item);
    }
    names.forEach(function (name) {
      var item = document.createElement('li');
      var button = document.createElement('button');
      button.textContent = name;
      button.dataset.file = name;
      button.addEventListener('click', function () {
        var bytes = Module.wordfellFiles.read(kPlayerFolder + '/' + name);
        if (bytes !== null) downloadBytes(bytes, name);
      });
      item.appendChild(button);
      list.appendChild(item);
    });
  }

  // A save file from the player replaces the one in storage, then the page starts again on it;
  // the game checks it as it checks any save.
  function loadSave(file) {
    file.arrayBuffer().then(function (buffer) {
      replacingSave = true;
      running = false;
      Module.pauseMainLoop();
      Module.wordfellFiles.replace(kSavePath, new Uint8Array(buffer));
      afterKept = function (error) {
        if (!error) location.reload();
      };
      Module.wordfellFiles.keep();
    });
  }

  var files = document.getElementById('files');
  document.getElementById('menu-button').addEventListener('click', function () {
    listFiles();
    files.showModal();
  });
  document.getElementById('close-files').addEventListener('click', function () { files.close(); });
  document.getElementById('load-save').addEventListener('change', function (event) {
    if (event.target.files.length > 0) loadSave(event.target.files[0]);
    files.close();
  });

  // A hidden tab may be closed without another word: the game keeps its progress now.
  function hidden() {
    if (running && !replacingSave) Module._wf_web_hidden();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') hidden();
  });
  window.addEventListener('pagehide', hidden);

  // --- Program life -----------------------------------------------------------------------
  page.started = function () {
    running = true;
    fit();
  };

  page.gameEnded = function () {
    running = false;
    notice.dataset.kind = 'ended';
    showNotice('ゲームは終了しました。ページを再読み込みすると始まります。' +
               ' (The game has ended; reload the page to start again.)');
  };

  fit();
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function () {});
  }
  return page;
})();

var Module = {
  canvas: document.getElementById('screen'),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  onAbort: function (what) { WordfellPage.gameEnded(); console.error(what); },
};
