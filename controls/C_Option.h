#pragma once

#include "controls/ControlKit.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

// One option of a group: a dot (16 x 17 px) and a caption. It only shows
// Value and reports clicks; the host keeps the group exclusive. Width at
// least 500 twips, height always 260 twips.
class C_Option : public QWidget
{
    Q_OBJECT

public:
    explicit C_Option(QWidget *parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString &caption);

    bool Value() const { return value_; }
    void setValue(bool value);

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
    QString caption_;
    bool value_ = false;
    controls::ClickRule click_;
};
