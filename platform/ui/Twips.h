#pragma once

namespace platform {

// Twips (1/1440 inch) per screen pixel, across and down, as whole numbers
// (15 at 96 dots per inch). Falls back to 15 when there is no screen.
int twipsPerPixelX();
int twipsPerPixelY();

// Twips to pixels and back with the screen's factor, rounded to whole pixels.
int twipsToPixelsX(int twips);
int twipsToPixelsY(int twips);

} // namespace platform
