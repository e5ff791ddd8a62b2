<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Portable Edition</source>
        <translation>Portable Ausgabe</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;span style=&quot;font-size:14pt; font-weight:bold;&quot;&gt;Varnel v%1.%2&lt;/span&gt;&lt;br/&gt;&lt;b&gt;%3&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Copyright &amp;copy; %4 Orrinco and the Varnel contributors.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;https://varnel.orrinco.example/&quot; style=&quot;text-decoration:underline; color:#%5;&quot;&gt;varnel.orrinco.example&lt;/a&gt;&lt;/p&gt;&lt;p&gt;Varnel is free software: you may redistribute and modify it under the terms of its licence.&lt;/p&gt;&lt;p&gt;Varnel uses the &lt;a href=&quot;https://www.qt.io/&quot; style=&quot;text-decoration:underline; color:#%5;&quot;&gt;Qt framework&lt;/a&gt; under the &lt;a href=&quot;https://www.gnu.org/licenses/lgpl-3.0.html&quot; style=&quot;text-decoration:underline; color:#%5;&quot;&gt;GNU Lesser General Public License version 3&lt;/a&gt;, and &lt;a href=&quot;https://www.openssl.org/&quot; style=&quot;text-decoration:underline; color:#%5;&quot;&gt;OpenSSL&lt;/a&gt; under the &lt;a href=&quot;https://www.openssl.org/source/license-openssl-ssleay.txt&quot; style=&quot;text-decoration:underline; color:#%5;&quot;&gt;OpenSSL and SSLeay licences&lt;/a&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;span style=&quot;font-size:14pt; font-weight:bold;&quot;&gt;Varnel v%1.%2&lt;/span&gt;&lt;br/&gt;&lt;b&gt;%3&lt;/b&gt;&lt;/p&gt;&lt;p&gt;Copyright &amp;copy; %4 Orrinco und die Mitwirkenden an Varnel.&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;https://varnel.orrinco.example/&quot; style=&quot;text-decoration:underline; color:#%5;&quot;&gt;varnel.orrinco.example&lt;/a&gt;&lt;/p&gt;&lt;p&gt;Varnel ist freie Software: Sie dürfen sie unter den Bedingungen ihrer Lizenz weitergeben und verändern.&lt;/p&gt;&lt;p&gt;Varnel verwendet das &lt;a href=&quot;https://www.qt.io/&quot; style=&quot;text-decoration:underline; color:#%5;&quot;&gt;Qt-Framework&lt;/a&gt; unter der &lt;a href=&quot;https://www.gnu.org/licenses/lgpl-3.0.html&quot; style=&quot;text-decoration:underline; color:#%5;&quot;&gt;GNU Lesser General Public License Version 3&lt;/a&gt; sowie &lt;a href=&quot;https://www.openssl.org/&quot; style=&quot;text-decoration:underline; color:#%5;&quot;&gt;OpenSSL&lt;/a&gt; unter der &lt;a href=&quot;https://www.openssl.org/source/license-openssl-ssleay.txt&quot; style=&quot;text-decoration:underline; color:#%5;&quot;&gt;OpenSSL- und der SSLeay-Lizenz&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Many thanks to the &lt;a href=&quot;https://varnel.orrinco.example/?page=Varnel/wiki/User-provided-translations&quot; style=&quot;text-decoration:underline; color:#%1;&quot;&gt;translators&lt;/a&gt; who bring Varnel to their language.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Herzlichen Dank an alle, die Varnel in ihre Sprache &lt;a href=&quot;https://varnel.orrinco.example/?page=Varnel/wiki/User-provided-translations&quot; style=&quot;text-decoration:underline; color:#%1;&quot;&gt;übersetzen&lt;/a&gt;.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>AppPaths</name>
    <message>
        <source>The application data folder &apos;%1&apos; could not be created</source>
        <translation>Der Datenordner der Anwendung „%1“ konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Varnel backup files (*.%1);;All files (*.*)</source>
        <translation>Varnel-Sicherungsdateien (*.%1);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*.*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>JSON &amp; CSV files (*.json *.csv);;JSON files (*.json);;CSV files (*.csv);;All files (*.*)</source>
        <translation>JSON- und CSV-Dateien (*.json *.csv);;JSON-Dateien (*.json);;CSV-Dateien (*.csv);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>JSON files (*.json);;All files (*.*)</source>
        <translation>JSON-Dateien (*.json);;Alle Dateien (*.*)</translation>
    </message>
</context>
<context>
    <name>ApplicationPatternList</name>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Zurücksetzen</translation>
    </message>
    <message>
        <source>Reset List</source>
        <translation>Liste zurücksetzen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>BackupRestoreDialog</name>
    <message>
        <source>Restore Backup</source>
        <translation>Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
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
        <source>The backup could not be restored.</source>
        <translation>Die Sicherung konnte nicht wiederhergestellt werden.</translation>
    </message>
</context>
<context>
    <name>CaseSensitivity</name>
    <message>
        <source>Case-sensitive</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Case-insensitive</source>
        <translation>Groß-/Kleinschreibung ignorieren</translation>
    </message>
    <message>
        <source>&lt;Unknown&gt;</source>
        <translation>&lt;Unbekannt&gt;</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>ComboDialog</name>
    <message>
        <source>Ctrl+Return to save</source>
        <translation>Strg+Eingabe zum Speichern</translation>
    </message>
    <message>
        <source>Do not show this warning again.</source>
        <translation>Diese Warnung nicht mehr anzeigen.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Matching</source>
        <translation>Abgleich</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Kürzel</translation>
    </message>
    <message>
        <source>Case sensitivity</source>
        <translation>Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>Snippet</source>
        <translation>Textbaustein</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Required fields</source>
        <translation>Pflichtfelder</translation>
    </message>
    <message>
        <source>About variables</source>
        <translation>Über Variablen</translation>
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
        <source>The snippet text is empty.</source>
        <translation>Der Textbaustein ist leer.</translation>
    </message>
    <message>
        <source>The keyword is invalid.</source>
        <translation>Das Kürzel ist ungültig.</translation>
    </message>
    <message>
        <source>The group is invalid.</source>
        <translation>Die Gruppe ist ungültig.</translation>
    </message>
    <message>
        <source>Duplicate keyword</source>
        <translation>Doppeltes Kürzel</translation>
    </message>
    <message>
        <source>This keyword is already in use. 

You can have multiple combos with the same keyword, Varnel will pick one of the matching combos randomly.</source>
        <translation>Dieses Kürzel wird bereits verwendet. 

Mehrere Combos dürfen dasselbe Kürzel haben; Varnel wählt dann zufällig eines der passenden Combos aus.</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Fortfahren</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>A&amp;bbrechen</translation>
    </message>
    <message>
        <source>An existing combo is creating a conflict with this combo.</source>
        <translation>Ein vorhandenes Combo steht im Konflikt mit diesem Combo.</translation>
    </message>
    <message>
        <source>%1 existing combos are creating conflicts with this combo.</source>
        <translation>%1 vorhandene Combos stehen im Konflikt mit diesem Combo.</translation>
    </message>
    <message>
        <source>Conflict</source>
        <translation>Konflikt</translation>
    </message>
    <message>
        <source>%1 If you use automatic substitution, conflicts make some combos impossible to trigger.

Do you want to continue anyway?</source>
        <translation>%1 Bei automatischer Ersetzung lassen sich wegen solcher Konflikte manche Combos nie auslösen.

Möchten Sie trotzdem fortfahren?</translation>
    </message>
    <message>
        <source>The keyword is very short. Are you sure you want to use the keyword &apos;%1&apos;?</source>
        <translation>Das Kürzel ist sehr kurz. Möchten Sie das Kürzel „%1“ wirklich verwenden?</translation>
    </message>
    <message>
        <source>You have not defined a keyword. Are you sure you want to continue?</source>
        <translation>Sie haben kein Kürzel festgelegt. Möchten Sie wirklich fortfahren?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>Insert &amp;Variable</source>
        <translation>&amp;Variable einfügen</translation>
    </message>
    <message>
        <source>Insert a variable at the cursor</source>
        <translation>Eine Variable an der Schreibmarke einfügen</translation>
    </message>
    <message>
        <source>A keyword cannot contain spaces or invisible characters: a space ends what is typed.</source>
        <translation>Ein Kürzel kann keine Leerzeichen oder unsichtbaren Zeichen enthalten: Ein Leerzeichen beendet das Getippte.</translation>
    </message>
</context>
<context>
    <name>ComboEditor</name>
    <message>
        <source>Clip&amp;board Content</source>
        <translation>&amp;Inhalt der Zwischenablage</translation>
    </message>
    <message>
        <source>&amp;Date/Time</source>
        <translation>&amp;Datum/Uhrzeit</translation>
    </message>
    <message>
        <source>D&amp;ate</source>
        <translation>D&amp;atum</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Uhrzeit</translation>
    </message>
    <message>
        <source>Dat&amp;e &amp;&amp; Time</source>
        <translation>Datum &amp;&amp; Uhr&amp;zeit</translation>
    </message>
    <message>
        <source>&amp;Custom Date &amp;&amp; Time</source>
        <translation>&amp;Eigenes Datums- und Zeitformat</translation>
    </message>
    <message>
        <source>&amp;Key</source>
        <translation>&amp;Taste</translation>
    </message>
    <message>
        <source>&amp;Delay</source>
        <translation>&amp;Verzögerung</translation>
    </message>
    <message>
        <source>C&amp;ursor Position</source>
        <translation>&amp;Cursorposition</translation>
    </message>
    <message>
        <source>Co&amp;mbo</source>
        <translation>Co&amp;mbo</translation>
    </message>
    <message>
        <source>Combo (&amp;uppercase)</source>
        <translation>Combo (&amp;Großbuchstaben)</translation>
    </message>
    <message>
        <source>Combo (lo&amp;wercase)</source>
        <translation>Combo (&amp;Kleinbuchstaben)</translation>
    </message>
    <message>
        <source>Combo (&amp;trimmed)</source>
        <translation>Combo (ohne &amp;Leerraum am Rand)</translation>
    </message>
    <message>
        <source>En&amp;vironment Variable</source>
        <translation>&amp;Umgebungsvariable</translation>
    </message>
    <message>
        <source>User &amp;Input</source>
        <translation>&amp;Benutzereingabe</translation>
    </message>
    <message>
        <source>&amp;Insert Variable</source>
        <translation>&amp;Variable einfügen</translation>
    </message>
    <message>
        <source>&amp;Shortcut</source>
        <translation>Tasten&amp;kombination</translation>
    </message>
    <message>
        <source>&amp;PowerShell Script</source>
        <translation>&amp;PowerShell-Skript</translation>
    </message>
    <message>
        <source>&amp;About Variables</source>
        <translation>Übe&amp;r Variablen</translation>
    </message>
    <message>
        <source>Select PowerShell script file</source>
        <translation>PowerShell-Skriptdatei auswählen</translation>
    </message>
    <message>
        <source>PowerShell script files (*.ps1);;All files (*.*)</source>
        <translation>PowerShell-Skriptdateien (*.ps1);;Alle Dateien (*.*)</translation>
    </message>
</context>
<context>
    <name>ComboExchange</name>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Kürzel</translation>
    </message>
    <message>
        <source>Snippet</source>
        <translation>Textbaustein</translation>
    </message>
</context>
<context>
    <name>ComboImport</name>
    <message>
        <source>The file does not contain importable data.</source>
        <translation>Die Datei enthält keine importierbaren Daten.</translation>
    </message>
    <message>
        <source>Please select a valid group.</source>
        <translation>Bitte wählen Sie eine gültige Gruppe.</translation>
    </message>
    <message>
        <source>The file is invalid. %1</source>
        <translation>Die Datei ist ungültig. %1</translation>
    </message>
    <message>
        <source>The file is invalid: %1 at line %2, column %3.</source>
        <translation>Die Datei ist ungültig: %1 in Zeile %2, Spalte %3.</translation>
    </message>
    <message>
        <source>Reading the file was cancelled. Nothing will be imported.</source>
        <translation>Das Lesen der Datei wurde abgebrochen. Es wird nichts importiert.</translation>
    </message>
</context>
<context>
    <name>ComboImportDialog</name>
    <message>
        <source>Import Combos</source>
        <translation>Combos importieren</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen …</translation>
    </message>
    <message>
        <source>Supported file formats</source>
        <translation>Unterstützte Dateiformate</translation>
    </message>
    <message>
        <source>Import options</source>
        <translation>Importoptionen</translation>
    </message>
    <message>
        <source>Import into group</source>
        <translation>In Gruppe importieren</translation>
    </message>
    <message>
        <source>Conflict resolution</source>
        <translation>Bei Konflikten</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Select Combo File</source>
        <translation>Combo-Datei auswählen</translation>
    </message>
    <message>
        <source>Skip 1 conflicting combo.</source>
        <translation>1 Combo mit Konflikt überspringen.</translation>
    </message>
    <message>
        <source>Skip %1 conflicting combos.</source>
        <translation>%1 Combos mit Konflikt überspringen.</translation>
    </message>
    <message>
        <source>Overwrite 1 conflicting combo.</source>
        <translation>1 Combo mit Konflikt überschreiben.</translation>
    </message>
    <message>
        <source>Overwrite %1 conflicting combos.</source>
        <translation>%1 Combos mit Konflikt überschreiben.</translation>
    </message>
    <message>
        <source>Overwrite 1 older conflicting combo.</source>
        <translation>1 älteres Combo mit Konflikt überschreiben.</translation>
    </message>
    <message>
        <source>Overwrite %1 older conflicting combos.</source>
        <translation>%1 ältere Combos mit Konflikt überschreiben.</translation>
    </message>
    <message>
        <source>1 combo will be imported.</source>
        <translation>1 Combo wird importiert.</translation>
    </message>
    <message>
        <source>%1 combos will be imported.</source>
        <translation>%1 Combos werden importiert.</translation>
    </message>
    <message>
        <source>%1 more</source>
        <translation>%1 weitere</translation>
    </message>
    <message>
        <source>These combos run a program or read environment variables: %1. A program of theirs runs only once you have opened its combo and saved it.</source>
        <translation>Diese Combos führen ein Programm aus oder lesen Umgebungsvariablen: %1. Ein Programm darin läuft erst, wenn Sie seine Combo geöffnet und gespeichert haben.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Reading “%1”...</source>
        <translation>„%1“ wird gelesen …</translation>
    </message>
</context>
<context>
    <name>ComboList</name>
    <message>
        <source>Could not open file for reading: &apos;%1&apos;</source>
        <translation>Die Datei konnte nicht zum Lesen geöffnet werden: „%1“</translation>
    </message>
    <message>
        <source>Could not read file: &apos;%1&apos;</source>
        <translation>Die Datei konnte nicht gelesen werden: „%1“</translation>
    </message>
    <message>
        <source>An error occurred while parsing the combo list file: %1</source>
        <translation>Beim Einlesen der Combo-Liste ist ein Fehler aufgetreten: %1</translation>
    </message>
    <message>
        <source>The combo list file is invalid.</source>
        <translation>Die Combo-Liste ist ungültig.</translation>
    </message>
    <message>
        <source>The combo list file does not specify its version number.</source>
        <translation>Die Combo-Liste gibt keine Versionsnummer an.</translation>
    </message>
    <message>
        <source>The combo list file was created by a newer version of the application.</source>
        <translation>Die Combo-Liste wurde mit einer neueren Version der Anwendung erstellt.</translation>
    </message>
    <message>
        <source>The list of groups is not a valid array</source>
        <translation>Die Gruppenliste ist kein gültiges Array</translation>
    </message>
    <message>
        <source>The list of combos is not a valid array</source>
        <translation>Die Combo-Liste ist kein gültiges Array</translation>
    </message>
    <message>
        <source>The combo list array contains an invalid combo.</source>
        <translation>Die Combo-Liste enthält ein ungültiges Combo.</translation>
    </message>
    <message>
        <source>One of the combo in the list is invalid</source>
        <translation>Eines der Combos in der Liste ist ungültig</translation>
    </message>
    <message>
        <source>Could not open file for writing: &apos;%1&apos;</source>
        <translation>Die Datei konnte nicht zum Schreiben geöffnet werden: „%1“</translation>
    </message>
    <message>
        <source>Error writing to file: %1</source>
        <translation>Fehler beim Schreiben der Datei: %1</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Keyword</source>
        <translation>Kürzel</translation>
    </message>
    <message>
        <source>Snippet</source>
        <translation>Textbaustein</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Last Used</source>
        <translation>Zuletzt verwendet</translation>
    </message>
</context>
<context>
    <name>ComboListActions</name>
    <message>
        <source>Backed up 1 combo to %1.</source>
        <translation>1 Combo in %1 gesichert.</translation>
    </message>
    <message>
        <source>Backed up %1 combos to %2.</source>
        <translation>%1 Combos in %2 gesichert.</translation>
    </message>
    <message>
        <source>Restored 1 combo from %1.</source>
        <translation>1 Combo aus %1 wiederhergestellt.</translation>
    </message>
    <message>
        <source>Restored %1 combos from %2.</source>
        <translation>%1 Combos aus %2 wiederhergestellt.</translation>
    </message>
    <message>
        <source>Wrote the cheat sheet of 1 combo to %1.</source>
        <translation>Spickzettel mit 1 Combo in %1 geschrieben.</translation>
    </message>
    <message>
        <source>Wrote the cheat sheet of %1 combos to %2.</source>
        <translation>Spickzettel mit %1 Combos in %2 geschrieben.</translation>
    </message>
    <message>
        <source>Exported 1 combo to %1.</source>
        <translation>1 Combo nach %1 exportiert.</translation>
    </message>
    <message>
        <source>Exported %1 combos to %2.</source>
        <translation>%1 Combos nach %2 exportiert.</translation>
    </message>
    <message>
        <source>Imported 1 combo.</source>
        <translation>1 Combo importiert.</translation>
    </message>
    <message>
        <source>Imported %1 combos.</source>
        <translation>%1 Combos importiert.</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>If you restore a backup, all your current combos will be deleted and replaced by the content of the backup file.</source>
        <translation>Wenn Sie eine Sicherung wiederherstellen, werden alle aktuellen Combos gelöscht und durch den Inhalt der Sicherungsdatei ersetzt.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Could not restore backup file.</source>
        <translation>Die Sicherungsdatei konnte nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Generate Cheat Sheet</source>
        <translation>Spickzettel erstellen</translation>
    </message>
    <message>
        <source>Export All Combos</source>
        <translation>Alle Combos exportieren</translation>
    </message>
    <message>
        <source>Nothing to export.</source>
        <translation>Es gibt nichts zu exportieren.</translation>
    </message>
    <message>
        <source>Export Combos</source>
        <translation>Combos exportieren</translation>
    </message>
    <message>
        <source>Could not save the combo list file.</source>
        <translation>Die Combo-Liste konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>ComboListFile</name>
    <message>
        <source>The file could not be moved aside and may be replaced when the combo list is saved: &apos;%1&apos;</source>
        <translation>Die Datei konnte nicht beiseitegelegt werden und wird beim Speichern der Combo-Liste womöglich ersetzt: „%1“</translation>
    </message>
    <message>
        <source>The file was kept unchanged as &apos;%1&apos;; the combo list starts empty.</source>
        <translation>Die Datei wurde unverändert als „%1“ aufbewahrt; die Combo-Liste beginnt leer.</translation>
    </message>
    <message>
        <source>Varnel</source>
        <translation>Varnel</translation>
    </message>
    <message>
        <source>Loading the combo list. Cancel quits Varnel and leaves its files as they are.</source>
        <translation>Die Combo-Liste wird geladen. „Abbrechen“ beendet Varnel und lässt seine Dateien, wie sie sind.</translation>
    </message>
</context>
<context>
    <name>ComboManager</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The combo list file is being changed by another program and could not be kept aside, so it was not replaced: &apos;%1&apos;</source>
        <translation>Die Combo-Liste wird gerade von einem anderen Programm geändert und konnte nicht beiseitegelegt werden; sie wurde deshalb nicht ersetzt: „%1“</translation>
    </message>
</context>
<context>
    <name>ComboSubstitution</name>
    <message>
        <source>The combo &quot;%1&quot; was not expanded: %2.</source>
        <translation>Die Combo „%1“ wurde nicht eingesetzt: %2.</translation>
    </message>
</context>
<context>
    <name>ComboTableWidget</name>
    <message>
        <source>Combos</source>
        <translation>Combos</translation>
    </message>
    <message>
        <source>Search (Ctrl+F)</source>
        <translation>Suchen (Strg+F)</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Add Combo</source>
        <translation>Combo hinzufügen</translation>
    </message>
    <message>
        <source>New Combo</source>
        <translation>Neue Combo</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete Combo</source>
        <translation>Combo löschen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Edit Combo</source>
        <translation>Combo bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Duplicate</source>
        <translation>D&amp;uplizieren</translation>
    </message>
    <message>
        <source>Duplicate Combo</source>
        <translation>Combo duplizieren</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles aus&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Deselect All</source>
        <translation>Auswahl au&amp;fheben</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>Export Selected Combos</source>
        <translation>Ausgewählte Combos exportieren</translation>
    </message>
    <message>
        <source>I&amp;mport</source>
        <translation>I&amp;mportieren</translation>
    </message>
    <message>
        <source>Import Combos</source>
        <translation>Combos importieren</translation>
    </message>
    <message>
        <source>Export A&amp;ll</source>
        <translation>Alle e&amp;xportieren</translation>
    </message>
    <message>
        <source>Export All Combos</source>
        <translation>Alle Combos exportieren</translation>
    </message>
    <message>
        <source>&amp;Copy Snippet</source>
        <translation>Textbaustein &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy Snippet</source>
        <translation>Textbaustein kopieren</translation>
    </message>
    <message>
        <source>No combos yet: press Ctrl+N or double-click here to create your first combo.</source>
        <translation>Noch keine Combos: Drücken Sie Strg+N oder doppelklicken Sie hier, um Ihre erste Combo anzulegen.</translation>
    </message>
    <message>
        <source>&amp;Combos</source>
        <translation>&amp;Combos</translation>
    </message>
    <message>
        <source>Move To</source>
        <comment>Move entry in the Combo context menu</comment>
        <translation>Verschieben nach</translation>
    </message>
    <message>
        <source>Disa&amp;ble</source>
        <translation>&amp;Deaktivieren</translation>
    </message>
    <message>
        <source>Ena&amp;ble</source>
        <translation>&amp;Aktivieren</translation>
    </message>
    <message>
        <source>Disable combo</source>
        <translation>Combo deaktivieren</translation>
    </message>
    <message>
        <source>Enable combo</source>
        <translation>Combo aktivieren</translation>
    </message>
    <message>
        <source>Disable the combo</source>
        <translation>Die Combo deaktivieren</translation>
    </message>
    <message>
        <source>Enable the combo</source>
        <translation>Die Combo aktivieren</translation>
    </message>
    <message>
        <source>The combo could not be added to the list.</source>
        <translation>Die Combo konnte nicht zur Liste hinzugefügt werden.</translation>
    </message>
    <message>
        <source>The duplicated combo could not added to the list.</source>
        <translation>Die duplizierte Combo konnte nicht zur Liste hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected combo?</source>
        <translation>Möchten Sie die ausgewählte Combo wirklich löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected combos?</source>
        <translation>Möchten Sie die ausgewählten Combos wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete Combo?</source>
        <translation>Combo löschen?</translation>
    </message>
    <message>
        <source>Could not save combo list.</source>
        <translation>Die Combo-Liste konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>EmojiList</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use this dialog to list applications in which emoji substitution should be disabled.&lt;/p&gt;&lt;p&gt;List applications using their process name (e.g, notepad.exe). Wildcards are accepted.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hier tragen Sie die Anwendungen ein, in denen keine Emojis eingesetzt werden sollen.&lt;/p&gt;&lt;p&gt;Geben Sie die Anwendungen mit ihrem Prozessnamen an (z.&amp;nbsp;B. notepad.exe). Platzhalter sind erlaubt.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the list of excluded applications?</source>
        <translation>Möchten Sie die Liste der ausgenommenen Anwendungen wirklich zurücksetzen?</translation>
    </message>
    <message>
        <source>The emoji-excluded applications file could not be saved.</source>
        <translation>Die Datei der für Emojis ausgenommenen Anwendungen konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>GroupDialog</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Required fields</source>
        <translation>Pflichtfelder</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>GroupList</name>
    <message>
        <source>Default Group</source>
        <translation>Standardgruppe</translation>
    </message>
    <message>
        <source>The default group.</source>
        <translation>Die Standardgruppe.</translation>
    </message>
    <message>
        <source>The group list is invalid.</source>
        <translation>Die Gruppenliste ist ungültig.</translation>
    </message>
    <message>
        <source>The group list contains an invalid group.</source>
        <translation>Die Gruppenliste enthält eine ungültige Gruppe.</translation>
    </message>
    <message>
        <source>Could not append one of the groups to the group list.</source>
        <translation>Eine der Gruppen konnte der Gruppenliste nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>&lt;All combos&gt;</source>
        <translation>&lt;Alle Combos&gt;</translation>
    </message>
</context>
<context>
    <name>GroupListWidget</name>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Groups</source>
        <translation>&amp;Gruppen</translation>
    </message>
    <message>
        <source>&amp;Disable</source>
        <translation>&amp;Deaktivieren</translation>
    </message>
    <message>
        <source>&amp;Enable</source>
        <translation>&amp;Aktivieren</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Disable the group</source>
        <translation>Die Gruppe deaktivieren</translation>
    </message>
    <message>
        <source>Enable the group</source>
        <translation>Die Gruppe aktivieren</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>The group could not be added to the list.</source>
        <translation>Die Gruppe konnte der Liste nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Edit Group</source>
        <translation>Gruppe bearbeiten</translation>
    </message>
    <message>
        <source>Delete Group?</source>
        <translation>Gruppe löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected group and all its combos?</source>
        <translation>Möchten Sie die ausgewählte Gruppe mit allen ihren Combos wirklich löschen?</translation>
    </message>
    <message>
        <source>Could not save combo list.</source>
        <translation>Die Combo-Liste konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>Variables and Markers</source>
        <translation>Variablen und Marker</translation>
    </message>
    <message>
        <source>User Guide</source>
        <translation>Benutzerhandbuch</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>The user guide was not found at %1. It is installed with Varnel: installing Varnel again brings it back.</source>
        <translation>Das Benutzerhandbuch wurde unter %1 nicht gefunden. Es wird mit Varnel installiert: Wenn Sie Varnel erneut installieren, ist es wieder da.</translation>
    </message>
</context>
<context>
    <name>I18nManager</name>
    <message>
        <source> - Portable Edition</source>
        <translation> – Portable Ausgabe</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cannot load translation:
%1</source>
        <translation>Die Übersetzung kann nicht geladen werden:
%1</translation>
    </message>
</context>
<context>
    <name>InputManager</name>
    <message>
        <source>Could not register a keyboard hook.</source>
        <translation>Die Tastaturüberwachung konnte nicht eingerichtet werden.</translation>
    </message>
    <message>
        <source>Could not register a mouse hook.</source>
        <translation>Die Mausüberwachung konnte nicht eingerichtet werden.</translation>
    </message>
</context>
<context>
    <name>KeyMapping</name>
    <message>
        <source>The base key mapping table is invalid.</source>
        <translation>Die grundlegende Tastenzuordnung ist ungültig.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Advanced</source>
        <translation>&amp;Erweitert</translation>
    </message>
    <message>
        <source>&amp;Groups</source>
        <translation>&amp;Gruppen</translation>
    </message>
    <message>
        <source>&amp;Combos</source>
        <translation>&amp;Combos</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>E&amp;xit Varnel</source>
        <translation>Varnel &amp;beenden</translation>
    </message>
    <message>
        <source>Exit Varnel</source>
        <translation>Varnel beenden</translation>
    </message>
    <message>
        <source>Open &amp;Log File</source>
        <translation>&amp;Logdatei öffnen</translation>
    </message>
    <message>
        <source>Open the log file</source>
        <translation>Die Logdatei öffnen</translation>
    </message>
    <message>
        <source>&amp;Back Up</source>
        <translation>&amp;Sichern</translation>
    </message>
    <message>
        <source>Back up the combo list.</source>
        <translation>Die Combo-Liste sichern.</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore the combo list from a backup.</source>
        <translation>Die Combo-Liste aus einer Sicherung wiederherstellen.</translation>
    </message>
    <message>
        <source>&amp;Generate Cheat Sheet</source>
        <translation>Spick&amp;zettel erstellen</translation>
    </message>
    <message>
        <source>Generate a cheat sheet that can be imported into a spreadsheet application, formatted and printed.</source>
        <translation>Einen Spickzettel erstellen, der in eine Tabellenkalkulation importiert, formatiert und gedruckt werden kann.</translation>
    </message>
    <message>
        <source>&amp;Varnel Wiki</source>
        <translation>&amp;Varnel-Wiki</translation>
    </message>
    <message>
        <source>&amp;Getting Started</source>
        <translation>&amp;Erste Schritte</translation>
    </message>
    <message>
        <source>Getting Started</source>
        <translation>Erste Schritte</translation>
    </message>
    <message>
        <source>&amp;Release Notes</source>
        <translation>&amp;Versionshinweise</translation>
    </message>
    <message>
        <source>Report &amp;Bug</source>
        <translation>&amp;Fehler melden</translation>
    </message>
    <message>
        <source>&amp;About Varnel</source>
        <translation>&amp;Über Varnel</translation>
    </message>
    <message>
        <source>Show Log &amp;Window</source>
        <translation>Log&amp;fenster anzeigen</translation>
    </message>
    <message>
        <source>Show the log window</source>
        <translation>Das Logfenster anzeigen</translation>
    </message>
    <message>
        <source> - Portable Edition</source>
        <translation> - Portable Version</translation>
    </message>
    <message>
        <source> - PAUSED</source>
        <translation> - PAUSIERT</translation>
    </message>
    <message>
        <source>&amp;Resume Varnel</source>
        <translation>Varnel &amp;fortsetzen</translation>
    </message>
    <message>
        <source>&amp;Pause Varnel</source>
        <translation>Varnel &amp;pausieren</translation>
    </message>
    <message>
        <source>Open Varnel</source>
        <translation>Varnel öffnen</translation>
    </message>
    <message>
        <source>New Combo</source>
        <translation>Neue Combo</translation>
    </message>
    <message>
        <source>New Group</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>No system tray was found, so Varnel shows its window. Closing it keeps Varnel running; start Varnel again to bring the window back.</source>
        <translation>Es wurde kein Infobereich gefunden, daher zeigt Varnel sein Fenster an. Wenn Sie es schließen, läuft Varnel weiter; starten Sie Varnel erneut, um das Fenster zurückzuholen.</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Variables and Markers</source>
        <translation>&amp;Variablen und Marker</translation>
    </message>
    <message>
        <source>What each variable and marker of a snippet inserts or does</source>
        <translation>Was jede Variable und jeder Marker eines Textbausteins einfügt oder auslöst</translation>
    </message>
    <message>
        <source>&amp;User Guide</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Read the user guide</source>
        <translation>Das Benutzerhandbuch lesen</translation>
    </message>
</context>
<context>
    <name>MatchingMode</name>
    <message>
        <source>Strict</source>
        <translation>Exakt</translation>
    </message>
    <message>
        <source>Loose</source>
        <translation>Locker</translation>
    </message>
    <message>
        <source>&lt;Unknown&gt;</source>
        <translation>&lt;Unbekannt&gt;</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>PickerItemDelegate</name>
    <message>
        <source>Emojis</source>
        <translation>Emojis</translation>
    </message>
</context>
<context>
    <name>PickerWindow</name>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>PrefPaneAdvanced</name>
    <message>
        <source>Delay between simulated keystrokes</source>
        <translation>Pause zwischen simulierten Tastenanschlägen</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Combo list folder</source>
        <translation>Ordner der Combo-Liste</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>O&amp;pen</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>D&amp;efault</source>
        <translation>Stan&amp;dard</translation>
    </message>
    <message>
        <source>Write debug events in a log file</source>
        <translation>Debug-Ereignisse in eine Protokolldatei schreiben</translation>
    </message>
    <message>
        <source>Use legacy copy/paste</source>
        <translation>Herkömmliches Kopieren und Einfügen verwenden</translation>
    </message>
    <message>
        <source>Use Shift+Insert for pasting</source>
        <translation>Mit Umschalt+Einfg einfügen</translation>
    </message>
    <message>
        <source>Use custom PowerShell version</source>
        <translation>Eigene PowerShell-Version verwenden</translation>
    </message>
    <message>
        <source>Automatic backup</source>
        <translation>Automatische Sicherung</translation>
    </message>
    <message>
        <source>Automatically back up combo list files</source>
        <translation>Dateien der Combo-Liste automatisch sichern</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore a backup.</source>
        <translation>Eine Sicherung wiederherstellen.</translation>
    </message>
    <message>
        <source>Use custom backup location</source>
        <translation>Eigenen Ordner für Sicherungen verwenden</translation>
    </message>
    <message>
        <source>Sensitive Applications</source>
        <translation>Sensible Anwendungen</translation>
    </message>
    <message>
        <source>Select PowerShell executable</source>
        <translation>PowerShell-Programmdatei auswählen</translation>
    </message>
    <message>
        <source>Executable files (*.exe);;All files (*.*)</source>
        <translation>Programmdateien (*.exe);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Delete Backup Files?</source>
        <translation>Sicherungsdateien löschen?</translation>
    </message>
    <message>
        <source>Do you want to delete all the backup files?</source>
        <translation>Möchten Sie alle Sicherungsdateien löschen?</translation>
    </message>
    <message>
        <source>Custom backup location</source>
        <translation>Eigener Ordner für Sicherungen</translation>
    </message>
    <message>
        <source>Select folder</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>The selected folder already contains a combo list file do you want to overwrite this list or to replace the current combo list With the content of this file?</source>
        <translation>Der ausgewählte Ordner enthält bereits eine Combo-Liste. Möchten Sie diese Datei überschreiben oder die aktuelle Combo-Liste durch den Inhalt dieser Datei ersetzen?</translation>
    </message>
    <message>
        <source>Overwrite file</source>
        <translation>Datei überschreiben</translation>
    </message>
    <message>
        <source>Replace Current List</source>
        <translation>Aktuelle Liste ersetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The location of the combo list folder could not be changed.</source>
        <translation>Der Ordner der Combo-Liste konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>Reset Folder</source>
        <translation>Ordner zurücksetzen</translation>
    </message>
    <message>
        <source>Reset the combo list folder?</source>
        <translation>Den Ordner der Combo-Liste zurücksetzen?</translation>
    </message>
    <message>
        <source>The location of the combo list folder could not be reset.</source>
        <translation>Der Ordner der Combo-Liste konnte nicht zurückgesetzt werden.</translation>
    </message>
</context>
<context>
    <name>PrefPaneAppearance</name>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Other languages</source>
        <translation>Weitere Sprachen</translation>
    </message>
    <message>
        <source>User-provided translations</source>
        <translation>Übersetzungen von Benutzern</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Use custom theme</source>
        <translation>Eigenes Farbschema verwenden</translation>
    </message>
</context>
<context>
    <name>PrefPaneBehavior</name>
    <message>
        <source>Automatically check for &amp;updates</source>
        <translation>Automatisch nach &amp;Updates suchen</translation>
    </message>
    <message>
        <source>&amp;Check Now</source>
        <translation>&amp;Jetzt suchen</translation>
    </message>
    <message>
        <source>&amp;Automatically start Varnel at login</source>
        <translation>Varnel bei der &amp;Anmeldung automatisch starten</translation>
    </message>
    <message>
        <source>&amp;Play sound on combo</source>
        <translation>&amp;Ton bei einer Combo abspielen</translation>
    </message>
    <message>
        <source>Use custom sound</source>
        <translation>Eigenen Ton verwenden</translation>
    </message>
    <message>
        <source>Cha&amp;nge</source>
        <translation>Aus&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>Ab&amp;spielen</translation>
    </message>
    <message>
        <source>Use shortcut to enable/disable Varnel</source>
        <translation>Varnel per Tastenkürzel ein- und ausschalten</translation>
    </message>
    <message>
        <source>&amp;Change</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>Stan&amp;dard</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The path of the custom sound file is invalid.</source>
        <translation>Der Pfad der eigenen Tondatei ist ungültig.</translation>
    </message>
    <message>
        <source>%1 v%2 is available.</source>
        <translation>%1 v%2 ist verfügbar.</translation>
    </message>
    <message>
        <source>A new version is available.</source>
        <translation>Eine neue Version ist verfügbar.</translation>
    </message>
    <message>
        <source>The software is up to date.</source>
        <translation>Die Software ist auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Update check failed.</source>
        <translation>Die Suche nach Updates ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Select custom sound file</source>
        <translation>Eigene Tondatei auswählen</translation>
    </message>
    <message>
        <source>WAV files (*.wav);;All files (*.*)</source>
        <translation>WAV-Dateien (*.wav);;Alle Dateien (*.*)</translation>
    </message>
</context>
<context>
    <name>PrefPaneCombos</name>
    <message>
        <source>Combo triggering</source>
        <translation>Auslösen von Combos</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Trigger only after spacebar is pressed</source>
        <translation>Erst nach der Leertaste auslösen</translation>
    </message>
    <message>
        <source>Keep the final space character</source>
        <translation>Das abschließende Leerzeichen behalten</translation>
    </message>
    <message>
        <source>Manual, using the shortcut</source>
        <translation>Manuell, mit dem Tastenkürzel</translation>
    </message>
    <message>
        <source>C&amp;hange</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>De&amp;fault</source>
        <translation>Stan&amp;dard</translation>
    </message>
    <message>
        <source>Default behavior</source>
        <translation>Standardverhalten</translation>
    </message>
    <message>
        <source>Default matching mode</source>
        <translation>Standard-Vergleichsmodus</translation>
    </message>
    <message>
        <source>Default case sensitivity</source>
        <translation>Standard für Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>Picker window</source>
        <translation>Combo-Auswahl</translation>
    </message>
    <message>
        <source>Enable picker window</source>
        <translation>Fenster der Combo-Auswahl einschalten</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The shortcut could not be registered. Combo picker will be disabled</source>
        <translation>Das Tastenkürzel konnte nicht registriert werden. Die Combo-Auswahl wird ausgeschaltet.</translation>
    </message>
</context>
<context>
    <name>PrefPaneEmojis</name>
    <message>
        <source>Enable emoji shortcodes</source>
        <translation>Emoji-Kurzcodes einschalten</translation>
    </message>
    <message>
        <source>&amp;Excluded Applications</source>
        <translation>&amp;Ausgenommene Anwendungen</translation>
    </message>
    <message>
        <source>Left delimiter</source>
        <translation>Linkes Trennzeichen</translation>
    </message>
    <message>
        <source>Right delimiter</source>
        <translation>Rechtes Trennzeichen</translation>
    </message>
    <message>
        <source>Show emojis in picker window</source>
        <translation>Emojis in der Combo-Auswahl anzeigen</translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>JSON files (*.json);;All files (*.*)</source>
        <translation>JSON-Dateien (*.json);;Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>Verhalten</translation>
    </message>
    <message>
        <source>Combos</source>
        <translation>Combos</translation>
    </message>
    <message>
        <source>Emojis</source>
        <translation>Emojis</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Darstellung</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>Erweitert</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>E&amp;xportieren</translation>
    </message>
    <message>
        <source>Export the preferences.</source>
        <translation>Die Einstellungen exportieren.</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>Import the preferences.</source>
        <translation>Einstellungen aus einer Datei importieren.</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>Reset the preferences to their default values.</source>
        <translation>Die Einstellungen auf ihre Standardwerte zurücksetzen.</translation>
    </message>
    <message>
        <source>Reset &amp;Warnings</source>
        <translation>&amp;Warnungen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset the warning dialog settings.</source>
        <translation>Die abgeschalteten Warnhinweise wieder einschalten.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Export Preferences</source>
        <translation>Einstellungen exportieren</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>An error occurred while exporting the preferences.</source>
        <translation>Beim Exportieren der Einstellungen ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Import Preferences</source>
        <translation>Einstellungen importieren</translation>
    </message>
    <message>
        <source>An error occurred while importing the preferences.</source>
        <translation>Beim Importieren der Einstellungen ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>The preferences were imported, except these entries, whose values are invalid: %1</source>
        <translation>Die Einstellungen wurden importiert, bis auf diese Einträge mit ungültigen Werten: %1</translation>
    </message>
    <message>
        <source>Reset Preferences</source>
        <translation>Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the preferences to their default values?</source>
        <translation>Möchten Sie die Einstellungen wirklich auf ihre Standardwerte zurücksetzen?</translation>
    </message>
    <message>
        <source>Reset Warnings</source>
        <translation>Warnungen zurücksetzen</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all warnings?</source>
        <translation>Möchten Sie wirklich alle Warnungen zurücksetzen?</translation>
    </message>
</context>
<context>
    <name>PreferencesManager</name>
    <message>
        <source>The output file could not be opened.</source>
        <translation>Die Zieldatei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>An error occurred while trying to write file.</source>
        <translation>Beim Schreiben der Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>The input file could not be opened.</source>
        <translation>Die Quelldatei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The input file is not a valid JSON file.</source>
        <translation>Die Quelldatei ist keine gültige JSON-Datei.</translation>
    </message>
    <message>
        <source>Could not find entry %1 in imported preferences file.</source>
        <translation>Der Eintrag %1 fehlt in der importierten Einstellungsdatei.</translation>
    </message>
    <message>
        <source>The input file is a JSON file, but it does not contain preferences.</source>
        <translation>Die Eingabedatei ist eine JSON-Datei, enthält aber keine Einstellungen.</translation>
    </message>
</context>
<context>
    <name>ScriptVariable</name>
    <message>
        <source>its script did not finish in time</source>
        <translation>ihr Skript wurde nicht rechtzeitig fertig</translation>
    </message>
    <message>
        <source>its script failed (the log says why)</source>
        <translation>ihr Skript ist fehlgeschlagen (das Protokoll nennt den Grund)</translation>
    </message>
    <message>
        <source>it runs a script that came from elsewhere and was not allowed yet. To allow it, open the combo and save it</source>
        <translation>sie führt ein Skript aus, das von anderswo kam und noch nicht erlaubt wurde. Um es zu erlauben, öffnen Sie die Combo und speichern Sie sie</translation>
    </message>
</context>
<context>
    <name>SensitiveApplicationManager</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Use this dialog to list sensitive applications that do not work correctly with Varnel because they do not support standard copy-paste using Ctrl+V.&lt;/p&gt;&lt;p&gt;List applications using their process name (e.g, notepad.exe). Wildcards are accepted.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hier tragen Sie die empfindlichen Anwendungen ein, die mit Varnel nicht richtig zusammenarbeiten, weil sie das übliche Einfügen mit Strg+V nicht unterstützen.&lt;/p&gt;&lt;p&gt;Geben Sie die Anwendungen mit ihrem Prozessnamen an (z.&amp;nbsp;B. notepad.exe). Platzhalter sind erlaubt.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Are you sure you want to reset the list of sensitive applications?</source>
        <translation>Möchten Sie die Liste der empfindlichen Anwendungen wirklich zurücksetzen?</translation>
    </message>
    <message>
        <source>The sensitive application file could not be saved.</source>
        <translation>Die Datei der empfindlichen Anwendungen konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>ShortcutDialog</name>
    <message>
        <source>Type the new shortcut.</source>
        <translation>Drücken Sie die neue Tastenkombination.</translation>
    </message>
    <message>
        <source>The shortcut must contain at least one of the following modifier keys:
Control, Alt or Windows.</source>
        <translation>Die Tastenkombination muss mindestens eine der folgenden Zusatztasten enthalten:
Strg, Alt oder Windows.</translation>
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
        <source>This shortcut cannot use the Windows key.</source>
        <translation>Diese Tastenkombination darf die Windows-Taste nicht enthalten.</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Varnel cannot tell whether it already runs on its data folder, so it does not start. Remove what is in the way of the file &apos;%1&apos; and start Varnel again.

%2</source>
        <translation>Varnel kann nicht feststellen, ob es bereits mit seinem Datenordner läuft, und startet deshalb nicht. Entfernen Sie, was der Datei „%1“ im Weg ist, und starten Sie Varnel erneut.

%2</translation>
    </message>
    <message>
        <source>An unhandled exception occurred.</source>
        <translation>Ein unbehandelter Ausnahmefehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Varnel v7.2</source>
        <translation>Varnel v7.2</translation>
    </message>
    <message>
        <source>Your combo list contains rich text combos. Varnel does not support rich text anymore.</source>
        <translation>Ihre Combo-Liste enthält Combos mit formatiertem Text. Varnel unterstützt formatierten Text nicht mehr.</translation>
    </message>
    <message>
        <source>- Click on the &apos;Convert&apos; button to convert your rich text combos to plain text.</source>
        <translation>- Klicken Sie auf „Umwandeln“, um Ihre Combos mit formatiertem Text in reinen Text umzuwandeln.</translation>
    </message>
    <message>
        <source>- Click on the &apos;Exit&apos; button to quit the application. If you want to keep using rich text combos, you can re-install %1.</source>
        <translation>- Klicken Sie auf „Beenden“, um die Anwendung zu schließen. Wenn Sie Combos mit formatiertem Text weiter verwenden möchten, können Sie %1 erneut installieren.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Starting with Varnel v13.0, the combo picker shortcut cannot contain the Windows key.The shortcut is now %1.</source>
        <translation>Ab Varnel v13.0 darf das Tastenkürzel der Combo-Auswahl die Windows-Taste nicht mehr enthalten. Das Tastenkürzel lautet jetzt %1.</translation>
    </message>
    <message>
        <source>&amp;Convert</source>
        <translation>&amp;Umwandeln</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>The shortcut for the combo picker window could not be registered. The combo picker has been turned off.</source>
        <translation>Das Tastenkürzel für das Fenster der Combo-Auswahl konnte nicht registriert werden. Die Combo-Auswahl wurde ausgeschaltet.</translation>
    </message>
</context>
<context>
    <name>Themes</name>
    <message>
        <source>light</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>dark</source>
        <translation>dunkel</translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Software update</source>
        <translation>Software-Update</translation>
    </message>
    <message>
        <source>%1 v%2 is available!</source>
        <translation>%1 v%2 ist verfügbar!</translation>
    </message>
    <message>
        <source>Release Notes:</source>
        <translation>Versionshinweise:</translation>
    </message>
    <message>
        <source>&amp;Download Page</source>
        <translation>&amp;Download-Seite</translation>
    </message>
    <message>
        <source>&amp;Install</source>
        <translation>&amp;Installieren</translation>
    </message>
    <message>
        <source>&amp;Not Now</source>
        <translation>&amp;Nicht jetzt</translation>
    </message>
    <message>
        <source>&amp;Skip This Version</source>
        <translation>Diese Version ü&amp;berspringen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Error during software update: an ongoing download task already exists.</source>
        <translation>Fehler beim Software-Update: Es läuft bereits ein Download.</translation>
    </message>
    <message>
        <source>The software update installer file could not be saved.</source>
        <translation>Die Installationsdatei des Software-Updates konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>An error occurred while trying to save the update installation file.</source>
        <translation>Beim Speichern der Installationsdatei des Updates ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>An error occurred while downloading the software update:
%1</source>
        <translation>Beim Herunterladen des Software-Updates ist ein Fehler aufgetreten:
%1</translation>
    </message>
    <message>
        <source>The update cannot be installed: the checksum does not match.</source>
        <translation>Das Update kann nicht installiert werden: Die Prüfsumme stimmt nicht überein.</translation>
    </message>
</context>
<context>
    <name>UpdateManager</name>
    <message>
        <source>An Internal error occurred while checking for updates.</source>
        <translation>Bei der Suche nach Updates ist ein interner Fehler aufgetreten.</translation>
    </message>
</context>
<context>
    <name>WaylandSession</name>
    <message>
        <source>Wayland session</source>
        <translation>Wayland-Sitzung</translation>
    </message>
    <message>
        <source>Your desktop runs Wayland without XWayland. Wayland does not let Varnel see what you type or type for you, so combos are not substituted. You can still edit your combos, and use them from the picker by copying them.</source>
        <translation>Ihr Desktop läuft mit Wayland ohne XWayland. Wayland lässt Varnel weder sehen, was Sie tippen, noch für Sie tippen, daher werden Combos nicht ersetzt. Sie können Ihre Combos weiterhin bearbeiten und sie über die Auswahl kopieren.</translation>
    </message>
    <message>
        <source>Your desktop runs Wayland. Varnel substitutes combos in applications that run under XWayland (many older, Java, Wine and Electron applications). In applications that use Wayland directly, Varnel cannot see what you type and cannot type for you, so combos are not substituted there.</source>
        <translation>Ihr Desktop läuft mit Wayland. Varnel ersetzt Combos in Anwendungen, die unter XWayland laufen (viele ältere, Java-, Wine- und Electron-Anwendungen). In Anwendungen, die Wayland direkt nutzen, kann Varnel nicht sehen, was Sie tippen, und nicht für Sie tippen; dort werden Combos nicht ersetzt.</translation>
    </message>
</context>
</TS>
