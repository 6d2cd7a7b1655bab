<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AddLinkDialog</name>
    <message>
        <source>The link could not be saved: %1.

Your entry is still here.</source>
        <translation>No se pudo guardar el enlace: %1.

Lo que escribió sigue aquí.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Please begin your URL with http:// or https://</source>
        <translation>Empiece la dirección con http:// o https://</translation>
    </message>
    <message>
        <source>The link file now holds %1 link; it held %2 when it was last read. Another program may be writing it.

Save your link into the file as it is now?</source>
        <translation>El archivo de enlaces contiene ahora %1 enlace; tenía %2 cuando se leyó por última vez. Puede que otro programa lo esté escribiendo.

¿Guardar su enlace en el archivo tal como está ahora?</translation>
    </message>
    <message>
        <source>The link file now holds %1 links; it held %2 when it was last read. Another program may be writing it.

Save your link into the file as it is now?</source>
        <translation>El archivo de enlaces contiene ahora %1 enlaces; tenía %2 cuando se leyó por última vez. Puede que otro programa lo esté escribiendo.

¿Guardar su enlace en el archivo tal como está ahora?</translation>
    </message>
    <message>
        <source>This slot was changed on disk since the dialog showed it. It now holds:

%1
%2

Replace it with yours? No keeps the one on disk.</source>
        <translation>Esta casilla cambió en el disco desde que el diálogo la mostró. Ahora contiene:

%1
%2

¿Reemplazarla por la suya? No conserva la del disco.</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>the program&apos;s path cannot be written into a desktop entry: %1</source>
        <translation>la ruta del programa no se puede escribir en una entrada de escritorio: %1</translation>
    </message>
    <message>
        <source>cannot make its folder</source>
        <translation>no se puede crear su carpeta</translation>
    </message>
    <message>
        <source>cannot be written (not a file, read-only, or a broken link)</source>
        <translation>no se puede escribir (no es un archivo, es de solo lectura o es un enlace roto)</translation>
    </message>
    <message>
        <source>not a file, left alone</source>
        <translation>no es un archivo, se deja como está</translation>
    </message>
</context>
<context>
    <name>BookmarkFiles</name>
    <message>
        <source>%1 cannot be found</source>
        <translation>no se encuentra %1</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 no es un archivo normal</translation>
    </message>
    <message>
        <source>%1 is larger than %2</source>
        <translation>%1 ocupa más de %2</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>no se puede leer %1</translation>
    </message>
    <message>
        <source>%1 is binary, not a bookmarks file</source>
        <translation>%1 es binario, no un archivo de marcadores</translation>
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
        <translation>No se exportó nada: %1.</translation>
    </message>
    <message>
        <source>Exported the nine pages of %1 to %2.</source>
        <translation>Se exportaron las nueve páginas de %1 a %2.</translation>
    </message>
    <message>
        <source>more than nine folders, and there are nine pages</source>
        <translation>más de nueve carpetas para nueve páginas</translation>
    </message>
    <message>
        <source>already on the page</source>
        <translation>ya está en la página</translation>
    </message>
    <message>
        <source>past the first ten links of its folder</source>
        <translation>después de los diez primeros enlaces de su carpeta</translation>
    </message>
    <message>
        <source>page full</source>
        <translation>página llena</translation>
    </message>
    <message>
        <source>Nothing imported: %1.</source>
        <translation>No se importó nada: %1.</translation>
    </message>
    <message>
        <source>Nothing imported: no link found a place.</source>
        <translation>No se importó nada: ningún enlace encontró sitio.</translation>
    </message>
    <message>
        <source>Imported 1 link:</source>
        <translation>Se importó 1 enlace:</translation>
    </message>
    <message>
        <source>Imported %1 links:</source>
        <translation>Se importaron %1 enlaces:</translation>
    </message>
    <message>
        <source>Skipped %1:</source>
        <translation>Se omitieron %1:</translation>
    </message>
    <message>
        <source>the link file cannot be written: %1</source>
        <translation>no se puede escribir el archivo de enlaces: %1</translation>
    </message>
    <message>
        <source>the link file cannot be used: %1</source>
        <translation>no se puede usar el archivo de enlaces: %1</translation>
    </message>
    <message>
        <source>the link file was not written: %1</source>
        <translation>no se escribió el archivo de enlaces: %1</translation>
    </message>
    <message>
        <source>Left out %1:</source>
        <translation>Se dejaron fuera %1:</translation>
    </message>
    <message>
        <source>cut off by the end of the file</source>
        <translation>cortado por el final del archivo</translation>
    </message>
    <message>
        <source>address holds a line break</source>
        <translation>la dirección contiene un salto de línea</translation>
    </message>
    <message>
        <source>address holds a control character</source>
        <translation>la dirección contiene un carácter de control</translation>
    </message>
    <message>
        <source>not a web address</source>
        <translation>no es una dirección web</translation>
    </message>
    <message>
        <source>address longer than %1 bytes</source>
        <translation>la dirección ocupa más de %1 bytes</translation>
    </message>
    <message>
        <source>it holds more than %1 links or %2 folders</source>
        <translation>contiene más de %1 enlaces o %2 carpetas</translation>
    </message>
    <message>
        <source>its folders are nested more than %1 deep</source>
        <translation>sus carpetas están anidadas en más de %1 niveles</translation>
    </message>
    <message>
        <source>it is not a bookmarks file (no &lt;!DOCTYPE NETSCAPE-Bookmark-file-1&gt; and no folder list)</source>
        <translation>no es un archivo de marcadores (no tiene &lt;!DOCTYPE NETSCAPE-Bookmark-file-1&gt; ni lista de carpetas)</translation>
    </message>
    <message>
        <source>Heart</source>
        <translation>Corazón</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Estrella</translation>
    </message>
    <message>
        <source>Lightning bolt</source>
        <translation>Rayo</translation>
    </message>
    <message>
        <source>Exclamation mark</source>
        <translation>Signo de exclamación</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Punto</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Cruz</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>Llama</translation>
    </message>
    <message>
        <source>Double chevron</source>
        <translation>Doble cheurón</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triángulo</translation>
    </message>
    <message>
        <source>page %1 (%2), slot %3</source>
        <translation>página %1 (%2), casilla %3</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Your web links on a small tab at the edge of the screen</source>
        <translation>Sus enlaces web en una pequeña pestaña en el borde de la pantalla</translation>
    </message>
    <message>
        <source>Try --help.</source>
        <translation>Pruebe --help.</translation>
    </message>
    <message>
        <source>Autostart on: %1</source>
        <translation>Inicio automático activado: %1</translation>
    </message>
    <message>
        <source>Autostart off: removed %1</source>
        <translation>Inicio automático desactivado: se eliminó %1</translation>
    </message>
    <message>
        <source>Autostart off: there was no entry at %1</source>
        <translation>Inicio automático desactivado: no había ninguna entrada en %1</translation>
    </message>
    <message>
        <source>--autostart takes on or off, not &apos;%1&apos;</source>
        <translation>--autostart admite on u off, no «%1»</translation>
    </message>
    <message>
        <source>Start Perchly-Blue when you log in (on) or not (off).</source>
        <translation>Iniciar Perchly-Blue al iniciar sesión (on) o no (off).</translation>
    </message>
    <message>
        <source>Print the path of the link file in use.</source>
        <translation>Mostrar la ruta del archivo de enlaces en uso.</translation>
    </message>
    <message>
        <source>Fill empty slots from a browser&apos;s bookmarks file (HTML).</source>
        <translation>Llenar las casillas vacías con el archivo de marcadores de un navegador (HTML).</translation>
    </message>
    <message>
        <source>file</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>Write the nine pages as a bookmarks file (HTML) a browser imports.</source>
        <translation>Escribir las nueve páginas como archivo de marcadores (HTML) que un navegador puede importar.</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Muestra la ayuda sobre las opciones de la línea de órdenes.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argumento inesperado «%1»</translation>
    </message>
    <message>
        <source>one option at a time</source>
        <translation>solo una opción cada vez</translation>
    </message>
    <message>
        <source>no folder for the autostart entry: neither XDG_CONFIG_HOME nor HOME names one</source>
        <translation>no hay carpeta para la entrada de inicio automático: ni XDG_CONFIG_HOME ni HOME indican ninguna</translation>
    </message>
    <message>
        <source>the chord could not be stored</source>
        <translation>no se pudo guardar la combinación de teclas</translation>
    </message>
    <message>
        <source>Chord: %1 (a running tab takes it at its next start)</source>
        <translation>Combinación de teclas: %1 (una pestaña en marcha la adopta en su próximo inicio)</translation>
    </message>
    <message>
        <source>Set the keys that bring the tab out for the keyboard (default %1).</source>
        <translation>Establecer las teclas que despliegan la pestaña para el teclado (por omisión %1).</translation>
    </message>
    <message>
        <source>KEYS</source>
        <translation>TECLAS</translation>
    </message>
    <message>
        <source>Slide the running tab out, or back in when it is open.</source>
        <translation>Desplegar la pestaña en marcha o recogerla si está abierta.</translation>
    </message>
    <message>
        <source>Open slot N (1 to %1) of the page shown.</source>
        <translation>Abrir la casilla N (1 a %1) de la página mostrada.</translation>
    </message>
    <message>
        <source>Show page N (1 to %1).</source>
        <translation>Mostrar la página N (1 a %1).</translation>
    </message>
    <message>
        <source>Open the add-link dialog for the first empty slot, filled with URL.</source>
        <translation>Abrir el diálogo para añadir enlaces en la primera casilla vacía, rellenado con URL.</translation>
    </message>
    <message>
        <source>End the running tab without asking.</source>
        <translation>Cerrar la pestaña en marcha sin preguntar.</translation>
    </message>
    <message>
        <source>With --add-link: the name the dialog shows.</source>
        <translation>Con --add-link: el nombre que muestra el diálogo.</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXTO</translation>
    </message>
    <message>
        <source>the address or the title holds a control character</source>
        <translation>la dirección o el título contiene un carácter de control</translation>
    </message>
    <message>
        <source>--title goes with --add-link</source>
        <translation>--title va con --add-link</translation>
    </message>
</context>
<context>
    <name>ControlDescriptions</name>
    <message>
        <source>%1: on</source>
        <translation>%1: activado</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1: desactivado</translation>
    </message>
    <message>
        <source>Slot %1: empty</source>
        <translation>Casilla %1: vacía</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>Casilla %1: %2</translation>
    </message>
    <message>
        <source>Edit slot %1</source>
        <translation>Editar la casilla %1</translation>
    </message>
    <message>
        <source>Add a link to slot %1</source>
        <translation>Añadir un enlace a la casilla %1</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Página %1</translation>
    </message>
    <message>
        <source>Stay on top</source>
        <translation>Siempre visible</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Sonido</translation>
    </message>
    <message>
        <source>Open on pointing</source>
        <translation>Abrir al señalar</translation>
    </message>
    <message>
        <source>Auto-retract</source>
        <translation>Recogida automática</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>Nueva versión</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>Productos</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Descargas</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Página de inicio</translation>
    </message>
    <message>
        <source>Web address</source>
        <translation>Dirección web</translation>
    </message>
    <message>
        <source>Link name</source>
        <translation>Nombre del enlace</translation>
    </message>
</context>
<context>
    <name>DisplayGuard</name>
    <message>
        <source>Perchly-Blue needs an X display (or Xwayland in a Wayland session): DISPLAY is not set</source>
        <translation>Perchly-Blue necesita una pantalla X (o Xwayland en una sesión Wayland): DISPLAY no está definida</translation>
    </message>
    <message>
        <source>Perchly-Blue needs an X display (or Xwayland in a Wayland session): cannot open %1</source>
        <translation>Perchly-Blue necesita una pantalla X (o Xwayland en una sesión Wayland): no se puede abrir %1</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>%1 is a symbolic link to nothing</source>
        <translation>%1 es un enlace simbólico que no lleva a nada</translation>
    </message>
    <message>
        <source>its folder %1 does not exist</source>
        <translation>su carpeta %1 no existe</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 no es un archivo normal</translation>
    </message>
    <message>
        <source>%1 is read-only</source>
        <translation>%1 es de solo lectura</translation>
    </message>
    <message>
        <source>its folder %1 is not writable</source>
        <translation>no se permite escribir en su carpeta %1</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>no se puede leer %1</translation>
    </message>
    <message>
        <source>the disk that holds %1 is full</source>
        <translation>el disco que contiene %1 está lleno</translation>
    </message>
    <message>
        <source>%1: the disk did not take the write</source>
        <translation>%1: el disco no aceptó la escritura</translation>
    </message>
</context>
<context>
    <name>GlobalKeys</name>
    <message>
        <source>Open slot %1</source>
        <translation>Abrir la casilla %1</translation>
    </message>
    <message>
        <source>Show the tab for the keyboard</source>
        <translation>Mostrar la pestaña para el teclado</translation>
    </message>
    <message>
        <source>the desktop&apos;s global shortcuts cannot be used (%1): the keypad and the chord work as in an X11 session.</source>
        <translation>no se pueden usar los atajos globales del escritorio (%1): el teclado numérico y la combinación de teclas funcionan como en una sesión X11.</translation>
    </message>
    <message>
        <source>it did not answer</source>
        <translation>el servicio no respondió</translation>
    </message>
    <message>
        <source>the desktop&apos;s shortcut service went away</source>
        <translation>el servicio de atajos del escritorio desapareció</translation>
    </message>
    <message>
        <source>it went away</source>
        <translation>el servicio desapareció</translation>
    </message>
    <message>
        <source>its version is no number</source>
        <translation>la versión del servicio no es un número</translation>
    </message>
    <message>
        <source>its answers cannot be heard</source>
        <translation>las respuestas del servicio no llegan</translation>
    </message>
    <message>
        <source>it refused the session (%1)</source>
        <translation>el servicio rechazó la sesión (%1)</translation>
    </message>
    <message>
        <source>it refused the shortcuts (%1)</source>
        <translation>el servicio rechazó los atajos (%1)</translation>
    </message>
    <message>
        <source>it answered nonsense</source>
        <translation>el servicio respondió algo sin sentido</translation>
    </message>
    <message>
        <source>it refused the session (response %1)</source>
        <translation>el servicio rechazó la sesión (respuesta %1)</translation>
    </message>
    <message>
        <source>it refused the shortcuts (response %1)</source>
        <translation>el servicio rechazó los atajos (respuesta %1)</translation>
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
        <translation>uso: perchly-ini ARCHIVO get SECCIÓN CLAVE
     perchly-ini ARCHIVO set SECCIÓN CLAVE VALOR
     perchly-ini ARCHIVO delkey SECCIÓN CLAVE
     perchly-ini ARCHIVO delsec SECCIÓN
     perchly-ini ARCHIVO keys SECCIÓN
     perchly-ini ARCHIVO sections
     perchly-ini ARCHIVO links
     perchly-ini --link-file [CARPETA_PROGRAMA]
       el archivo de enlaces que el programa de CARPETA_PROGRAMA usa para este usuario
       (por omisión: la carpeta de perchly-ini, instalado junto al programa)
     perchly-ini ARCHIVO import-bookmarks HTML
     perchly-ini ARCHIVO export-bookmarks HTML
estado de salida: 0 hecho, 1 escritura fallida o ARCHIVO inutilizable (una línea dice por qué), 2 uso
</translation>
    </message>
    <message>
        <source>missing FILE or command</source>
        <translation>falta ARCHIVO u orden</translation>
    </message>
    <message>
        <source>bad command or argument count: %1</source>
        <translation>orden o número de argumentos incorrecto: %1</translation>
    </message>
    <message>
        <source>not written: %1</source>
        <translation>no escrito: %1</translation>
    </message>
    <message>
        <source>Nothing exported: %1.</source>
        <translation>No se exportó nada: %1.</translation>
    </message>
</context>
<context>
    <name>InstanceGate</name>
    <message>
        <source>no folder of this user&apos;s alone can hold the hand-over socket: this instance runs on its own, and later starts will not find it</source>
        <translation>ninguna carpeta exclusiva de este usuario puede alojar el socket de traspaso: esta instancia funciona por su cuenta y los inicios posteriores no la encontrarán</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s alone (owner, mode 0700, no link): it is not used</source>
        <translation>%1 no es una carpeta exclusiva de este usuario (propietario, modo 0700, sin enlace): no se usa</translation>
    </message>
    <message>
        <source>cannot take the start lock %1 (%2): its folder is not used</source>
        <translation>no se puede tomar el bloqueo de inicio %1 (%2): no se usa su carpeta</translation>
    </message>
    <message>
        <source>%1 is held by a program that does not answer as Perchly-Blue: it is left alone</source>
        <translation>%1 lo ocupa un programa que no responde como Perchly-Blue: se deja como está</translation>
    </message>
    <message>
        <source>cannot reach %1: the path is too long</source>
        <translation>no se puede llegar a %1: la ruta es demasiado larga</translation>
    </message>
    <message>
        <source>cannot make a socket (%1)</source>
        <translation>no se puede crear un socket (%1)</translation>
    </message>
    <message>
        <source>%1 belongs to another user: it is left alone</source>
        <translation>%1 pertenece a otro usuario: se deja como está</translation>
    </message>
    <message>
        <source>cannot serve at %1: the path is too long</source>
        <translation>no se puede escuchar en %1: la ruta es demasiado larga</translation>
    </message>
    <message>
        <source>cannot serve at %1 (%2)</source>
        <translation>no se puede escuchar en %1 (%2)</translation>
    </message>
    <message>
        <source>the tab is too busy to hear the command</source>
        <translation>la pestaña está demasiado ocupada para recibir la orden</translation>
    </message>
    <message>
        <source>the tab did not answer the command</source>
        <translation>la pestaña no respondió a la orden</translation>
    </message>
    <message>
        <source>the tab is too busy to answer</source>
        <translation>la pestaña está demasiado ocupada para responder</translation>
    </message>
    <message>
        <source>the tab takes no commands</source>
        <translation>la pestaña no acepta órdenes</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>sin respuesta</translation>
    </message>
</context>
<context>
    <name>KeyChord</name>
    <message>
        <source>a chord is modifiers and one key, such as %1</source>
        <translation>una combinación de teclas consta de modificadores y una tecla, por ejemplo %1</translation>
    </message>
    <message>
        <source>the key %1 cannot be chosen: a letter, a digit or F1 to F12</source>
        <translation>no se puede elegir la tecla %1: una letra, un dígito o de F1 a F12</translation>
    </message>
    <message>
        <source>a chord needs Ctrl, Alt or Super</source>
        <translation>una combinación de teclas necesita Ctrl, Alt o Super</translation>
    </message>
    <message>
        <source>unknown modifier %1 (Ctrl, Alt, Shift, Super)</source>
        <translation>modificador desconocido %1 (Ctrl, Alt, Shift, Super)</translation>
    </message>
    <message>
        <source>the modifier %1 is named twice</source>
        <translation>el modificador %1 aparece dos veces</translation>
    </message>
</context>
<context>
    <name>LinkDrop</name>
    <message>
        <source>This page has no empty slot for the link. Drop it on a slot to put it in that slot&apos;s place.</source>
        <translation>Esta página no tiene ninguna casilla vacía para el enlace. Suéltelo sobre una casilla para ponerlo en su lugar.</translation>
    </message>
</context>
<context>
    <name>LinkFile</name>
    <message>
        <source>%1: larger than %2 MiB, so it is read as empty and never written</source>
        <translation>%1: ocupa más de %2 MiB, así que se lee como vacío y nunca se escribe</translation>
    </message>
    <message>
        <source>%1: another save of it did not finish within %2 s, so this one was not made</source>
        <translation>%1: otro guardado del archivo no terminó en %2 s, así que este no se hizo</translation>
    </message>
    <message>
        <source>%1: not a regular file, so it is read as empty and never written</source>
        <translation>%1: no es un archivo normal, así que se lee como vacío y nunca se escribe</translation>
    </message>
    <message>
        <source>%1: cannot be read, so it is read as empty and never written</source>
        <translation>%1: no se puede leer, así que se lee como vacío y nunca se escribe</translation>
    </message>
</context>
<context>
    <name>LinkLocation</name>
    <message>
        <source>there is no folder for them: neither XDG_DATA_HOME nor HOME names one</source>
        <translation>no hay carpeta para ellos: ni XDG_DATA_HOME ni HOME indican ninguna</translation>
    </message>
    <message>
        <source>%1 cannot be made</source>
        <translation>no se puede crear %1</translation>
    </message>
    <message>
        <source>%1 cannot be made: %2 is not a folder</source>
        <translation>no se puede crear %1: %2 no es una carpeta</translation>
    </message>
    <message>
        <source>%1 cannot be made: %2 may not be written</source>
        <translation>no se puede crear %1: no se permite escribir en %2</translation>
    </message>
    <message>
        <source>the first copy of them cannot be written in %1</source>
        <translation>no se puede escribir su primera copia en %1</translation>
    </message>
</context>
<context>
    <name>LinkSave</name>
    <message>
        <source>the link file kept changing (another program is writing it)</source>
        <translation>el archivo de enlaces no dejaba de cambiar (otro programa lo está escribiendo)</translation>
    </message>
    <message>
        <source>the change cannot be stored in the link file</source>
        <translation>el cambio no se puede guardar en el archivo de enlaces</translation>
    </message>
    <message>
        <source>the link file now holds %1 link where it held %2 (another program may be writing it), so it was not written over</source>
        <translation>el archivo de enlaces contiene ahora %1 enlace en lugar de %2 (quizá otro programa lo esté escribiendo), así que no se sobrescribió</translation>
    </message>
    <message>
        <source>the link file now holds %1 links where it held %2 (another program may be writing it), so it was not written over</source>
        <translation>el archivo de enlaces contiene ahora %1 enlaces en lugar de %2 (quizá otro programa lo esté escribiendo), así que no se sobrescribió</translation>
    </message>
    <message>
        <source>page %1, slot %2 changed on disk meanwhile (it holds &quot;%3&quot;), so it was not replaced</source>
        <translation>la casilla %2 de la página %1 cambió en el disco mientras tanto (contiene «%3»), así que no se reemplazó</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Perchly-Blue cannot save your settings; changes last until it ends.</source>
        <translation>Perchly-Blue no puede guardar sus ajustes; los cambios duran hasta que se cierre.</translation>
    </message>
    <message>
        <source>Perchly-Blue cannot save your settings; changes last until it ends: %1.</source>
        <translation>Perchly-Blue no puede guardar sus ajustes; los cambios duran hasta que se cierre: %1.</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Are you sure you want to exit Perchly?</source>
        <translation>¿Seguro que desea salir de Perchly?</translation>
    </message>
    <message>
        <source>Perchly-Blue cannot keep your links: %1. Links you add are not saved.</source>
        <translation>Perchly-Blue no puede guardar sus enlaces: %1. Los enlaces que añada no se guardan.</translation>
    </message>
</context>
<context>
    <name>ProgramModule</name>
    <message>
        <source>not a module of this program</source>
        <translation>no es un módulo de este programa</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <source>a module of another build: interface %1, not %2</source>
        <translation>un módulo de otra compilación: interfaz %1, no %2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>cannot be written, its folder %1 refuses (%2)</source>
        <translation>no se puede escribir, su carpeta %1 lo impide (%2)</translation>
    </message>
    <message>
        <source>could not be written to disk</source>
        <translation>no se pudo escribir en el disco</translation>
    </message>
    <message>
        <source>: it is left alone, and the defaults are used</source>
        <translation>: se deja como está y se usan los valores predeterminados</translation>
    </message>
    <message>
        <source>: changed settings are not saved</source>
        <translation>: los ajustes cambiados no se guardan</translation>
    </message>
    <message>
        <source>has a lock file that is not a small regular file</source>
        <translation>tiene un archivo de bloqueo que no es un archivo normal pequeño</translation>
    </message>
    <message>
        <source>cannot be reached (%1)</source>
        <translation>no es accesible (%1)</translation>
    </message>
    <message>
        <source>is a link to nothing usable (%1)</source>
        <translation>es un enlace a nada utilizable (%1)</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>is larger than %1 bytes</source>
        <translation>ocupa más de %1 bytes</translation>
    </message>
    <message>
        <source>is read-only</source>
        <translation>es de solo lectura</translation>
    </message>
    <message>
        <source>could not be read: it was kept as %1, and the defaults are used</source>
        <translation>no se pudo leer: se conservó como %1 y se usan los valores predeterminados</translation>
    </message>
    <message>
        <source>could not be read: it is left as it is and not written, and the defaults are used</source>
        <translation>no se pudo leer: se deja como está, no se escribe y se usan los valores predeterminados</translation>
    </message>
    <message>
        <source>the settings file %1 %2</source>
        <translation>el archivo de ajustes %1 %2</translation>
    </message>
    <message>
        <source>could not be read and is not written over: changed settings are not saved</source>
        <translation>no se pudo leer y no se sobrescribe: los ajustes cambiados no se guardan</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>the chord in the settings is no chord: %1 it is.</source>
        <translation>la combinación de teclas de los ajustes no es válida: se usa %1.</translation>
    </message>
    <message>
        <source>%1 is held by another program: a click on the tab gives it the keyboard.</source>
        <translation>%1 lo ocupa otro programa: un clic en la pestaña le da el teclado.</translation>
    </message>
    <message>
        <source>the session bus does not answer: the tab starts without it, so screen readers do not reach the tab.</source>
        <translation>el bus de sesión no responde: la pestaña arranca sin él, así que los lectores de pantalla no llegan a la pestaña.</translation>
    </message>
</context>
<context>
    <name>TabCommands</name>
    <message>
        <source>the tab is busy sliding</source>
        <translation>la pestaña se está deslizando</translation>
    </message>
    <message>
        <source>the add-link dialog is open</source>
        <translation>el diálogo para añadir enlaces está abierto</translation>
    </message>
    <message>
        <source>the tab is waiting for the answer to its question</source>
        <translation>la pestaña espera la respuesta a su pregunta</translation>
    </message>
    <message>
        <source>slot %1 is empty</source>
        <translation>la casilla %1 está vacía</translation>
    </message>
    <message>
        <source>the page shown has no empty slot</source>
        <translation>la página mostrada no tiene ninguna casilla vacía</translation>
    </message>
    <message>
        <source>the tab is ending</source>
        <translation>la pestaña se está cerrando</translation>
    </message>
    <message>
        <source>slot takes a number from 1 to %1</source>
        <translation>la casilla debe ser un número del 1 al %1</translation>
    </message>
    <message>
        <source>there is no slot %1: they go from 1 to %2</source>
        <translation>no existe la casilla %1: van del 1 al %2</translation>
    </message>
    <message>
        <source>page takes a number from 1 to %1</source>
        <translation>la página debe ser un número del 1 al %1</translation>
    </message>
    <message>
        <source>there is no page %1: they go from 1 to %2</source>
        <translation>no existe la página %1: van de la 1 a la %2</translation>
    </message>
    <message>
        <source>the command is too long</source>
        <translation>la orden es demasiado larga</translation>
    </message>
    <message>
        <source>add-link takes an address</source>
        <translation>add-link necesita una dirección</translation>
    </message>
    <message>
        <source>the address holds a control character or a space at an end</source>
        <translation>la dirección contiene un carácter de control o un espacio al principio o al final</translation>
    </message>
    <message>
        <source>the title is empty or holds a control character</source>
        <translation>el título está vacío o contiene un carácter de control</translation>
    </message>
    <message>
        <source>unknown command (toggle, open-slot N, page N, add-link URL, quit)</source>
        <translation>orden desconocida (toggle, open-slot N, page N, add-link URL, quit)</translation>
    </message>
</context>
<context>
    <name>TrustedFile</name>
    <message>
        <source>it belongs to another user</source>
        <translation>el archivo pertenece a otro usuario</translation>
    </message>
    <message>
        <source>it may be written by others</source>
        <translation>otros pueden escribir en el archivo</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it changed while it was looked at</source>
        <translation>el archivo cambió mientras se examinaba</translation>
    </message>
    <message>
        <source>its folder belongs to another user</source>
        <translation>su carpeta pertenece a otro usuario</translation>
    </message>
    <message>
        <source>its folder may be written by others</source>
        <translation>otros pueden escribir en su carpeta</translation>
    </message>
    <message>
        <source>its folder: %2</source>
        <translation>su carpeta: %2</translation>
    </message>
    <message>
        <source>its target %1 belongs to another user</source>
        <translation>su destino %1 pertenece a otro usuario</translation>
    </message>
    <message>
        <source>its target %1 may be written by others</source>
        <translation>otros pueden escribir en su destino %1</translation>
    </message>
    <message>
        <source>its target %1 is not a regular file</source>
        <translation>su destino %1 no es un archivo normal</translation>
    </message>
    <message>
        <source>its target %1 changed while it was looked at</source>
        <translation>su destino %1 cambió mientras se examinaba</translation>
    </message>
    <message>
        <source>the folder of its target %1 belongs to another user</source>
        <translation>la carpeta de su destino %1 pertenece a otro usuario</translation>
    </message>
    <message>
        <source>the folder of its target %1 may be written by others</source>
        <translation>otros pueden escribir en la carpeta de su destino %1</translation>
    </message>
    <message>
        <source>the folder of its target %1: %2</source>
        <translation>la carpeta de su destino %1: %2</translation>
    </message>
    <message>
        <source>its target: %2</source>
        <translation>su destino: %2</translation>
    </message>
    <message>
        <source>not an absolute path</source>
        <translation>no es una ruta absoluta</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Would you like to download the updated version of Perchly?</source>
        <translation>¿Desea descargar la nueva versión de Perchly?</translation>
    </message>
    <message>
        <source>the update check is skipped: %1 cannot be used (%2)</source>
        <translation>se omite la búsqueda de actualizaciones: no se puede usar %1 (%2)</translation>
    </message>
    <message>
        <source>it cannot be started: %1</source>
        <translation>el programa no se puede iniciar: %1</translation>
    </message>
    <message>
        <source>a fetch helper of another build</source>
        <translation>un asistente de descarga de otra compilación</translation>
    </message>
    <message>
        <source>not a fetch helper of this program</source>
        <translation>no es un asistente de descarga de este programa</translation>
    </message>
</context>
<context>
    <name>WebPages</name>
    <message>
        <source>No web browser could be started for %1. Install one (or xdg-utils) and set it as the default browser.</source>
        <translation>No se pudo iniciar ningún navegador web para %1. Instale uno (o xdg-utils) y establézcalo como navegador predeterminado.</translation>
    </message>
</context>
</TS>
