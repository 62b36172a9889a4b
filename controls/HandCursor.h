#pragma once

#include <QCursor>

namespace controls {

// The pointing hand shown over the skinned controls: 32 x 32, two colours,
// hot spot at the fingertip (5, 0).
const QCursor &handCursor();

} // namespace controls
