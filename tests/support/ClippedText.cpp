/*
 * Finds the texts that a window's widgets draw and checks, for each one, whether it has enough
 * pixels. shownTexts() walks the window and its descendants and hands each widget to a collector
 * for its type. Each collector adds ShownText records, pairing the pixels the text needs with the
 * room the widget or its style gives it. clippedTexts() keeps the records whose need exceeds their
 * room and formats them with describe(). visibleTexts() returns only the texts. Widths are
 * font-metric advances after mnemonic markers are removed, and a multi-line text counts its widest
 * line.
 */
#include "support/ClippedText.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <functional>

namespace testsupport {

namespace {

/// The text as drawn: "&&" is an ampersand, a single '&' marks the mnemonic and is not drawn.
QString withoutMnemonic(QString text)
{
    // The placeholder keeps escaped ampersands through the removal step. For example, "Save &&
    // &Quit" becomes "Save <p> &Quit", then "Save <p> Quit", then "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Each '\n' starts a separately drawn line, so only the widest line counts: "ab\ncdef" measures
// "cdef". An empty text gives 0.
int textWidth(QFontMetrics const& metrics, QString const& text)
{
    int widest = 0;
    for (QString const& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Falls back to the class name when the widget has no object name, giving lines such as `QLabel
// "Name": needs 120 px, has 80`.
QString describe(QWidget const* widget, QString const& text, int needed, int room)
{
    QString const name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    return QStringLiteral("%1 \"%2\": needs %3 px, has %4").arg(name, text).arg(needed).arg(room);
}

/// One shown text of a widget: what it says, how much room it needs and how much it has.
struct ShownText {
    QWidget const* widget;
    QString text;
    // Pixels in the same dimension as room: a height for wrapped or rich labels, otherwise a width
    // (plain labels also add a height record).
    int needed;
    int room;
};

// Under AutoText the label counts as rich only when Qt's mightBeRichText() heuristic says so.
bool isRichText(QLabel const* label)
{
    return label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

void labelTexts(QLabel const* label, QList<ShownText>& out)
{
    // Labels that show a pixmap or no text are skipped.
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    if (isRichText(label) || label->wordWrap()) {
        // Laid out in lines: the height it needs at its width is what it must have.
        QString const plain
            = isRichText(label) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText() : label->text();
        // The height needed at the label's present width is compared with its actual height, and
        // the text is reported as plain text.
        out.append({ label, plain, label->heightForWidth(label->width()), label->height() });
        return;
    }
    int const margin = label->margin();
    // The room is the contents rectangle shrunk by the label's margin on every side.
    QRect const room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // Only a label with a buddy treats '&' as a mnemonic marker, so only then is the marker
    // stripped before measuring.
    QString const text = label->buddy() ? withoutMnemonic(label->text()) : label->text();
    out.append({ label, text, textWidth(label->fontMetrics(), text), room.width() });
    // The line count is one more than the number of newlines: "a\nb" needs twice the font height.
    int const lines = int(text.count(QLatin1Char('\n'))) + 1;
    out.append({ label, text, lines * label->fontMetrics().height(), room.height() });
}

// Mirrors the option a button passes to its style, so subElementRect() yields the same contents
// rectangle the button paints into. A push button with a menu gets the HasMenu feature.
QStyleOptionButton buttonOption(QAbstractButton const* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (auto const* push = qobject_cast<QPushButton const*>(button); push && push->menu())
        option.features |= QStyleOptionButton::HasMenu;
    return option;
}

void buttonTexts(QAbstractButton const* button, QList<ShownText>& out)
{
    QStyle::SubElement element;
    // Only push buttons, check boxes and radio buttons are measured; any other button adds no
    // record.
    if (qobject_cast<QPushButton const*>(button))
        element = QStyle::SE_PushButtonContents;
    else if (qobject_cast<QCheckBox const*>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton const*>(button))
        element = QStyle::SE_RadioButtonContents;
    else
        return;
    if (button->text().isEmpty())
        return;
    QStyleOptionButton const option = buttonOption(button);
    QStyle const* style = button->style();
    // The room is the style's contents width, minus the menu indicator and the icon with its
    // spacing when they are present.
    int room = style->subElementRect(element, &option, button).width();
    // The label leaves room for the menu arrow, style sheet or not.
    if (option.features & QStyleOptionButton::HasMenu)
        room -= style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, button);
    if (!option.icon.isNull())
        room -= option.iconSize.width() + 4;
    QString const text = withoutMnemonic(button->text());
    out.append({ button, text, textWidth(button->fontMetrics(), text), room });
}

void groupBoxTexts(QGroupBox const* box, QList<ShownText>& out)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    // The style places the title at its full width; what lies outside the box is cut.
    QRect const label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    QString const text = withoutMnemonic(box->title());
    // The needed value is the pixel just past the label's right edge: a label rectangle ending at
    // x=149 needs 150 px of box width.
    out.append({ box, text, label.right() + 1, box->width() });
}

void tabTexts(QTabBar const* bar, QList<ShownText>& out)
{
    // One record per visible tab; its room is the style's text rectangle inside that tab's
    // rectangle.
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        QStyleOptionTab option;
        option.initFrom(bar);
        option.rect = bar->tabRect(i);
        option.text = bar->tabText(i);
        option.shape = bar->shape();
        option.icon = bar->tabIcon(i);
        option.iconSize = bar->iconSize();
        option.documentMode = bar->documentMode();
        QRect const room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
        QString const text = withoutMnemonic(bar->tabText(i));
        out.append({ bar, text, textWidth(bar->fontMetrics(), text), room.width() });
    }
}

void headerTexts(QHeaderView const* header, QList<ShownText>& out)
{
    // Only horizontal headers that have a model are measured.
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    int const viewportWidth = header->viewport()->width();
    // Iterates in visual order so records follow the on-screen order, and maps each position to
    // its logical index to read data.
    for (int visual = 0; visual < header->count(); ++visual) {
        int const logical = header->logicalIndex(visual);
        if (header->isSectionHidden(logical))
            continue;
        QString const text = header->model()->headerData(logical, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        // The hint is the style's room for the text, its margins and the sort arrow.
        int const position = header->sectionViewportPosition(logical);
        // The room is the part of the section inside the viewport. For position -20, size 100 and
        // viewport 300: min(80, 300) - max(-20, 0) = 80. Sections lying fully outside the viewport
        // clamp to 0.
        int const shown = std::min(position + header->sectionSize(logical), viewportWidth) - std::max(position, 0);
        out.append({ header, text, header->sectionSizeHint(logical), std::max(shown, 0) });
    }
}

QList<ShownText> shownTexts(QWidget const* window)
{
    QList<ShownText> texts;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The window itself is listed first; const_cast only fits it into the list type.
    widgets.prepend(const_cast<QWidget*>(window));
    for (QWidget const* widget : std::as_const(widgets)) {
        // Skips hidden widgets (isVisible() is false when an ancestor is hidden) and widgets that
        // belong to another top-level window.
        if (!widget->isVisible() || widget->window() != window)
            continue;
        // The qobject_cast chain sends each widget to at most one collector, with labels tested
        // first.
        if (auto const* label = qobject_cast<QLabel const*>(widget))
            labelTexts(label, texts);
        else if (auto const* button = qobject_cast<QAbstractButton const*>(widget))
            buttonTexts(button, texts);
        else if (auto const* box = qobject_cast<QGroupBox const*>(widget))
            groupBoxTexts(box, texts);
        else if (auto const* bar = qobject_cast<QTabBar const*>(widget))
            tabTexts(bar, texts);
        else if (auto const* header = qobject_cast<QHeaderView const*>(widget))
            headerTexts(header, texts);
    }
    return texts;
}

} // namespace

QStringList clippedTexts(QWidget const* window)
{
    QStringList clipped;
    for (ShownText const& shown : shownTexts(window))
        if (shown.needed > shown.room)
            clipped << describe(shown.widget, shown.text, shown.needed, shown.room);
    // Records with the same widget name, text and sizes collapse into one line.
    clipped.removeDuplicates();
    return clipped;
}

QStringList visibleTexts(QWidget const* window)
{
    QStringList texts;
    for (ShownText const& shown : shownTexts(window))
        texts << shown.text;
    // A plain label adds two records with the same text; removeDuplicates() keeps the first
    // occurrence, so the order of first appearance stays fixed.
    texts.removeDuplicates();
    return texts;
}

} // namespace testsupport
