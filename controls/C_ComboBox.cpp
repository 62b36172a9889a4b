/*
 * Draws a drop-down selector whose face is one of four cached pictures and whose entries live in a
 * frameless, top-most QListWidget that floats in screen coordinates. A press on the face toggles
 * listDropped_, and DrawComboBox turns that flag into the list's visibility and screen position;
 * losing focus closes the list. The control filters the list's viewport: pointer movement makes
 * the row under it current, and a press commits that row as caption_ and raises Click. TopIndex
 * and setTopIndex read and write the list's current row, and paintEvent draws caption_ on the
 * face.
 */
#include "controls/C_ComboBox.h"

#include "controls/ControlKit.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <array>
#include <cmath>

namespace {

const QColor kListGrey(127, 127, 127);
const QColor kCaptionColour(192, 255, 255);
const int kFaceWidth = 70;
const int kLargeHeight = 19;
const int kSmallHeight = 16;
const int kCaptionLeft = 40;      // twips
const int kCaptionWidth = 73;     // px
const int kCaptionHeight = 17;    // px
const qreal kListFontPoints = 9;  // the list font; a row is 20 twips a point

// Paints one face of the given height. A shaded text field spans the full width, and a 14 px arrow
// button sits at its right end. The pressed face is lighter and adds a glow round the arrow.
QPixmap makeFace(int height, bool pressed)
{
    return controls::paintPicture(QSize(kFaceWidth, height), [&](QPainter &p) {
        const QRectF all(0, 0, kFaceWidth, height);
        const int arrowWidth = 14;
        // Text field.
        controls::fillPlate(p, all, 1.5, pressed ? QColor(132, 134, 138) : QColor(104, 106, 110),
                            pressed ? QColor(110, 112, 116) : QColor(78, 80, 84),
                            QColor(22, 22, 23));
        // Arrow button at the right end.
        const QRectF button(kFaceWidth - arrowWidth - 1, 1, arrowWidth, height - 2);
        controls::fillPlate(p, button, 2, pressed ? QColor(92, 96, 104) : QColor(58, 60, 64),
                            pressed ? QColor(64, 67, 73) : QColor(34, 35, 38));
        p.setPen(QColor(20, 20, 21));
        p.drawLine(button.topLeft(), button.bottomLeft());
        const QPointF c = button.center();
        const qreal w = 3.5, h = 3.0;
        // A downward triangle 7 px wide, centred on the button. Its base lies 1.5 px above the
        // centre and its tip 2 px below it.
        const QPolygonF arrow({{c.x() - w, c.y() - h / 2}, {c.x() + w, c.y() - h / 2},
                               {c.x(), c.y() + h / 2 + 0.5}});
        p.setPen(Qt::NoPen);
        p.setBrush(pressed ? QColor(255, 255, 255) : QColor(222, 224, 228));
        p.drawPolygon(arrow);
        if (pressed) {
            p.setBrush(QColor(160, 230, 255, 70)); // a glow around the lit arrow
            p.drawEllipse(c, 5.5, 4.5);
        }
    });
}

// Image1 normal large, Image2 pressed large, Image3 normal small, Image4 pressed small.
const QPixmap &face(bool small, bool pressed)
{
    // The faces are built once, on first use, and shared by every combo box. The index is 2 for
    // small plus 1 for pressed, so small and pressed is 3.
    static const std::array<QPixmap, 4> faces = {makeFace(kLargeHeight, false),
                                                 makeFace(kLargeHeight, true),
                                                 makeFace(kSmallHeight, false),
                                                 makeFace(kSmallHeight, true)};
    return faces[(small ? 2 : 0) + (pressed ? 1 : 0)];
}

} // namespace

C_ComboBox::C_ComboBox(QWidget *parent)
    : QWidget(parent)
    , List1(new QListWidget(this))
{
    // ClickFocus lets a press on the face take focus, so focusOutEvent can close an open list when
    // focus moves elsewhere.
    setFocusPolicy(Qt::ClickFocus);

    // The list floats top-most in screen coordinates, owned by the control's
    // window, and never takes the focus from it.
    List1->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowDoesNotAcceptFocus);
    List1->setAttribute(Qt::WA_ShowWithoutActivating);
    List1->setFocusPolicy(Qt::NoFocus);
    List1->setFrameShape(QFrame::NoFrame);
    // Scrolling by whole rows keeps the scroll bar's value a count of rows, which hotTrack adds to
    // the row under the pointer.
    List1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setUniformItemSizes(true);
    // The list font is fixed at 9 points. setAddItem and hotTrack both derive the row height from
    // it at 20 twips a point, which gives 180 twips a row.
    QFont listFont = QApplication::font();
    listFont.setPointSizeF(kListFontPoints);
    List1->setFont(listFont);
    QPalette palette = List1->palette();
    palette.setColor(QPalette::Base, kListGrey);
    palette.setColor(QPalette::Text, QColor(0, 255, 0));
    // The list never becomes active: show the active highlight all the same.
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    List1->setPalette(palette);
    // The width matches the face. The height starts at 0 and grows in setAddItem as entries are
    // appended.
    List1->setFixedSize(kFaceWidth, 0);
    // Tracking lets MouseMove reach eventFilter with no button held, so the highlight follows the
    // pointer.
    List1->viewport()->setMouseTracking(true);
    List1->viewport()->installEventFilter(this);
    List1->hide();

    // An empty bag gives the defaults: the large face, with the caption 50 twips down at 10.5
    // points.
    readProperties({});
}

QSize C_ComboBox::faceSize() const
{
    return {kFaceWidth, showSize_ ? kSmallHeight : kLargeHeight};
}

// Each entry's height is 180 twips, converted by controls::pixelsY. The first entry becomes
// current if none was, but caption_ is left alone until a pick or setTopIndex. The list's height
// is set to 12.5 px per entry, rounded, so 3 entries give 38 px (37.5 rounds up).
void C_ComboBox::setAddItem(const QString &text)
{
    auto *item = new QListWidgetItem(text, List1);
    item->setSizeHint(QSize(kFaceWidth, controls::pixelsY(qRound(20 * kListFontPoints))));
    if (List1->currentRow() < 0)
        List1->setCurrentRow(0);
    List1->setFixedHeight(qRound(List1->count() * 12.5));
    emit propertyChanged(QStringLiteral("AddItem"));
}

int C_ComboBox::TopIndex() const { return List1->currentRow(); }

// Example with 3 entries: 7 clamps to 2 and -5 clamps to -1. A negative index also clears the
// selection, so no row stays highlighted, and it empties the caption.
void C_ComboBox::setTopIndex(int index)
{
    // Beyond the last entry selects the last; below -1 selects none.
    index = std::max(-1, std::min(index, List1->count() - 1));
    List1->setCurrentRow(index);
    if (index < 0)
        List1->clearSelection();
    caption_ = index < 0 ? QString() : List1->item(index)->text();
    update();
    emit propertyChanged(QStringLiteral("TopIndex"));
}

// DrawComboBox is called so that an open list moves to the bottom of the resized face.
void C_ComboBox::setShowSize(bool small)
{
    showSize_ = small;
    setFixedSize(faceSize());
    DrawComboBox();
    emit propertyChanged(QStringLiteral("ShowSize"));
}

void C_ComboBox::readProperties(const QVariantMap &bag)
{
    // ShowSize also fixes the caption: the small face puts it 10 twips down at 9 points, and the
    // large face 50 twips down at 10.5 points.
    showSize_ = bag.value(QStringLiteral("ShowSize"), false).toBool();
    captionTop_ = showSize_ ? 10 : 50;
    captionPoints_ = showSize_ ? 9 : 10.5;
    setFixedSize(faceSize());
    DrawComboBox();
}

QVariantMap C_ComboBox::writeProperties() const
{
    return {{QStringLiteral("ShowSize"), showSize_}};
}

// A press anywhere on the face, not only on the arrow, toggles the list, so a second press closes
// it. facePressed_ keeps the pressed picture showing until release.
void C_ComboBox::mousePressEvent(QMouseEvent *)
{
    facePressed_ = true;
    listDropped_ = !listDropped_;
    DrawComboBox();
}

void C_ComboBox::mouseReleaseEvent(QMouseEvent *)
{
    facePressed_ = false;
    DrawComboBox();
}

// The list is set never to take focus, so focus leaving the face hides an open list.
void C_ComboBox::focusOutEvent(QFocusEvent *e)
{
    QWidget::focusOutEvent(e);
    if (listDropped_) {
        listDropped_ = false;
        DrawComboBox();
    }
}

// Only the list viewport's mouse events are handled here; everything else goes to QWidget. Moves,
// presses, releases and double-clicks are all swallowed, so QListWidget never changes the current
// row on its own. hotTrack chooses the row and pick commits it.
bool C_ComboBox::eventFilter(QObject *watched, QEvent *e)
{
    if (watched != List1->viewport())
        return QWidget::eventFilter(watched, e);
    switch (e->type()) {
    case QEvent::MouseMove:
        hotTrack(static_cast<QMouseEvent *>(e)->position().toPoint().y());
        return true;
    case QEvent::MouseButtonPress:
        pick();
        return true;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true; // the list makes no choice of its own
    default:
        return false;
    }
}

void C_ComboBox::hotTrack(int y)
{
    // Example, if twipsPerPixelY() is 15: a row is 180 twips, so y = 25 px is 375 twips, which is
    // row 2. With a scroll value of 1 that makes entry 3. A row past the last entry leaves the
    // current row as it is.
    const int rowTwips = qRound(20 * List1->font().pointSizeF());
    const int row = y * platform::twipsPerPixelY() / rowTwips;
    const int entry = row + List1->verticalScrollBar()->value();
    if (row >= 0 && entry < List1->count())
        List1->setCurrentRow(entry);
}

// Commits whichever row hotTrack last made current, closes the list and reports the index. An
// index of -1 empties the caption and is still sent.
void C_ComboBox::pick()
{
    listDropped_ = false;
    const int index = List1->currentRow();
    caption_ = index < 0 ? QString() : List1->item(index)->text();
    DrawComboBox();
    emit Click(index);
}

// Called after state changes. It repaints the face and makes the list's visibility follow
// listDropped_.
void C_ComboBox::DrawComboBox()
{
    update();
    if (!listDropped_) {
        List1->hide();
        return;
    }
    // Under the face, or just above the control when the list would reach
    // the screen's bottom; worked out in twips.
    const int tpy = platform::twipsPerPixelY();
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QRect screenRect = screen()->geometry();
    // Example at 15 twips a pixel: a face at screen y 700 px, 19 px high, with a 38 px list on a
    // 768 px screen. belowTop is 10500 + 285 + 1 = 10786, plus 570 gives 11356, which is less than
    // 11520, so the list goes below at 719 px. With the face at 720 px the sum is 11656, which is
    // at least 11520, so the list goes above at (10800 - 570 - 1) / 15, about 682 px.
    const int listHeight = List1->height() * tpy;
    const int belowTop = origin.y() * tpy + faceSize().height() * tpy + 1;
    const int top = belowTop + listHeight >= (screenRect.y() + screenRect.height()) * tpy
                        ? origin.y() * tpy - listHeight - 1
                        : belowTop;
    List1->move(origin.x(), static_cast<int>(std::lround(double(top) / tpy)));
    List1->show();
    // raise keeps the list above other top-most windows that were shown earlier.
    List1->raise();
}

// A list still marked dropped is placed again once the control is visible, because its position
// depends on mapToGlobal and screen().
void C_ComboBox::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    DrawComboBox();
}

// The grey fill shows only where the widget is larger than the face picture. The caption starts 40
// twips from the left and is clipped to 73 x 17 px.
void C_ComboBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kListGrey);
    p.drawPixmap(0, 0, face(showSize_, facePressed_));
    p.setFont(controls::arialFont(captionPoints_, true));
    p.setPen(kCaptionColour);
    p.drawText(QRect(controls::pixelsX(kCaptionLeft), controls::pixelsY(captionTop_),
                     kCaptionWidth, kCaptionHeight),
               Qt::AlignLeft | Qt::AlignTop, caption_);
}
