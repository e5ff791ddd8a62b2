/*
 * Builds and drives the picker window: a search field above a list view that shows a
 * PickerSortFilterProxyModel over a PickerModel. Each show clears the search without emitting
 * signals, makes the proxy forget its words and resets the model, so the proxy filters once with
 * an empty search and row 0 becomes current. Typing filters again and makes the first row current.
 * Enter or a click hands the current item to PickerInsertion to be inserted; Ctrl+Enter or the
 * context menu hands it over to be copied. Mouse moves are watched across the whole application,
 * so the cursor shape and any drag in progress follow the pointer even over child widgets.
 */
#include "ui/PickerWindow.h"
#include "data/ItemRoles.h"
#include "data/PreferencesManager.h"
#include "resources/ResourcePaths.h"
#include "ui/PickerInsertion.h"
#include "ui/PickerItemDelegate.h"
#include "ui/PickerModel.h"
#include "ui/PickerSortFilterProxyModel.h"
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainterPath>
#include <QRegion>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {

int const kInitialWidth = 500;
int const kInitialHeight = 250;
int const kMinimumWidth = 400;
/// The top band that moves the window, and the right and bottom bands that resize it.
int const kDragBand = 20;
int const kLogoSize = 32;
int const kSearchFontPointSize = 12;
/// As round as the style sheets draw the frame.
int const kCornerRadius = 10;

// Creates a widget or layout under `parent` and gives it a Latin-1 object name. Layouts get no
// parent here, because they are handed to a widget afterwards.
template<typename T> T* newChild(QWidget* parent, char const* objectName)
{
    auto* child = new T(parent);
    child->setObjectName(QString::fromLatin1(objectName));
    return child;
}

// None, and any value not listed, falls back to the arrow cursor.
Qt::CursorShape cursorShapeFor(PickerWindow::DragMode mode)
{
    switch (mode) {
    case PickerWindow::DragMode::ResizeBoth: return Qt::SizeFDiagCursor;
    case PickerWindow::DragMode::ResizeWidth: return Qt::SizeHorCursor;
    case PickerWindow::DragMode::ResizeHeight: return Qt::SizeVerCursor;
    case PickerWindow::DragMode::Move: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

bool isReturnKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

PickerWindow::PickerWindow(ComboList& combos, EmojiList& emojis, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint)
    , model_(new PickerModel(combos, emojis, this))
    , proxy_(new PickerSortFilterProxyModel(this))
    , delegate_(new PickerItemDelegate(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_AlwaysStackOnTop);
    buildForm();
    proxy_->setPickerModel(model_);
    listViewResults_->setModel(proxy_);
    listViewResults_->setItemDelegate(delegate_);
    // Sorting column 0 in descending order puts the largest last-use key, the most recent use,
    // first. The proxy keeps this order as rows are filtered in or out.
    proxy_->sort(0, Qt::DescendingOrder);
    connectSignals();
    // An application-wide filter sees mouse moves that go to the list view, the search field and
    // the frame, which the window itself would not receive. The destructor removes the filter.
    qApp->installEventFilter(this);
    // Runs after buildForm, so a saved geometry replaces the initial 500 by 250 size. Data that
    // cannot be restored leaves that size in place.
    restoreGeometry(PreferencesManager::instance().comboPickerWindowGeometry());
}

PickerWindow::~PickerWindow()
{
    qApp->removeEventFilter(this);
}

void PickerWindow::buildForm()
{
    setObjectName(QStringLiteral("PickerWindow"));
    resize(kInitialWidth, kInitialHeight);
    setMinimumWidth(kMinimumWidth);
    // setLayout below gives the window ownership of this parentless layout.
    auto* layout = newChild<QVBoxLayout>(nullptr, "verticalLayout");
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);
    frameTopLevel_ = newChild<QFrame>(this, "frameTopLevel");
    frameTopLevel_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(frameTopLevel_);
    auto* frameLayout = newChild<QVBoxLayout>(nullptr, "verticalLayout_2");
    frameLayout->setSpacing(5);
    frameLayout->setContentsMargins(10, 10, 10, 10);
    frameTopLevel_->setLayout(frameLayout);

    editSearch_ = newChild<QLineEdit>(frameTopLevel_, "editSearch");
    editSearch_->setMinimumHeight(kLogoSize);
    QFont font = editSearch_->font();
    font.setPointSize(kSearchFontPointSize);
    font.setBold(true);
    editSearch_->setFont(font);
    editSearch_->setFrame(false);
    editSearch_->setContextMenuPolicy(Qt::NoContextMenu);
    editSearch_->setPlaceholderText(tr("Search"));
    labelLogo_ = newChild<QLabel>(frameTopLevel_, "labelLogo");
    labelLogo_->setFixedSize(kLogoSize, kLogoSize);
    labelLogo_->setScaledContents(true);
    labelLogo_->setPixmap(QPixmap(resources::logo128()));
    auto* searchRow = newChild<QHBoxLayout>(nullptr, "horizontalLayout");
    searchRow->addWidget(editSearch_);
    searchRow->addWidget(labelLogo_);
    frameLayout->addLayout(searchRow);

    listViewResults_ = newChild<QListView>(frameTopLevel_, "listViewResults");
    listViewResults_->setUniformItemSizes(true);
    listViewResults_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The list never takes the focus, so the search field keeps the keyboard while rows change.
    listViewResults_->setFocusPolicy(Qt::NoFocus);
    frameLayout->addWidget(listViewResults_);
    // Called once here so the field starts in its placeholder style before the first show.
    refreshSearchFieldStyle();
}

void PickerWindow::connectSignals()
{
    connect(editSearch_, &QLineEdit::textChanged, this, &PickerWindow::onSearchTextChanged);
    connect(listViewResults_, &QListView::clicked, this, &PickerWindow::onItemClicked);
    connect(listViewResults_, &QListView::customContextMenuRequested, this, &PickerWindow::onContextMenuRequested);
}

// The top band wins over the resize bands. In a 500 by 250 window, (495, 10) gives Move, (495,
// 240) gives ResizeBoth, (495, 100) gives ResizeWidth and (100, 240) gives ResizeHeight. A point
// right of x 499 or below y 249 gives None.
PickerWindow::DragMode PickerWindow::dragModeAt(QPoint const& position, QSize const& size)
{
    int const x = position.x();
    int const y = position.y();
    if (y >= 0 && y < kDragBand)
        return DragMode::Move;
    bool const inWidthBand = x >= size.width() - kDragBand && x < size.width();
    bool const inHeightBand = y >= size.height() - kDragBand && y < size.height();
    if (inWidthBand && inHeightBand)
        return DragMode::ResizeBoth;
    if (inWidthBand)
        return DragMode::ResizeWidth;
    if (inHeightBand)
        return DragMode::ResizeHeight;
    return DragMode::None;
}

// --- Showing and closing ----------------------------------------------------------------------- //

// The frame's corners are round and the window around them transparent; without a compositor,
// transparent shows black. Cut the corners away instead of leaving them to the compositor.
void PickerWindow::resizeEvent(QResizeEvent* event)
{
    // The mask is rebuilt on every resize because it is in window coordinates. The rounded outline
    // is flattened to a polygon, since a region covers whole pixels only.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    QWidget::resizeEvent(event);
}

void PickerWindow::showEvent(QShowEvent* event)
{
    delegate_->updateColours();
    {
        // Blocking the field's signals keeps clear() from reaching onSearchTextChanged, which
        // would filter the old rows once more before the reset filters them anyway.
        QSignalBlocker const quiet(editSearch_);
        editSearch_->clear();
    }
    refreshSearchFieldStyle();
    // The search is cleared first and the model reset second, so the proxy's words are already
    // empty when the reset filters every row. The reverse order would filter with the previous
    // search.
    proxy_->clearSearchBeforeReset();
    model_->reset();
    // After an empty search, row 0 is the most recently used usable combo. With no rows the index
    // is invalid and nothing becomes current.
    makeRowCurrent(0);
    editSearch_->setFocus();
    QWidget::showEvent(event);
}

void PickerWindow::changeEvent(QEvent* event)
{
    // A click elsewhere dismisses the picker; an input prompt of a copied snippet does not.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !copying_)
        close();
    QWidget::changeEvent(event);
}

// --- Searching and choosing -------------------------------------------------------------------- //

void PickerWindow::onSearchTextChanged(QString const& text)
{
    refreshSearchFieldStyle();
    proxy_->setSearchText(text);
    // With no matching rows there is nothing to make current, so the proxy's own selection
    // handling applies.
    if (proxy_->rowCount() > 0) {
        makeRowCurrent(0);
        editSearch_->setFocus();
    }
}

void PickerWindow::refreshSearchFieldStyle()
{
    // The style sheets draw the placeholder differently from typed text.
    editSearch_->setProperty("hasPlaceholderText", editSearch_->text().isEmpty());
    // Unpolishing and polishing makes the style apply the style sheets again; changing a dynamic
    // property alone does not restyle the widget.
    editSearch_->style()->unpolish(editSearch_);
    editSearch_->style()->polish(editSearch_);
}

void PickerWindow::makeRowCurrent(int row)
{
    listViewResults_->setCurrentIndex(proxy_->index(row, 0));
}

void PickerWindow::moveSelection(int step)
{
    QModelIndex const current = listViewResults_->currentIndex();
    // A step past either end is ignored: from row 0, Up gives -1 and nothing moves. With no
    // current row nothing moves either, but the field still gets the focus back.
    int const row = current.row() + step;
    if (current.isValid() && row >= 0 && row < proxy_->rowCount())
        makeRowCurrent(row);
    editSearch_->setFocus();
}

void PickerWindow::onItemClicked(QModelIndex const&)
{
    insertCurrentItem();
}

void PickerWindow::insertCurrentItem()
{
    QModelIndex const index = listViewResults_->currentIndex();
    // Each conversion gives a null pointer when the variant holds the other type or nothing at
    // all. With no current row both are null, and the window only closes.
    SpCombo const combo = index.data(itemroles::object).value<SpCombo>();
    SpEmoji const emoji = index.data(itemroles::object).value<SpEmoji>();
    close();
    if (combo || emoji)
        PickerInsertion::schedule(combo, emoji, target_);
}

void PickerWindow::copyItem(QModelIndex const& index)
{
    if (!index.isValid())
        return;
    // copying_ is set only while the text is evaluated, when an input prompt may take the
    // activation. Once the evaluation returns, losing the activation closes the window again.
    copying_ = true;
    QString const text = PickerInsertion::textToCopy(index);
    copying_ = false;
    // When copy reports failure, the picker stays open and takes the activation back from the
    // prompt that had it.
    if (!PickerInsertion::copy(text)) {
        activateWindow(); // back from a cancelled input prompt
        return;
    }
    close();
}

void PickerWindow::onContextMenuRequested(QPoint const& position)
{
    // indexAt gives an invalid index away from the rows, and copyItem ignores such an index.
    copyItem(listViewResults_->indexAt(position));
}

void PickerWindow::keyPressEvent(QKeyEvent* event)
{
    int const key = event->key();
    if (key == Qt::Key_Escape)
        close();
    else if (isReturnKey(key) && event->modifiers().testFlag(Qt::ControlModifier))
        copyItem(listViewResults_->currentIndex());
    else if (isReturnKey(key))
        insertCurrentItem();
    else if (key == Qt::Key_Up)
        moveSelection(-1);
    else if (key == Qt::Key_Down)
        moveSelection(1);
    else
        QWidget::keyPressEvent(event);
}

// --- Moving and resizing ----------------------------------------------------------------------- //

void PickerWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The mode is chosen once, at the press. The drag keeps that mode even when the pointer
        // leaves its band.
        dragMode_ = dragModeAt(event->position().toPoint(), size());
        // Global positions keep the deltas correct while moving the window shifts its own
        // coordinates.
        lastGlobalPosition_ = event->globalPosition().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void PickerWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && dragMode_ != DragMode::None) {
        // Every left release that ends a press in a drag band saves the geometry, whether the
        // window moved or not.
        PreferencesManager::instance().setComboPickerWindowGeometry(saveGeometry());
        dragMode_ = DragMode::None;
    }
    QWidget::mouseReleaseEvent(event);
}

bool PickerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only while the window is visible: with no drag in progress a move only updates the cursor
    // shape, otherwise it moves or resizes the window. The event is always passed on to the base
    // class.
    if (event->type() == QEvent::MouseMove && isVisible()) {
        // The cast holds because only MouseMove events reach this line.
        QPoint const globalPosition = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (dragMode_ == DragMode::None)
            updateCursorShape(globalPosition);
        else
            followDrag(globalPosition);
    }
    return QWidget::eventFilter(watched, event);
}

void PickerWindow::updateCursorShape(QPoint const& globalPosition)
{
    setCursor(cursorShapeFor(dragModeAt(mapFromGlobal(globalPosition), size())));
}

void PickerWindow::followDrag(QPoint const& globalPosition)
{
    // The delta is measured from the last position seen, which moves on each time, so the steps
    // add up to the pointer's path. From (100,100) to (103,98), ResizeWidth keeps (3,0) and widens
    // the window by 3.
    QPoint delta = globalPosition - lastGlobalPosition_;
    lastGlobalPosition_ = globalPosition;
    if (dragMode_ == DragMode::ResizeWidth)
        delta.setY(0);
    else if (dragMode_ == DragMode::ResizeHeight)
        delta.setX(0);
    if (delta.isNull())
        return;
    if (dragMode_ == DragMode::Move)
        move(pos() + delta);
    else
        resize(size() + QSize(delta.x(), delta.y()));
}
