// The browser's side of the web platform: what the C++ platform (web_platform.cpp) calls. It
// hands everything on to the page's script (site/page.js, the global WordfellPage), except the
// player's files, which live in Emscripten's file system mirrored into IndexedDB.
mergeInto(LibraryManager.library, {
  wf_page_open_storage__deps: ['$FS', '$IDBFS'],
  wf_page_open_storage: function () {
    FS.mkdir('/storage');
    FS.mount(IDBFS, {}, '/storage');
    // Copies of the player's files in memory are written to IndexedDB by one transaction per
    // sync, so storage holds either the previous files or the new ones, never a mix.
    var syncing = false;
    var again = false;
    function keep() {
      if (syncing) {
        again = true;
        return;
      }
      syncing = true;
      FS.syncfs(false, function (error) {
        syncing = false;
        WordfellPage.filesKept(error);
        if (again) {
          again = false;
          keep();
        }
      });
    }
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
        var folder = path.substring(0, path.lastIndexOf('/'));
        var parts = folder.split('/').filter(function (part) { return part; });
        var at = '';
        parts.forEach(function (part) {
          at += '/' + part;
          try { FS.mkdir(at); } catch (e) { /* exists */ }
        });
        FS.writeFile(path + '.tmp', bytes);
        FS.rename(path + '.tmp', path);
      },
      list: function (folder) {
        try {
          return FS.readdir(folder).filter(function (name) { return name !== '.' && name !== '..'; });
        } catch (e) {
          return [];
        }
      },
    };
    FS.syncfs(true, function (error) {
      WordfellPage.storageLoaded(error);
      Module['_wf_web_storage_ready']();
    });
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
