// A Qt text window for the X11 tests and benchmarks, the Qt counterpart of gtk_text_window.py: it writes its
// whole text to a file after every change, so that a script can see what arrived.
//
// Usage: varnel_qt_text_window TITLE OUTPUT_FILE

#include <QApplication>
#include <QPlainTextEdit>
#include <QSaveFile>

namespace {

void writeText(QString const& path, QString const& text)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList const arguments = QApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    QString const output = arguments[2];
    QPlainTextEdit editor;
    editor.setWindowTitle(arguments[1]);
    editor.resize(500, 300);
    QObject::connect(&editor, &QPlainTextEdit::textChanged, &editor,
        [&editor, &output] { writeText(output, editor.toPlainText()); });
    writeText(output, QString());
    editor.show();
    editor.activateWindow();
    return QApplication::exec();
}
