#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>

class QListWidget;

// The console's drop-down selector: a face (70 x 19, or 70 x 16 when
// ShowSize is set) showing the selected entry, and a floating list that
// drops under the face, or over it near the screen's bottom.
class C_ComboBox : public QWidget
{
    Q_OBJECT

public:
    explicit C_ComboBox(QWidget *parent = nullptr);

    // Appends one entry; the first entry added is selected.
    void setAddItem(const QString &text);

    // The selected entry's index (-1: none), not the list's scroll position.
    int TopIndex() const;
    void setTopIndex(int index);

    bool ShowSize() const { return showSize_; }
    void setShowSize(bool small);

    void readProperties(const QVariantMap &bag);
    QVariantMap writeProperties() const;

signals:
    // The user picked entry ListIndex from the open list.
    void Click(int ListIndex);
    void propertyChanged(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QSize faceSize() const;
    void DrawComboBox();
    void hotTrack(int y);
    void pick();

    QListWidget *List1;
    QString caption_ = QStringLiteral("0");
    bool showSize_ = false;
    bool facePressed_ = false;
    bool listDropped_ = false;
    // Caption place and size, fixed when the properties are read.
    int captionTop_ = 50; // twips
    qreal captionPoints_ = 10.5;
};
