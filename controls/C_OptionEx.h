#pragma once

#include "controls/ControlKit.h"

#include <QVariantMap>
#include <QWidget>

// A picture button: one of nineteen lettered plates (ButtonIndex 0..18) in
// its on (Value true) or off picture. A click raises Click and changes
// nothing; the host decides what it means and sets Value. Its size is
// always its picture's.
class C_OptionEx : public QWidget
{
    Q_OBJECT

public:
    // The plates' sizes in pixels, which the control takes: the key plates
    // (0..10), Mute, Lock and Reset (14..16), and the wide plates (the rest).
    static constexpr QSize KeyPlateSize {36, 22};
    static constexpr QSize PanelPlateSize {42, 24};
    static constexpr QSize WidePlateSize {44, 22};

    explicit C_OptionEx(QWidget *parent = nullptr);

    bool Value() const { return value_; }
    void setValue(bool value);

    int ButtonIndex() const { return buttonIndex_; }
    void setButtonIndex(int index);

    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

signals:
    void Click();
    void propertyChanged(const QString &name);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void fitToPicture();

    bool value_ = false;
    quint8 buttonIndex_ = 0;
    controls::ClickRule click_;
};
