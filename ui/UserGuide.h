#ifndef VARNEL_UI_USERGUIDE_H
#define VARNEL_UI_USERGUIDE_H

#include <QString>
#include <optional>

/// The user guide, a Markdown file installed with the program in "docs" beside the executable (the
/// build lays it out the same way), so that help works offline and matches the installed version.
/// Reads the guide and the pieces of it a help window shows.
class UserGuide {
public:
    /// The folder of the installed documents.
    static QString folderPath();
    /// The guide itself.
    static QString filePath();
    /// The text of a document of the folder, or nothing when it cannot be read.
    static std::optional<QString> read(QString const& path);

    /// The section of `markdown` under the "## " heading `heading`, up to the next such heading;
    /// empty when there is no such heading.
    static QString section(QString const& markdown, QString const& heading);
    /// The heading that an in-page link such as "#when-a-combo-triggers" points to, written as the
    /// guide's table of contents writes such links; empty when none matches.
    static QString headingForAnchor(QString const& markdown, QString const& anchor);
    /// The in-page link of a heading: lower case, spaces as hyphens, punctuation left out.
    static QString anchorOf(QString const& heading);

    /// The heading of the reference of variables and markers.
    static QString variablesHeading();
};

#endif
