// The browser's side of the web platform: what the C++ platform (web_platform.cpp) calls. It
// hands everything on to the page's script (site/page.js, the global WordfellPage), except the
// player's files, which live in Emscripten's file system and are kept in IndexedDB.
mergeInto(LibraryManager.library, {
  wf_page_open_storage__deps: ['$FS'],
  wf_page_open_storage: function () {
    // The player's files live in memory under /storage while the game runs; each file is also
    // a record of one IndexedDB store. keep() writes every changed or removed file in one
    // transaction, started at once, so storage holds either the previous files or all the new
    // ones, and a transaction started as the tab closes still completes.
    var kRoot = '/storage';
    var kStore = 'files';
    var database = null;
    var kept = new Map();  // path -> modification time of the bytes in storage

    function makeFolders(path) {
      var at = '';
      path.split('/').slice(1, -1).forEach(function (part) {
        at += '/' + part;
        try { FS.mkdir(at); } catch (e) { /* exists */ }
      });
    }

    function filesIn(folder, into) {
      FS.readdir(folder).forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = folder + '/' + name;
        var stat = FS.stat(path);
        if (FS.isDir(stat.mode)) filesIn(path, into);
        else into.set(path, stat.mtime.getTime());
      });
      return into;
    }

    function keep() {
      if (database === null) {
        WordfellPage.filesKept(new Error('storage unavailable'));
        return;
      }
      var now = filesIn(kRoot, new Map());
      var changed = [];
      now.forEach(function (time, path) {
        if (kept.get(path) !== time) changed.push(path);
      });
      var removed = [];
      kept.forEach(function (time, path) {
        if (!now.has(path)) removed.push(path);
      });
      if (changed.length === 0 && removed.length === 0) {
        WordfellPage.filesKept(null);
        return;
      }
      var transaction;
      try {
        transaction = database.transaction(kStore, 'readwrite');
        var store = transaction.objectStore(kStore);
        changed.forEach(function (path) { store.put(FS.readFile(path), path); });
        removed.forEach(function (path) { store.delete(path); });
      } catch (error) {
        // Nothing of this copy may reach storage when part of it was refused.
        if (transaction) {
          try { transaction.abort(); } catch (ignored) { /* already finished */ }
        }
        WordfellPage.filesKept(error);
        return;
      }
      transaction.oncomplete = function () {
        changed.forEach(function (path) { kept.set(path, now.get(path)); });
        removed.forEach(function (path) { kept.delete(path); });
        WordfellPage.filesKept(null);
      };
      transaction.onabort = function () {
        WordfellPage.filesKept(transaction.error || new Error('storage refused the files'));
      };
    }

    function loaded(error) {
      WordfellPage.storageLoaded(error);
      Module['_wf_web_storage_ready']();
    }

    FS.mkdir(kRoot);
    Module.wordfellFiles = {
      keep: keep,
      read: function (path) {
        try {
          return FS.readFile(path);
        } catch (e) {
          return null;
        }
      },
      // Writes beside the file, then renames over it: the file is complete or absent.
      replace: function (path, bytes) {
        makeFolders(path);
        FS.writeFile(path + '.tmp', bytes);
        FS.rename(path + '.tmp', path);
      },
      list: function (folder) {
        try {
          return FS.readdir(folder).filter(function (name) {
            return name !== '.' && name !== '..';
          });
        } catch (e) {
          return [];
        }
      },
    };
    var request;
    try {
      request = indexedDB.open('wordfell', 1);
    } catch (error) {
      loaded(error);
      return;
    }
    request.onupgradeneeded = function () {
      request.result.createObjectStore(kStore);
    };
    request.onerror = function () {
      loaded(request.error || new Error('storage refused'));
    };
    request.onsuccess = function () {
      database = request.result;
      var all = database.transaction(kStore, 'readonly').objectStore(kStore).openCursor();
      all.onsuccess = function () {
        var cursor = all.result;
        if (cursor) {
          var path = String(cursor.key);
          makeFolders(path);
          FS.writeFile(path, cursor.value);
          kept.set(path, FS.stat(path).mtime.getTime());
          cursor.continue();
        } else {
          loaded(null);
        }
      };
      all.onerror = function () {
        loaded(all.error);
      };
    };
  },
  wf_page_keep_files: function () {
    Module.wordfellFiles.keep();
  },
  wf_page_present: function (rgba, x, y, width, height) {
    WordfellPage.present(HEAPU8, rgba, x, y, width, height);
  },
  wf_page_set_caption: function (text) {
    WordfellPage.setCaption(UTF8ToString(text));
  },
  wf_page_set_fullscreen: function (on) {
    WordfellPage.setFullScreen(on !== 0);
  },
  wf_page_open_message: function (text, caption, yesNo) {
    WordfellPage.openMessage(UTF8ToString(text), UTF8ToString(caption), yesNo !== 0);
  },
  wf_page_play_known_wave: function (path, loop) {
    return WordfellPage.playKnownWave(UTF8ToString(path), loop !== 0) ? 1 : 0;
  },
  wf_page_play_wave: function (path, bytes, size, loop) {
    WordfellPage.playWave(UTF8ToString(path), HEAPU8.slice(bytes, bytes + size), loop !== 0);
  },
  wf_page_stop_wave: function () {
    WordfellPage.stopWave();
  },
  wf_page_speak: function (word) {
    WordfellPage.speak(UTF8ToString(word));
  },
  wf_page_stop_speech: function () {
    WordfellPage.stopSpeech();
  },
  wf_page_started: function () {
    WordfellPage.started();
  },
  wf_page_game_ended: function () {
    WordfellPage.gameEnded();
  },
});
