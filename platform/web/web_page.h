// The page's side of the web platform (platform/web/web_page.js), called from C++.
#pragma once

#include <cstdint>

extern "C" {
// Mounts the player's storage, loads what the browser kept, then calls wf_web_storage_ready.
void wf_page_open_storage();
// Starts copying the player's files to the browser's persistent storage; returns at once.
void wf_page_keep_files();
// Draws the rectangle of the 600 × 450 RGBA frame on the canvas.
void wf_page_present(const std::uint8_t* rgba, int x, int y, int width, int height);
void wf_page_set_caption(const char* utf8);
void wf_page_set_fullscreen(int on);
// Shows a message box in the page; the answer comes back through wf_web_message_answer.
void wf_page_open_message(const char* utf8_text, const char* utf8_caption, int yes_no);
// Plays a WAVE file the page has decoded before and returns 1, or returns 0 when it has not.
int wf_page_play_known_wave(const char* path, int loop);
void wf_page_play_wave(const char* path, const std::uint8_t* bytes, int size, int loop);
void wf_page_stop_wave();
void wf_page_speak(const char* ascii_word);
void wf_page_stop_speech();
// The game runs: the page starts sending input.
void wf_page_started();
void wf_page_game_ended();
}
