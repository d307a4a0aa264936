<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CClipPlayer</name>
    <message>
        <source>Cannot play</source>
        <translation>Kann nicht abgespielt werden</translation>
    </message>
    <message>
        <source>Cannot play: %1</source>
        <translation>Kann nicht abgespielt werden: %1</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Wird geöffnet</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Wird abgespielt</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
</context>
<context>
    <name>CLearnedChart</name>
    <message>
        <source>Words learned over time</source>
        <translation>Gelernte Wörter im Lauf der Zeit</translation>
    </message>
    <message>
        <source>No word learned yet</source>
        <translation>Noch kein Wort gelernt</translation>
    </message>
    <message>
        <source>Words learned: %1, from %2 to %3</source>
        <translation>Gelernte Wörter: %1, vom %2 bis zum %3</translation>
    </message>
    <message>
        <source>Learned: %1</source>
        <translation>Gelernt: %1</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Course 2</source>
        <translation>Kurs 2</translation>
    </message>
    <message>
        <source>Course 1</source>
        <translation>Kurs 1</translation>
    </message>
    <message>
        <source>Unit %1</source>
        <translation>Einheit %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print pre&amp;view</source>
        <translation>Druck&amp;vorschau</translation>
    </message>
    <message>
        <source>&amp;Close window</source>
        <translation>Fenster &amp;schließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>T&amp;ool bar</source>
        <translation>&amp;Werkzeugleiste</translation>
    </message>
    <message>
        <source>&amp;Status bar</source>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>Zoom &amp;50 %</source>
        <translation>Zoom &amp;50 %</translation>
    </message>
    <message>
        <source>Zoom &amp;100 %</source>
        <translation>Zoom &amp;100 %</translation>
    </message>
    <message>
        <source>Zoom &amp;200 %</source>
        <translation>Zoom &amp;200 %</translation>
    </message>
    <message>
        <source>Zoom &amp;300 %</source>
        <translation>Zoom &amp;300 %</translation>
    </message>
    <message>
        <source>S&amp;econd texts</source>
        <translation>&amp;Zweite Texte</translation>
    </message>
    <message>
        <source>&amp;Translations</source>
        <translation>Ü&amp;bersetzungen</translation>
    </message>
    <message>
        <source>&amp;Course</source>
        <translation>&amp;Kurs</translation>
    </message>
    <message>
        <source>&amp;First course units</source>
        <translation>Einheiten des &amp;ersten Kurses</translation>
    </message>
    <message>
        <source>&amp;Second course units</source>
        <translation>Einheiten des &amp;zweiten Kurses</translation>
    </message>
    <message>
        <source>&amp;Course window</source>
        <translation>&amp;Kursfenster</translation>
    </message>
    <message>
        <source>Unit &amp;list</source>
        <translation>&amp;Satzliste</translation>
    </message>
    <message>
        <source>&amp;Pronunciation practice</source>
        <translation>&amp;Aussprache üben</translation>
    </message>
    <message>
        <source>L&amp;istening</source>
        <translation>&amp;Hören</translation>
    </message>
    <message>
        <source>Pre&amp;vious unit</source>
        <translation>&amp;Vorige Einheit</translation>
    </message>
    <message>
        <source>P&amp;revious record</source>
        <translation>Vor&amp;iger Abschnitt</translation>
    </message>
    <message>
        <source>&amp;Next record</source>
        <translation>&amp;Nächster Abschnitt</translation>
    </message>
    <message>
        <source>Next &amp;unit</source>
        <translation>Nächste &amp;Einheit</translation>
    </message>
    <message>
        <source>Play the recor&amp;dings</source>
        <translation>Aufnahmen &amp;abspielen</translation>
    </message>
    <message>
        <source>&amp;Automatic stepping</source>
        <translation>A&amp;utomatisch weiterblättern</translation>
    </message>
    <message>
        <source>Fast &amp;backward</source>
        <translation>Schnell &amp;zurück</translation>
    </message>
    <message>
        <source>&amp;Timed backward</source>
        <translation>Zeitgesteuert zu&amp;rück</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>Timed &amp;forward</source>
        <translation>Zeitgesteuert &amp;vor</translation>
    </message>
    <message>
        <source>Fast f&amp;orward</source>
        <translation>Schnell v&amp;or</translation>
    </message>
    <message>
        <source>&amp;Quiz</source>
        <translation>&amp;Quiz</translation>
    </message>
    <message>
        <source>&amp;Picture quiz</source>
        <translation>&amp;Bilderquiz</translation>
    </message>
    <message>
        <source>&amp;Word quiz</source>
        <translation>&amp;Wörterquiz</translation>
    </message>
    <message>
        <source>&amp;Unit test</source>
        <translation>&amp;Einheitentest</translation>
    </message>
    <message>
        <source>S&amp;tart with the chosen units</source>
        <translation>Mit den gewählten Einheiten &amp;beginnen</translation>
    </message>
    <message>
        <source>&amp;New round</source>
        <translation>&amp;Neue Runde</translation>
    </message>
    <message>
        <source>Restart on every &amp;change</source>
        <translation>Bei jeder Änderung neu &amp;starten</translation>
    </message>
    <message>
        <source>Picture quiz &amp;scores</source>
        <translation>&amp;Ergebnisse des Bilderquiz</translation>
    </message>
    <message>
        <source>Word quiz sco&amp;res</source>
        <translation>Ergebnisse des &amp;Wörterquiz</translation>
    </message>
    <message>
        <source>Unit test sc&amp;ores</source>
        <translation>Ergebnisse der Einheiten&amp;tests</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>&amp;Your folder...</source>
        <translation>&amp;Ihr Ordner...</translation>
    </message>
    <message>
        <source>Text &amp;font...</source>
        <translation>&amp;Schrift...</translation>
    </message>
    <message>
        <source>&amp;Course settings...</source>
        <translation>&amp;Kurseinstellungen...</translation>
    </message>
    <message>
        <source>&amp;Reset the total time at exit</source>
        <translation>Gesamtzeit beim Beenden &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Unit help</source>
        <translation>Hilfe zur &amp;Einheit</translation>
    </message>
    <message>
        <source>&amp;Program information</source>
        <translation>&amp;Programminformation</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>&amp;Media panel</source>
        <translation>&amp;Medienfenster</translation>
    </message>
    <message>
        <source>&amp;Microphone...</source>
        <translation>&amp;Mikrofon...</translation>
    </message>
    <message>
        <source>Word stat&amp;istics...</source>
        <translation>Wortstat&amp;istik...</translation>
    </message>
</context>
<context>
    <name>CMicrophoneDialog</name>
    <message>
        <source>Microphone</source>
        <translation>Mikrofon</translation>
    </message>
    <message>
        <source>%v dBFS</source>
        <translation>%v dBFS</translation>
    </message>
    <message>
        <source>&amp;Record 3 s and play back</source>
        <translation>3 s &amp;aufnehmen und abspielen</translation>
    </message>
    <message>
        <source>&amp;Microphone:</source>
        <translation>&amp;Mikrofon:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Pegel:</translation>
    </message>
    <message>
        <source>No microphone is connected. Connect one: it appears in the list.</source>
        <translation>Es ist kein Mikrofon angeschlossen. Schließen Sie eines an: Es erscheint dann in der Liste.</translation>
    </message>
    <message>
        <source>This microphone cannot be opened. Choose another one.</source>
        <translation>Dieses Mikrofon kann nicht geöffnet werden. Wählen Sie ein anderes.</translation>
    </message>
    <message>
        <source>The level is too high: the sound clips. Turn the microphone down.</source>
        <translation>Der Pegel ist zu hoch: Der Ton übersteuert. Stellen Sie das Mikrofon leiser.</translation>
    </message>
    <message>
        <source>The microphone seems to be muted or unplugged</source>
        <translation>Das Mikrofon scheint stummgeschaltet oder nicht angeschlossen zu sein</translation>
    </message>
    <message>
        <source>Speak: the bar shows how loud the microphone hears you.</source>
        <translation>Sprechen Sie: Der Balken zeigt, wie laut das Mikrofon Sie hört.</translation>
    </message>
    <message>
        <source>Recording: speak now…</source>
        <translation>Aufnahme: Sprechen Sie jetzt…</translation>
    </message>
    <message>
        <source>No sound output: the take cannot be played back.</source>
        <translation>Keine Tonausgabe: Die Aufnahme kann nicht abgespielt werden.</translation>
    </message>
    <message>
        <source>The take cannot be played back.</source>
        <translation>Die Aufnahme kann nicht abgespielt werden.</translation>
    </message>
    <message>
        <source>Playing back…</source>
        <translation>Wird abgespielt…</translation>
    </message>
    <message>
        <source>Played back. Record again to compare.</source>
        <translation>Abgespielt. Nehmen Sie erneut auf, um zu vergleichen.</translation>
    </message>
</context>
<context>
    <name>COptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Course folder (recordings, pictures and tips)</source>
        <translation>Kursordner (Aufnahmen, Bilder und Tipps)</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>At start-up</source>
        <translation>Beim Start</translation>
    </message>
    <message>
        <source>Start with the &amp;unit menu</source>
        <translation>Mit dem &amp;Einheitenmenü beginnen</translation>
    </message>
    <message>
        <source>&amp;Reopen the window used last</source>
        <translation>Das zuletzt benutzte Fenster wieder ö&amp;ffnen</translation>
    </message>
    <message>
        <source>As&amp;k at the end of each run</source>
        <translation>Am Ende jeder Sitzung &amp;fragen</translation>
    </message>
    <message>
        <source>At the end of a unit</source>
        <translation>Am Ende einer Einheit</translation>
    </message>
    <message>
        <source>Go on with the &amp;next unit</source>
        <translation>Mit der &amp;nächsten Einheit weitermachen</translation>
    </message>
    <message>
        <source>Take the unit &amp;test</source>
        <translation>Den Einheiten&amp;test machen</translation>
    </message>
    <message>
        <source>A&amp;sk each time</source>
        <translation>&amp;Jedes Mal fragen</translation>
    </message>
    <message>
        <source>Language of the program</source>
        <translation>Sprache des Programms</translation>
    </message>
    <message>
        <source>As the system&apos;s (%1)</source>
        <translation>Wie das System (%1)</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Sprache:</translation>
    </message>
    <message>
        <source>The language changes at the next start of the program.</source>
        <translation>Die Sprache wechselt beim nächsten Start des Programms.</translation>
    </message>
    <message>
        <source>Course folder</source>
        <translation>Kursordner</translation>
    </message>
    <message>
        <source>The course folder &quot;%1&quot; does not exist. Please choose the folder that holds the course&apos;s recordings and pictures.</source>
        <translation>Den Kursordner „%1“ gibt es nicht. Bitte wählen Sie den Ordner, der die Aufnahmen und Bilder des Kurses enthält.</translation>
    </message>
</context>
<context>
    <name>CTipDialog</name>
    <message>
        <source>Tip of the day</source>
        <translation>Tipp des Tages</translation>
    </message>
    <message>
        <source>Did you know...

The tips are read from the course folder.</source>
        <translation>Wussten Sie schon...

Die Tipps werden aus dem Kursordner gelesen.</translation>
    </message>
    <message>
        <source>&amp;Show tips at start-up</source>
        <translation>Tipps beim &amp;Start zeigen</translation>
    </message>
    <message>
        <source>&amp;Next tip</source>
        <translation>&amp;Nächster Tipp</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CWordStatsDialog</name>
    <message>
        <source>&amp;Export as CSV...</source>
        <translation>Als CSV &amp;exportieren...</translation>
    </message>
    <message>
        <source>Word statistics</source>
        <translation>Wortstatistik</translation>
    </message>
    <message>
        <source>Words: %1 · learned: %2 · new: %3</source>
        <translation>Wörter: %1 · gelernt: %2 · neu: %3</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Wörter</translation>
    </message>
    <message>
        <source>Writes the table to a file that a spreadsheet reads</source>
        <translation>Schreibt die Tabelle in eine Datei, die eine Tabellenkalkulation liest</translation>
    </message>
    <message>
        <source>Export as CSV</source>
        <translation>Als CSV exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>word-statistics.csv</source>
        <translation>wortstatistik.csv</translation>
    </message>
    <message>
        <source>The table could not be saved as %1: %2</source>
        <translation>Die Tabelle konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>WordStatsModel</name>
    <message>
        <source>new</source>
        <translation>neu</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Wort</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Übersetzung</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Richtig</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Falsch</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Zuletzt gesehen</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Fällig</translation>
    </message>
    <message>
        <source>Stability</source>
        <translation>Stabilität</translation>
    </message>
</context>
<context>
    <name>platform::FontDialog</name>
    <message>
        <source>Thin</source>
        <translation>Dünn</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Leicht</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Semi-bold</source>
        <translation>Halbfett</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>S&amp;trike-out</source>
        <translation>&amp;Durchgestrichen</translation>
    </message>
    <message>
        <source>&amp;Colour...</source>
        <translation>&amp;Farbe...</translation>
    </message>
    <message>
        <source>Text font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Face:</source>
        <translation>Schrift&amp;art:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source>&amp;Weight:</source>
        <translation>&amp;Stärke:</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Aa Bb Ññ Éé – ¿Qué tal?</source>
        <translation>Aa Bb Ññ Éé – ¿Qué tal?</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>Textfarbe</translation>
    </message>
</context>
<context>
    <name>strings/about</name>
    <message>
        <source>Close this window</source>
        <translation>Dieses Fenster schließen</translation>
    </message>
    <message>
        <source>Physical memory: %1 KB available of %2 KB</source>
        <translation>Arbeitsspeicher: %1 KB frei von %2 KB</translation>
    </message>
    <message>
        <source>Disk of the program: %1 MB free of %2 MB</source>
        <translation>Festplatte des Programms: %1 MB frei von %2 MB</translation>
    </message>
    <message>
        <source>The memory of this computer: what is available now, and the total</source>
        <translation>Der Arbeitsspeicher dieses Computers: was jetzt frei ist, und insgesamt</translation>
    </message>
    <message>
        <source>The disk that holds the program and its course files: the space free for you, and the total</source>
        <translation>Die Festplatte mit dem Programm und seinen Kursdateien: der für Sie freie Platz, und insgesamt</translation>
    </message>
    <message>
        <source>What this program is</source>
        <translation>Was dieses Programm ist</translation>
    </message>
    <message>
        <source>Disk of the program: the free space cannot be found out</source>
        <translation>Festplatte des Programms: der freie Platz lässt sich nicht ermitteln</translation>
    </message>
    <message>
        <source>Physical memory: the size cannot be found out</source>
        <translation>Arbeitsspeicher: die Größe lässt sich nicht ermitteln</translation>
    </message>
    <message>
        <source>Language Trainer 0.1

Learn the sentences and words of the installed courses: read and listen, compare your own pronunciation with the model recordings, and test yourself with the quizzes.</source>
        <translation>Language Trainer 0.1

Lernen Sie die Sätze und Wörter der installierten Kurse: lesen und hören, die eigene Aussprache mit den Musteraufnahmen vergleichen und sich mit den Quiz selbst prüfen.</translation>
    </message>
    <message>
        <source> – About</source>
        <translation> – Über</translation>
    </message>
</context>
<context>
    <name>strings/access</name>
    <message>
        <source>Mood: fewer than half of the answers right</source>
        <translation>Stimmung: weniger als die Hälfte der Antworten richtig</translation>
    </message>
    <message>
        <source>Mood: half of the answers right</source>
        <translation>Stimmung: die Hälfte der Antworten richtig</translation>
    </message>
    <message>
        <source>Mood: more than half of the answers right</source>
        <translation>Stimmung: mehr als die Hälfte der Antworten richtig</translation>
    </message>
    <message>
        <source>Waveforms of the model recordings and your recording</source>
        <translation>Wellenformen der Musteraufnahmen und Ihrer Aufnahme</translation>
    </message>
</context>
<context>
    <name>strings/app</name>
    <message>
        <source>Language Trainer%1</source>
        <translation>Language Trainer%1</translation>
    </message>
    <message>
        <source>The help pages in %1 are not installed with this program.</source>
        <translation>Die Hilfeseiten in %1 sind mit diesem Programm nicht installiert.</translation>
    </message>
    <message>
        <source>Open this window again at the next start?

</source>
        <translation>Dieses Fenster beim nächsten Start wieder öffnen?

</translation>
    </message>
    <message>
        <source>Your settings cannot be saved in the file %1.

The program goes on with what you choose now, but forgets it when you close it: your unit, the window to open at the next start, your options and the time you spent. Please check that you may write to this file and its folder.</source>
        <translation>Ihre Einstellungen können nicht in der Datei %1 gespeichert werden.

Das Programm arbeitet mit dem weiter, was Sie jetzt wählen, vergisst es aber beim Beenden: Ihre Einheit, das beim nächsten Start zu öffnende Fenster, Ihre Optionen und die verbrachte Zeit. Bitte prüfen Sie, ob Sie in diese Datei und ihren Ordner schreiben dürfen.</translation>
    </message>
    <message>
        <source>Language Trainer teaches the sentences and words of the installed courses: read and listen in the course window, compare your pronunciation with the model recordings, and test yourself with the quizzes. Your position, recordings and scores are kept between runs.</source>
        <translation>Language Trainer lehrt die Sätze und Wörter der installierten Kurse: im Kursfenster lesen und hören, die Aussprache mit den Musteraufnahmen vergleichen und sich mit den Quiz selbst prüfen. Ihre Position, Aufnahmen und Ergebnisse bleiben zwischen den Sitzungen erhalten.</translation>
    </message>
    <message>
        <source>Folder for your recordings and scores</source>
        <translation>Ordner für Ihre Aufnahmen und Ergebnisse</translation>
    </message>
    <message>
        <source>First course
Unit menu of the first course</source>
        <translation>Erster Kurs
Einheitenmenü des ersten Kurses</translation>
    </message>
    <message>
        <source>Course
Read and listen to the current unit</source>
        <translation>Kurs
Die aktuelle Einheit lesen und hören</translation>
    </message>
    <message>
        <source>Unit list
All sentences of the current unit</source>
        <translation>Satzliste
Alle Sätze der aktuellen Einheit</translation>
    </message>
    <message>
        <source>Pronunciation
Compare your pronunciation with the model recordings</source>
        <translation>Aussprache
Die eigene Aussprache mit den Musteraufnahmen vergleichen</translation>
    </message>
    <message>
        <source>Listening
Listen first, then read</source>
        <translation>Hören
Erst hören, dann lesen</translation>
    </message>
    <message>
        <source>Unit test
Test yourself on the current unit</source>
        <translation>Einheitentest
Sich in der aktuellen Einheit prüfen</translation>
    </message>
    <message>
        <source>Unit test scores
Scores of the unit tests</source>
        <translation>Ergebnisse der Einheitentests
Ergebnisse der Einheitentests</translation>
    </message>
    <message>
        <source>Picture quiz
Find the word for the picture</source>
        <translation>Bilderquiz
Das Wort zum Bild finden</translation>
    </message>
    <message>
        <source>Picture quiz scores
Scores of the picture quiz</source>
        <translation>Ergebnisse des Bilderquiz
Ergebnisse des Bilderquiz</translation>
    </message>
    <message>
        <source>Word quiz
Translate the words</source>
        <translation>Wörterquiz
Die Wörter übersetzen</translation>
    </message>
    <message>
        <source>Word quiz scores
Scores of the word quiz</source>
        <translation>Ergebnisse des Wörterquiz
Ergebnisse des Wörterquiz</translation>
    </message>
    <message>
        <source>Second course
Unit menu of the second course</source>
        <translation>Zweiter Kurs
Einheitenmenü des zweiten Kurses</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>Course 2</source>
        <translation>Kurs 2</translation>
    </message>
    <message>
        <source>Unit 00</source>
        <translation>Einheit 00</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>RESET</translation>
    </message>
    <message>
        <source>Close the exercise window; quiz scores are kept
Close window</source>
        <translation>Das Übungsfenster schließen; die Quizergebnisse bleiben erhalten
Fenster schließen</translation>
    </message>
    <message>
        <source>Choose a printer and its settings
Print setup</source>
        <translation>Einen Drucker und seine Einstellungen wählen
Druckereinrichtung</translation>
    </message>
    <message>
        <source>Print the page
Print</source>
        <translation>Die Seite drucken
Drucken</translation>
    </message>
    <message>
        <source>Show the page as it will be printed
Print preview</source>
        <translation>Die Seite so zeigen, wie sie gedruckt wird
Druckvorschau</translation>
    </message>
    <message>
        <source>About the program
About</source>
        <translation>Über das Programm
Über</translation>
    </message>
    <message>
        <source>Quit the program
Exit</source>
        <translation>Das Programm beenden
Beenden</translation>
    </message>
    <message>
        <source>Show the help contents
Help</source>
        <translation>Den Inhalt der Hilfe zeigen
Hilfe</translation>
    </message>
    <message>
        <source>Show or hide the tool bar
Tool bar</source>
        <translation>Die Werkzeugleiste zeigen oder ausblenden
Werkzeugleiste</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Status bar</source>
        <translation>Die Statusleiste zeigen oder ausblenden
Statusleiste</translation>
    </message>
    <message>
        <source>Course folder, start-up and end-of-unit choices
Options</source>
        <translation>Kursordner, Start und Ende einer Einheit
Optionen</translation>
    </message>
    <message>
        <source>Choose the folder for your recordings and scores
Your folder</source>
        <translation>Den Ordner für Ihre Aufnahmen und Ergebnisse wählen
Ihr Ordner</translation>
    </message>
    <message>
        <source>What this program does
Program information</source>
        <translation>Was dieses Programm tut
Programminformation</translation>
    </message>
    <message>
        <source>Clear the total time when the program ends
Reset total time</source>
        <translation>Die Gesamtzeit beim Beenden des Programms löschen
Gesamtzeit zurücksetzen</translation>
    </message>
    <message>
        <source>Next record
Next record</source>
        <translation>Nächster Abschnitt
Nächster Abschnitt</translation>
    </message>
    <message>
        <source>Previous record
Previous record</source>
        <translation>Voriger Abschnitt
Voriger Abschnitt</translation>
    </message>
    <message>
        <source>First record of the next unit
Next unit</source>
        <translation>Erster Abschnitt der nächsten Einheit
Nächste Einheit</translation>
    </message>
    <message>
        <source>Previous unit
Previous unit</source>
        <translation>Vorige Einheit
Vorige Einheit</translation>
    </message>
    <message>
        <source>Help on the current unit
Unit help</source>
        <translation>Hilfe zur aktuellen Einheit
Hilfe zur Einheit</translation>
    </message>
    <message>
        <source>Font and colour of the course texts
Text font</source>
        <translation>Schrift und Farbe der Kurstexte
Schrift</translation>
    </message>
    <message>
        <source>Text types, colours, fonts and stepping interval
Course settings</source>
        <translation>Textarten, Farben, Schriften und Zeitabstand
Kurseinstellungen</translation>
    </message>
    <message>
        <source>Restart the quiz whenever the chosen units or the text type change
Restart on every change</source>
        <translation>Das Quiz neu starten, sobald sich die gewählten Einheiten oder die Textart ändern
Bei jeder Änderung neu starten</translation>
    </message>
    <message>
        <source>Build the questions from the chosen units and start the quiz
Start the quiz</source>
        <translation>Die Fragen aus den gewählten Einheiten bilden und das Quiz beginnen
Quiz beginnen</translation>
    </message>
    <message>
        <source>Start a new round with every question open again
New round</source>
        <translation>Eine neue Runde beginnen, in der alle Fragen wieder offen sind
Neue Runde</translation>
    </message>
    <message>
        <source>Printing is not available: the printing module of the program cannot be loaded.

%1

Please install the program again.</source>
        <translation>Drucken ist nicht möglich: Das Druckmodul des Programms kann nicht geladen werden.

%1

Bitte installieren Sie das Programm neu.</translation>
    </message>
</context>
<context>
    <name>strings/course</name>
    <message>
        <source>You have reached the end of the unit &quot;%1&quot;.

Do you want to take the unit test now? Answer No to go on with the next unit.</source>
        <translation>Sie sind am Ende der Einheit „%1“ angekommen.

Möchten Sie jetzt den Einheitentest machen? Antworten Sie mit Nein, um mit der nächsten Einheit weiterzumachen.</translation>
    </message>
    <message>
        <source>Record %1 of %2</source>
        <translation>Abschnitt %1 von %2</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <source>Course settings</source>
        <translation>Kurseinstellungen</translation>
    </message>
    <message>
        <source>First text type (translations)</source>
        <translation>Erste Textart (Übersetzungen)</translation>
    </message>
    <message>
        <source>Second text type (lines under the sentences)</source>
        <translation>Zweite Textart (Zeilen unter den Sätzen)</translation>
    </message>
    <message>
        <source>Text type</source>
        <translation>Textart</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Timed stepping: the next record every</source>
        <translation>Zeitgesteuertes Blättern: der nächste Abschnitt alle</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>The first text type gives the translations in the lower part of the page, the second text type the lines under each sentence. Each text type keeps its own colour and font.</source>
        <translation>Die erste Textart liefert die Übersetzungen im unteren Teil der Seite, die zweite Textart die Zeilen unter jedem Satz. Jede Textart behält ihre eigene Farbe und Schrift.</translation>
    </message>
    <message>
        <source>Play the recordings of the record
Play</source>
        <translation>Die Aufnahmen des Abschnitts abspielen
Abspielen</translation>
    </message>
    <message>
        <source>Leaf backward through the records quickly
Fast backward</source>
        <translation>Schnell rückwärts durch die Abschnitte blättern
Schnell zurück</translation>
    </message>
    <message>
        <source>Step backward, playing every record
Timed backward</source>
        <translation>Rückwärts blättern und jeden Abschnitt abspielen
Zeitgesteuert zurück</translation>
    </message>
    <message>
        <source>Stop the automatic stepping
Stop</source>
        <translation>Das automatische Blättern anhalten
Stopp</translation>
    </message>
    <message>
        <source>Step forward, playing every record
Timed forward</source>
        <translation>Vorwärts blättern und jeden Abschnitt abspielen
Zeitgesteuert vor</translation>
    </message>
    <message>
        <source>Leaf forward through the records quickly
Fast forward</source>
        <translation>Schnell vorwärts durch die Abschnitte blättern
Schnell vor</translation>
    </message>
    <message>
        <source>Show the page at half size
Zoom 50 %</source>
        <translation>Die Seite in halber Größe zeigen
Zoom 50 %</translation>
    </message>
    <message>
        <source>Show the page at its normal size
Zoom 100 %</source>
        <translation>Die Seite in normaler Größe zeigen
Zoom 100 %</translation>
    </message>
    <message>
        <source>Show the page at twice its size
Zoom 200 %</source>
        <translation>Die Seite in doppelter Größe zeigen
Zoom 200 %</translation>
    </message>
    <message>
        <source>Show the page at three times its size
Zoom 300 %</source>
        <translation>Die Seite in dreifacher Größe zeigen
Zoom 300 %</translation>
    </message>
    <message>
        <source>Show or hide the lines under the sentences
Second texts</source>
        <translation>Die Zeilen unter den Sätzen zeigen oder ausblenden
Zweite Texte</translation>
    </message>
    <message>
        <source>Show or hide the translations
Translations</source>
        <translation>Die Übersetzungen zeigen oder ausblenden
Übersetzungen</translation>
    </message>
</context>
<context>
    <name>strings/frame</name>
    <message>
        <source>Please wait: reading the course files…</source>
        <translation>Bitte warten: die Kursdateien werden gelesen…</translation>
    </message>
</context>
<context>
    <name>strings/listening</name>
    <message>
        <source>Record</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Second text</source>
        <translation>Zweiter Text</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Recording of speaker A</source>
        <translation>Aufnahme von Sprecher A</translation>
    </message>
    <message>
        <source>Recording of speaker B</source>
        <translation>Aufnahme von Sprecher B</translation>
    </message>
    <message>
        <source>Choose a line and press Enter to make its record the current one; F5 plays the chosen lines.</source>
        <translation>Wählen Sie eine Zeile und drücken Sie die Eingabetaste, um ihren Abschnitt zum aktuellen zu machen; F5 spielt die gewählten Zeilen ab.</translation>
    </message>
    <message>
        <source>Sentence %1 of %2</source>
        <translation>Satz %1 von %2</translation>
    </message>
    <message>
        <source>Listen to the sentence as often as you like, then press &quot;Show the text&quot; to read it.</source>
        <translation>Hören Sie den Satz so oft Sie möchten, und drücken Sie dann „Text zeigen“, um ihn zu lesen.</translation>
    </message>
    <message>
        <source>(not shown yet)</source>
        <translation>(noch nicht gezeigt)</translation>
    </message>
    <message>
        <source>&amp;Play again</source>
        <translation>Noch einmal &amp;abspielen</translation>
    </message>
    <message>
        <source>&amp;Show the text</source>
        <translation>&amp;Text zeigen</translation>
    </message>
    <message>
        <source>P&amp;revious</source>
        <translation>&amp;Voriger</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächster</translation>
    </message>
    <message>
        <source>This unit has no sentences to listen to.</source>
        <translation>Diese Einheit hat keine Sätze zum Hören.</translation>
    </message>
    <message>
        <source>Sentence %1 has no recording: read it instead.</source>
        <translation>Satz %1 hat keine Aufnahme: Lesen Sie ihn stattdessen.</translation>
    </message>
    <message>
        <source>Play the sentence&apos;s recordings again (F5)</source>
        <translation>Die Aufnahmen des Satzes noch einmal abspielen (F5)</translation>
    </message>
    <message>
        <source>Show what the sentence says</source>
        <translation>Zeigen, was der Satz sagt</translation>
    </message>
    <message>
        <source>The previous sentence (Page Up)</source>
        <translation>Der vorige Satz (Bild auf)</translation>
    </message>
    <message>
        <source>The next sentence (Page Down)</source>
        <translation>Der nächste Satz (Bild ab)</translation>
    </message>
    <message>
        <source>· · ·</source>
        <translation>· · ·</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>strings/menus</name>
    <message>
        <source>The folder name &quot;%1&quot; is too long: it may have at most %2 characters. Please choose a folder with a shorter path; your folder stays as it was.</source>
        <translation>Der Ordnername „%1“ ist zu lang: Er darf höchstens %2 Zeichen haben. Bitte wählen Sie einen Ordner mit kürzerem Pfad; Ihr Ordner bleibt, wie er war.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist. Your folder stays as it was.</source>
        <translation>Den Ordner „%1“ gibt es nicht. Ihr Ordner bleibt, wie er war.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be written to, so your recordings and scores could not be kept there. Please choose a folder of your own; your folder stays as it was.</source>
        <translation>In den Ordner „%1“ kann nicht geschrieben werden, Ihre Aufnahmen und Ergebnisse könnten dort also nicht aufbewahrt werden. Bitte wählen Sie einen eigenen Ordner; Ihr Ordner bleibt, wie er war.</translation>
    </message>
</context>
<context>
    <name>strings/player</name>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Play the sound from the position of the slider (Space)</source>
        <translation>Den Ton ab der Position des Schiebereglers abspielen (Leertaste)</translation>
    </message>
    <message>
        <source>Stop playing or recording (Space)</source>
        <translation>Abspielen oder Aufnehmen beenden (Leertaste)</translation>
    </message>
    <message>
        <source>Record your own voice in place of this sound; press again or Stop to end the recording</source>
        <translation>Die eigene Stimme anstelle dieses Tons aufnehmen; noch einmal drücken oder Stopp, um die Aufnahme zu beenden</translation>
    </message>
    <message>
        <source>Position in the sound</source>
        <translation>Position im Ton</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Kein Ton</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Gestoppt</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Wird abgespielt</translation>
    </message>
    <message>
        <source>● Recording %1</source>
        <translation>● Aufnahme %1</translation>
    </message>
    <message>
        <source>No microphone</source>
        <translation>Kein Mikrofon</translation>
    </message>
    <message>
        <source>Cannot be opened</source>
        <translation>Kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The microphone cannot record %1</source>
        <translation>Das Mikrofon kann %1 nicht aufnehmen</translation>
    </message>
    <message>
        <source>Cannot be played</source>
        <translation>Kann nicht abgespielt werden</translation>
    </message>
    <message>
        <source>The microphone stopped</source>
        <translation>Das Mikrofon hat aufgehört</translation>
    </message>
    <message>
        <source>%1 channels, %2 Hz, %3-bit</source>
        <translation>%1 Kanäle, %2 Hz, %3 Bit</translation>
    </message>
    <message>
        <source>Cannot be saved</source>
        <translation>Kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The recordings cannot be played: no sound output works on this computer (the sound server is not running, or it has stopped). The program goes on without sound; start it again once the sound works.</source>
        <translation>Die Aufnahmen können nicht abgespielt werden: Auf diesem Computer funktioniert keine Tonausgabe (der Tonserver läuft nicht oder ist beendet). Das Programm arbeitet ohne Ton weiter; starten Sie es neu, sobald der Ton funktioniert.</translation>
    </message>
</context>
<context>
    <name>strings/practice</name>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Einheit:</translation>
    </message>
    <message>
        <source>&amp;Sentences of the unit</source>
        <translation>&amp;Sätze der Einheit</translation>
    </message>
    <message>
        <source>Model A</source>
        <translation>Muster A</translation>
    </message>
    <message>
        <source>Model B</source>
        <translation>Muster B</translation>
    </message>
    <message>
        <source>Your recording</source>
        <translation>Ihre Aufnahme</translation>
    </message>
    <message>
        <source>The unit of the course whose sentences are listed below</source>
        <translation>Die Einheit des Kurses, deren Sätze unten aufgelistet sind</translation>
    </message>
    <message>
        <source>Choose a sentence: its two model recordings play, then you can record yourself</source>
        <translation>Wählen Sie einen Satz: Seine beiden Musteraufnahmen werden abgespielt, dann können Sie sich selbst aufnehmen</translation>
    </message>
    <message>
        <source>Press the red button to record yourself, and again to stop</source>
        <translation>Drücken Sie den roten Knopf, um sich aufzunehmen, und noch einmal, um anzuhalten</translation>
    </message>
    <message>
        <source>Record yourself with the red button. Your recording is kept when you choose another sentence or unit, or close the window.</source>
        <translation>Nehmen Sie sich mit dem roten Knopf auf. Ihre Aufnahme bleibt erhalten, wenn Sie einen anderen Satz oder eine andere Einheit wählen oder das Fenster schließen.</translation>
    </message>
    <message>
        <source>This sentence has no recordings in the course, so you cannot record it here. Choose another sentence.</source>
        <translation>Zu diesem Satz gibt es im Kurs keine Aufnahmen, darum können Sie ihn hier nicht aufnehmen. Wählen Sie einen anderen Satz.</translation>
    </message>
    <message>
        <source>The model recordings of this sentence are missing from the course folder, so you cannot record it here. Choose another sentence.</source>
        <translation>Die Musteraufnahmen dieses Satzes fehlen im Kursordner, darum können Sie ihn hier nicht aufnehmen. Wählen Sie einen anderen Satz.</translation>
    </message>
    <message>
        <source>No folder for your recordings is set, so nothing can be recorded. Choose one with Options &gt; Your folder.</source>
        <translation>Es ist kein Ordner für Ihre Aufnahmen eingestellt, darum kann nichts aufgenommen werden. Wählen Sie einen unter Optionen &gt; Ihr Ordner.</translation>
    </message>
    <message>
        <source>Practice form: reading the position</source>
        <translation>Practice form: reading the position</translation>
    </message>
    <message>
        <source>Practice form: listing the units</source>
        <translation>Practice form: listing the units</translation>
    </message>
    <message>
        <source>Practice form: listing the sentences</source>
        <translation>Practice form: listing the sentences</translation>
    </message>
    <message>
        <source>Practice form: creating the players</source>
        <translation>Practice form: creating the players</translation>
    </message>
    <message>
        <source>Practice form: loading the sentence</source>
        <translation>Practice form: loading the sentence</translation>
    </message>
    <message>
        <source>Practice form updated</source>
        <translation>Practice form updated</translation>
    </message>
    <message>
        <source>Shadowing &amp;loop</source>
        <translation>Nachsprech-Sch&amp;leife</translation>
    </message>
    <message>
        <source>Stop the &amp;loop</source>
        <translation>Sch&amp;leife anhalten</translation>
    </message>
    <message>
        <source>For each sentence from the chosen one: model A plays, you repeat it, your take plays back, then model B (Ctrl+L). Escape stops the loop.</source>
        <translation>Für jeden Satz ab dem gewählten: Muster A spielt, Sie sprechen nach, Ihre Aufnahme wird abgespielt, dann Muster B (Strg+L). Escape hält die Schleife an.</translation>
    </message>
    <message>
        <source>Listen: model A</source>
        <translation>Zuhören: Muster A</translation>
    </message>
    <message>
        <source>Your turn: speak now</source>
        <translation>Sie sind dran: jetzt sprechen</translation>
    </message>
    <message>
        <source>Your take</source>
        <translation>Ihre Aufnahme</translation>
    </message>
    <message>
        <source>Listen: model B</source>
        <translation>Zuhören: Muster B</translation>
    </message>
    <message>
        <source>The loop has gone through the last sentence.</source>
        <translation>Die Schleife hat den letzten Satz erreicht.</translation>
    </message>
</context>
<context>
    <name>strings/quiz</name>
    <message>
        <source>You have answered every question of this quiz correctly. Well done!</source>
        <translation>Sie haben jede Frage dieses Quiz richtig beantwortet. Gut gemacht!</translation>
    </message>
    <message>
        <source>Not quite</source>
        <translation>Nicht ganz</translation>
    </message>
    <message>
        <source>Listen to the word again</source>
        <translation>Das Wort noch einmal hören</translation>
    </message>
    <message>
        <source>Understood: on to the next question</source>
        <translation>Verstanden: weiter zur nächsten Frage</translation>
    </message>
    <message>
        <source>The two text types are the same, or no text type is chosen. Use this choice all the same?</source>
        <translation>Die beiden Textarten sind gleich, oder es ist keine Textart gewählt. Diese Wahl trotzdem verwenden?</translation>
    </message>
    <message>
        <source>There is no word list for %1 with %2. Use this choice all the same?</source>
        <translation>Es gibt keine Wortliste für %1 mit %2. Diese Wahl trotzdem verwenden?</translation>
    </message>
    <message>
        <source>%1 correct answers out of %2</source>
        <translation>%1 richtige Antworten von %2</translation>
    </message>
    <message>
        <source>Correct answers: %1 out of %2</source>
        <translation>Richtige Antworten: %1 von %2</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>This function is not part of this edition of the program.</source>
        <translation>Diese Funktion gehört nicht zu dieser Ausgabe des Programms.</translation>
    </message>
    <message>
        <source>No questions could be made for this quiz.

Choose units with words in the chosen languages (for the picture quiz, words with pictures), and languages whose word list is installed.</source>
        <translation>Für dieses Quiz konnten keine Fragen gebildet werden.

Wählen Sie Einheiten mit Wörtern in den gewählten Sprachen (für das Bilderquiz Wörter mit Bildern) und Sprachen, deren Wortliste installiert ist.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Question %1 is not in the question file, which holds %2 questions. The first question is asked instead.</source>
        <translation>Frage %1 steht nicht in der Fragendatei, die %2 Fragen enthält. Stattdessen wird die erste Frage gestellt.</translation>
    </message>
    <message>
        <source>The word list </source>
        <translation>Die Wortliste </translation>
    </message>
    <message>
        <source> is not installed. The answer buttons cannot be filled.</source>
        <translation> ist nicht installiert. Die Antwortknöpfe können nicht gefüllt werden.</translation>
    </message>
    <message>
        <source>How well you are doing</source>
        <translation>Wie gut es Ihnen gelingt</translation>
    </message>
    <message>
        <source>The score of this round could not be saved: %1</source>
        <translation>Das Ergebnis dieser Runde konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The score of this round is saved, but its report could not be written: %1</source>
        <translation>Das Ergebnis dieser Runde ist gespeichert, aber sein Bericht konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>For a new round, choose New round in the Quiz menu (Ctrl+N). Any change of the units or the language starts the quiz again at once.</source>
        <translation>Für eine neue Runde wählen Sie „Neue Runde“ im Menü Quiz (Strg+N). Jede Änderung der Einheiten oder der Sprache startet das Quiz sofort neu.</translation>
    </message>
    <message>
        <source>For a new round, choose New round in the Quiz menu (Ctrl+N).</source>
        <translation>Für eine neue Runde wählen Sie „Neue Runde“ im Menü Quiz (Strg+N).</translation>
    </message>
    <message>
        <source>For a new round, press “%1”, or choose New round in the Quiz menu (Ctrl+N).</source>
        <translation>Für eine neue Runde drücken Sie „%1“ oder wählen „Neue Runde“ im Menü Quiz (Strg+N).</translation>
    </message>
    <message>
        <source>Answers in:</source>
        <translation>Antworten auf:</translation>
    </message>
    <message>
        <source>Units of the course:</source>
        <translation>Einheiten des Kurses:</translation>
    </message>
    <message>
        <source>Units of the quiz:</source>
        <translation>Einheiten des Quiz:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Restart on change</source>
        <translation>Neustart bei Änderung</translation>
    </message>
    <message>
        <source>Start the quiz</source>
        <translation>Quiz beginnen</translation>
    </message>
    <message>
        <source>The language of the words on the answer buttons</source>
        <translation>Die Sprache der Wörter auf den Antwortknöpfen</translation>
    </message>
    <message>
        <source>Add the selected unit to the quiz (or double-click it)</source>
        <translation>Die gewählte Einheit zum Quiz hinzufügen (oder doppelklicken)</translation>
    </message>
    <message>
        <source>Remove the selected unit from the quiz (or double-click it)</source>
        <translation>Die gewählte Einheit aus dem Quiz entfernen (oder doppelklicken)</translation>
    </message>
    <message>
        <source>When checked, every change of the language or the units starts the quiz again at once</source>
        <translation>Wenn angekreuzt, startet jede Änderung der Sprache oder der Einheiten das Quiz sofort neu</translation>
    </message>
    <message>
        <source>Move the selected unit up</source>
        <translation>Die gewählte Einheit nach oben schieben</translation>
    </message>
    <message>
        <source>Move the selected unit down</source>
        <translation>Die gewählte Einheit nach unten schieben</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>−</source>
        <translation>−</translation>
    </message>
    <message>
        <source>▲</source>
        <translation>▲</translation>
    </message>
    <message>
        <source>▼</source>
        <translation>▼</translation>
    </message>
    <message>
        <source>The questions of this quiz could not be saved: %1</source>
        <translation>Die Fragen dieses Quiz konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>the disk is full.</source>
        <translation>die Festplatte ist voll.</translation>
    </message>
    <message>
        <source>the file would be larger than this system allows.</source>
        <translation>die Datei wäre größer, als dieses System erlaubt.</translation>
    </message>
    <message>
        <source>your folder cannot be written to.</source>
        <translation>in Ihren Ordner kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>your folder does not exist and cannot be made.</source>
        <translation>Ihr Ordner existiert nicht und kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>the score history cannot be read.</source>
        <translation>der Ergebnisverlauf kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>the system reports: %1.</source>
        <translation>das System meldet: %1.</translation>
    </message>
</context>
<context>
    <name>strings/quiz2</name>
    <message>
        <source>Words in:</source>
        <translation>Wörter auf:</translation>
    </message>
    <message>
        <source>Answers in:</source>
        <translation>Antworten auf:</translation>
    </message>
    <message>
        <source>The language of the words asked</source>
        <translation>Die Sprache der gefragten Wörter</translation>
    </message>
    <message>
        <source>The language of the answers</source>
        <translation>Die Sprache der Antworten</translation>
    </message>
    <message>
        <source>Unit of the test:</source>
        <translation>Einheit des Tests:</translation>
    </message>
    <message>
        <source>The answers cannot be in the language of the words. They stay in %1.</source>
        <translation>Die Antworten können nicht in der Sprache der Wörter sein. Sie bleiben auf %1.</translation>
    </message>
    <message>
        <source>There is no word list for %1 with %2. The answers stay in %3.</source>
        <translation>Es gibt keine Wortliste für %1 mit %2. Die Antworten bleiben auf %3.</translation>
    </message>
</context>
<context>
    <name>strings/report</name>
    <message>
        <source>Your quiz results</source>
        <translation>Ihre Quizergebnisse</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>–</source>
        <translation>–</translation>
    </message>
    <message>
        <source>There is no score report here yet.

A report is written each time you close a quiz window. It lists your last 30 quiz runs: the date of each run, the share of right answers and the units you practised.</source>
        <translation>Hier gibt es noch keinen Ergebnisbericht.

Ein Bericht wird jedes Mal geschrieben, wenn Sie ein Quizfenster schließen. Er führt Ihre letzten 30 Quizrunden auf: das Datum jeder Runde, den Anteil richtiger Antworten und die geübten Einheiten.</translation>
    </message>
    <message>
        <source>No score report is open.

Open the scores of a quiz from the Quiz menu to see your last 30 quiz runs.</source>
        <translation>Kein Ergebnisbericht ist geöffnet.

Öffnen Sie die Ergebnisse eines Quiz im Menü Quiz, um Ihre letzten 30 Quizrunden zu sehen.</translation>
    </message>
    <message>
        <source>The score report %1 cannot be read.</source>
        <translation>Der Ergebnisbericht %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No quiz runs are recorded yet.

Once you have closed a quiz window, this chart shows the share of right answers of each run, oldest on the left.</source>
        <translation>Es sind noch keine Quizrunden aufgezeichnet.

Sobald Sie ein Quizfenster geschlossen haben, zeigt dieses Diagramm den Anteil richtiger Antworten jeder Runde, die älteste links.</translation>
    </message>
    <message>
        <source>%1.%2.%3</source>
        <translation>%1.%2.%3</translation>
    </message>
    <message>
        <source>Right answers per quiz run, oldest on the left</source>
        <translation>Richtige Antworten je Quizrunde, die älteste links</translation>
    </message>
    <message>
        <source>– no score</source>
        <translation>– kein Ergebnis</translation>
    </message>
</context>
<context>
    <name>strings/review</name>
    <message>
        <source>The file of the words you know could not be read. It was kept as %1, and the words start again as new.</source>
        <translation>Die Datei der Wörter, die Sie kennen, konnte nicht gelesen werden. Sie wurde als %1 aufbewahrt, und die Wörter beginnen wieder als neu.</translation>
    </message>
    <message>
        <source>Part of the file of the words you know could not be read. It was kept as %1; the %2 words that could be read are remembered.</source>
        <translation>Ein Teil der Datei der Wörter, die Sie kennen, konnte nicht gelesen werden. Sie wurde als %1 aufbewahrt; die %2 Wörter, die gelesen werden konnten, bleiben gespeichert.</translation>
    </message>
    <message>
        <source>The file of the words you know could not be read, and it could not be set aside (%1). It is left as it is: your answers are not remembered until it is mended or moved.</source>
        <translation>Die Datei der Wörter, die Sie kennen, konnte nicht gelesen und auch nicht beiseitegelegt werden (%1). Sie bleibt, wie sie ist: Ihre Antworten werden nicht gespeichert, bis sie repariert oder verschoben ist.</translation>
    </message>
    <message>
        <source>What you know of the words could not be saved: %1</source>
        <translation>Was Sie von den Wörtern wissen, konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Question %1 of %2 · %3 right</source>
        <translation>Frage %1 von %2 · %3 richtig</translation>
    </message>
    <message>
        <source>Review due words</source>
        <translation>Fällige Wörter wiederholen</translation>
    </message>
    <message>
        <source>Repeat my mistakes</source>
        <translation>Meine Fehler wiederholen</translation>
    </message>
    <message>
        <source>New words a day:</source>
        <translation>Neue Wörter pro Tag:</translation>
    </message>
    <message>
        <source>Due today: %1 · new: %2</source>
        <translation>Heute fällig: %1 · neu: %2</translation>
    </message>
    <message>
        <source>Next: %1 due tomorrow, %2 this week</source>
        <translation>Als Nächstes: %1 morgen fällig, %2 diese Woche</translation>
    </message>
    <message>
        <source>Nothing is due today, and no new word is left for today.</source>
        <translation>Heute ist nichts fällig, und für heute ist kein neues Wort mehr übrig.</translation>
    </message>
    <message>
        <source>You missed no word in the last round.</source>
        <translation>Sie haben in der letzten Runde kein Wort verfehlt.</translation>
    </message>
    <message>
        <source>Asks the words that are due, the longest overdue first, then the new words of the day</source>
        <translation>Fragt die fälligen Wörter, die am längsten überfälligen zuerst, dann die neuen Wörter des Tages</translation>
    </message>
    <message>
        <source>Asks again only the words you missed in the last round</source>
        <translation>Fragt nur die Wörter noch einmal, die Sie in der letzten Runde verfehlt haben</translation>
    </message>
    <message>
        <source>Type the answers</source>
        <translation>Antworten eintippen</translation>
    </message>
    <message>
        <source>Almost: you typed %1, the word is %2</source>
        <translation>Fast: Sie haben %1 getippt, das Wort ist %2</translation>
    </message>
    <message>
        <source>Not quite: you typed %1, the word is %2</source>
        <translation>Nicht ganz: Sie haben %1 getippt, das Wort ist %2</translation>
    </message>
    <message>
        <source>Right: %1</source>
        <translation>Richtig: %1</translation>
    </message>
    <message>
        <source>Type the answer, then press Enter</source>
        <translation>Tippen Sie die Antwort ein und drücken Sie die Eingabetaste</translation>
    </message>
</context>
<context>
    <name>strings/types</name>
    <message>
        <source>German (Germany)</source>
        <translation>Deutsch (Deutschland)</translation>
    </message>
    <message>
        <source>German (Belgium)</source>
        <translation>Deutsch (Belgien)</translation>
    </message>
    <message>
        <source>German (Switzerland)</source>
        <translation>Deutsch (Schweiz)</translation>
    </message>
    <message>
        <source>German (Austria)</source>
        <translation>Deutsch (Österreich)</translation>
    </message>
    <message>
        <source>English (UK)</source>
        <translation>Englisch (Vereinigtes Königreich)</translation>
    </message>
    <message>
        <source>English (US)</source>
        <translation>Englisch (USA)</translation>
    </message>
    <message>
        <source>English (Canada)</source>
        <translation>Englisch (Kanada)</translation>
    </message>
    <message>
        <source>English (Australia)</source>
        <translation>Englisch (Australien)</translation>
    </message>
    <message>
        <source>English (Ireland)</source>
        <translation>Englisch (Irland)</translation>
    </message>
    <message>
        <source>French (France)</source>
        <translation>Französisch (Frankreich)</translation>
    </message>
    <message>
        <source>French (Switzerland)</source>
        <translation>Französisch (Schweiz)</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Dutch (Netherlands)</source>
        <translation>Niederländisch (Niederlande)</translation>
    </message>
    <message>
        <source>Dutch (Belgium)</source>
        <translation>Niederländisch (Belgien)</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Russisch</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griechisch</translation>
    </message>
    <message>
        <source>Greek (Cyprus)</source>
        <translation>Griechisch (Zypern)</translation>
    </message>
</context>
<context>
    <name>strings/voice</name>
    <message>
        <source>The file cannot be opened, or it is not a WAVE recording.</source>
        <translation>Die Datei kann nicht geöffnet werden, oder sie ist keine WAVE-Aufnahme.</translation>
    </message>
    <message>
        <source>Its sound is stored in a way that cannot be compared (only 8-bit and 16-bit PCM can be).</source>
        <translation>Ihr Ton ist so gespeichert, dass er nicht verglichen werden kann (nur 8-Bit- und 16-Bit-PCM lassen sich vergleichen).</translation>
    </message>
    <message>
        <source>The recording is longer than a minute: only its first minute is compared.</source>
        <translation>Die Aufnahme ist länger als eine Minute: Nur ihre erste Minute wird verglichen.</translation>
    </message>
    <message>
        <source>nothing heard</source>
        <translation>nichts zu hören</translation>
    </message>
    <message>
        <source>Your voice and the models</source>
        <translation>Ihre Stimme und die Vorbilder</translation>
    </message>
    <message>
        <source>Model A</source>
        <translation>Vorbild A</translation>
    </message>
    <message>
        <source>Model B</source>
        <translation>Vorbild B</translation>
    </message>
    <message>
        <source>Your take</source>
        <translation>Ihre Aufnahme</translation>
    </message>
    <message>
        <source>%1: your take %2 of 100</source>
        <translation>%1: Ihre Aufnahme %2 von 100</translation>
    </message>
    <message>
        <source>%1: your take, %2</source>
        <translation>%1: Ihre Aufnahme, %2</translation>
    </message>
    <message>
        <source>Each figure (0 to 100) says how closely the sounds of your take follow that model once the two are aligned in time; pitch and loudness do not count.</source>
        <translation>Jede Zahl (0 bis 100) sagt, wie genau die Laute Ihrer Aufnahme diesem Vorbild folgen, wenn beide zeitlich angeglichen sind; Tonhöhe und Lautstärke zählen nicht.</translation>
    </message>
    <message>
        <source>comparing…</source>
        <translation>wird verglichen…</translation>
    </message>
    <message>
        <source>Record yourself to compare your voice with the models.</source>
        <translation>Nehmen Sie sich auf, um Ihre Stimme mit den Vorbildern zu vergleichen.</translation>
    </message>
    <message>
        <source>This model recording holds no voice.</source>
        <translation>In dieser Vorbildaufnahme ist keine Stimme.</translation>
    </message>
    <message>
        <source>No recording</source>
        <translation>Keine Aufnahme</translation>
    </message>
    <message>
        <source>Your take cannot be compared: %1</source>
        <translation>Ihre Aufnahme kann nicht verglichen werden: %1</translation>
    </message>
    <message>
        <source>Lines: pitch around each voice&apos;s own middle; dashed: your pitch on the model&apos;s time. Square: how your timing follows the model&apos;s.</source>
        <translation>Linien: Tonhöhe um die eigene Mitte jeder Stimme; gestrichelt: Ihre Tonhöhe in der Zeit des Vorbilds. Quadrat: wie Ihr Zeitverlauf dem des Vorbilds folgt.</translation>
    </message>
    <message>
        <source>&amp;Takes…</source>
        <translation>&amp;Aufnahmen…</translation>
    </message>
    <message>
        <source>Your takes of this sentence</source>
        <translation>Ihre Aufnahmen dieses Satzes</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>&amp;Vergleichen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Your take of %1</source>
        <translation>Ihre Aufnahme vom %1</translation>
    </message>
    <message>
        <source>The take could not be deleted.</source>
        <translation>Die Aufnahme konnte nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>The figures of your takes (model A, model B)</source>
        <translation>Die Zahlen Ihrer Aufnahmen (Vorbild A, Vorbild B)</translation>
    </message>
</context>
<context>
    <name>strings/wave</name>
    <message>
        <source>The file does not say how its sound is stored (it has no format chunk).</source>
        <translation>Die Datei sagt nicht, wie ihr Ton gespeichert ist (sie hat keinen Format-Chunk).</translation>
    </message>
    <message>
        <source>There is not enough memory to read the file.</source>
        <translation>Es ist nicht genug Speicher frei, um die Datei zu lesen.</translation>
    </message>
    <message>
        <source>The file&apos;s format description cannot be locked in memory.</source>
        <translation>Die Formatbeschreibung der Datei kann nicht im Speicher gesperrt werden.</translation>
    </message>
    <message>
        <source>The file&apos;s format description cannot be read (its format chunk is cut off or too short).</source>
        <translation>Die Formatbeschreibung der Datei kann nicht gelesen werden (ihr Format-Chunk ist abgeschnitten oder zu kurz).</translation>
    </message>
    <message>
        <source>Its format chunk names no way of storing sound that this program knows.</source>
        <translation>Ihr Format-Chunk nennt keine Art der Tonspeicherung, die dieses Programm kennt.</translation>
    </message>
    <message>
        <source>The file holds no sound (it has no data chunk).</source>
        <translation>Die Datei enthält keinen Ton (sie hat keinen Data-Chunk).</translation>
    </message>
    <message>
        <source>The file&apos;s sound is empty (its data chunk holds no samples).</source>
        <translation>Der Ton der Datei ist leer (ihr Data-Chunk enthält keine Samples).</translation>
    </message>
    <message>
        <source>The file&apos;s sound cannot be locked in memory.</source>
        <translation>Der Ton der Datei kann nicht im Speicher gesperrt werden.</translation>
    </message>
    <message>
        <source>The file&apos;s sound cannot be read to its end (its data chunk is longer than the file: the file may be cut off).</source>
        <translation>Der Ton der Datei kann nicht bis zu seinem Ende gelesen werden (ihr Data-Chunk ist länger als die Datei: die Datei ist vielleicht abgeschnitten).</translation>
    </message>
    <message>
        <source>Model A</source>
        <translation>Muster A</translation>
    </message>
    <message>
        <source>Model B</source>
        <translation>Muster B</translation>
    </message>
    <message>
        <source>Your recording</source>
        <translation>Ihre Aufnahme</translation>
    </message>
    <message>
        <source>Waveform view updated</source>
        <translation>Waveform view updated</translation>
    </message>
    <message>
        <source>%1 of this sentence cannot be drawn as a waveform.
%2

File: %3
Folder: %4

%5</source>
        <translation>%1 dieses Satzes kann nicht als Wellenform gezeichnet werden.
%2

Datei: %3
Ordner: %4

%5</translation>
    </message>
    <message>
        <source>Replace it with a 16-bit PCM WAVE file.</source>
        <translation>Ersetzen Sie sie durch eine WAVE-Datei mit 16-Bit-PCM.</translation>
    </message>
    <message>
        <source>Replace it with a 16-bit PCM WAVE file, or delete it and choose the sentence again to record yourself anew.</source>
        <translation>Ersetzen Sie sie durch eine WAVE-Datei mit 16-Bit-PCM, oder löschen Sie sie und wählen Sie den Satz erneut, um sich neu aufzunehmen.</translation>
    </message>
    <message>
        <source>The recording</source>
        <translation>Die Aufnahme</translation>
    </message>
    <message>
        <source>This recording is compressed as %1; save it as 16-bit PCM WAVE.</source>
        <translation>Diese Aufnahme ist als %1 komprimiert; speichern Sie sie als WAVE mit 16-Bit-PCM.</translation>
    </message>
    <message>
        <source>The file&apos;s sound cannot be decoded, although its format chunk describes a format that can be: the file may be damaged.</source>
        <translation>Der Ton der Datei lässt sich nicht dekodieren, obwohl ihr Format-Chunk ein lesbares Format beschreibt: die Datei ist vielleicht beschädigt.</translation>
    </message>
    <message>
        <source>%1 (stereo: both channels mixed)</source>
        <translation>%1 (Stereo: beide Kanäle gemischt)</translation>
    </message>
    <message>
        <source>%1 (%2 channels mixed)</source>
        <translation>%1 (%2 Kanäle gemischt)</translation>
    </message>
</context>
<context>
    <name>usage</name>
    <message>
        <source>%02d:%02d:%02d</source>
        <translation>%02d:%02d:%02d</translation>
    </message>
    <message>
        <source>%d:%02d min</source>
        <translation>%d:%02d min</translation>
    </message>
    <message>
        <source>%d day %02d:%02d:%02d</source>
        <translation>%d Tag %02d:%02d:%02d</translation>
    </message>
    <message>
        <source>%d days %02d:%02d:%02d</source>
        <translation>%d Tage %02d:%02d:%02d</translation>
    </message>
</context>
</TS>
