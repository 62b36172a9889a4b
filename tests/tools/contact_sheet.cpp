// Renders every skinned control in each of its looks into one picture:
//   controls_contact_sheet out.png [scale]
#include "controls/C_Button.h"
#include "controls/C_ComboBox.h"
#include "controls/C_FlagBar.h"
#include "controls/C_Option.h"
#include "controls/C_OptionEx.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <cstdio>

namespace {

// Draws every skinned control in each of its looks onto one dark image and saves it, optionally
// scaled. Sheet owns the image and a painter bound to it, and places widget grabs left to right,
// wrapping rows, with a note under each. heading() starts a new titled row. Each section function
// builds controls, sets their state (for the combo box through synthetic mouse events from send())
// and passes them to add(). image() ends the painter, so main() calls it only after every section.
class Sheet
{
public:
    // The painter can bind to image_ in the initializer list because image_ is declared first and
    // so is constructed before painter_.
    Sheet() : image_(900, 560, QImage::Format_RGB32), painter_(&image_)
    {
        image_.fill(QColor(40, 40, 39));
        painter_.setPen(QColor(200, 200, 200));
        painter_.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    }

    void heading(const QString &text)
    {
        x_ = 10;
        // Closes the previous row. From the initial y_ of -8, the first heading lands at y 0 with
        // its text baseline at 10, and its row starts at 16.
        y_ += rowHeight_ + 8;
        rowHeight_ = 0;
        painter_.drawText(x_, y_ + 10, text);
        y_ += 16;
    }

    // Puts a shot of `w` with a note under it at the next place in the row.
    void add(QWidget &w, const QString &note, const QPixmap &extra = {})
    {
        w.show();
        const QPixmap shot = w.grab();
        // At x_ 700, a 200 px grab would end at 900, which is past 890 (the width minus the 10 px
        // margin), so it starts a new row at x 10.
        if (x_ + shot.width() > image_.width() - 10) { // wrap to a new line
            x_ = 10;
            y_ += rowHeight_ + 4;
            rowHeight_ = 0;
        }
        painter_.drawPixmap(x_, y_, shot);
        int height = shot.height();
        if (!extra.isNull()) {
            painter_.drawPixmap(x_, y_ + height, extra);
            height += extra.height();
        }
        painter_.drawText(x_, y_ + height + 12, note);
        // A slot is as wide as the grab or its note, whichever is wider, plus a 12 px gap.
        const int width = std::max(shot.width(), painter_.fontMetrics().horizontalAdvance(note));
        x_ += width + 12;
        rowHeight_ = std::max(rowHeight_, height + 16);
    }

    QImage image()
    {
        // Ending the painter means nothing may be added afterwards. The copy is cropped to the
        // rows used plus 8 px.
        painter_.end();
        return image_.copy(0, 0, image_.width(), y_ + rowHeight_ + 8);
    }

private:
    QImage image_;
    QPainter painter_;
    int x_ = 10, y_ = -8, rowHeight_ = 0;
};

void send(QWidget *w, QEvent::Type type, QPoint pos)
{
    // A press both changes and holds the left button, a release changes it but holds none, and a
    // move changes none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void buttons(Sheet &sheet)
{
    sheet.heading(QStringLiteral("C_Button: set 0, set 1 (normal, hover, pressed), default caption, State 3"));
    const char *states[] = {"normal", "hover", "pressed"};
    for (int set = 0; set < 2; ++set) {
        for (int state = 0; state < 3; ++state) {
            C_Button b;
            b.setButtonIndex(set);
            b.setCaption(set == 0 ? QStringLiteral("Upload") : QStringLiteral("Save"));
            b.setState(state);
            sheet.add(b, QStringLiteral("%1 %2").arg(set).arg(states[state]));
        }
    }
    C_Button plain;
    sheet.add(plain, QStringLiteral("default"));
    C_Button none;
    none.setCaption(QStringLiteral("Read"));
    none.setState(3);
    sheet.add(none, QStringLiteral("State 3"));
}

void comboBoxes(Sheet &sheet)
{
    sheet.heading(QStringLiteral("C_ComboBox: large, small (normal; pressed with the list open, row 2 hot); fresh"));
    for (bool small : {false, true}) {
        C_ComboBox normal, pressed;
        for (C_ComboBox *c : {&normal, &pressed}) {
            c->setShowSize(small);
            c->readProperties(c->writeProperties());
            for (int i = 1; i <= 8; ++i)
                c->setAddItem(QStringLiteral("MUSIC%1").arg(i));
            c->setTopIndex(0);
        }
        sheet.add(normal, small ? QStringLiteral("small") : QStringLiteral("large"));
        pressed.show();
        // The press at (60, 8) is expected to open a QListWidget child, which findChild then
        // finds. The move at (20, 30) in its viewport makes a row hot.
        send(&pressed, QEvent::MouseButtonPress, QPoint(60, 8));
        auto *list = pressed.findChild<QListWidget *>();
        send(list->viewport(), QEvent::MouseMove, QPoint(20, 30));
        // The open list's grab is passed as extra, so it is drawn under the control's picture.
        sheet.add(pressed, small ? QStringLiteral("small pressed") : QStringLiteral("large pressed"),
                  list->grab());
        send(&pressed, QEvent::MouseButtonRelease, QPoint(60, 8));
    }
    C_ComboBox fresh;
    sheet.add(fresh, QStringLiteral("fresh"));
}

void flagBars(Sheet &sheet)
{
    sheet.heading(QStringLiteral("C_FlagBar: off, on;  C_Option: not selected, selected, narrow"));
    for (bool on : {false, true}) {
        C_FlagBar f;
        f.setValue(on);
        sheet.add(f, on ? QStringLiteral("on") : QStringLiteral("off"));
    }
    for (bool on : {false, true}) {
        C_Option o;
        o.resize(1365 / 15, 17);
        o.setCaption(QStringLiteral("Balanced"));
        o.setValue(on);
        sheet.add(o, on ? QStringLiteral("selected") : QStringLiteral("not selected"));
    }
    C_Option narrow;
    narrow.resize(1, 1);
    narrow.setCaption(QStringLiteral("Subwoofer"));
    sheet.add(narrow, QStringLiteral("narrow"));
}

void optionExes(Sheet &sheet)
{
    for (bool on : {true, false}) {
        sheet.heading(on ? QStringLiteral("C_OptionEx 0..18, on") : QStringLiteral("C_OptionEx 0..18, off"));
        for (int i = 0; i <= 18; ++i) {
            C_OptionEx o;
            o.setButtonIndex(i);
            o.setValue(on);
            sheet.add(o, QString::number(i));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The platform must be set before QApplication is constructed. Offscreen lets the tool run
    // without a display, and a value that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s out.png [scale]\n", argv[0]);
        return 2;
    }
    Sheet sheet;
    buttons(sheet);
    comboBoxes(sheet);
    flagBars(sheet);
    optionExes(sheet);
    QImage image = sheet.image();
    // A scale that is missing, zero, negative or not a number becomes 1. Scaling samples the
    // nearest pixel, so a scale of 3 turns 900 px wide into 2700.
    const int scale = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    if (scale > 1)
        image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The exit code is 0 when the file is written, 1 when saving fails and 2 for a missing
    // argument.
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
