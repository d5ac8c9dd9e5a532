#pragma once
// The browser side of the web wing (webBridge.js, linked as an emscripten JS library):
// a 2D canvas, pictures and sounds decoded by the browser from the preloaded asset files,
// input events queued by the page, and localStorage. Only src/platform/web/ includes this.
#include <cstdint>

extern "C" {
// Canvas: its size in pixels follows the window (and the screen's pixel density).
void web_canvas_size(int* width, int* height);
void web_clear(int r, int g, int b);
// Pictures by file path; drawable once web_image_size answers 1.
int web_image(const char* path);
int web_image_size(int id, int* width, int* height);
// A picture (id > 0) or a flat colour (id 0) drawn into a quad given by three window corners
// (top-left, top-right, bottom-left): the unit square part sx..sx+sw, sy..sy+sh (v down). The colour
// multiplies the picture (alpha included) or is the fill.
void web_quad(int id, float sx, float sy, float sw, float sh, float x0, float y0, float x1, float y1, float x3,
              float y3, float r, float g, float b, float a);
// Tiles of one picture, in one call: for each, 10 floats: the source rectangle in picture pixels
// (x, y, w, h), then the window points its top-left, top-right and bottom-left corners land on.
void web_tiles(int id, const float* data, int count, float r, float g, float b, float a);
// A convex polygon (xy pairs) filled with a colour, or with a picture laid over `rect` (x, y, w, h) when id > 0.
void web_polygon(const float* xy, int points, int id, float rx, float ry, float rw, float rh, float r, float g,
                 float b, float a);
void web_ellipse(float cx, float cy, float rx, float ry, float degrees, float r, float g, float b, float a);
// Text in a rectangle (window pixels, top-left origin); column/row: 0 start, 1 middle, 2 end. A rim
// of `rim` pixels in the outline colour goes round the glyphs first (0: none).
void web_text(const char* text, const char* font, float pixelSize, float x, float y, float w, float h, int column,
              int row, float r, float g, float b, float a, float rim, float outlineR, float outlineG, float outlineB,
              float outlineA);
// Input: up to `max` events of four ints each (kind, a, b, c); the count written.
int web_take_events(int32_t* events, int max);
// The first connected controller: axes x, y in -1..1 and a button bit mask; 0 without one.
int web_gamepad(float* x, float* y, uint32_t* buttons);
// Sounds: a voice id (0 on failure); gains are linear.
int web_sound_play(const char* path, int loop, float gain);
void web_sound_gain(int voice, float gain);
void web_sound_stop(int voice);
int web_sound_playing(int voice);
// localStorage: the stored text, or null (free() the result); set answers 1 when it stored.
char* web_storage_get(const char* key);
int web_storage_set(const char* key, const char* value);
int web_storage_remove(const char* key);
// Publishes the frame number on window.platformer.
void web_publish_frame(double frame);
// Publishes window.platformer.advance(n) (and voices(), the sounds playing) for stepped runs.
void web_publish_stepping();
void web_toggle_fullscreen();
// Whether the page shows fullscreen now; the player's wish, carried out now or at the next key
// or press (browsers allow fullscreen only on a gesture).
int web_fullscreen();
void web_set_fullscreen(int on);
// Opens a checked http(s) address in a new tab, with no access back to the page.
int web_open_url(const char* url);
}

// The event kinds of web_take_events are PageEventKind (platform/input/PageEvents.hpp).
