#include "shell/word_speech.h"

#include "draw/battle_screen.h"
#include "game/game_data.h"
#include "shell/settings.h"

namespace wf {
namespace {

bool speech_on = true;

void ToggleSpeech() {
  speech_on = !speech_on;
  if (!speech_on) Host().StopSpeech();
  // The rest of the file is read again so that only this setting changes; a file that cannot
  // be written keeps the switch for this run only.
  Settings settings = LoadSettings();
  settings.speech = speech_on;
  SaveSettings(settings);
}

}  // namespace

void LoadSpeechSwitch() {
  speech_on = LoadSettings().speech;
}

bool SpeechSwitchOn() {
  return speech_on;
}

void SetSpeechSwitch(bool on) {
  speech_on = on;
}

void SpeakAskedWord() {
  if (speech_on) Host().SpeakWord(AskedWord());
}

bool SpeechKey(const KeyPress& key) {
  if (key.ctrl || key.alt) return false;
  if (key.code == 'm') {
    ToggleSpeech();
    return true;
  }
  if (key.code != 's') return false;
  const std::uint8_t state = CurrentGame.ScreenState;
  if (state == ssQuestion || state == ssAnswer) SpeakAskedWord();
  return true;
}

}  // namespace wf
