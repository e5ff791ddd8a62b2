#ifndef VARNEL_ENGINE_COMBOVARIABLE_H
#define VARNEL_ENGINE_COMBOVARIABLE_H

#include <QMap>
#include <QSet>
#include <QString>

/// The value of a "combo:", "upper:", "lower:" or "trim:" variable: the evaluated snippet of the
/// combo with that exact keyword (one at random when several have it), converted as the kind says.
/// A keyword that names no combo, or one already under evaluation, is written back as it was.
QString evaluateComboVariable(QString const& variable, QSet<QString> const& keywordsUnderEvaluation,
    QMap<QString, QString>& inputAnswers, bool& cancelled);

#endif
