#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>
#include <QWidget>

// The console's command button: one of three pictures (normal, hover,
// pressed) of artwork set 0 (63 x 26 pill) or 1 (43 x 23 rounded rectangle),
// with a caption drawn over it. Its size is always its picture's.
class C_Button : public QWidget
{
    Q_OBJECT

public:
    explicit C_Button(QWidget *parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);

    int ButtonIndex() const { return buttonIndex_; }
    void setButtonIndex(int index);

    // 0 normal, 1 hover, 2 pressed; set by the host without any event.
    void setState(int state);

    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

signals:
    void Click();
    void MouseEnter();
    void MouseLeave();
    void propertyChanged(const QString &name);

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    int artSet() const;
    QFont captionFont() const;
    void FitToPicture();
    void DrawButton();
    void trackMove();
    void trackLeave();

    quint8 buttonIndex_ = 0;
    quint8 state_ = 0;
    QString caption_;
    bool held_ = false;
    // Entered, with the one leave report that the entry asked for still due.
    bool mouseInside_ = false;

    // What DrawButton last put on screen; paints show this, so the pressed
    // picture stays while a click handler runs.
    int shownPicture_ = 0;
    QColor captionColour_;
    int captionTop_ = 80; // twips
};
