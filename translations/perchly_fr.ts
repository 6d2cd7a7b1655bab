<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AddLinkDialog</name>
    <message>
        <source>The link could not be saved: %1.

Your entry is still here.</source>
        <translation>Le lien n’a pas pu être enregistré&#xa0;: %1.

Votre saisie est conservée.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Please begin your URL with http:// or https://</source>
        <translation>Veuillez commencer l’adresse par http:// ou https://</translation>
    </message>
    <message>
        <source>The link file now holds %1 link; it held %2 when it was last read. Another program may be writing it.

Save your link into the file as it is now?</source>
        <translation>Le fichier de liens contient maintenant %1 lien&#xa0;; il en contenait %2 à la dernière lecture. Un autre programme est peut-être en train de l’écrire.

Enregistrer votre lien dans le fichier tel qu’il est maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>The link file now holds %1 links; it held %2 when it was last read. Another program may be writing it.

Save your link into the file as it is now?</source>
        <translation>Le fichier de liens contient maintenant %1 liens&#xa0;; il en contenait %2 à la dernière lecture. Un autre programme est peut-être en train de l’écrire.

Enregistrer votre lien dans le fichier tel qu’il est maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>This slot was changed on disk since the dialog showed it. It now holds:

%1
%2

Replace it with yours? No keeps the one on disk.</source>
        <translation>Cet emplacement a été modifié sur le disque depuis que la boîte de dialogue l’a affiché. Il contient maintenant&#xa0;:

%1
%2

Le remplacer par le vôtre&#xa0;? Non garde celui du disque.</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>the program&apos;s path cannot be written into a desktop entry: %1</source>
        <translation>le chemin du programme ne peut pas figurer dans une entrée de bureau&#xa0;: %1</translation>
    </message>
    <message>
        <source>cannot make its folder</source>
        <translation>impossible de créer son dossier</translation>
    </message>
    <message>
        <source>cannot be written (not a file, read-only, or a broken link)</source>
        <translation>impossible de l’écrire (pas un fichier, en lecture seule ou lien brisé)</translation>
    </message>
    <message>
        <source>not a file, left alone</source>
        <translation>pas un fichier, laissé tel quel</translation>
    </message>
</context>
<context>
    <name>BookmarkFiles</name>
    <message>
        <source>%1 cannot be found</source>
        <translation>%1 est introuvable</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 is larger than %2</source>
        <translation>%1 dépasse %2</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 ne peut pas être lu</translation>
    </message>
    <message>
        <source>%1 is binary, not a bookmarks file</source>
        <translation>%1 est un fichier binaire, pas un fichier de marque-pages</translation>
    </message>
    <message>
        <source>%1 MiB</source>
        <translation>%1 Mio</translation>
    </message>
</context>
<context>
    <name>Bookmarks</name>
    <message>
        <source>Nothing exported: %1.</source>
        <translation>Rien n’a été exporté&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Exported the nine pages of %1 to %2.</source>
        <translation>Les neuf pages de %1 ont été exportées vers %2.</translation>
    </message>
    <message>
        <source>more than nine folders, and there are nine pages</source>
        <translation>plus de neuf dossiers pour neuf pages</translation>
    </message>
    <message>
        <source>already on the page</source>
        <translation>déjà sur la page</translation>
    </message>
    <message>
        <source>past the first ten links of its folder</source>
        <translation>au-delà des dix premiers liens de son dossier</translation>
    </message>
    <message>
        <source>page full</source>
        <translation>page pleine</translation>
    </message>
    <message>
        <source>Nothing imported: %1.</source>
        <translation>Rien n’a été importé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Nothing imported: no link found a place.</source>
        <translation>Rien n’a été importé&#xa0;: aucun lien n’a trouvé de place.</translation>
    </message>
    <message>
        <source>Imported 1 link:</source>
        <translation>1 lien importé&#xa0;:</translation>
    </message>
    <message>
        <source>Imported %1 links:</source>
        <translation>%1 liens importés&#xa0;:</translation>
    </message>
    <message>
        <source>Skipped %1:</source>
        <translation>%1 ignorés&#xa0;:</translation>
    </message>
    <message>
        <source>the link file cannot be written: %1</source>
        <translation>le fichier de liens ne peut pas être écrit&#xa0;: %1</translation>
    </message>
    <message>
        <source>the link file cannot be used: %1</source>
        <translation>le fichier de liens est inutilisable&#xa0;: %1</translation>
    </message>
    <message>
        <source>the link file was not written: %1</source>
        <translation>le fichier de liens n’a pas été écrit&#xa0;: %1</translation>
    </message>
    <message>
        <source>Left out %1:</source>
        <translation>%1 laissés de côté&#xa0;:</translation>
    </message>
    <message>
        <source>cut off by the end of the file</source>
        <translation>coupé par la fin du fichier</translation>
    </message>
    <message>
        <source>address holds a line break</source>
        <translation>l’adresse contient un saut de ligne</translation>
    </message>
    <message>
        <source>address holds a control character</source>
        <translation>l’adresse contient un caractère de contrôle</translation>
    </message>
    <message>
        <source>not a web address</source>
        <translation>pas une adresse web</translation>
    </message>
    <message>
        <source>address longer than %1 bytes</source>
        <translation>adresse de plus de %1 octets</translation>
    </message>
    <message>
        <source>it holds more than %1 links or %2 folders</source>
        <translation>il contient plus de %1 liens ou %2 dossiers</translation>
    </message>
    <message>
        <source>its folders are nested more than %1 deep</source>
        <translation>ses dossiers sont imbriqués sur plus de %1 niveaux</translation>
    </message>
    <message>
        <source>it is not a bookmarks file (no &lt;!DOCTYPE NETSCAPE-Bookmark-file-1&gt; and no folder list)</source>
        <translation>ce n’est pas un fichier de marque-pages (ni &lt;!DOCTYPE NETSCAPE-Bookmark-file-1&gt; ni liste de dossiers)</translation>
    </message>
    <message>
        <source>Heart</source>
        <translation>Cœur</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Étoile</translation>
    </message>
    <message>
        <source>Lightning bolt</source>
        <translation>Éclair</translation>
    </message>
    <message>
        <source>Exclamation mark</source>
        <translation>Point d’exclamation</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Croix</translation>
    </message>
    <message>
        <source>Flame</source>
        <translation>Flamme</translation>
    </message>
    <message>
        <source>Double chevron</source>
        <translation>Double chevron</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>page %1 (%2), slot %3</source>
        <translation>page %1 (%2), emplacement %3</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Your web links on a small tab at the edge of the screen</source>
        <translation>Vos liens web sur un petit onglet au bord de l’écran</translation>
    </message>
    <message>
        <source>Try --help.</source>
        <translation>Essayez --help.</translation>
    </message>
    <message>
        <source>Autostart on: %1</source>
        <translation>Démarrage automatique activé&#xa0;: %1</translation>
    </message>
    <message>
        <source>Autostart off: removed %1</source>
        <translation>Démarrage automatique désactivé&#xa0;: %1 supprimé</translation>
    </message>
    <message>
        <source>Autostart off: there was no entry at %1</source>
        <translation>Démarrage automatique désactivé&#xa0;: il n’y avait aucune entrée dans %1</translation>
    </message>
    <message>
        <source>--autostart takes on or off, not &apos;%1&apos;</source>
        <translation>--autostart accepte on ou off, pas «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>Start Perchly-Blue when you log in (on) or not (off).</source>
        <translation>Démarrer Perchly-Blue à l’ouverture de session (on) ou non (off).</translation>
    </message>
    <message>
        <source>Print the path of the link file in use.</source>
        <translation>Afficher le chemin du fichier de liens utilisé.</translation>
    </message>
    <message>
        <source>Fill empty slots from a browser&apos;s bookmarks file (HTML).</source>
        <translation>Remplir les emplacements vides à partir du fichier de marque-pages d’un navigateur (HTML).</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>Write the nine pages as a bookmarks file (HTML) a browser imports.</source>
        <translation>Écrire les neuf pages dans un fichier de marque-pages (HTML) qu’un navigateur peut importer.</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Affiche l’aide sur les options de la ligne de commande.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>one option at a time</source>
        <translation>une seule option à la fois</translation>
    </message>
    <message>
        <source>no folder for the autostart entry: neither XDG_CONFIG_HOME nor HOME names one</source>
        <translation>aucun dossier pour l’entrée de démarrage automatique&#xa0;: ni XDG_CONFIG_HOME ni HOME n’en indique un</translation>
    </message>
    <message>
        <source>the chord could not be stored</source>
        <translation>la combinaison de touches n’a pas pu être enregistrée</translation>
    </message>
    <message>
        <source>Chord: %1 (a running tab takes it at its next start)</source>
        <translation>Combinaison de touches&#xa0;: %1 (un onglet déjà lancé la prend en compte à son prochain démarrage)</translation>
    </message>
    <message>
        <source>Set the keys that bring the tab out for the keyboard (default %1).</source>
        <translation>Définir les touches qui font sortir l’onglet pour le clavier (par défaut %1).</translation>
    </message>
    <message>
        <source>KEYS</source>
        <translation>TOUCHES</translation>
    </message>
    <message>
        <source>Slide the running tab out, or back in when it is open.</source>
        <translation>Faire sortir l’onglet déjà lancé, ou le rentrer s’il est ouvert.</translation>
    </message>
    <message>
        <source>Open slot N (1 to %1) of the page shown.</source>
        <translation>Ouvrir l’emplacement N (1 à %1) de la page affichée.</translation>
    </message>
    <message>
        <source>Show page N (1 to %1).</source>
        <translation>Afficher la page N (1 à %1).</translation>
    </message>
    <message>
        <source>Open the add-link dialog for the first empty slot, filled with URL.</source>
        <translation>Ouvrir la boîte de dialogue d’ajout de lien pour le premier emplacement vide, remplie avec URL.</translation>
    </message>
    <message>
        <source>End the running tab without asking.</source>
        <translation>Fermer l’onglet déjà lancé sans rien demander.</translation>
    </message>
    <message>
        <source>With --add-link: the name the dialog shows.</source>
        <translation>Avec --add-link&#xa0;: le nom qu’affiche la boîte de dialogue.</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXTE</translation>
    </message>
    <message>
        <source>the address or the title holds a control character</source>
        <translation>l’adresse ou le titre contient un caractère de contrôle</translation>
    </message>
    <message>
        <source>--title goes with --add-link</source>
        <translation>--title va avec --add-link</translation>
    </message>
</context>
<context>
    <name>ControlDescriptions</name>
    <message>
        <source>%1: on</source>
        <translation>%1&#xa0;: activé</translation>
    </message>
    <message>
        <source>%1: off</source>
        <translation>%1&#xa0;: désactivé</translation>
    </message>
    <message>
        <source>Slot %1: empty</source>
        <translation>Emplacement %1&#xa0;: vide</translation>
    </message>
    <message>
        <source>Slot %1: %2</source>
        <translation>Emplacement %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Edit slot %1</source>
        <translation>Modifier l’emplacement %1</translation>
    </message>
    <message>
        <source>Add a link to slot %1</source>
        <translation>Ajouter un lien à l’emplacement %1</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Stay on top</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Open on pointing</source>
        <translation>Ouvrir au survol</translation>
    </message>
    <message>
        <source>Auto-retract</source>
        <translation>Repli automatique</translation>
    </message>
    <message>
        <source>New version</source>
        <translation>Nouvelle version</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>Produits</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Téléchargements</translation>
    </message>
    <message>
        <source>Home page</source>
        <translation>Page d’accueil</translation>
    </message>
    <message>
        <source>Web address</source>
        <translation>Adresse web</translation>
    </message>
    <message>
        <source>Link name</source>
        <translation>Nom du lien</translation>
    </message>
</context>
<context>
    <name>DisplayGuard</name>
    <message>
        <source>Perchly-Blue needs an X display (or Xwayland in a Wayland session): DISPLAY is not set</source>
        <translation>Perchly-Blue a besoin d’un affichage X (ou de Xwayland dans une session Wayland)&#xa0;: DISPLAY n’est pas défini</translation>
    </message>
    <message>
        <source>Perchly-Blue needs an X display (or Xwayland in a Wayland session): cannot open %1</source>
        <translation>Perchly-Blue a besoin d’un affichage X (ou de Xwayland dans une session Wayland)&#xa0;: impossible d’ouvrir %1</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>%1 is a symbolic link to nothing</source>
        <translation>%1 est un lien symbolique qui ne mène nulle part</translation>
    </message>
    <message>
        <source>its folder %1 does not exist</source>
        <translation>son dossier %1 n’existe pas</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>%1 is read-only</source>
        <translation>%1 est en lecture seule</translation>
    </message>
    <message>
        <source>its folder %1 is not writable</source>
        <translation>son dossier %1 n’est pas accessible en écriture</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 ne peut pas être lu</translation>
    </message>
    <message>
        <source>the disk that holds %1 is full</source>
        <translation>le disque qui contient %1 est plein</translation>
    </message>
    <message>
        <source>%1: the disk did not take the write</source>
        <translation>%1&#xa0;: le disque n’a pas accepté l’écriture</translation>
    </message>
</context>
<context>
    <name>GlobalKeys</name>
    <message>
        <source>Open slot %1</source>
        <translation>Ouvrir l’emplacement %1</translation>
    </message>
    <message>
        <source>Show the tab for the keyboard</source>
        <translation>Afficher l’onglet pour le clavier</translation>
    </message>
    <message>
        <source>the desktop&apos;s global shortcuts cannot be used (%1): the keypad and the chord work as in an X11 session.</source>
        <translation>les raccourcis globaux du bureau sont inutilisables (%1)&#xa0;: le pavé numérique et la combinaison de touches fonctionnent comme dans une session X11.</translation>
    </message>
    <message>
        <source>it did not answer</source>
        <translation>le service n’a pas répondu</translation>
    </message>
    <message>
        <source>the desktop&apos;s shortcut service went away</source>
        <translation>le service de raccourcis du bureau a disparu</translation>
    </message>
    <message>
        <source>it went away</source>
        <translation>le service a disparu</translation>
    </message>
    <message>
        <source>its version is no number</source>
        <translation>la version du service n’est pas un nombre</translation>
    </message>
    <message>
        <source>its answers cannot be heard</source>
        <translation>les réponses du service ne parviennent pas</translation>
    </message>
    <message>
        <source>it refused the session (%1)</source>
        <translation>le service a refusé la session (%1)</translation>
    </message>
    <message>
        <source>it refused the shortcuts (%1)</source>
        <translation>le service a refusé les raccourcis (%1)</translation>
    </message>
    <message>
        <source>it answered nonsense</source>
        <translation>le service a donné une réponse incompréhensible</translation>
    </message>
    <message>
        <source>it refused the session (response %1)</source>
        <translation>le service a refusé la session (réponse %1)</translation>
    </message>
    <message>
        <source>it refused the shortcuts (response %1)</source>
        <translation>le service a refusé les raccourcis (réponse %1)</translation>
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
        <translation>usage&#xa0;: perchly-ini FICHIER get SECTION CLÉ
        perchly-ini FICHIER set SECTION CLÉ VALEUR
        perchly-ini FICHIER delkey SECTION CLÉ
        perchly-ini FICHIER delsec SECTION
        perchly-ini FICHIER keys SECTION
        perchly-ini FICHIER sections
        perchly-ini FICHIER links
        perchly-ini --link-file [DOSSIER_PROGRAMME]
          le fichier de liens que le programme de DOSSIER_PROGRAMME utilise pour cet utilisateur
          (par défaut&#xa0;: le dossier de perchly-ini, installé à côté du programme)
        perchly-ini FICHIER import-bookmarks HTML
        perchly-ini FICHIER export-bookmarks HTML
code de sortie&#xa0;: 0 fait, 1 écriture échouée ou FICHIER inutilisable (une ligne dit pourquoi), 2 usage
</translation>
    </message>
    <message>
        <source>missing FILE or command</source>
        <translation>FICHIER ou commande manquant</translation>
    </message>
    <message>
        <source>bad command or argument count: %1</source>
        <translation>commande ou nombre d’arguments incorrect&#xa0;: %1</translation>
    </message>
    <message>
        <source>not written: %1</source>
        <translation>non écrit&#xa0;: %1</translation>
    </message>
    <message>
        <source>Nothing exported: %1.</source>
        <translation>Rien n’a été exporté&#xa0;: %1.</translation>
    </message>
</context>
<context>
    <name>InstanceGate</name>
    <message>
        <source>no folder of this user&apos;s alone can hold the hand-over socket: this instance runs on its own, and later starts will not find it</source>
        <translation>aucun dossier propre à cet utilisateur ne peut accueillir le socket de relais&#xa0;: cette instance tourne seule, et les démarrages suivants ne la trouveront pas</translation>
    </message>
    <message>
        <source>%1 is not a folder of this user&apos;s alone (owner, mode 0700, no link): it is not used</source>
        <translation>%1 n’est pas un dossier propre à cet utilisateur (propriétaire, mode 0700, pas de lien)&#xa0;: il n’est pas utilisé</translation>
    </message>
    <message>
        <source>cannot take the start lock %1 (%2): its folder is not used</source>
        <translation>impossible de prendre le verrou de démarrage %1 (%2)&#xa0;: son dossier n’est pas utilisé</translation>
    </message>
    <message>
        <source>%1 is held by a program that does not answer as Perchly-Blue: it is left alone</source>
        <translation>%1 est tenu par un programme qui ne répond pas comme Perchly-Blue&#xa0;: il est laissé tel quel</translation>
    </message>
    <message>
        <source>cannot reach %1: the path is too long</source>
        <translation>impossible d’atteindre %1&#xa0;: le chemin est trop long</translation>
    </message>
    <message>
        <source>cannot make a socket (%1)</source>
        <translation>impossible de créer un socket (%1)</translation>
    </message>
    <message>
        <source>%1 belongs to another user: it is left alone</source>
        <translation>%1 appartient à un autre utilisateur&#xa0;: il est laissé tel quel</translation>
    </message>
    <message>
        <source>cannot serve at %1: the path is too long</source>
        <translation>impossible d’écouter sur %1&#xa0;: le chemin est trop long</translation>
    </message>
    <message>
        <source>cannot serve at %1 (%2)</source>
        <translation>impossible d’écouter sur %1 (%2)</translation>
    </message>
    <message>
        <source>the tab is too busy to hear the command</source>
        <translation>l’onglet est trop occupé pour recevoir la commande</translation>
    </message>
    <message>
        <source>the tab did not answer the command</source>
        <translation>l’onglet n’a pas répondu à la commande</translation>
    </message>
    <message>
        <source>the tab is too busy to answer</source>
        <translation>l’onglet est trop occupé pour répondre</translation>
    </message>
    <message>
        <source>the tab takes no commands</source>
        <translation>l’onglet n’accepte aucune commande</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>pas de réponse</translation>
    </message>
</context>
<context>
    <name>KeyChord</name>
    <message>
        <source>a chord is modifiers and one key, such as %1</source>
        <translation>une combinaison de touches se compose de modificateurs et d’une touche, par exemple %1</translation>
    </message>
    <message>
        <source>the key %1 cannot be chosen: a letter, a digit or F1 to F12</source>
        <translation>la touche %1 ne peut pas être choisie&#xa0;: une lettre, un chiffre ou F1 à F12</translation>
    </message>
    <message>
        <source>a chord needs Ctrl, Alt or Super</source>
        <translation>une combinaison de touches nécessite Ctrl, Alt ou Super</translation>
    </message>
    <message>
        <source>unknown modifier %1 (Ctrl, Alt, Shift, Super)</source>
        <translation>modificateur inconnu %1 (Ctrl, Alt, Shift, Super)</translation>
    </message>
    <message>
        <source>the modifier %1 is named twice</source>
        <translation>le modificateur %1 est indiqué deux fois</translation>
    </message>
</context>
<context>
    <name>LinkDrop</name>
    <message>
        <source>This page has no empty slot for the link. Drop it on a slot to put it in that slot&apos;s place.</source>
        <translation>Cette page n’a pas d’emplacement vide pour le lien. Déposez-le sur un emplacement pour le mettre à sa place.</translation>
    </message>
</context>
<context>
    <name>LinkFile</name>
    <message>
        <source>%1: larger than %2 MiB, so it is read as empty and never written</source>
        <translation>%1&#xa0;: plus de %2 Mio, donc lu comme vide et jamais écrit</translation>
    </message>
    <message>
        <source>%1: another save of it did not finish within %2 s, so this one was not made</source>
        <translation>%1&#xa0;: un autre enregistrement du fichier ne s’est pas terminé en %2 s, celui-ci n’a donc pas eu lieu</translation>
    </message>
    <message>
        <source>%1: not a regular file, so it is read as empty and never written</source>
        <translation>%1&#xa0;: pas un fichier ordinaire, donc lu comme vide et jamais écrit</translation>
    </message>
    <message>
        <source>%1: cannot be read, so it is read as empty and never written</source>
        <translation>%1&#xa0;: illisible, donc lu comme vide et jamais écrit</translation>
    </message>
</context>
<context>
    <name>LinkLocation</name>
    <message>
        <source>there is no folder for them: neither XDG_DATA_HOME nor HOME names one</source>
        <translation>il n’y a pas de dossier pour eux&#xa0;: ni XDG_DATA_HOME ni HOME n’en indique un</translation>
    </message>
    <message>
        <source>%1 cannot be made</source>
        <translation>impossible de créer %1</translation>
    </message>
    <message>
        <source>%1 cannot be made: %2 is not a folder</source>
        <translation>impossible de créer %1&#xa0;: %2 n’est pas un dossier</translation>
    </message>
    <message>
        <source>%1 cannot be made: %2 may not be written</source>
        <translation>impossible de créer %1&#xa0;: %2 n’est pas accessible en écriture</translation>
    </message>
    <message>
        <source>the first copy of them cannot be written in %1</source>
        <translation>leur première copie ne peut pas être écrite dans %1</translation>
    </message>
</context>
<context>
    <name>LinkSave</name>
    <message>
        <source>the link file kept changing (another program is writing it)</source>
        <translation>le fichier de liens n’a pas cessé de changer (un autre programme est en train de l’écrire)</translation>
    </message>
    <message>
        <source>the change cannot be stored in the link file</source>
        <translation>la modification ne peut pas être enregistrée dans le fichier de liens</translation>
    </message>
    <message>
        <source>the link file now holds %1 link where it held %2 (another program may be writing it), so it was not written over</source>
        <translation>le fichier de liens contient maintenant %1 lien au lieu de %2 (un autre programme est peut-être en train de l’écrire), il n’a donc pas été écrasé</translation>
    </message>
    <message>
        <source>the link file now holds %1 links where it held %2 (another program may be writing it), so it was not written over</source>
        <translation>le fichier de liens contient maintenant %1 liens au lieu de %2 (un autre programme est peut-être en train de l’écrire), il n’a donc pas été écrasé</translation>
    </message>
    <message>
        <source>page %1, slot %2 changed on disk meanwhile (it holds &quot;%3&quot;), so it was not replaced</source>
        <translation>l’emplacement %2 de la page %1 a changé sur le disque entre-temps (il contient «&#xa0;%3&#xa0;»), il n’a donc pas été remplacé</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>Perchly-Blue cannot save your settings; changes last until it ends.</source>
        <translation>Perchly-Blue ne peut pas enregistrer vos paramètres&#xa0;; les modifications valent jusqu’à sa fermeture.</translation>
    </message>
    <message>
        <source>Perchly-Blue cannot save your settings; changes last until it ends: %1.</source>
        <translation>Perchly-Blue ne peut pas enregistrer vos paramètres&#xa0;; les modifications valent jusqu’à sa fermeture&#xa0;: %1.</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Are you sure you want to exit Perchly?</source>
        <translation>Voulez-vous vraiment quitter Perchly&#xa0;?</translation>
    </message>
    <message>
        <source>Perchly-Blue cannot keep your links: %1. Links you add are not saved.</source>
        <translation>Perchly-Blue ne peut pas conserver vos liens&#xa0;: %1. Les liens que vous ajoutez ne sont pas enregistrés.</translation>
    </message>
</context>
<context>
    <name>ProgramModule</name>
    <message>
        <source>not a module of this program</source>
        <translation>pas un module de ce programme</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>erreur inconnue</translation>
    </message>
    <message>
        <source>a module of another build: interface %1, not %2</source>
        <translation>un module d’une autre compilation&#xa0;: interface %1, pas %2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>cannot be written, its folder %1 refuses (%2)</source>
        <translation>ne peut pas être écrit, son dossier %1 le refuse (%2)</translation>
    </message>
    <message>
        <source>could not be written to disk</source>
        <translation>n’a pas pu être écrit sur le disque</translation>
    </message>
    <message>
        <source>: it is left alone, and the defaults are used</source>
        <translation>&#xa0;: il est laissé tel quel et les valeurs par défaut sont utilisées</translation>
    </message>
    <message>
        <source>: changed settings are not saved</source>
        <translation>&#xa0;: les paramètres modifiés ne sont pas enregistrés</translation>
    </message>
    <message>
        <source>has a lock file that is not a small regular file</source>
        <translation>a un fichier de verrou qui n’est pas un petit fichier ordinaire</translation>
    </message>
    <message>
        <source>cannot be reached (%1)</source>
        <translation>est inaccessible (%1)</translation>
    </message>
    <message>
        <source>is a link to nothing usable (%1)</source>
        <translation>est un lien vers rien d’utilisable (%1)</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>is larger than %1 bytes</source>
        <translation>dépasse %1 octets</translation>
    </message>
    <message>
        <source>is read-only</source>
        <translation>est en lecture seule</translation>
    </message>
    <message>
        <source>could not be read: it was kept as %1, and the defaults are used</source>
        <translation>n’a pas pu être lu&#xa0;: il a été conservé sous %1 et les valeurs par défaut sont utilisées</translation>
    </message>
    <message>
        <source>could not be read: it is left as it is and not written, and the defaults are used</source>
        <translation>n’a pas pu être lu&#xa0;: il est laissé tel quel, n’est pas écrit, et les valeurs par défaut sont utilisées</translation>
    </message>
    <message>
        <source>the settings file %1 %2</source>
        <translation>le fichier de paramètres %1 %2</translation>
    </message>
    <message>
        <source>could not be read and is not written over: changed settings are not saved</source>
        <translation>n’a pas pu être lu et n’est pas écrasé&#xa0;: les paramètres modifiés ne sont pas enregistrés</translation>
    </message>
</context>
<context>
    <name>Shell</name>
    <message>
        <source>the chord in the settings is no chord: %1 it is.</source>
        <translation>la combinaison de touches des paramètres n’en est pas une&#xa0;: ce sera %1.</translation>
    </message>
    <message>
        <source>%1 is held by another program: a click on the tab gives it the keyboard.</source>
        <translation>%1 est pris par un autre programme&#xa0;: un clic sur l’onglet lui donne le clavier.</translation>
    </message>
    <message>
        <source>the session bus does not answer: the tab starts without it, so screen readers do not reach the tab.</source>
        <translation>le bus de session ne répond pas&#xa0;: l’onglet démarre sans lui, donc les lecteurs d’écran n’atteignent pas l’onglet.</translation>
    </message>
</context>
<context>
    <name>TabCommands</name>
    <message>
        <source>the tab is busy sliding</source>
        <translation>l’onglet est en train de glisser</translation>
    </message>
    <message>
        <source>the add-link dialog is open</source>
        <translation>la boîte de dialogue d’ajout de lien est ouverte</translation>
    </message>
    <message>
        <source>the tab is waiting for the answer to its question</source>
        <translation>l’onglet attend la réponse à sa question</translation>
    </message>
    <message>
        <source>slot %1 is empty</source>
        <translation>l’emplacement %1 est vide</translation>
    </message>
    <message>
        <source>the page shown has no empty slot</source>
        <translation>la page affichée n’a pas d’emplacement vide</translation>
    </message>
    <message>
        <source>the tab is ending</source>
        <translation>l’onglet est en train de se fermer</translation>
    </message>
    <message>
        <source>slot takes a number from 1 to %1</source>
        <translation>l’emplacement doit être un nombre de 1 à %1</translation>
    </message>
    <message>
        <source>there is no slot %1: they go from 1 to %2</source>
        <translation>il n’y a pas d’emplacement %1&#xa0;: ils vont de 1 à %2</translation>
    </message>
    <message>
        <source>page takes a number from 1 to %1</source>
        <translation>la page doit être un nombre de 1 à %1</translation>
    </message>
    <message>
        <source>there is no page %1: they go from 1 to %2</source>
        <translation>il n’y a pas de page %1&#xa0;: elles vont de 1 à %2</translation>
    </message>
    <message>
        <source>the command is too long</source>
        <translation>la commande est trop longue</translation>
    </message>
    <message>
        <source>add-link takes an address</source>
        <translation>add-link attend une adresse</translation>
    </message>
    <message>
        <source>the address holds a control character or a space at an end</source>
        <translation>l’adresse contient un caractère de contrôle ou une espace au début ou à la fin</translation>
    </message>
    <message>
        <source>the title is empty or holds a control character</source>
        <translation>le titre est vide ou contient un caractère de contrôle</translation>
    </message>
    <message>
        <source>unknown command (toggle, open-slot N, page N, add-link URL, quit)</source>
        <translation>commande inconnue (toggle, open-slot N, page N, add-link URL, quit)</translation>
    </message>
</context>
<context>
    <name>TrustedFile</name>
    <message>
        <source>it belongs to another user</source>
        <translation>le fichier appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>it may be written by others</source>
        <translation>d’autres peuvent écrire dans le fichier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it changed while it was looked at</source>
        <translation>le fichier a changé pendant qu’on l’examinait</translation>
    </message>
    <message>
        <source>its folder belongs to another user</source>
        <translation>son dossier appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>its folder may be written by others</source>
        <translation>d’autres peuvent écrire dans son dossier</translation>
    </message>
    <message>
        <source>its folder: %2</source>
        <translation>son dossier&#xa0;: %2</translation>
    </message>
    <message>
        <source>its target %1 belongs to another user</source>
        <translation>sa cible %1 appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>its target %1 may be written by others</source>
        <translation>d’autres peuvent écrire dans sa cible %1</translation>
    </message>
    <message>
        <source>its target %1 is not a regular file</source>
        <translation>sa cible %1 n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>its target %1 changed while it was looked at</source>
        <translation>sa cible %1 a changé pendant qu’on l’examinait</translation>
    </message>
    <message>
        <source>the folder of its target %1 belongs to another user</source>
        <translation>le dossier de sa cible %1 appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>the folder of its target %1 may be written by others</source>
        <translation>d’autres peuvent écrire dans le dossier de sa cible %1</translation>
    </message>
    <message>
        <source>the folder of its target %1: %2</source>
        <translation>le dossier de sa cible %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>its target: %2</source>
        <translation>sa cible&#xa0;: %2</translation>
    </message>
    <message>
        <source>not an absolute path</source>
        <translation>pas un chemin absolu</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>Would you like to download the updated version of Perchly?</source>
        <translation>Voulez-vous télécharger la nouvelle version de Perchly&#xa0;?</translation>
    </message>
    <message>
        <source>the update check is skipped: %1 cannot be used (%2)</source>
        <translation>la recherche de mises à jour n’a pas lieu&#xa0;: %1 est inutilisable (%2)</translation>
    </message>
    <message>
        <source>it cannot be started: %1</source>
        <translation>le programme ne peut pas être lancé&#xa0;: %1</translation>
    </message>
    <message>
        <source>a fetch helper of another build</source>
        <translation>un assistant de téléchargement d’une autre compilation</translation>
    </message>
    <message>
        <source>not a fetch helper of this program</source>
        <translation>pas un assistant de téléchargement de ce programme</translation>
    </message>
</context>
<context>
    <name>WebPages</name>
    <message>
        <source>No web browser could be started for %1. Install one (or xdg-utils) and set it as the default browser.</source>
        <translation>Aucun navigateur web n’a pu être lancé pour %1. Installez-en un (ou xdg-utils) et définissez-le comme navigateur par défaut.</translation>
    </message>
</context>
</TS>
