#include "engine/EvaluatedSnippet.h"
#include <algorithm>

namespace {

qsizetype leadingSpaceLength(QString const& text)
{
    return std::find_if_not(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); }) - text.cbegin();
}

qsizetype trailingSpaceLength(QString const& text)
{
    return std::find_if_not(text.crbegin(), text.crend(), [](QChar c) { return c.isSpace(); }) - text.crbegin();
}

} // namespace

EvaluatedSnippet EvaluatedSnippet::fromSnippetText(QString text)
{
    EvaluatedSnippet snippet;
    snippet.appendSnippetText(text);
    return snippet;
}

EvaluatedSnippet EvaluatedSnippet::fromPlainText(QString text)
{
    EvaluatedSnippet snippet;
    snippet.appendPlainText(text);
    return snippet;
}

EvaluatedSnippet EvaluatedSnippet::failed(QString reason)
{
    EvaluatedSnippet snippet;
    snippet.failure_ = std::move(reason);
    return snippet;
}

void EvaluatedSnippet::appendSnippetText(QStringView text)
{
    appendPiece(text, true);
}

void EvaluatedSnippet::appendPlainText(QStringView text)
{
    appendPiece(text, false);
}

void EvaluatedSnippet::append(EvaluatedSnippet const& other)
{
    for (Piece const& piece : other.pieces_)
        appendPiece(piece.text, piece.playsMarkers);
}

void EvaluatedSnippet::appendPiece(QStringView text, bool playsMarkers)
{
    if (text.isEmpty())
        return;
    // Neighbours of one origin are one piece, so a marker is read as a whole wherever it was split.
    if (!pieces_.isEmpty() && pieces_.last().playsMarkers == playsMarkers)
        pieces_.last().text += text;
    else
        pieces_.append(Piece { text.toString(), playsMarkers });
}

QString EvaluatedSnippet::text() const
{
    QString joined;
    joined.reserve(size());
    for (Piece const& piece : pieces_)
        joined += piece.text;
    return joined;
}

qsizetype EvaluatedSnippet::size() const
{
    qsizetype total = 0;
    for (Piece const& piece : pieces_)
        total += piece.text.size();
    return total;
}

EvaluatedSnippet EvaluatedSnippet::converted(std::function<QString(QString const&)> const& convert) const
{
    EvaluatedSnippet result;
    for (Piece const& piece : pieces_)
        result.appendPiece(convert(piece.text), piece.playsMarkers);
    return result;
}

EvaluatedSnippet EvaluatedSnippet::trimmed() const
{
    QList<Piece> pieces = pieces_;
    while (!pieces.isEmpty()) {
        pieces.first().text.remove(0, leadingSpaceLength(pieces.first().text));
        if (!pieces.first().text.isEmpty())
            break;
        pieces.removeFirst();
    }
    while (!pieces.isEmpty()) {
        pieces.last().text.chop(trailingSpaceLength(pieces.last().text));
        if (!pieces.last().text.isEmpty())
            break;
        pieces.removeLast();
    }
    EvaluatedSnippet result;
    result.pieces_ = pieces;
    return result;
}
