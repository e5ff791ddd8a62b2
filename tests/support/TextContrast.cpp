/*
 * Checks that a window's visible texts are readable, using the WCAG contrast ratio between each
 * text colour and the colour painted behind it. lowContrastTexts() walks the window and its child
 * widgets. Item views get a per-row check with the colours their models give. Labels, buttons and
 * group boxes that show text are checked by comparing the palette's foreground with the first
 * opaque background up the parent chain. Each shortfall becomes one line naming the widget, both
 * colours and the ratio.
 */
#include "support/TextContrast.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <cmath>

namespace testsupport {

namespace {

double channel(double value)
{
    // Turns one sRGB channel in 0..1 into linear light, with a straight segment near black; 0.5
    // gives ((0.5 + 0.055) / 1.055)^2.4, about 0.214.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(QColor const& colour)
{
    // Each primary is weighted by how bright it looks: white gives 1 and black gives 0.
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

QString describe(QWidget const* widget, QString const& what, QColor const& text, QColor const& background)
{
    QString const name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                        : widget->objectName();
    return QStringLiteral("%1 %2: %3 on %4, %5:1")
        .arg(name, what, text.name(), background.name())
        .arg(contrastRatio(text, background), 0, 'f', 2);
}

/// The colour behind a widget: its own background, or, where that is transparent (labels and check
/// boxes under the style sheets), the first one of its parents that paints one.
QColor shownBackground(QWidget const* widget)
{
    for (QWidget const* w = widget; w; w = w->parentWidget()) {
        // backgroundRole() names the role the widget fills with, so this reads the colour it would
        // paint.
        QColor const colour = w->palette().color(QPalette::Active, w->backgroundRole());
        if (colour.alpha() == 255)
            return colour;
    }
    // When nothing up the chain is opaque, the widget's own Window colour is used.
    return widget->palette().color(QPalette::Active, QPalette::Window);
}

bool hasText(QWidget const* widget)
{
    // A label showing a pixmap is not judged as text.
    if (auto const* label = qobject_cast<QLabel const*>(widget))
        return !label->text().isEmpty() && label->pixmap().isNull();
    if (auto const* button = qobject_cast<QAbstractButton const*>(widget))
        return !button->text().isEmpty();
    if (auto const* box = qobject_cast<QGroupBox const*>(widget))
        return !box->title().isEmpty();
    return false;
}

/// The rows a view shows whose model gives them a colour of their own, on the view's base.
void checkViewRows(QAbstractItemView const* view, double minimum, QStringList& out)
{
    QAbstractItemModel const* model = view->model();
    // Header views are item views too, and they are left out.
    if (!model || qobject_cast<QHeaderView const*>(view))
        return;
    QColor const base = view->palette().color(QPalette::Active, QPalette::Base);
    for (int row = 0; row < model->rowCount(); ++row) {
        QModelIndex const index = model->index(row, 0);
        // Only rows at least partly inside the viewport count; scrolled-off rows are not shown.
        if (!view->visualRect(index).intersects(view->viewport()->rect()))
            continue;
        QVariant const colour = model->data(index, Qt::ForegroundRole);
        // Rows without a model colour are left out.
        if (!colour.isValid())
            continue;
        QColor const text = colour.value<QColor>();
        if (contrastRatio(text, base) < minimum)
            out << describe(view, QStringLiteral("row \"%1\"").arg(index.data().toString()), text, base);
    }
}

} // namespace

double contrastRatio(QColor const& a, QColor const& b)
{
    double const lighter = std::max(luminance(a), luminance(b));
    double const darker = std::min(luminance(a), luminance(b));
    // The 0.05 keeps black from dividing by zero. Black on white gives (1 + 0.05) / (0 + 0.05) =
    // 21.
    return (lighter + 0.05) / (darker + 0.05);
}

QStringList lowContrastTexts(QWidget const* window, double minimum)
{
    QStringList found;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(const_cast<QWidget*>(window));
    for (QWidget const* widget : std::as_const(widgets)) {
        // The window() test drops widgets belonging to separate top-level windows parented to this
        // one, such as dialogs.
        if (!widget->isVisible() || !widget->isEnabled() || widget->window() != window)
            continue;
        if (auto const* view = qobject_cast<QAbstractItemView const*>(widget)) {
            checkViewRows(view, minimum, found);
            // A view's own text colour is not checked, only its rows.
            continue;
        }
        if (!hasText(widget))
            continue;
        QColor const text = widget->palette().color(QPalette::Active, widget->foregroundRole());
        QColor const background = shownBackground(widget);
        if (contrastRatio(text, background) < minimum)
            found << describe(widget, QStringLiteral("text"), text, background);
    }
    return found;
}

} // namespace testsupport
