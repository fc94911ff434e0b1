// gif_record.h: recording the surface as an animated GIF, for a slide or a
// worksheet. A device feeds it its clock (virtual or real milliseconds):
// a frame is taken each time the surface has changed and at least 20 ms
// have passed since the frame before, with its real delay; each frame keeps
// only the rectangle that changed; the 16-colour palette; the animation
// loops forever and holds its last frame for 3 s. One recording at a time.
// The GIF is encoded in memory as it goes and written when the recording
// stops, with the safe whole-file write (output_file.h).
//
// Depends on surface.h, output_file.h, giflib.
#pragma once

#include <cstdint>
#include <string>

constexpr uint64_t GifFrameGapMs = 20;     // no two frames closer than this
constexpr uint64_t GifLastFrameMs = 3'000; // how long the last frame is held

// Starts recording into path with the surface as it is now as the first
// frame. False with a reason, and nothing started, while a recording is in
// progress or when path cannot be written (the check creates nothing and
// leaves an existing file as it is).
bool GifRecordStart(const std::string& path, uint64_t nowMs, std::string& error);
// Call often (at every pause and idle poll): takes a frame when one is due.
void GifRecordTick(uint64_t nowMs);
// The surface as it is now ends the recording and the file is written.
// True when nothing was recording; false with a reason when the file could
// not be written. Either way nothing is recording afterwards.
bool GifRecordStop(uint64_t nowMs, std::string& error);
void GifRecordCancel(); // nothing recorded, nothing written (a device reset)
bool GifRecordActive();
std::string GifRecordPath(); // the file being recorded ("" when none)
