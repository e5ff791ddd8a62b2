/*
 * Edits an application pattern list in the modal string-list editor, which has an extra Reset
 * button. On OK, it stores the result in the list and saves it. Cancel leaves the list untouched,
 * and both cancel and a failed save return false.
 */
#include "ui/ApplicationPatternListEditor.h"
#include "engine/ApplicationPatternList.h"
#include "tolvu/widgets/Dialogs.h"
#include "tolvu/widgets/StringListEditorDialog.h"
#include <QCoreApplication>
#include <QPushButton>

bool editApplicationPatternList(ApplicationPatternList& list, QWidget* parent)
{
    ApplicationPatternList::Texts const& texts = list.texts();
    tolvu::StringListEditorDialog dialog(list.patterns(), parent);
    dialog.setHeaderText(texts.editorHeader);
    auto* buttonReset = new QPushButton(QCoreApplication::translate("ApplicationPatternList", "&Reset"), &dialog);
    buttonReset->setObjectName(QStringLiteral("buttonReset"));
    // Capturing by reference is sound because the stack dialog and the list's texts outlive
    // exec(), the only time the button can be clicked. Reset only empties the editor; nothing is
    // saved unless OK follows.
    QObject::connect(buttonReset, &QPushButton::clicked, &dialog, [&texts, &dialog] {
        QString const title = QCoreApplication::translate("ApplicationPatternList", "Reset List");
        if (tolvu::Dialogs::question(
                &dialog, title, texts.resetQuestion, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes)
            dialog.setStringList({});
    });
    dialog.addCustomButton(buttonReset);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    list.setPatterns(dialog.stringList());
    if (list.save())
        return true;
    tolvu::Dialogs::critical(
        nullptr, QCoreApplication::translate("ApplicationPatternList", "Error"), texts.saveFailedMessage);
    return false;
}
