<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AddLinkDialog</name>
    <message>
        <source>The link could not be saved: %1.

Your entry is still here.</source>
        <translation>Der Link konnte nicht gespeichert werden: %1.

Ihre Eingabe ist noch da.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please begin your URL with http:// or https://</source>
        <translation>Bitte beginnen Sie die Adresse mit http:// oder https://</translation>
    </message>
    <message>
        <source>The link file now holds %1 link; it held %2 when it was last read. Another program may be writing it.

Save your link into the file as it is now?</source>
        <translation>Die Linkdatei enthält jetzt %1 Link; beim letzten Lesen waren es %2. Vielleicht schreibt gerade ein anderes Programm hinein.

Ihren Link in die Datei speichern, so wie sie jetzt ist?</translation>
    </message>
    <message>
        <source>The link file now holds %1 links; it held %2 when it was last read. Another program may be writing it.

Save your link into the file as it is now?</source>
        <translation>Die Linkdatei enthält jetzt %1 Links; beim letzten Lesen waren es %2. Vielleicht schreibt gerade ein anderes Programm hinein.

Ihren Link in die Datei speichern, so wie sie jetzt ist?</translation>
    </message>
    <message>
        <source>This slot was changed on disk since the dialog showed it. It now holds:

%1
%2

Replace it with yours? No keeps the one on disk.</source>
        <translation>Dieser Platz wurde auf der Festplatte geändert, seit der Dialog ihn zeigte. Er enthält jetzt:

%1
%2

Durch Ihren ersetzen? Nein behält den auf der Festplatte.</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>the program&apos;s path cannot be written into a desktop entry: %1</source>
        <translation>der Pfad des Programms lässt sich nicht in einen Desktop-Eintrag schreiben: %1</translation>
    </message>
    <message>
        <source>cannot make its folder</source>
        <translation>sein Ordner lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>cannot be written (not a file, read-only, or a broken link)</source>
        <translation>lässt sich nicht schreiben (keine Datei, schreibgeschützt oder eine ins Leere zeigende Verknüpfung)</translation>
    </message>
    <message>
        <source>not a file, left alone</source>
        <translation>keine Datei, unverändert gelassen</translation>
    </message>
</context>
<context>
    <name>BookmarkFiles</name>
    <message>
        <source>%1 cannot be found</source>
        <translation>%1 ist nicht zu finden</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1 is larger than %2</source>
        <translation>%1 ist größer als %2</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>%1 is binary, not a bookmarks file</source>
        <translation>%1 ist eine Binärdatei, keine Lesezeichendatei</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
</context>
<context>
    <name>Bookmarks</name>
    <message>
        <source>Nothing exported: %1.</source>
        <translation>Nichts exportiert: %1.</translation>
    </message>
    <message>
        <source>Exported the nine pages of %1 to %2.</source>
        <translation>Die neun Seiten von %1 wurden nach %2 exportiert.</translation>
    </message>
    <message>
        <source>more than nine folders, and there are nine pages</source>
        <translation>mehr als neun Ordner, es gibt aber nur neun Seiten</translation>
    </message>
    <message>
        <source>already on the page</source>
        <translation>schon auf der Seite</translation>
    </message>
    <message>
        <source>past the first ten links of its folder</source>
        <translation>nach den ersten zehn Links seines Ordners</translation>
    </message>
    <message>
        <source>page full</source>
        <translation>Seite voll</translation>
    </message>
    <message>
        <source>Nothing imported: %1.</source>
        <translation>Nichts importiert: %1.</translation>
    </message>
    <message>
        <source>Nothing imported: no link found a place.</source>
        <translation>Nichts importiert: kein Link hat einen Platz gefunden.</translation>
    </message>
    <message>
        <source>Imported 1 link:</source>
        <translation>1 Link importiert:</translation>
    </message>
    <message>
        <source>Imported %1 links:</source>
        <translation>%1 Links importiert:</translation>
    </message>
    <message>
        <source>Skipped %1:</source>
        <translation>%1 übersprungen:</translation>
    </message>
    <message>
        <source>the link file cannot be written: %1</source>
        <translation>die Linkdatei lässt sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>the link file cannot be used: %1</source>
        <translation>die Linkdatei lässt sich nicht verwenden: %1</translation>
    </message>
    <message>
        <source>the link file was not written: %1</source>
        <translation>die Linkdatei wurde nicht geschrieben: %1</translation>
    </message>
    <message>
        <source>Left out %1:</source>
        <translation>%1 ausgelassen:</translation>
    </message>
    <message>
        <source>cut off by the end of the file</source>
        <translation>vom Ende der Datei abgeschnitten</translation>
    </message>
    <message>
        <source>address holds a line break</source>
        <translation>die Adresse enthält einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>address holds a control character</source>
        <translation>die Adresse enthält ein Steuerzeichen</translation>
    </message>
    <message>
        <source>not a web address</source>
        <translation>keine Webadresse</translation>
    </message>
    <message>
        <source>address longer than %1 bytes</source>
        <translation>die Adresse ist länger als %1 Byte</translation>
    </message>
    <message>
        <source>it holds more than %1 links or %2 folders</source>
        <translation>sie enthält mehr als %1 Links oder %2 Ordner</translation>
    </message>
    <message>
        <source>its folders are nested more than %1 deep</source>
        <translation>ihre Ordner sind mehr als %1 Ebenen tief verschachtelt</translation>
    </message>
    <message>
        <source>it is not a bookmarks file (no &lt;!DOCTYPE NETSCAPE-Bookmark-file-1&gt; and no folder list)</source>
        <translation>sie ist keine Lesezeichendatei (kein &lt;!DOCTYPE NETSCAPE-Bookmark-file-1&gt; und keine Ordnerliste)</translation>
    </message>
    <message>
        <source>Heart</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>Lightning bolt</source>
        <translation>Blitz</translation>
    </message>
    <message>
        <source>Exclamation mark</source>
        <translation>Ausrufezeichen</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Kreuz</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>Flamme</translation>
    </message>
    <message>
        <source>Double chevron</source>
        <translation>Doppelpfeil</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Dreieck</translation>
    </message>
    <message>
        <source>page %1 (%2), slot %3</source>
        <translation>Seite %1 (%2), Platz %3</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Your web links on a small tab at the edge of the screen</source>
        <translation>Ihre Weblinks auf einem kleinen Reiter am Bildschirmrand</translation>
    </message>
    <message>
        <source>Try --help.</source>
        <translation>Siehe --help.</translation>
    </message>
    <message>
        <source>Autostart on: %1</source>
        <translation>Autostart an: %1</translation>
    </message>
    <message>
        <source>Autostart off: removed %1</source>
        <translation>Autostart aus: %1 entfernt</translation>
    </message>
    <message>
        <source>Autostart off: there was no entry at %1</source>
        <translation>Autostart aus: unter %1 gab es keinen Eintrag</translation>
    </message>
    <message>
        <source>--autostart takes on or off, not &apos;%1&apos;</source>
        <translation>--autostart erwartet on oder off, nicht „%1“</translation>
    </message>
    <message>
        <source>Start Perchly-Blue when you log in (on) or not (off).</source>
        <translation>Perchly-Blue bei der Anmeldung starten (on) oder nicht (off).</translation>
    </message>
    <message>
        <source>Print the path of the link file in use.</source>
        <translation>Den Pfad der verwendeten Linkdatei ausgeben.</translation>
    </message>
    <message>
        <source>Fill empty slots from a browser&apos;s bookmarks file (HTML).</source>
        <translation>Leere Plätze aus der Lesezeichendatei eines Browsers (HTML) füllen.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Write the nine pages as a bookmarks file (HTML) a browser imports.</source>
        <translation>Die neun Seiten als Lesezeichendatei (HTML) schreiben, die ein Browser importieren kann.</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt die Hilfe zu den Befehlszeilenoptionen an.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>one option at a time</source>
        <translation>nur eine Option auf einmal</translation>
    </message>
    <message>
        <source>no folder for the autostart entry: neither XDG_CONFIG_HOME nor HOME names one</source>
        <translation>kein Ordner für den Autostart-Eintrag: weder XDG_CONFIG_HOME noch HOME nennt einen</translation>
    </message>
    <message>
        <source>the chord could not be stored</source>
        <translation>die Tastenkombination ließ sich nicht speichern</translation>
    </message>
    <message>
        <source>Chord: %1 (a running tab takes it at its next start)</source>
        <translation>Tastenkombination: %1 (ein laufender Reiter übernimmt sie bei seinem nächsten Start)</translation>
    </message>
    <message>
        <source>Set the keys that bring the tab out for the keyboard (default %1).</source>
        <translation>Die Tasten festlegen, die den Reiter für die Tastatur herausholen (Vorgabe %1).</translation>
    </message>
    <message>
        <source>KEYS</source>
        <translation>TASTEN</translation>
    </message>
    <message>
        <source>Slide the running tab out, or back in when it is open.</source>
        <translation>Den laufenden Reiter ausfahren oder, wenn er offen ist, wieder einfahren.</translation>
    </message>
    <message>
        <source>Open slot N (1 to %1) of the page shown.</source>
        <translation>Platz N (1 bis %1) der gezeigten Seite öffnen.</translation>
    </message>
    <message>
        <source>Show page N (1 to %1).</source>
        <translation>Seite N (1 bis %1) zeigen.</translation>
    </message>
    <message>
        <source>Open the add-link dialog for the first empty slot, filled with URL.</source>
        <translation>Den Dialog zum Hinzufügen eines Links für den ersten leeren Platz öffnen, mit URL ausgefüllt.</translation>
    </message>
    <message>
        <source>End the running tab without asking.</source>
        <translation>Den laufenden Reiter ohne Rückfrage beenden.</translation>
    </message>
    <message>
        <source>With --add-link: the name the dialog shows.</source>
        <translation>Mit --add-link: der Name, den der Dialog zeigt.</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>the address or the title holds a control character</source>
        <translation>die Adresse oder der Titel enthält ein Steuerzeichen</translation>
    </message>
    <message>
        <source>--title goes with --add-link</source>
        <translation>--title gehört zu --add-link</translation>
    </message>
</context>
<context>
    <name>ControlDescriptions</name>
    <message>
        <source>%1: on</source>
        <translation>%1: an</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1: aus</translation>
    </message>
    <message>
        <source>Slot %1: empty</source>
        <translation>Platz %1: leer</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>Platz %1: %2</translation>
    </message>
    <message>
        <source>Edit slot %1</source>
        <translation>Platz %1 bearbeiten</translation>
    </message>
    <message>
        <source>Add a link to slot %1</source>
        <translation>Link auf Platz %1 hinzufügen</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>Stay on top</source>
        <translation>Immer im Vordergrund</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Töne</translation>
    </message>
    <message>
        <source>Open on pointing</source>
        <translation>Beim Zeigen öffnen</translation>
    </message>
    <message>
        <source>Auto-retract</source>
        <translation>Automatisch einfahren</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>Neue Version</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>Produkte</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Web address</source>
        <translation>Webadresse</translation>
    </message>
    <message>
        <source>Link name</source>
        <translation>Name des Links</translation>
    </message>
</context>
<context>
    <name>DisplayGuard</name>
    <message>
        <source>Perchly-Blue needs an X display (or Xwayland in a Wayland session): DISPLAY is not set</source>
        <translation>Perchly-Blue braucht ein X-Display (oder Xwayland in einer Wayland-Sitzung): DISPLAY ist nicht gesetzt</translation>
    </message>
    <message>
        <source>Perchly-Blue needs an X display (or Xwayland in a Wayland session): cannot open %1</source>
        <translation>Perchly-Blue braucht ein X-Display (oder Xwayland in einer Wayland-Sitzung): %1 lässt sich nicht öffnen</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>%1 is a symbolic link to nothing</source>
        <translation>%1 ist eine symbolische Verknüpfung ins Leere</translation>
    </message>
    <message>
        <source>its folder %1 does not exist</source>
        <translation>ihr Ordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1 is read-only</source>
        <translation>%1 ist schreibgeschützt</translation>
    </message>
    <message>
        <source>its folder %1 is not writable</source>
        <translation>in ihren Ordner %1 darf nicht geschrieben werden</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 lässt sich nicht lesen</translation>
    </message>
    <message>
        <source>the disk that holds %1 is full</source>
        <translation>der Datenträger mit %1 ist voll</translation>
    </message>
    <message>
        <source>%1: the disk did not take the write</source>
        <translation>%1: der Datenträger hat das Schreiben nicht angenommen</translation>
    </message>
</context>
<context>
    <name>GlobalKeys</name>
    <message>
        <source>Open slot %1</source>
        <translation>Platz %1 öffnen</translation>
    </message>
    <message>
        <source>Show the tab for the keyboard</source>
        <translation>Den Reiter für die Tastatur zeigen</translation>
    </message>
    <message>
        <source>the desktop&apos;s global shortcuts cannot be used (%1): the keypad and the chord work as in an X11 session.</source>
        <translation>die globalen Tastenkürzel des Desktops lassen sich nicht verwenden (%1): Ziffernblock und Tastenkombination funktionieren wie in einer X11-Sitzung.</translation>
    </message>
    <message>
        <source>it did not answer</source>
        <translation>der Dienst hat nicht geantwortet</translation>
    </message>
    <message>
        <source>the desktop&apos;s shortcut service went away</source>
        <translation>der Tastenkürzeldienst des Desktops ist verschwunden</translation>
    </message>
    <message>
        <source>it went away</source>
        <translation>der Dienst ist verschwunden</translation>
    </message>
    <message>
        <source>its version is no number</source>
        <translation>die Version des Dienstes ist keine Zahl</translation>
    </message>
    <message>
        <source>its answers cannot be heard</source>
        <translation>die Antworten des Dienstes kommen nicht an</translation>
    </message>
    <message>
        <source>it refused the session (%1)</source>
        <translation>der Dienst hat die Sitzung abgelehnt (%1)</translation>
    </message>
    <message>
        <source>it refused the shortcuts (%1)</source>
        <translation>der Dienst hat die Tastenkürzel abgelehnt (%1)</translation>
    </message>
    <message>
        <source>it answered nonsense</source>
        <translation>der Dienst hat Unsinn geantwortet</translation>
    </message>
    <message>
        <source>it refused the session (response %1)</source>
        <translation>der Dienst hat die Sitzung abgelehnt (Antwort %1)</translation>
    </message>
    <message>
        <source>it refused the shortcuts (response %1)</source>
        <translation>der Dienst hat die Tastenkürzel abgelehnt (Antwort %1)</translation>
    </message>
</context>
<context>
    <name>IniTool</name>
    <message>
        <source>usage: perchly-ini FILE get SECTION KEY
       perchly-ini FILE set SECTION KEY VALUE
       perchly-ini FILE delkey SECTION KEY
       perchly-ini FILE delsec SECTION
       perchly-ini FILE keys SECTION
       perchly-ini FILE sections
       perchly-ini FILE links
       perchly-ini --link-file [PROGRAM_FOLDER]
         the link file the program in PROGRAM_FOLDER uses for this user (default:
         the folder of perchly-ini, which is installed beside the program)
       perchly-ini FILE import-bookmarks HTML
       perchly-ini FILE export-bookmarks HTML
exit status: 0 done, 1 write failed or FILE unusable (one line says why), 2 usage
</source>
        <translation>Aufruf: perchly-ini DATEI get ABSCHNITT SCHLÜSSEL
        perchly-ini DATEI set ABSCHNITT SCHLÜSSEL WERT
        perchly-ini DATEI delkey ABSCHNITT SCHLÜSSEL
        perchly-ini DATEI delsec ABSCHNITT
        perchly-ini DATEI keys ABSCHNITT
        perchly-ini DATEI sections
        perchly-ini DATEI links
        perchly-ini --link-file [PROGRAMMORDNER]
          die Linkdatei, die das Programm in PROGRAMMORDNER für diesen Benutzer verwendet
          (Vorgabe: der Ordner von perchly-ini, das neben dem Programm installiert ist)
        perchly-ini DATEI import-bookmarks HTML
        perchly-ini DATEI export-bookmarks HTML
Exit-Status: 0 erledigt, 1 Schreiben fehlgeschlagen oder DATEI unbrauchbar (eine Zeile sagt, warum), 2 Aufruf
</translation>
    </message>
    <message>
        <source>missing FILE or command</source>
        <translation>DATEI oder Befehl fehlt</translation>
    </message>
    <message>
        <source>bad command or argument count: %1</source>
        <translation>falscher Befehl oder falsche Anzahl Argumente: %1</translation>
    </message>
    <message>
        <source>not written: %1</source>
        <translation>nicht geschrieben: %1</translation>
    </message>
    <message>
        <source>Nothing exported: %1.</source>
        <translation>Nichts exportiert: %1.</translation>
    </message>
</context>
<context>
    <name>InstanceGate</name>
    <message>
        <source>no folder of this user&apos;s alone can hold the hand-over socket: this instance runs on its own, and later starts will not find it</source>
        <translation>kein Ordner, der allein diesem Benutzer gehört, kann den Übergabe-Socket aufnehmen: diese Instanz läuft für sich, und spätere Starts finden sie nicht</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s alone (owner, mode 0700, no link): it is not used</source>
        <translation>%1 ist kein Ordner, der allein diesem Benutzer gehört (Eigentümer, Modus 0700, keine Verknüpfung): er wird nicht verwendet</translation>
    </message>
    <message>
        <source>cannot take the start lock %1 (%2): its folder is not used</source>
        <translation>die Startsperre %1 lässt sich nicht setzen (%2): ihr Ordner wird nicht verwendet</translation>
    </message>
    <message>
        <source>%1 is held by a program that does not answer as Perchly-Blue: it is left alone</source>
        <translation>%1 gehört einem Programm, das nicht als Perchly-Blue antwortet: es bleibt unberührt</translation>
    </message>
    <message>
        <source>cannot reach %1: the path is too long</source>
        <translation>%1 ist nicht erreichbar: der Pfad ist zu lang</translation>
    </message>
    <message>
        <source>cannot make a socket (%1)</source>
        <translation>es lässt sich kein Socket anlegen (%1)</translation>
    </message>
    <message>
        <source>%1 belongs to another user: it is left alone</source>
        <translation>%1 gehört einem anderen Benutzer: es bleibt unberührt</translation>
    </message>
    <message>
        <source>cannot serve at %1: the path is too long</source>
        <translation>unter %1 lässt sich nicht lauschen: der Pfad ist zu lang</translation>
    </message>
    <message>
        <source>cannot serve at %1 (%2)</source>
        <translation>unter %1 lässt sich nicht lauschen (%2)</translation>
    </message>
    <message>
        <source>the tab is too busy to hear the command</source>
        <translation>der Reiter ist zu beschäftigt, um den Befehl anzunehmen</translation>
    </message>
    <message>
        <source>the tab did not answer the command</source>
        <translation>der Reiter hat auf den Befehl nicht geantwortet</translation>
    </message>
    <message>
        <source>the tab is too busy to answer</source>
        <translation>der Reiter ist zu beschäftigt, um zu antworten</translation>
    </message>
    <message>
        <source>the tab takes no commands</source>
        <translation>der Reiter nimmt keine Befehle an</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
</context>
<context>
    <name>KeyChord</name>
    <message>
        <source>a chord is modifiers and one key, such as %1</source>
        <translation>eine Tastenkombination besteht aus Modifikatortasten und einer Taste, etwa %1</translation>
    </message>
    <message>
        <source>the key %1 cannot be chosen: a letter, a digit or F1 to F12</source>
        <translation>die Taste %1 ist nicht wählbar: ein Buchstabe, eine Ziffer oder F1 bis F12</translation>
    </message>
    <message>
        <source>a chord needs Ctrl, Alt or Super</source>
        <translation>eine Tastenkombination braucht Ctrl, Alt oder Super</translation>
    </message>
    <message>
        <source>unknown modifier %1 (Ctrl, Alt, Shift, Super)</source>
        <translation>unbekannte Modifikatortaste %1 (Ctrl, Alt, Shift, Super)</translation>
    </message>
    <message>
        <source>the modifier %1 is named twice</source>
        <translation>die Modifikatortaste %1 ist doppelt genannt</translation>
    </message>
</context>
<context>
    <name>LinkDrop</name>
    <message>
        <source>This page has no empty slot for the link. Drop it on a slot to put it in that slot&apos;s place.</source>
        <translation>Diese Seite hat keinen leeren Platz für den Link. Legen Sie ihn auf einem Platz ab, um ihn an dessen Stelle zu setzen.</translation>
    </message>
</context>
<context>
    <name>LinkFile</name>
    <message>
        <source>%1: larger than %2 MiB, so it is read as empty and never written</source>
        <translation>%1: größer als %2 MiB, daher als leer gelesen und nie geschrieben</translation>
    </message>
    <message>
        <source>%1: another save of it did not finish within %2 s, so this one was not made</source>
        <translation>%1: ein anderes Speichern der Datei wurde nicht binnen %2 s fertig, daher unterblieb dieses</translation>
    </message>
    <message>
        <source>%1: not a regular file, so it is read as empty and never written</source>
        <translation>%1: keine gewöhnliche Datei, daher als leer gelesen und nie geschrieben</translation>
    </message>
    <message>
        <source>%1: cannot be read, so it is read as empty and never written</source>
        <translation>%1: nicht lesbar, daher als leer gelesen und nie geschrieben</translation>
    </message>
</context>
<context>
    <name>LinkLocation</name>
    <message>
        <source>there is no folder for them: neither XDG_DATA_HOME nor HOME names one</source>
        <translation>es gibt keinen Ordner für sie: weder XDG_DATA_HOME noch HOME nennt einen</translation>
    </message>
    <message>
        <source>%1 cannot be made</source>
        <translation>%1 lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>%1 cannot be made: %2 is not a folder</source>
        <translation>%1 lässt sich nicht anlegen: %2 ist kein Ordner</translation>
    </message>
    <message>
        <source>%1 cannot be made: %2 may not be written</source>
        <translation>%1 lässt sich nicht anlegen: in %2 darf nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the first copy of them cannot be written in %1</source>
        <translation>ihre erste Kopie lässt sich nicht in %1 schreiben</translation>
    </message>
</context>
<context>
    <name>LinkSave</name>
    <message>
        <source>the link file kept changing (another program is writing it)</source>
        <translation>die Linkdatei hat sich immer wieder geändert (ein anderes Programm schreibt hinein)</translation>
    </message>
    <message>
        <source>the change cannot be stored in the link file</source>
        <translation>die Änderung lässt sich nicht in der Linkdatei speichern</translation>
    </message>
    <message>
        <source>the link file now holds %1 link where it held %2 (another program may be writing it), so it was not written over</source>
        <translation>die Linkdatei enthält jetzt %1 Link statt zuvor %2 (vielleicht schreibt gerade ein anderes Programm hinein), daher wurde sie nicht überschrieben</translation>
    </message>
    <message>
        <source>the link file now holds %1 links where it held %2 (another program may be writing it), so it was not written over</source>
        <translation>die Linkdatei enthält jetzt %1 Links statt zuvor %2 (vielleicht schreibt gerade ein anderes Programm hinein), daher wurde sie nicht überschrieben</translation>
    </message>
    <message>
        <source>page %1, slot %2 changed on disk meanwhile (it holds &quot;%3&quot;), so it was not replaced</source>
        <translation>Platz %2 auf Seite %1 wurde inzwischen auf der Festplatte geändert (er enthält „%3“), daher wurde er nicht ersetzt</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Perchly-Blue cannot save your settings; changes last until it ends.</source>
        <translation>Perchly-Blue kann Ihre Einstellungen nicht speichern; Änderungen gelten nur bis zum Beenden.</translation>
    </message>
    <message>
        <source>Perchly-Blue cannot save your settings; changes last until it ends: %1.</source>
        <translation>Perchly-Blue kann Ihre Einstellungen nicht speichern; Änderungen gelten nur bis zum Beenden: %1.</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Are you sure you want to exit Perchly?</source>
        <translation>Möchten Sie Perchly wirklich beenden?</translation>
    </message>
    <message>
        <source>Perchly-Blue cannot keep your links: %1. Links you add are not saved.</source>
        <translation>Perchly-Blue kann Ihre Links nicht aufbewahren: %1. Links, die Sie hinzufügen, werden nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>ProgramModule</name>
    <message>
        <source>not a module of this program</source>
        <translation>kein Modul dieses Programms</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <source>a module of another build: interface %1, not %2</source>
        <translation>ein Modul eines anderen Builds: Schnittstelle %1, nicht %2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>cannot be written, its folder %1 refuses (%2)</source>
        <translation>lässt sich nicht schreiben, ihr Ordner %1 verweigert es (%2)</translation>
    </message>
    <message>
        <source>could not be written to disk</source>
        <translation>konnte nicht auf den Datenträger geschrieben werden</translation>
    </message>
    <message>
        <source>: it is left alone, and the defaults are used</source>
        <translation>: sie bleibt unverändert, und die Voreinstellungen gelten</translation>
    </message>
    <message>
        <source>: changed settings are not saved</source>
        <translation>: geänderte Einstellungen werden nicht gespeichert</translation>
    </message>
    <message>
        <source>has a lock file that is not a small regular file</source>
        <translation>hat eine Sperrdatei, die keine kleine reguläre Datei ist</translation>
    </message>
    <message>
        <source>cannot be reached (%1)</source>
        <translation>ist nicht erreichbar (%1)</translation>
    </message>
    <message>
        <source>is a link to nothing usable (%1)</source>
        <translation>ist eine Verknüpfung auf nichts Brauchbares (%1)</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>is larger than %1 bytes</source>
        <translation>ist größer als %1 Byte</translation>
    </message>
    <message>
        <source>is read-only</source>
        <translation>ist schreibgeschützt</translation>
    </message>
    <message>
        <source>could not be read: it was kept as %1, and the defaults are used</source>
        <translation>ließ sich nicht lesen: sie wurde als %1 aufbewahrt, und die Voreinstellungen gelten</translation>
    </message>
    <message>
        <source>could not be read: it is left as it is and not written, and the defaults are used</source>
        <translation>ließ sich nicht lesen: sie bleibt, wie sie ist, wird nicht geschrieben, und die Voreinstellungen gelten</translation>
    </message>
    <message>
        <source>the settings file %1 %2</source>
        <translation>die Einstellungsdatei %1 %2</translation>
    </message>
    <message>
        <source>could not be read and is not written over: changed settings are not saved</source>
        <translation>ließ sich nicht lesen und wird nicht überschrieben: geänderte Einstellungen werden nicht gespeichert</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>the chord in the settings is no chord: %1 it is.</source>
        <translation>die Tastenkombination in den Einstellungen ist keine: es gilt %1.</translation>
    </message>
    <message>
        <source>%1 is held by another program: a click on the tab gives it the keyboard.</source>
        <translation>%1 ist von einem anderen Programm belegt: ein Klick auf den Reiter gibt ihm die Tastatur.</translation>
    </message>
    <message>
        <source>the session bus does not answer: the tab starts without it, so screen readers do not reach the tab.</source>
        <translation>der Sitzungsbus antwortet nicht: der Reiter startet ohne ihn, daher erreichen Bildschirmleser den Reiter nicht.</translation>
    </message>
</context>
<context>
    <name>TabCommands</name>
    <message>
        <source>the tab is busy sliding</source>
        <translation>der Reiter gleitet gerade</translation>
    </message>
    <message>
        <source>the add-link dialog is open</source>
        <translation>der Dialog zum Hinzufügen eines Links ist offen</translation>
    </message>
    <message>
        <source>the tab is waiting for the answer to its question</source>
        <translation>der Reiter wartet auf die Antwort auf seine Frage</translation>
    </message>
    <message>
        <source>slot %1 is empty</source>
        <translation>Platz %1 ist leer</translation>
    </message>
    <message>
        <source>the page shown has no empty slot</source>
        <translation>die gezeigte Seite hat keinen leeren Platz</translation>
    </message>
    <message>
        <source>the tab is ending</source>
        <translation>der Reiter wird gerade beendet</translation>
    </message>
    <message>
        <source>slot takes a number from 1 to %1</source>
        <translation>der Platz muss eine Zahl von 1 bis %1 sein</translation>
    </message>
    <message>
        <source>there is no slot %1: they go from 1 to %2</source>
        <translation>es gibt keinen Platz %1: sie reichen von 1 bis %2</translation>
    </message>
    <message>
        <source>page takes a number from 1 to %1</source>
        <translation>die Seite muss eine Zahl von 1 bis %1 sein</translation>
    </message>
    <message>
        <source>there is no page %1: they go from 1 to %2</source>
        <translation>es gibt keine Seite %1: sie reichen von 1 bis %2</translation>
    </message>
    <message>
        <source>the command is too long</source>
        <translation>der Befehl ist zu lang</translation>
    </message>
    <message>
        <source>add-link takes an address</source>
        <translation>add-link erwartet eine Adresse</translation>
    </message>
    <message>
        <source>the address holds a control character or a space at an end</source>
        <translation>die Adresse enthält ein Steuerzeichen oder ein Leerzeichen am Anfang oder Ende</translation>
    </message>
    <message>
        <source>the title is empty or holds a control character</source>
        <translation>der Titel ist leer oder enthält ein Steuerzeichen</translation>
    </message>
    <message>
        <source>unknown command (toggle, open-slot N, page N, add-link URL, quit)</source>
        <translation>unbekannter Befehl (toggle, open-slot N, page N, add-link URL, quit)</translation>
    </message>
</context>
<context>
    <name>TrustedFile</name>
    <message>
        <source>it belongs to another user</source>
        <translation>die Datei gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>it may be written by others</source>
        <translation>andere dürfen in die Datei schreiben</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>das ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it changed while it was looked at</source>
        <translation>die Datei hat sich während der Prüfung geändert</translation>
    </message>
    <message>
        <source>its folder belongs to another user</source>
        <translation>ihr Ordner gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>its folder may be written by others</source>
        <translation>andere dürfen in ihren Ordner schreiben</translation>
    </message>
    <message>
        <source>its folder: %2</source>
        <translation>ihr Ordner: %2</translation>
    </message>
    <message>
        <source>its target %1 belongs to another user</source>
        <translation>ihr Ziel %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>its target %1 may be written by others</source>
        <translation>andere dürfen in ihr Ziel %1 schreiben</translation>
    </message>
    <message>
        <source>its target %1 is not a regular file</source>
        <translation>ihr Ziel %1 ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>its target %1 changed while it was looked at</source>
        <translation>ihr Ziel %1 hat sich während der Prüfung geändert</translation>
    </message>
    <message>
        <source>the folder of its target %1 belongs to another user</source>
        <translation>der Ordner ihres Ziels %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>the folder of its target %1 may be written by others</source>
        <translation>andere dürfen in den Ordner ihres Ziels %1 schreiben</translation>
    </message>
    <message>
        <source>the folder of its target %1: %2</source>
        <translation>der Ordner ihres Ziels %1: %2</translation>
    </message>
    <message>
        <source>its target: %2</source>
        <translation>ihr Ziel: %2</translation>
    </message>
    <message>
        <source>not an absolute path</source>
        <translation>kein absoluter Pfad</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Would you like to download the updated version of Perchly?</source>
        <translation>Möchten Sie die neue Version von Perchly herunterladen?</translation>
    </message>
    <message>
        <source>the update check is skipped: %1 cannot be used (%2)</source>
        <translation>die Suche nach Aktualisierungen entfällt: %1 ist nicht verwendbar (%2)</translation>
    </message>
    <message>
        <source>it cannot be started: %1</source>
        <translation>das Programm lässt sich nicht starten: %1</translation>
    </message>
    <message>
        <source>a fetch helper of another build</source>
        <translation>ein Abrufhelfer eines anderen Builds</translation>
    </message>
    <message>
        <source>not a fetch helper of this program</source>
        <translation>kein Abrufhelfer dieses Programms</translation>
    </message>
</context>
<context>
    <name>WebPages</name>
    <message>
        <source>No web browser could be started for %1. Install one (or xdg-utils) and set it as the default browser.</source>
        <translation>Für %1 konnte kein Webbrowser gestartet werden. Installieren Sie einen (oder xdg-utils) und legen Sie ihn als Standardbrowser fest.</translation>
    </message>
</context>
</TS>
