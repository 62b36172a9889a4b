#pragma once

#include <QWidget>

// Progress of a bulk transfer: a black frame, a red-to-blue gradient up to the
// value, a grey remainder and the value as "NN%".
class C_ProgressBar : public QWidget
{
    Q_OBJECT

public:
    explicit C_ProgressBar(QWidget *parent = nullptr);

    // 0..100; anything above 100 is stored as 100. The bar redraws at once.
    quint8 Value() const { return value_; }
    void setValue(quint8 value);

signals:
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint8 value_ = 0;
};
