#ifndef VARNEL_UI_COMBOFRAME_H
#define VARNEL_UI_COMBOFRAME_H

#include <QFrame>

class ComboTableWidget;
class GroupListWidget;
class QSplitter;

/// The main window's central area: the group list beside the combo table, split so that only the
/// table grows with the window. The group selected on the left filters the table on the right.
class ComboFrame : public QFrame {
    Q_OBJECT
public:
    explicit ComboFrame(QWidget* parent = nullptr);

    QSplitter* splitter() const { return splitter_; }
    GroupListWidget* groupListWidget() const { return groupListWidget_; }
    ComboTableWidget* comboTableWidget() const { return comboTableWidget_; }

private:
    QSplitter* splitter_ = nullptr;
    GroupListWidget* groupListWidget_ = nullptr;
    ComboTableWidget* comboTableWidget_ = nullptr;
};

#endif
