#ifndef VARNEL_ENGINE_EVALUATEDSNIPPET_H
#define VARNEL_ENGINE_EVALUATEDSNIPPET_H

#include <QList>
#include <QString>
#include <functional>

/// A snippet after its variables were evaluated, in pieces that remember where their text came
/// from: the snippet as the user wrote it, where playback markers are played, or the value of a
/// variable (the clipboard, an input answer, a script's output…), which is always inserted as text.
/// Without that distinction, copied text holding "#{key:enter}" would press Enter.
class EvaluatedSnippet {
public:
    struct Piece {
        QString text;
        bool playsMarkers = false;
    };

    EvaluatedSnippet() = default;
    /// Text written by the user: its markers play.
    static EvaluatedSnippet fromSnippetText(QString text);
    /// Text that is only ever inserted as it is.
    static EvaluatedSnippet fromPlainText(QString text);
    /// Nothing to insert, because of `reason` (words for the user: the keyword stays as typed).
    static EvaluatedSnippet failed(QString reason);

    void appendSnippetText(QStringView text);
    void appendPlainText(QStringView text);
    void append(EvaluatedSnippet const& other);

    QList<Piece> const& pieces() const { return pieces_; }
    /// Every piece joined, markers and values alike.
    QString text() const;
    qsizetype size() const;
    bool isEmpty() const { return pieces_.isEmpty(); }
    /// Why the snippet cannot be inserted; empty when it can (or the user cancelled it).
    QString failure() const { return failure_; }

    /// The same pieces with `convert` applied to each one's text (upper or lower case).
    EvaluatedSnippet converted(std::function<QString(QString const&)> const& convert) const;
    /// Without the white space at its start and end, whichever pieces hold it.
    EvaluatedSnippet trimmed() const;

private:
    void appendPiece(QStringView text, bool playsMarkers);

    QList<Piece> pieces_;
    QString failure_;
};

#endif
