#pragma once

#include <QVariantMap>
#include <QWidget>

// A two-state slide switch, 56 x 23 px: a press on the right half puts the
// knob right, on the left half left; every accepted press raises Click.
class C_FlagBar : public QWidget
{
    Q_OBJECT

public:
    explicit C_FlagBar(QWidget *parent = nullptr);

    int ButtonStyle() const { return buttonStyle_; }
    void setButtonStyle(int style);

    // The knob position (right = true), seen through ValueInvert.
    bool Value() const { return knobRight_ != valueInvert_; }
    void setValue(bool value);

    // The switch's own "Enabled" flag: when false, presses are ignored. The
    // widget itself stays enabled and looks the same.
    bool FlagEnabled() const { return flagEnabled_; }
    void setFlagEnabled(bool enabled);

    bool ValueInvert() const { return valueInvert_; }
    void setValueInvert(bool invert);

    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

signals:
    void Click();
    void propertyChanged(const QString &name);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    bool knobRight_ = false;
    quint8 buttonStyle_ = 0;
    bool flagEnabled_ = true;
    bool valueInvert_ = false;
};
