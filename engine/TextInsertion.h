#ifndef VARNEL_ENGINE_TEXTINSERTION_H
#define VARNEL_ENGINE_TEXTINSERTION_H

#include <QString>

/// Inserts text into the foreground application: through the clipboard and the paste keys, or
/// typed key by key in a sensitive application. The user's clipboard content comes back a second
/// after the last paste.
void pasteText(QString const& text);
/// Types text one UTF-16 unit at a time, line feeds as Return.
void typeText(QString const& text);

#endif
