#ifndef VARNEL_TOLVU_WIDGETS_STRINGLISTEDITORDIALOG_H
#define VARNEL_TOLVU_WIDGETS_STRINGLISTEDITORDIALOG_H

#include <QDialog>
#include <QModelIndexList>
#include <QStringList>

class QLabel;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace tolvu {

class StringListEditorModel;

/// A modal dialog in which the user adds, removes, edits and reorders the strings of a list
/// (e.g. the names of the sensitive applications). The caller reads stringList() once accepted.
class StringListEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit StringListEditorDialog(QStringList const& list, QWidget* parent = nullptr);
    ~StringListEditorDialog() override;

    /// Shows the text above the list; an empty text hides it.
    void setHeaderText(QString const& text);
    /// Appends `widget` below the last button of the button column, next in the tab order.
    void addCustomButton(QWidget* widget);
    void setStringList(QStringList const& list);
    QStringList stringList() const;

public slots:
    void onActionAddString();
    void onActionRemoveString();
    void onSelectionChanged();

private:
    void buildForm();
    QLayout* buildListAndButtons();
    QLayout* buildOkCancelButtons();
    void connectSelectionModel();
    void updateGui();
    /// Throws tolvu::Exception when the view has no selection model.
    QModelIndexList selectedRows() const;
    void showInternalError(QString const& message);

    StringListEditorModel* model_ = nullptr;
    QLabel* labelHeader_ = nullptr;
    QListView* stringListView_ = nullptr;
    QVBoxLayout* buttonLayout_ = nullptr;
    QPushButton* buttonAdd_ = nullptr;
    QPushButton* buttonRemove_ = nullptr;
    QPushButton* buttonOk_ = nullptr;
    QWidget* lastButton_ = nullptr;
};

} // namespace tolvu

#endif
