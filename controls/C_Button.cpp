/*
 * Draws the console's button from six prebuilt pictures, two artwork sets times three states, with
 * a caption over the picture. DrawButton turns state_ into shownPicture_, captionColour_ and
 * captionTop_, and paintEvent only paints what those hold. A press shows the pressed look, and the
 * release after it emits Click before returning to hover. Entry and leave are tracked in event()
 * through mouseInside_, each emitting its signal once.
 */
#include "controls/C_Button.h"

#include "controls/ControlKit.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace {

const QColor kBackColour(63, 63, 61);
const QColor kOrange(240, 140, 30);
const QColor kDarkOutline(18, 18, 19);

struct ArtSet
{
    QSize size;
    qreal radius;
    qreal captionPoints;
};
// Set 0 is 63 by 26 with radius 13 and 12-point captions; set 1 is 43 by 23 with radius 5 and
// 8-point captions.
const std::array<ArtSet, 2> kSets = {{{{63, 26}, 13.0, 12}, {{43, 23}, 5.0, 8}}};

// Caption colour and top (twips) for states 0 normal, 1 hover, 2 pressed.
struct CaptionLook
{
    QColor colour;
    int top;
};
// The caption shifts with the state: 80 twips normally, 70 on hover and 90 when pressed.
const std::array<CaptionLook, 3> kCaptionLooks = {{
    {QColor(223, 225, 227), 80},
    {QColor(223, 225, 227), 70},
    {QColor(192, 192, 255), 90},
}};

QPixmap makePicture(const ArtSet &set, int state)
{
    return controls::paintPicture(set.size, [&](QPainter &p) {
        const QRectF r(0, 0, set.size.width(), set.size.height());
        const bool pressed = state == 2;
        const QColor outline = state == 0 ? kDarkOutline : kOrange;
        const QColor top = pressed ? QColor(112, 113, 117) : QColor(74, 75, 79);
        const QColor bottom = pressed ? QColor(140, 141, 145) : QColor(36, 37, 39);
        // Hover and pressed get an orange outline 1.4 wide, and the normal look a dark one 1.0
        // wide.
        controls::fillPlate(p, r, set.radius, top, bottom, outline, state == 0 ? 1.0 : 1.4);
        // A faint sheen along the upper inner edge.
        const QRectF sheen = r.adjusted(2.5, 2, -2.5, -r.height() / 2);
        controls::fillPlate(p, sheen, set.radius - 2, QColor(255, 255, 255, pressed ? 30 : 42),
                            QColor(255, 255, 255, 0));
    });
}

// The six pictures: number = set x 3 + state.
const QPixmap &picture(int number)
{
    // Built once on first use and shared by every button. For example, picture 4 is set 1 in state
    // 1.
    static const std::array<QPixmap, 6> pictures = [] {
        std::array<QPixmap, 6> all;
        for (int n = 0; n < 6; ++n)
            all[n] = makePicture(kSets[n / 3], n % 3);
        return all;
    }();
    return pictures[number];
}

} // namespace

C_Button::C_Button(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    readProperties({});
}

// Sets other than 0 and 1 have no artwork of their own and look like set 0.
int C_Button::artSet() const { return buttonIndex_ == 1 ? 1 : 0; }

QFont C_Button::captionFont() const { return controls::arialFont(kSets[artSet()].captionPoints); }

void C_Button::setCaption(const QString &caption)
{
    caption_ = caption;
    FitToPicture();
    update();
    emit propertyChanged(QStringLiteral("Caption"));
}

void C_Button::setButtonIndex(int index)
{
    buttonIndex_ = static_cast<quint8>(index);
    FitToPicture();
    DrawButton();
    emit propertyChanged(QStringLiteral("ButtonIndex"));
}

void C_Button::setState(int state)
{
    // A state above 2 clears the picture in DrawButton while the caption keeps its last colour and
    // place.
    const auto value = static_cast<quint8>(state);
    // An unchanged state skips the redraw and the signal.
    if (value == state_)
        return;
    state_ = value;
    DrawButton();
    emit propertyChanged(QStringLiteral("State"));
}

void C_Button::readProperties(const QVariantMap &bag)
{
    // Missing entries give index 0 and the default caption. mouseInside_ is cleared so no stale
    // leave report fires.
    buttonIndex_ = static_cast<quint8>(bag.value(QStringLiteral("ButtonIndex"), 0).toUInt());
    caption_ = bag.value(QStringLiteral("Caption"), QStringLiteral("按钮")).toString();
    mouseInside_ = false;
    FitToPicture();
    DrawButton();
}

QVariantMap C_Button::writeProperties() const
{
    return {{QStringLiteral("ButtonIndex"), int(buttonIndex_)},
            {QStringLiteral("Caption"), caption_}};
}

void C_Button::FitToPicture()
{
    setFixedSize(kSets[artSet()].size);
}

void C_Button::DrawButton()
{
    if (state_ <= 2) {
        // Set 1 pressed gives picture 1 * 3 + 2 = 5.
        shownPicture_ = artSet() * 3 + state_;
        captionColour_ = kCaptionLooks[state_].colour;
        captionTop_ = kCaptionLooks[state_].top;
    } else {
        shownPicture_ = -1; // no picture; the caption keeps its colour and place
    }
    update();
}

void C_Button::mousePressEvent(QMouseEvent *)
{
    // Without a picture the button takes no press, so no Click can follow.
    if (shownPicture_ < 0)
        return;
    held_ = true;
    state_ = 2;
    DrawButton();
}

void C_Button::mouseMoveEvent(QMouseEvent *)
{
    // While held the press has the mouse, so moves arrive from anywhere.
    if (shownPicture_ < 0 && !held_)
        return;
    // While held, every move keeps the pressed look; otherwise a move means hover.
    state_ = held_ ? 2 : 1;
    DrawButton();
}

void C_Button::mouseReleaseEvent(QMouseEvent *)
{
    if (!held_)
        return;
    held_ = false;
    state_ = 1;
    emit Click();
    // Between these two calls state_ is already 1, but the pressed picture is still on screen.
    DrawButton(); // only now: the pressed look stays while the handler runs
}

// Entry and leave are watched after the widget's own handling of the event.
bool C_Button::event(QEvent *e)
{
    // The base class runs first, so mouseMoveEvent has already run; a disabled button never starts
    // tracking.
    const bool result = QWidget::event(e);
    if (e->type() == QEvent::MouseMove && isEnabled())
        trackMove();
    else if (e->type() == QEvent::Leave)
        trackLeave();
    return result;
}

void C_Button::trackMove()
{
    if (mouseInside_)
        return;
    mouseInside_ = true; // one leave report is now due
    state_ = 1;
    DrawButton();
    emit MouseEnter();
}

void C_Button::trackLeave()
{
    if (!mouseInside_)
        return; // no leave report was asked for
    mouseInside_ = false;
    state_ = 0;
    DrawButton();
    emit MouseLeave();
}

void C_Button::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    DrawButton();
}

void C_Button::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kBackColour);
    if (shownPicture_ >= 0)
        p.drawPixmap(0, 0, picture(shownPicture_));
    const QFont font = captionFont();
    const QFontMetrics metrics(font);
    const int captionWidth = metrics.horizontalAdvance(caption_);
    p.setFont(font);
    p.setPen(captionColour_);
    // The caption is centred horizontally by its measured width, and its top is converted from
    // twips to pixels.
    p.drawText(QRect((width() - captionWidth) / 2, controls::pixelsY(captionTop_), captionWidth,
                     metrics.height()),
               Qt::AlignCenter, caption_);
}
