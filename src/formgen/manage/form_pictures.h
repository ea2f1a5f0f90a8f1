#pragma once
// The full-screen pictures of the nine forms that the form entry screens are
// drawn on: a frame, boxes with their captions, and a run of solid blocks where
// each entry field lies.
#include <span>
#include <string>

#include "platform/video_memory.h"
#include "settings/shared_settings.h"

namespace formsmith {

// The picture of a Form Type (1..9) as rows of 80 CP437 bytes, row 1 first.
// Throws std::out_of_range for any other number.
std::span<const std::string> formPictureRows(int formType);
// How many rows from the top form the title band.
int formPictureTitleRows(int formType);

// Clears the screen in the normal colours and draws the picture from row 1: the
// title band in the reverse colours, the rest in the normal colours. Rows below
// the picture stay blank; the colours are left at the normal pair.
void drawFormPicture(VideoMemory& video, const SharedSettings& settings, int formType);

}  // namespace formsmith
