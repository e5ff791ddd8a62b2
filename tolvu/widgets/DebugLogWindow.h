#ifndef VARNEL_TOLVU_WIDGETS_DEBUGLOGWINDOW_H
#define VARNEL_TOLVU_WIDGETS_DEBUGLOGWINDOW_H

#include "tolvu/DebugLog.h"
#include <QWidget>

class QAction;
class QCheckBox;
class QPushButton;
class QTableView;

namespace tolvu {

class DebugLogFilterProxyModel;

/// The window that shows the debug log as a table, filtered by entry type. New entries scroll
/// into view only while the reader is at the bottom, so reading older entries is not disturbed.
class DebugLogWindow : public QWidget {
    Q_OBJECT
public:
    explicit DebugLogWindow(SpDebugLog log, QWidget* parent = nullptr);
    ~DebugLogWindow() override;

public slots:
    void onRowsAboutToBeInserted(QModelIndex const& parent, int first, int last);
    void onRowsInserted(QModelIndex const& parent, int first, int last);
    void onFilterChanged();
    void onActionClose();
    void onActionClearLog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    QWidget* buildButtonFrame();
    QCheckBox* addFilterCheckBox(char const* objectName, QString const& text);
    void createActions();
    void sizeDateTimeColumn();

    SpDebugLog log_;
    DebugLogFilterProxyModel* proxy_ = nullptr;
    bool autoScroll_ = true;
    QTableView* tableView_ = nullptr;
    QCheckBox* checkboxInfoFilter_ = nullptr;
    QCheckBox* checkboxWarningFilter_ = nullptr;
    QCheckBox* checkboxErrorFilter_ = nullptr;
    QPushButton* buttonClearLog_ = nullptr;
    QPushButton* buttonClose_ = nullptr;
    QAction* actionClearLog_ = nullptr;
    QAction* actionClose_ = nullptr;
};

} // namespace tolvu

/// The one log window, created on first use over the application's debug log. It is kept until
/// the application's event loop ends; closing it only hides it.
tolvu::DebugLogWindow& debugLogWindow();

#endif
