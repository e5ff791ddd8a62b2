/*
 * Builds the rich-text labels of the editing forms, with the required-field bullet placed in
 * front.
 */
#include "ui/RequiredFieldText.h"
#include <QLabel>

QString requiredFieldText(QString const& text)
{
    // Escaping makes characters such as < and & in the text show literally.
    return QStringLiteral("<html><head/><body><p><span style=\" font-size:11pt; color:#258fc0; "
                          "vertical-align:super;\">\u25CF </span>%1</p></body></html>")
        .arg(text.toHtmlEscaped());
}

QLabel* formLabel(QString const& objectName)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
