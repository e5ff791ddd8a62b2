#include "ui/PickerItemDelegate.h"
#include "data/Combo.h"
#include "data/ItemRoles.h"
#include "data/PreferencesManager.h"
#include "engine/Emoji.h"
#include "ui/Themes.h"
#include <QFontMetrics>
#include <QPainter>

namespace {

QColor const kSelectedBackground(80, 140, 200);
QColor const kSecondaryText(200, 200, 200);
int const kHorizontalPadding = 10;
int const kVerticalPadding = 2;

QFont boldFont(int pointSize)
{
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
    updateColours();
}

void PickerItemDelegate::updateColours()
{
    PreferencesManager const& preferences = PreferencesManager::instance();
    bool const dark = preferences.useCustomTheme() && preferences.theme() != Themes::Light;
    background_ = dark ? QColor(33, 33, 33) : QColor(255, 255, 255);
    text_ = dark ? QColor(238, 238, 238) : QColor(78, 78, 78);
}

QSize PickerItemDelegate::sizeHint(QStyleOptionViewItem const& option, QModelIndex const&) const
{
    int const height = QFontMetrics(secondaryFont_).height() + QFontMetrics(titleFont_).height() + 2 * kVerticalPadding;
    return { option.rect.width(), height };
}

void PickerItemDelegate::paint(QPainter* painter, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    bool const selected = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->fillRect(option.rect, selected ? kSelectedBackground : background_);
    QRect const rect
        = option.rect.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);

    QFontMetrics const titleMetrics(titleFont_);
    int const titleBaseline = rect.top() + titleMetrics.ascent();
    QString const title = titleMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, rect.width());
    painter->setFont(titleFont_);
    painter->setPen(selected ? QColor(Qt::white) : text_);
    painter->drawText(rect.left(), titleBaseline, title);

    QFontMetrics const secondaryMetrics(secondaryFont_);
    painter->setFont(secondaryFont_);
    painter->setPen(kSecondaryText);
    painter->drawText(rect.left(), rect.bottom() - secondaryMetrics.descent(),
        secondaryMetrics.elidedText(secondaryText(index), Qt::ElideRight, rect.width()));
    int const sideWidth = rect.width() - titleMetrics.horizontalAdvance(title) - kHorizontalPadding;
    QString const side = secondaryMetrics.elidedText(sideText(index), Qt::ElideRight, qMax(0, sideWidth));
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
    return group && !group->name().trimmed().isEmpty() ? group->name() : QString();
}
