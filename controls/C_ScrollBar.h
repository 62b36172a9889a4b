#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>

class QLabel;

// The drawn vertical fader: title, eleven ticks, a slot with a knob that the
// user drags or steps with the Up and Down keys, a value read-out in a sunken
// frame and three scale texts at the left.
//
// Enabled is the control's own flag (mouse and arrow keys accepted); it hides
// QWidget::setEnabled and leaves the widget's window state and look alone.
class C_ScrollBar : public QWidget
{
    Q_OBJECT

public:
    // The track in the control's pixels: ticks and knob start at TrackLeft,
    // the knob's rows are KnobWidth long with a dark side just outside each
    // end, and TrackTop is the track's reference height.
    static constexpr int TrackLeft = 35;
    static constexpr int TrackTop = 28;
    static constexpr int KnobWidth = 33;
    // The middle of the knob across, sides included.
    static constexpr double KnobCentre = TrackLeft + KnobWidth / 2.0;

    explicit C_ScrollBar(QWidget *parent = nullptr);

    bool Enabled() const;
    void setEnabled(bool enabled);

    // The outside value: the position, position + 1 under coding 23, the
    // position as packed BCD under coding 22. The setter clamps to 0..MaxValue.
    int Value() const;
    void setValue(int value);

    QString ValueTip() const;
    void setValueTip(const QString &text);

    // Setting the maximum moves the position to the middle.
    int MaxValue() const;
    void setMaxValue(int maxValue);
    // Changes the maximum, lowering the position only when it lies above it.
    void setMaxValuePreview(int maxValue);

    QString Title() const;
    void setTitle(const QString &title);

    bool TitleVisible() const;
    void setTitleVisible(bool visible);

    // Tall layout; height and scale-label places follow at the next resize.
    bool ShowSize() const;
    void setShowSize(bool tall);

    QString Text1() const;
    void setText1(const QString &text);
    QString Text2() const;
    void setText2(const QString &text);
    QString Text3() const;
    void setText3(const QString &text);

    // Stored and persisted only; the container reads it.
    bool ValueGlobal() const;
    void setValueGlobal(bool global);

    int ValueTipType() const;
    void setValueTipType(int coding);

    // The container's tag (a band fader's parameter number); not persisted.
    QString Tag() const;
    void setTag(const QString &tag);

    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

    // Drawing and pointer state.
    float PixelsPerStep() const;
    int KnobY() const;
    bool KnobHot() const;
    bool Dragging() const;

signals:
    void Scroll();
    void MouseIn();
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void UpdateValueTip();
    void DrawFader();
    void KeepCursorOnKnob();
    int knobYFor(int position) const;
    void centreTitle();
    void setReadout(const QString &text);
    void setLabelText(QLabel *label, const QString &text, const char *name);
    void leaveKnobZone();

    QLabel *title_;
    QLabel *readout_;
    QLabel *scaleTop_;
    QLabel *scaleMiddle_;
    QLabel *scaleBottom_;

    int position_ = 0;
    int maxValue_ = 10;
    int coding_ = 0;
    bool enabled_ = true;
    bool showSize_ = false;
    bool valueGlobal_ = false;
    QString tag_;

    int knobY_ = 0;
    bool inZone_ = false;
    bool knobHot_ = false;
    bool keysArmed_ = false;
    bool dragging_ = false;
    int lastScrollValue_ = 0;
};
