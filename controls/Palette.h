#pragma once

#include <QColor>

// Colours the skinned controls share with the window that lays them out and
// with the window's artwork.
namespace controls {

// The grey of the band frames and of the faders standing on them; the title
// strips and the panels of the artwork are painted on it too.
inline constexpr QColor BandGrey(61, 63, 63);

// The light yellow of the fader titles, of the captions beside the band
// switches and of the lettering on the title strips.
inline constexpr QColor TitleInk(255, 255, 128);

} // namespace controls
