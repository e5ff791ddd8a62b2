#ifndef VARNEL_UI_COMBOTABLECOLUMNS_H
#define VARNEL_UI_COMBOTABLECOLUMNS_H

#include <QObject>

class QMenu;
class QPoint;
class QTableView;

/// The combo table's columns as the user leaves them: which are shown (chosen in a menu on the
/// header) and the sort column and order, kept in the preferences across restarts.
/// A first start shows the columns that fit beside one another at the window's default size,
/// the snippet taking what room is left.
class ComboTableColumns : public QObject {
    Q_OBJECT
public:
    /// Lays out the columns of `table`, whose model is set, as they were left last time.
    explicit ComboTableColumns(QTableView* table);

    /// The menu the header offers: one checkable entry for each column but the name's.
    QMenu* createMenu(QWidget* parent);

private:
    void applyFirstStartLayout();
    void restore();
    void save() const;
    void showMenu(QPoint const& position);
    void setColumnShown(int column, bool shown);

    QTableView* table_;
};

#endif
