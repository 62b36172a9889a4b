#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The artwork of the main window, painted by code. Every picture is made on
// first use and cached; later calls return the cached copy.
namespace resources {

// The window background, 1010 x 694, drawn from the client area's top left.
QPixmap backgroundPicture();

// The normal-mode side strip (Picture8), 109 x 484: NORMAL tab highlighted,
// GROUP tab below it, and the left edges of the band panels beside them.
QPixmap normalStripPicture();

// The group-mode side strip (Picture7), 60 x 473, with button Gn in the
// selected look; n = 1..8, a null pixmap otherwise. Its design picture is 1.
QPixmap groupStripBitmap(int n);

// The bitmap resources by name: "B1".."B8" are groupStripBitmap(1..8);
// any other name gives a null pixmap.
QPixmap loadBitmapResource(const QString &name);

// The ten title strips by control name, in band order: "MusicPic0".."MusicPic3",
// "MicPic1", "MicPic2", "KTVPic0", "KTVPic1", "EFFPic0", "EFFPic1".
QStringList titleStripNames();

// The titles a strip shows, left to right (empty for an unknown name).
QStringList titleStripTitles(const QString &name);

// The strip picture, the size of its picture box; one title per fader column,
// centred over the fader's knob. A null pixmap for an unknown name.
QPixmap titleStrip(const QString &name);

// The window icon (16, 24, 32, 48, 64 and 256 pixels).
QIcon windowIcon();

} // namespace resources
