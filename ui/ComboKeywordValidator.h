#ifndef VARNEL_UI_COMBOKEYWORDVALIDATOR_H
#define VARNEL_UI_COMBOKEYWORDVALIDATOR_H

#include <QValidator>

/// Keeps white space and invisible characters out of keywords: a keyword is matched against what is
/// typed since the last word break, so a space could never be part of a typed keyword, and an
/// invisible character could never be typed on purpose. The empty keyword is acceptable. Characters
/// are judged as whole code points, so an emoji (two UTF-16 units) is a printable character.
class ComboKeywordValidator : public QValidator {
    Q_OBJECT
public:
    explicit ComboKeywordValidator(QObject* parent = nullptr);

    /// Invalid as soon as one character is white space or not printable; Acceptable otherwise.
    State validate(QString& input, int& pos) const override;
    /// Removes every white-space or non-printable character.
    void fixup(QString& input) const override;

private:
    /// The allowed characters of `input`, in order; `removed` tells whether one was left out.
    static QString allowedPart(QString const& input, bool* removed);
};

#endif
