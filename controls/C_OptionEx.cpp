/*
 * Draws a picture button chosen from nineteen plate descriptions, each with on and off lettering
 * and colours, and reports clicks without changing its own state. All thirty-eight pictures are
 * painted together on first use and shared. ButtonIndex picks the plate and Value picks its on or
 * off picture, and the widget's fixed size follows the plate. Indices above 18 fall back to plate
 * 18 for both the picture and the size.
 */
#include "controls/C_OptionEx.h"

#include "controls/ControlKit.h"
#include "controls/HandCursor.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace {

const QColor kBackColour(63, 63, 61);
const QColor kSurround(28, 28, 27);
const QColor kYellow(255, 214, 10);
const QColor kPaleYellow(255, 246, 176);
const QColor kWhite(246, 246, 244);
const QColor kBlack(22, 22, 22);
const QColor kRed(214, 18, 18);
const QColor kDarkRed(132, 0, 0);
const QColor kGrey(118, 118, 118);

// The sizes come from the class constants, so the sizes the header publishes are the ones drawn.
constexpr QSize kKey = C_OptionEx::KeyPlateSize;
constexpr QSize kWide = C_OptionEx::WidePlateSize;
constexpr QSize kPanel = C_OptionEx::PanelPlateSize;

// One plate: its size, its lettering for each state, and the face and ink colours for each state.
// Only the last plate has different text on and off.
struct Plate
{
    QSize size;
    const char *onText; // nullptr: the natural sign
    const char *offText;
    QColor onFace, onInk, offFace, offInk;
};

// The order here is the ButtonIndex. Entry 5 has no text and draws the natural sign instead.
const std::array<Plate, 19> kPlates = {{
    {kKey, "b1", "b1", kYellow, kRed, kWhite, kGrey},
    {kKey, "b2", "b2", kYellow, kRed, kWhite, kGrey},
    {kKey, "b3", "b3", kYellow, kRed, kWhite, kGrey},
    {kKey, "b4", "b4", kYellow, kRed, kWhite, kGrey},
    {kKey, "b5", "b5", kYellow, kRed, kWhite, kGrey},
    {kKey, nullptr, nullptr, kYellow, kRed, kWhite, kGrey},
    {kKey, "#1", "#1", kYellow, kRed, kWhite, kGrey},
    {kKey, "#2", "#2", kYellow, kRed, kWhite, kGrey},
    {kKey, "#3", "#3", kYellow, kRed, kWhite, kGrey},
    {kKey, "#4", "#4", kYellow, kRed, kWhite, kGrey},
    {kKey, "#5", "#5", kYellow, kRed, kWhite, kGrey},
    {kWide, "AUTO", "AUTO", kYellow, kRed, kWhite, kGrey},
    {kWide, "AUX", "AUX", kYellow, kRed, kWhite, kGrey},
    {kWide, "BGM", "BGM", kYellow, kRed, kWhite, kGrey},
    {kPanel, "Mute", "Mute", kYellow, kDarkRed, kBlack, kWhite},
    {kPanel, "Lock", "Lock", kYellow, kDarkRed, kBlack, kWhite},
    {kPanel, "Reset", "Reset", kYellow, kDarkRed, kBlack, kWhite},
    {kWide, "OPT", "OPT", kYellow, kRed, kWhite, kBlack},
    {kWide, "Auto", "Manual", kPaleYellow, kRed, kYellow, kRed},
}};

// The music natural, on whole pixels: two stems joined by two rising beams.
void drawNatural(QPainter &p, const QRectF &r, QColor ink)
{
    // The sign fills an 8 x 16 px box centred on r, and x and y are the box's top-left corner.
    // Each beam is two 4 px halves, with the right half one pixel higher.
    const int x = qRound(r.center().x()) - 4;
    const int y = qRound(r.center().y()) - 8;
    const QRect parts[] = {
        {x, y, 2, 12},          // left stem
        {x + 6, y + 4, 2, 12},  // right stem
        {x, y + 5, 4, 2},       // upper beam
        {x + 4, y + 4, 4, 2},
        {x, y + 10, 4, 2},      // lower beam
        {x + 4, y + 9, 4, 2},
    };
    for (const QRect &part : parts)
        p.fillRect(part, ink);
}

// Layers, bottom to top: a dark surround, a shaded body inset 1.5 px and derived from the face
// colour, and a translucent sheen over the body's top half. Last comes the lettering in the ink
// colour, inset 2 px at each side, or the natural sign when the text is null.
QPixmap makePicture(const Plate &plate, bool on)
{
    return controls::paintPicture(plate.size, [&](QPainter &p) {
        const QRectF all(0, 0, plate.size.width(), plate.size.height());
        p.fillRect(all, kSurround);
        const QColor face = on ? plate.onFace : plate.offFace;
        const QColor ink = on ? plate.onInk : plate.offInk;
        const QRectF body = all.adjusted(1.5, 1.5, -1.5, -1.5);
        controls::fillPlate(p, body, 4, face.lighter(112), face.darker(118), face.darker(170));
        controls::fillPlate(p, body.adjusted(1.5, 1, -1.5, -body.height() / 2), 3,
                            QColor(255, 255, 255, 70), QColor(255, 255, 255, 0));
        const char *text = on ? plate.onText : plate.offText;
        if (text)
            controls::drawLettering(p, body.adjusted(2, 0, -2, 0), QString::fromLatin1(text), ink,
                                    12);
        else
            drawNatural(p, body, ink);
    });
}

// Indices beyond 18 name no plate of their own and show plate 18.
size_t plateIndex(int index) { return std::min<size_t>(index, kPlates.size() - 1); }

// Pictures of a plate: on, then off.
const QPixmap &picture(int index, bool on)
{
    // Built once, inside a lambda. pictures[i][0] is plate i on and pictures[i][1] is plate i off.
    static const std::array<std::array<QPixmap, 2>, 19> pictures = [] {
        std::array<std::array<QPixmap, 2>, 19> all;
        for (size_t i = 0; i < kPlates.size(); ++i)
            all[i] = {makePicture(kPlates[i], true), makePicture(kPlates[i], false)};
        return all;
    }();
    return pictures[plateIndex(index)][on ? 0 : 1];
}

} // namespace

C_OptionEx::C_OptionEx(QWidget *parent)
    : QWidget(parent)
{
    setCursor(controls::handCursor());
    readProperties({});
}

// Example: ButtonIndex 14 (Mute) fixes 42 x 24 px and 11 (AUTO) fixes 44 x 22 px. 200 falls back
// to plate 18, which is also 44 x 22.
void C_OptionEx::fitToPicture()
{
    setFixedSize(kPlates[plateIndex(buttonIndex_)].size);
}

void C_OptionEx::setValue(bool value)
{
    value_ = value;
    update();
    emit propertyChanged(QStringLiteral("Value"));
}

void C_OptionEx::setButtonIndex(int index)
{
    // The index is stored in 8 bits, so 256 becomes 0 and -1 becomes 255, which then shows plate
    // 18.
    buttonIndex_ = static_cast<quint8>(index);
    fitToPicture();
    update();
    emit propertyChanged(QStringLiteral("ButtonIndex"));
}

// Also fixes the size, so the constructor's empty bag leaves a 36 x 22 px key plate showing b1,
// off.
void C_OptionEx::readProperties(const QVariantMap &bag)
{
    value_ = bag.value(QStringLiteral("Value"), false).toBool();
    buttonIndex_ = static_cast<quint8>(bag.value(QStringLiteral("ButtonIndex"), 0).toUInt());
    fitToPicture();
}

QVariantMap C_OptionEx::writeProperties() const
{
    return {{QStringLiteral("Value"), value_}, {QStringLiteral("ButtonIndex"), int(buttonIndex_)}};
}

// The press only arms click_.
void C_OptionEx::mousePressEvent(QMouseEvent *)
{
    click_.press();
}

void C_OptionEx::mouseReleaseEvent(QMouseEvent *e)
{
    // Click is raised only when click_ accepts the release; Value stays as it is.
    if (click_.release(*this, *e))
        emit Click();
}

void C_OptionEx::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kBackColour);
    p.drawPixmap(0, 0, picture(buttonIndex_, value_));
}
