/*
 * Paints picker rows from the model's item-type and object roles, reading either a shared emoji or
 * a shared combo out of each index. updateColours() works the colours out from the theme
 * preferences and keeps them in colours_. The fonts are fixed at construction, so paint() and
 * sizeHint() only read state. sizeHint() ignores the index, which gives every row the same height.
 */
#include "ui/PickerItemDelegate.h"
#include "data/Combo.h"
#include "data/ItemRoles.h"
#include "data/PreferencesManager.h"
#include "engine/Emoji.h"
#include "ui/Themes.h"
#include <QFontMetrics>
#include <QPainter>

namespace {

// Inset of the text from the row's edges, applied on both sides of each axis.
int const kHorizontalPadding = 10;
int const kVerticalPadding = 2;

QFont boldFont(int pointSize)
{
    // A default-constructed QFont starts from the application font, so the two fonts differ only
    // in size.
    QFont font;
    font.setPointSize(pointSize);
    font.setBold(true);
    font.setItalic(false);
    return font;
}

} // namespace

PickerItemDelegate::PickerItemDelegate(QObject* parent)
    : QItemDelegate(parent)
    , titleFont_(boldFont(12))
    , secondaryFont_(boldFont(8))
{
    // Fills colours_ before the first paint.
    updateColours();
}

void PickerItemDelegate::updateColours()
{
    PreferencesManager const& preferences = PreferencesManager::instance();
    // The dark colours apply only when a custom theme is used and it is not Light.
    bool const dark = preferences.useCustomTheme() && preferences.theme() != Themes::Light;
    colours_.background = dark ? QColor(33, 33, 33) : QColor(255, 255, 255);
    colours_.text = dark ? QColor(238, 238, 238) : QColor(51, 51, 51);
    colours_.secondaryText = dark ? QColor(170, 170, 170) : QColor(105, 105, 105);
    colours_.selectedBackground = QColor(30, 100, 160);
    colours_.selectedText = QColor(Qt::white);
    colours_.selectedSecondaryText = QColor(225, 235, 245);
}

QSize PickerItemDelegate::sizeHint(QStyleOptionViewItem const& option, QModelIndex const&) const
{
    // Two text lines plus top and bottom padding: line heights of 11 and 19 give 11 + 19 + 4 = 34.
    int const height = QFontMetrics(secondaryFont_).height() + QFontMetrics(titleFont_).height() + 2 * kVerticalPadding;
    return { option.rect.width(), height };
}

void PickerItemDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    bool const selected = option.state.testFlag(QStyle::State_Selected);
    // save() and restore() keep the font and pen changes below from carrying over into the view's
    // later painting.
    painter->save();
    painter->fillRect(option.rect, selected ? colours_.selectedBackground : colours_.background);
    QRect const rect
        = option.rect.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);

    QFontMetrics const titleMetrics(titleFont_);
    int const titleBaseline = rect.top() + titleMetrics.ascent();
    QString const title = titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, rect.width());
    painter->setFont(titleFont_);
    painter->setPen(selected ? colours_.selectedText : colours_.text);
    painter->drawText(rect.left(), titleBaseline, title);

    QFontMetrics const secondaryMetrics(secondaryFont_);
    painter->setFont(secondaryFont_);
    painter->setPen(selected ? colours_.selectedSecondaryText : colours_.secondaryText);
    painter->drawText(rect.left(), rect.bottom() - secondaryMetrics.descent(),
        secondaryMetrics.elidedText(secondaryText(index), Qt::ElideRight, rect.width()));
    // The group name gets the width the title leaves. In a 300-wide rect with a 250-wide title
    // that is 300 - 250 - 10 = 40. qMax stops a long title from making the width negative.
    int const sideWidth = rect.width() - titleMetrics.horizontalAdvance(title) - kHorizontalPadding;
    QString const side = secondaryMetrics.elidedText(sideText(index), Qt::ElideRight, qMax(0, sideWidth));
    // Drawn on the title's baseline and right-aligned by subtracting its elided width from the
    // right edge.
    painter->drawText(rect.right() - secondaryMetrics.horizontalAdvance(side), titleBaseline, side);
    painter->restore();
}

QString PickerItemDelegate::secondaryText(QModelIndex const& index)
{
    if (index.data(itemroles::itemType).toInt() == itemroles::emojiItem) {
        SpEmoji const emoji = index.data(itemroles::object).value<SpEmoji>();
        return emoji ? emoji->shortcode() : QString();
    }
    SpCombo const combo = index.data(itemroles::object).value<SpCombo>();
    return combo ? combo->keyword() : QString();
}

QString PickerItemDelegate::sideText(QModelIndex const& index)
{
    if (index.data(itemroles::itemType).toInt() == itemroles::emojiItem)
        return tr("Emojis");
    SpCombo const combo = index.data(itemroles::object).value<SpCombo>();
    SpGroup const group = combo ? combo->group() : nullptr;
    // A blank or whitespace-only group name shows nothing; any other name is shown untrimmed.
    return group && !group->name().trimmed().isEmpty() ? group->name() : QString();
}
