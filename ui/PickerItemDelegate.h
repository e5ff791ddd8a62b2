#ifndef VARNEL_UI_PICKERITEMDELEGATE_H
#define VARNEL_UI_PICKERITEMDELEGATE_H

#include <QColor>
#include <QFont>
#include <QItemDelegate>

/// Draws one picker row: the name of a combo (or the emoji itself) in large type, its keyword (or
/// shortcode) below in small type, and its group name (or "Emojis") on the right. Every row has the
/// same height, so the list lays out thousands of rows without measuring each.
class PickerItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    explicit PickerItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const override;
    QSize sizeHint(QStyleOptionViewItem const& option, QModelIndex const& index) const override;

    /// Follows the theme of the preferences; the window calls it before showing.
    void updateColours();

private:
    static QString secondaryText(QModelIndex const& index);
    static QString sideText(QModelIndex const& index);

    QFont titleFont_;
    QFont secondaryFont_;
    QColor background_;
    QColor text_;
};

#endif
