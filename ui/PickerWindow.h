#ifndef VARNEL_UI_PICKERWINDOW_H
#define VARNEL_UI_PICKERWINDOW_H

#include "platform/PlatformTypes.h"
#include <QPoint>
#include <QWidget>

class ComboList;
class EmojiList;
class PickerItemDelegate;
class PickerModel;
class PickerSortFilterProxyModel;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;

/// The small frameless window in which the user finds a combo or an emoji by typing a few words and
/// inserts it into the application that was in front (Enter or a click) or copies it (Ctrl+Enter
/// or the context menu). Escape or a click elsewhere closes it. It is moved by its top band and
/// resized by its right and bottom edges; its geometry is kept in the preferences.
class PickerWindow : public QWidget {
    Q_OBJECT
public:
    /// What a drag on the window does, by where it starts.
    enum class DragMode { None, ResizeBoth, ResizeWidth, ResizeHeight, Move };

    PickerWindow(ComboList& combos, EmojiList& emojis, QWidget* parent = nullptr);
    ~PickerWindow() override;

    /// The window the chosen item goes to, in front when the picker was opened.
    void setTargetWindow(platform::ForegroundWindowInfo const& target) { target_ = target; }
    platform::ForegroundWindowInfo const& targetWindow() const { return target_; }
    /// The drag that starts at `position` (window coordinates) of a window of `size`.
    static DragMode dragModeAt(QPoint const& position, QSize const& size);

public slots:
    void onSearchTextChanged(QString const& text);
    void onItemClicked(QModelIndex const& index);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void connectSignals();
    void refreshSearchFieldStyle();
    void makeRowCurrent(int row);
    void moveSelection(int step);
    void insertCurrentItem();
    /// Copies the text of the item at `index` and closes, unless there is no text (a cancelled input).
    void copyItem(QModelIndex const& index);
    void onContextMenuRequested(QPoint const& position);
    void followDrag(QPoint const& globalPosition);
    void updateCursorShape(QPoint const& globalPosition);

    PickerModel* model_ = nullptr;
    PickerSortFilterProxyModel* proxy_ = nullptr;
    PickerItemDelegate* delegate_ = nullptr;
    QFrame* frameTopLevel_ = nullptr;
    QLineEdit* editSearch_ = nullptr;
    QLabel* labelLogo_ = nullptr;
    QListView* listViewResults_ = nullptr;
    platform::ForegroundWindowInfo target_;
    DragMode dragMode_ = DragMode::None;
    QPoint lastGlobalPosition_;
    /// Set while the text to copy is being evaluated: an input prompt then takes the focus, which
    /// must not close the picker.
    bool copying_ = false;
};

#endif
