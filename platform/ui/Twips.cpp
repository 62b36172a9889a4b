/*
 * Computes twips per pixel on every call from the primary screen's logical DPI, as
 * round(1440/dpi), so 120 dpi gives 12. No screen, a non-positive DPI or a zero result falls back
 * to 15.
 */
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {
namespace {

int factor(bool across)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 15;
    const double dpi = across ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    if (dpi <= 0)
        return 15;
    const int t = static_cast<int>(std::lround(1440.0 / dpi));
    return t > 0 ? t : 15;
}

} // namespace

int twipsPerPixelX() { return factor(true); }
int twipsPerPixelY() { return factor(false); }

// Divides by the current factor and rounds: 300 twips at 15 per pixel gives 20.
int twipsToPixelsX(int twips) { return static_cast<int>(std::lround(double(twips) / twipsPerPixelX())); }
int twipsToPixelsY(int twips) { return static_cast<int>(std::lround(double(twips) / twipsPerPixelY())); }

} // namespace platform
