<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CsvFile</name>
    <message>
        <source>Reading the file was cancelled.</source>
        <translation>Das Lesen der Datei wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The CSV file is empty.</source>
        <translation>Die CSV-Datei ist leer.</translation>
    </message>
    <message>
        <source>Could not open file &apos;%1&apos; for writing.</source>
        <translation>Die Datei „%1“ konnte nicht zum Schreiben geöffnet werden.</translation>
    </message>
    <message>
        <source>An error occurred while writing data to &apos;%1&apos;.</source>
        <translation>Beim Schreiben nach „%1“ ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>The CSV file has a quoted field that is not closed: it starts on line %1.</source>
        <translation>Die CSV-Datei enthält ein Feld in Anführungszeichen, das nicht geschlossen wird: Es beginnt in Zeile %1.</translation>
    </message>
    <message>
        <source>Not all rows in the CSV file have the same number of columns: line %1 has %2, line %3 has %4.</source>
        <translation>Nicht alle Zeilen der CSV-Datei haben gleich viele Spalten: Zeile %1 hat %2, Zeile %3 hat %4.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Do not ask again</source>
        <translation>Nicht mehr fragen</translation>
    </message>
</context>
<context>
    <name>FileBytes</name>
    <message>
        <source>Could not open file &apos;%1&apos; for reading.</source>
        <translation>Die Datei „%1“ konnte nicht zum Lesen geöffnet werden.</translation>
    </message>
    <message>
        <source>Could not read file: &apos;%1&apos;</source>
        <translation>Die Datei konnte nicht gelesen werden: „%1“</translation>
    </message>
</context>
<context>
    <name>ProgressRunner</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>tolvu::DebugLog</name>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
</context>
<context>
    <name>tolvu::DebugLogWindow</name>
    <message>
        <source>Show:</source>
        <translation>Anzeigen:</translation>
    </message>
    <message>
        <source>Infos</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Warnungen</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>C&amp;lear Log</source>
        <translation>Protokoll &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>tolvu::StringListEditorDialog</name>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Internal error: %1</source>
        <translation>Interner Fehler: %1</translation>
    </message>
</context>
</TS>
