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

    /// The colours of a row, plain and selected; every text stands out from its background by at
    /// least 4.5:1 in both themes.
    struct Colours {
        QColor background;
        QColor text;
        QColor secondaryText;
        QColor selectedBackground;
        QColor selectedText;
        QColor selectedSecondaryText;
    };

    /// Follows the theme of the preferences; the window calls it before showing.
    void updateColours();
    Colours const& colours() const { return colours_; }

private:
    static QString secondaryText(QModelIndex const& index);
    static QString sideText(QModelIndex const& index);

    QFont titleFont_;
    QFont secondaryFont_;
    Colours colours_;
};

#endif
