/*
 * A dialog that edits a list of strings in a QListView over a StringListEditorModel. Add and
 * Remove sit beside the list, extra widgets from addCustomButton go under them, and OK and Cancel
 * sit below. The constructor builds the form and then loads the list; stringList() reads the model
 * back. After every change updateGui enables Remove only while rows are selected. Selection
 * failures raise Exception, and the handlers show it as an internal error through
 * Dialogs::critical.
 */
#include "tolvu/widgets/StringListEditorDialog.h"
#include "tolvu/Exception.h"
#include "tolvu/StringListEditorModel.h"
#include "tolvu/widgets/Dialogs.h"
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tolvu {

namespace {

QPushButton* makeButton(QString const& objectName, QString const& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

} // namespace

StringListEditorDialog::StringListEditorDialog(QStringList const& list, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , model_(new StringListEditorModel(this))
{
    buildForm();
    setStringList(list);
}

StringListEditorDialog::~StringListEditorDialog() = default;

void StringListEditorDialog::buildForm()
{
    setObjectName(QStringLiteral("StringListEditorDialog"));
    resize(520, 357);
    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    labelHeader_ = new QLabel(this);
    labelHeader_->setObjectName(QStringLiteral("labelHeader"));
    labelHeader_->setWordWrap(true);
    labelHeader_->setVisible(false);
    mainLayout->addWidget(labelHeader_);
    mainLayout->addLayout(buildListAndButtons());
    mainLayout->addLayout(buildOkCancelButtons());
    // Tab order runs list, Add, Remove, OK; addCustomButton splices its widgets in between Remove
    // and OK.
    setTabOrder(stringListView_, buttonAdd_);
    setTabOrder(buttonAdd_, buttonRemove_);
    setTabOrder(buttonRemove_, buttonOk_);
    // This runs on an empty model; setStringList in the constructor runs it again once the list is
    // loaded.
    updateGui();
}

QLayout* StringListEditorDialog::buildListAndButtons()
{
    auto* listLayout = new QHBoxLayout;
    listLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    stringListView_ = new QListView(this);
    stringListView_->setObjectName(QStringLiteral("stringListView"));
    // Rows can be reordered only by dragging them within this list.
    stringListView_->setDragDropMode(QAbstractItemView::InternalMove);
    stringListView_->setDefaultDropAction(Qt::MoveAction);
    stringListView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view creates its selection model when the model is set, so the model must be set before
    // connectSelectionModel.
    stringListView_->setModel(model_);
    connectSelectionModel();
    listLayout->addWidget(stringListView_);

    auto* columnLayout = new QVBoxLayout;
    columnLayout->setObjectName(QStringLiteral("verticalLayout"));
    buttonLayout_ = new QVBoxLayout;
    buttonLayout_->setObjectName(QStringLiteral("buttonLayout"));
    buttonAdd_ = makeButton(QStringLiteral("buttonAdd"), tr("&Add"), this);
    buttonRemove_ = makeButton(QStringLiteral("buttonRemove"), tr("&Remove"), this);
    buttonLayout_->addWidget(buttonAdd_);
    buttonLayout_->addWidget(buttonRemove_);
    // lastButton_ holds the last widget in the tab chain before OK.
    lastButton_ = buttonRemove_;
    columnLayout->addLayout(buttonLayout_);
    columnLayout->addStretch();
    listLayout->addLayout(columnLayout);
    connect(buttonAdd_, &QPushButton::clicked, this, &StringListEditorDialog::onActionAddString);
    connect(buttonRemove_, &QPushButton::clicked, this, &StringListEditorDialog::onActionRemoveString);
    return listLayout;
}

QLayout* StringListEditorDialog::buildOkCancelButtons()
{
    auto* layout = new QHBoxLayout;
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->addStretch();
    buttonOk_ = makeButton(QStringLiteral("buttonOk"), tr("&OK"), this);
    buttonOk_->setDefault(true);
    QPushButton* buttonCancel = makeButton(QStringLiteral("buttonCancel"), tr("&Cancel"), this);
    layout->addWidget(buttonOk_);
    layout->addWidget(buttonCancel);
    connect(buttonOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    return layout;
}

void StringListEditorDialog::connectSelectionModel()
{
    QItemSelectionModel* selectionModel = stringListView_->selectionModel();
    if (selectionModel)
        connect(
            selectionModel, &QItemSelectionModel::selectionChanged, this, &StringListEditorDialog::onSelectionChanged);
}

void StringListEditorDialog::setHeaderText(QString const& text)
{
    labelHeader_->setText(text);
    // An empty text hides the label, so the header takes up no space.
    labelHeader_->setVisible(!text.isEmpty());
}

void StringListEditorDialog::addCustomButton(QWidget* widget)
{
    if (!widget)
        return;
    // Each widget goes under the ones before it. After X is added, tab runs Remove to X to OK;
    // after Y is added, it runs X to Y to OK.
    buttonLayout_->addWidget(widget);
    setTabOrder(lastButton_, widget);
    setTabOrder(widget, buttonOk_);
    lastButton_ = widget;
}

void StringListEditorDialog::setStringList(QStringList const& list)
{
    model_->setStringList(list);
    updateGui();
}

QStringList StringListEditorDialog::stringList() const
{
    return model_->stringList();
}

void StringListEditorDialog::onActionAddString()
{
    // The new row goes at the end: with 3 rows it is inserted at row 3, made current and opened
    // for editing.
    int const row = model_->rowCount();
    model_->insertRows(row, 1);
    QModelIndex const index = model_->index(row);
    stringListView_->setCurrentIndex(index);
    stringListView_->edit(index);
    updateGui();
}

void StringListEditorDialog::onActionRemoveString()
{
    try {
        QList<int> rows;
        for (QModelIndex const& index : selectedRows())
            rows.append(index.row());
        // From the bottom up, so each removal leaves the rows still to remove where they were.
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        for (int const row : rows)
            model_->removeRows(row, 1);
        updateGui();
    } catch (Exception const& e) {
        showInternalError(e.messageText());
    }
}

void StringListEditorDialog::onSelectionChanged()
{
    updateGui();
}

void StringListEditorDialog::updateGui()
{
    try {
        // A missing selection model is reported to the person instead of ending the slot with an
        // exception.
        buttonRemove_->setEnabled(!selectedRows().isEmpty());
    } catch (Exception const& e) {
        showInternalError(e.messageText());
    }
}

QModelIndexList StringListEditorDialog::selectedRows() const
{
    QItemSelectionModel const* selectionModel = stringListView_->selectionModel();
    // Both updateGui and onActionRemoveString catch this and show it as an internal error.
    if (!selectionModel)
        throw Exception(QStringLiteral("Could not retrieve selection model."));
    return selectionModel->selectedRows();
}

void StringListEditorDialog::showInternalError(QString const& message)
{
    Dialogs::critical(this, tr("Error"), tr("Internal error: %1").arg(message));
}

} // namespace tolvu
