/*
 * Shows the debug log in a table. A filter proxy sits between the log model and the view, and the
 * three check boxes set its type mask. Its buttons trigger actions, so a button and a shortcut
 * take the same path. Before rows are inserted, the window notes whether the reader is at the
 * bottom, and scrolls down afterwards only if so. debugLogWindow() holds the single window and
 * deletes it when the event loop ends.
 */
#include "tolvu/widgets/DebugLogWindow.h"
#include "tolvu/DebugLogFilterProxyModel.h"
#include "tolvu/TolvuLog.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

namespace tolvu {

DebugLogWindow::DebugLogWindow(SpDebugLog log, QWidget* parent)
    : QWidget(parent)
    , log_(std::move(log))
    , proxy_(new DebugLogFilterProxyModel(7, this))
{
    // The proxy needs its source before buildForm() gives it to the table view.
    proxy_->setSourceModel(log_.get());
    // This must come before createActions(), which connects the buttons that buildForm() creates.
    buildForm();
    createActions();
    connect(proxy_, &QAbstractItemModel::rowsAboutToBeInserted, this, &DebugLogWindow::onRowsAboutToBeInserted);
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, &DebugLogWindow::onRowsInserted);
    // This can only run after buildForm(), because it measures the header of the table view.
    sizeDateTimeColumn();
    tableView_->resizeRowsToContents();
}

DebugLogWindow::~DebugLogWindow() = default;

void DebugLogWindow::buildForm()
{
    setObjectName(QStringLiteral("DebugLogWindow"));
    // The Qt::Window flag makes it a top-level window even when it has a parent.
    setWindowFlags(windowFlags() | Qt::Window);
    resize(719, 632);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    tableView_ = new QTableView(this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->horizontalHeader()->setStretchLastSection(true);
    tableView_->verticalHeader()->setVisible(false);
    tableView_->setSelectionMode(QAbstractItemView::NoSelection);
    tableView_->setModel(proxy_);
    layout->addWidget(tableView_);
    layout->addWidget(buildButtonFrame());
}

QWidget* DebugLogWindow::buildButtonFrame()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("buttonFrame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto* layout = new QHBoxLayout(frame);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Show:"), frame);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    checkboxInfoFilter_ = addFilterCheckBox("checkboxInfoFilter", tr("Infos"));
    checkboxWarningFilter_ = addFilterCheckBox("checkboxWarningFilter", tr("Warnings"));
    checkboxErrorFilter_ = addFilterCheckBox("checkboxErrorFilter", tr("Errors"));
    for (QCheckBox* box : { checkboxInfoFilter_, checkboxWarningFilter_, checkboxErrorFilter_ })
        layout->addWidget(box);
    // With a stretch factor of 1, the stretch takes all the spare width, which keeps the filter
    // boxes on the left and the buttons on the right.
    layout->addStretch(1); // a stretch that asks for no width of its own, so the buttons keep theirs
    buttonClearLog_ = new QPushButton(tr("C&lear Log"), frame);
    buttonClearLog_->setObjectName(QStringLiteral("buttonClearLog"));
    layout->addWidget(buttonClearLog_);
    buttonClose_ = new QPushButton(tr("&Close"), frame);
    buttonClose_->setObjectName(QStringLiteral("buttonClose"));
    layout->addWidget(buttonClose_);
    return frame;
}

QCheckBox* DebugLogWindow::addFilterCheckBox(char const* objectName, QString const& text)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(objectName));
    // Every type is shown at first, so the boxes start ticked. Only a click by the user calls
    // onFilterChanged().
    box->setChecked(true);
    connect(box, &QCheckBox::clicked, this, &DebugLogWindow::onFilterChanged);
    return box;
}

void DebugLogWindow::createActions()
{
    actionClearLog_ = new QAction(tr("C&lear Log"), this);
    actionClearLog_->setObjectName(QStringLiteral("actionClearLog"));
    actionClearLog_->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    actionClose_ = new QAction(tr("&Close"), this);
    actionClose_->setObjectName(QStringLiteral("actionClose"));
    addAction(actionClearLog_);
    addAction(actionClose_);
    // Each button triggers its action rather than the slot itself, so the button and the action's
    // shortcut share one handler.
    connect(buttonClearLog_, &QPushButton::clicked, actionClearLog_, &QAction::trigger);
    connect(buttonClose_, &QPushButton::clicked, actionClose_, &QAction::trigger);
    connect(actionClearLog_, &QAction::triggered, this, &DebugLogWindow::onActionClearLog);
    connect(actionClose_, &QAction::triggered, this, &DebugLogWindow::onActionClose);
}

void DebugLogWindow::sizeDateTimeColumn()
{
    QFontMetrics const metrics(tableView_->horizontalHeader()->font());
    // The template has the width of a "yyyy-MM-dd hh:mm:ss.zzz" timestamp in the header font. The
    // extra 5% leaves a margin; for example, 200 pixels of text gives a column 210 pixels wide.
    int const textWidth = metrics.boundingRect(QStringLiteral("####-##-## ##:##:##.###")).width();
    tableView_->setColumnWidth(0, int(1.05 * textWidth));
}

void DebugLogWindow::onRowsAboutToBeInserted(QModelIndex const&, int, int)
{
    // This runs before the insertion, so rowCount() still gives the old rows.
    int const lastRow = proxy_->rowCount() - 1;
    // With an empty table there is nothing to read yet, so new entries are followed.
    if (lastRow < 0) {
        autoScroll_ = true;
        return;
    }
    QRect const lastRowRect = tableView_->visualRect(proxy_->index(lastRow, 0));
    // The reader counts as being at the bottom when the top of the last row lies above the bottom
    // of the viewport, meaning the last row is at least partly visible.
    autoScroll_ = lastRowRect.top() < tableView_->viewport()->rect().bottom();
}

void DebugLogWindow::onRowsInserted(QModelIndex const&, int first, int last)
{
    // Only the new rows are measured, so a long log is not resized in full for each entry.
    for (int row = first; row <= last; ++row)
        tableView_->resizeRowToContents(row);
    if (autoScroll_)
        tableView_->scrollToBottom();
}

void DebugLogWindow::onFilterChanged()
{
    // Each ticked box adds its entry type to the mask; with no box ticked, the mask is 0.
    int mask = 0;
    if (checkboxInfoFilter_->isChecked())
        mask |= DebugLogEntry::Info;
    if (checkboxWarningFilter_->isChecked())
        mask |= DebugLogEntry::Warning;
    if (checkboxErrorFilter_->isChecked())
        mask |= DebugLogEntry::Error;
    proxy_->setFilter(mask);
}

void DebugLogWindow::onActionClose()
{
    close();
}

void DebugLogWindow::onActionClearLog()
{
    log_->clear();
}

void DebugLogWindow::showEvent(QShowEvent* event)
{
    qCDebug(lcTolvu) << QStringLiteral("%1()").arg(QStringLiteral("tolvu::DebugLogWindow::showEvent"));
    // Row heights are worked out again each time the window is shown, before the base class
    // handles the event.
    tableView_->resizeRowsToContents();
    QWidget::showEvent(event);
}

} // namespace tolvu

tolvu::DebugLogWindow& debugLogWindow()
{
    // QPointer becomes null once the window is deleted, so a call after aboutToQuit would create a
    // fresh window.
    static QPointer<tolvu::DebugLogWindow> window;
    if (!window) {
        window = new tolvu::DebugLogWindow(debugLogPointer());
        // A top-level widget must go before the application object does; the event loop's end is
        // the last moment at which both still exist for sure.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { delete window.data(); });
    }
    return *window;
}
