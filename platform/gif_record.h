// gif_record.h: recording the surface as an animated GIF, for a slide or a
// worksheet. A device feeds it its clock (virtual or real milliseconds):
// a frame is taken each time the surface has changed and at least 20 ms
// have passed since the frame before, with its real delay; each frame keeps
// only the rectangle that changed; the 16-colour palette; the animation
// loops forever and holds its last frame for 3 s. One recording at a time.
// A stillness longer than a frame's delay can carry (655.35 s) becomes
// several frames whose delays add up to it. The frames are written as they
// go into a temporary file beside the target, which replaces the target when
// the recording stops (output_file.h): memory stays flat however long it
// runs, and a recording that fails leaves the old target as it was.
//
// Depends on surface.h, gif_encode.h, output_file.h.
#pragma once

#include <cstdint>
#include <string>

constexpr uint64_t GifFrameGapMs = 20;     // no two frames closer than this
constexpr uint64_t GifLastFrameMs = 3'000; // how long the last frame is held

// Starts recording into path with the surface as it is now as the first
// frame. False with a reason, and nothing started, while a recording is in
// progress or when path cannot be written (an existing file is left as it
// is until the recording stops).
bool GifRecordStart(const std::string& path, uint64_t nowMs, std::string& error);
// Call often (at every pause and idle poll): takes a frame when one is due;
// costs nothing while the surface is not drawn on. False with a reason when
// the file could not be written (a full disk, the folder deleted): the
// recording has then ended, and the target is as it was.
bool GifRecordTick(uint64_t nowMs, std::string& error);
// The surface as it is now ends the recording and the file replaces the
// target. True when nothing was recording; false with a reason when the
// file could not be written. Either way nothing is recording afterwards.
bool GifRecordStop(uint64_t nowMs, std::string& error);
void GifRecordCancel(); // the recording dropped, the target as it was (a device reset)
bool GifRecordActive();
bool GifRecordChangeWaiting(); // the surface was drawn on since the last frame: a tick is due soon
