<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>CClipPlayer</name>
    <message>
        <source>Cannot play</source>
        <translation>No se puede reproducir</translation>
    </message>
    <message>
        <source>Cannot play: %1</source>
        <translation>No se puede reproducir: %1</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Abriendo</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Reproduciendo</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
</context>
<context>
    <name>CLearnedChart</name>
    <message>
        <source>Words learned over time</source>
        <translation>Palabras aprendidas a lo largo del tiempo</translation>
    </message>
    <message>
        <source>No word learned yet</source>
        <translation>Todavía no hay ninguna palabra aprendida</translation>
    </message>
    <message>
        <source>Words learned: %1, from %2 to %3</source>
        <translation>Palabras aprendidas: %1, del %2 al %3</translation>
    </message>
    <message>
        <source>Learned: %1</source>
        <translation>Aprendidas: %1</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Course 2</source>
        <translation>Curso 2</translation>
    </message>
    <message>
        <source>Course 1</source>
        <translation>Curso 1</translation>
    </message>
    <message>
        <source>Unit %1</source>
        <translation>Unidad %1</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimir...</translation>
    </message>
    <message>
        <source>Print pre&amp;view</source>
        <translation>&amp;Vista previa</translation>
    </message>
    <message>
        <source>&amp;Close window</source>
        <translation>&amp;Cerrar ventana</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>T&amp;ool bar</source>
        <translation>&amp;Barra de herramientas</translation>
    </message>
    <message>
        <source>&amp;Status bar</source>
        <translation>Barra de &amp;estado</translation>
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
        <translation>&amp;Segundos textos</translation>
    </message>
    <message>
        <source>&amp;Translations</source>
        <translation>&amp;Traducciones</translation>
    </message>
    <message>
        <source>&amp;Course</source>
        <translation>&amp;Curso</translation>
    </message>
    <message>
        <source>&amp;First course units</source>
        <translation>Unidades del &amp;primer curso</translation>
    </message>
    <message>
        <source>&amp;Second course units</source>
        <translation>Unidades del &amp;segundo curso</translation>
    </message>
    <message>
        <source>&amp;Course window</source>
        <translation>Ventana del &amp;curso</translation>
    </message>
    <message>
        <source>Unit &amp;list</source>
        <translation>&amp;Lista de frases</translation>
    </message>
    <message>
        <source>&amp;Pronunciation practice</source>
        <translation>&amp;Practicar la pronunciación</translation>
    </message>
    <message>
        <source>L&amp;istening</source>
        <translation>&amp;Escuchar</translation>
    </message>
    <message>
        <source>Pre&amp;vious unit</source>
        <translation>Unidad a&amp;nterior</translation>
    </message>
    <message>
        <source>P&amp;revious record</source>
        <translation>Sección anteri&amp;or</translation>
    </message>
    <message>
        <source>&amp;Next record</source>
        <translation>Sección si&amp;guiente</translation>
    </message>
    <message>
        <source>Next &amp;unit</source>
        <translation>Unidad sig&amp;uiente</translation>
    </message>
    <message>
        <source>Play the recor&amp;dings</source>
        <translation>Reproducir las &amp;grabaciones</translation>
    </message>
    <message>
        <source>&amp;Automatic stepping</source>
        <translation>Avance &amp;automático</translation>
    </message>
    <message>
        <source>Fast &amp;backward</source>
        <translation>Retroceso &amp;rápido</translation>
    </message>
    <message>
        <source>&amp;Timed backward</source>
        <translation>Retroceso &amp;temporizado</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>Timed &amp;forward</source>
        <translation>Avance t&amp;emporizado</translation>
    </message>
    <message>
        <source>Fast f&amp;orward</source>
        <translation>Avance rá&amp;pido</translation>
    </message>
    <message>
        <source>&amp;Quiz</source>
        <translation>C&amp;uestionario</translation>
    </message>
    <message>
        <source>&amp;Picture quiz</source>
        <translation>Cuestionario de &amp;imágenes</translation>
    </message>
    <message>
        <source>&amp;Word quiz</source>
        <translation>Cuestionario de &amp;palabras</translation>
    </message>
    <message>
        <source>&amp;Unit test</source>
        <translation>&amp;Prueba de la unidad</translation>
    </message>
    <message>
        <source>S&amp;tart with the chosen units</source>
        <translation>Empe&amp;zar con las unidades elegidas</translation>
    </message>
    <message>
        <source>&amp;New round</source>
        <translation>&amp;Nueva ronda</translation>
    </message>
    <message>
        <source>Restart on every &amp;change</source>
        <translation>Reiniciar con cada &amp;cambio</translation>
    </message>
    <message>
        <source>Picture quiz &amp;scores</source>
        <translation>&amp;Resultados del cuestionario de imágenes</translation>
    </message>
    <message>
        <source>Word quiz sco&amp;res</source>
        <translation>Resul&amp;tados del cuestionario de palabras</translation>
    </message>
    <message>
        <source>Unit test sc&amp;ores</source>
        <translation>Resultados de las pr&amp;uebas de unidad</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>&amp;Opciones...</translation>
    </message>
    <message>
        <source>&amp;Your folder...</source>
        <translation>&amp;Su carpeta...</translation>
    </message>
    <message>
        <source>Text &amp;font...</source>
        <translation>&amp;Fuente del texto...</translation>
    </message>
    <message>
        <source>&amp;Course settings...</source>
        <translation>Ajustes del &amp;curso...</translation>
    </message>
    <message>
        <source>&amp;Reset the total time at exit</source>
        <translation>&amp;Poner a cero el tiempo total al salir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>&amp;Unit help</source>
        <translation>Ayuda de la &amp;unidad</translation>
    </message>
    <message>
        <source>&amp;Program information</source>
        <translation>&amp;Información del programa</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Acerca de...</translation>
    </message>
    <message>
        <source>Tool bar</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <source>&amp;Media panel</source>
        <translation>Panel de &amp;medios</translation>
    </message>
    <message>
        <source>&amp;Microphone...</source>
        <translation>&amp;Micrófono...</translation>
    </message>
    <message>
        <source>Word stat&amp;istics...</source>
        <translation>Estadísticas de pa&amp;labras...</translation>
    </message>
</context>
<context>
    <name>CMicrophoneDialog</name>
    <message>
        <source>Microphone</source>
        <translation>Micrófono</translation>
    </message>
    <message>
        <source>%v dBFS</source>
        <translation>%v dBFS</translation>
    </message>
    <message>
        <source>&amp;Record 3 s and play back</source>
        <translation>&amp;Grabar 3 s y reproducir</translation>
    </message>
    <message>
        <source>&amp;Microphone:</source>
        <translation>&amp;Micrófono:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Nivel:</translation>
    </message>
    <message>
        <source>No microphone is connected. Connect one: it appears in the list.</source>
        <translation>No hay ningún micrófono conectado. Conecte uno: aparecerá en la lista.</translation>
    </message>
    <message>
        <source>This microphone cannot be opened. Choose another one.</source>
        <translation>Este micrófono no se puede abrir. Elija otro.</translation>
    </message>
    <message>
        <source>The level is too high: the sound clips. Turn the microphone down.</source>
        <translation>El nivel es demasiado alto: el sonido se satura. Baje el micrófono.</translation>
    </message>
    <message>
        <source>The microphone seems to be muted or unplugged</source>
        <translation>El micrófono parece estar silenciado o desconectado</translation>
    </message>
    <message>
        <source>Speak: the bar shows how loud the microphone hears you.</source>
        <translation>Hable: la barra muestra con qué volumen le oye el micrófono.</translation>
    </message>
    <message>
        <source>Recording: speak now…</source>
        <translation>Grabando: hable ahora…</translation>
    </message>
    <message>
        <source>No sound output: the take cannot be played back.</source>
        <translation>No hay salida de sonido: la grabación no se puede reproducir.</translation>
    </message>
    <message>
        <source>The take cannot be played back.</source>
        <translation>La grabación no se puede reproducir.</translation>
    </message>
    <message>
        <source>Playing back…</source>
        <translation>Reproduciendo…</translation>
    </message>
    <message>
        <source>Played back. Record again to compare.</source>
        <translation>Reproducido. Grabe de nuevo para comparar.</translation>
    </message>
</context>
<context>
    <name>COptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Course folder (recordings, pictures and tips)</source>
        <translation>Carpeta del curso (grabaciones, imágenes y consejos)</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Examinar...</translation>
    </message>
    <message>
        <source>At start-up</source>
        <translation>Al iniciar</translation>
    </message>
    <message>
        <source>Start with the &amp;unit menu</source>
        <translation>Empezar con el menú de &amp;unidades</translation>
    </message>
    <message>
        <source>&amp;Reopen the window used last</source>
        <translation>&amp;Volver a abrir la última ventana usada</translation>
    </message>
    <message>
        <source>As&amp;k at the end of each run</source>
        <translation>&amp;Preguntar al final de cada sesión</translation>
    </message>
    <message>
        <source>At the end of a unit</source>
        <translation>Al final de una unidad</translation>
    </message>
    <message>
        <source>Go on with the &amp;next unit</source>
        <translation>Seguir con la unidad si&amp;guiente</translation>
    </message>
    <message>
        <source>Take the unit &amp;test</source>
        <translation>Hacer la &amp;prueba de la unidad</translation>
    </message>
    <message>
        <source>A&amp;sk each time</source>
        <translation>Pregun&amp;tar cada vez</translation>
    </message>
    <message>
        <source>Language of the program</source>
        <translation>Idioma del programa</translation>
    </message>
    <message>
        <source>As the system&apos;s (%1)</source>
        <translation>Como el sistema (%1)</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Idioma:</translation>
    </message>
    <message>
        <source>The language changes at the next start of the program.</source>
        <translation>El idioma cambia la próxima vez que se inicie el programa.</translation>
    </message>
    <message>
        <source>Course folder</source>
        <translation>Carpeta del curso</translation>
    </message>
    <message>
        <source>The course folder &quot;%1&quot; does not exist. Please choose the folder that holds the course&apos;s recordings and pictures.</source>
        <translation>La carpeta del curso «%1» no existe. Elija la carpeta que contiene las grabaciones y las imágenes del curso.</translation>
    </message>
</context>
<context>
    <name>CTipDialog</name>
    <message>
        <source>Tip of the day</source>
        <translation>Consejo del día</translation>
    </message>
    <message>
        <source>Did you know...

The tips are read from the course folder.</source>
        <translation>¿Sabía que...?

Los consejos se leen de la carpeta del curso.</translation>
    </message>
    <message>
        <source>&amp;Show tips at start-up</source>
        <translation>&amp;Mostrar consejos al iniciar</translation>
    </message>
    <message>
        <source>&amp;Next tip</source>
        <translation>&amp;Siguiente consejo</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>CWordStatsDialog</name>
    <message>
        <source>&amp;Export as CSV...</source>
        <translation>&amp;Exportar como CSV...</translation>
    </message>
    <message>
        <source>Word statistics</source>
        <translation>Estadísticas de palabras</translation>
    </message>
    <message>
        <source>Words: %1 · learned: %2 · new: %3</source>
        <translation>Palabras: %1 · aprendidas: %2 · nuevas: %3</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Palabras</translation>
    </message>
    <message>
        <source>Writes the table to a file that a spreadsheet reads</source>
        <translation>Escribe la tabla en un archivo que lee una hoja de cálculo</translation>
    </message>
    <message>
        <source>Export as CSV</source>
        <translation>Exportar como CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>word-statistics.csv</source>
        <translation>estadisticas-de-palabras.csv</translation>
    </message>
    <message>
        <source>The table could not be saved as %1: %2</source>
        <translation>No se pudo guardar la tabla como %1: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>WordStatsModel</name>
    <message>
        <source>new</source>
        <translation>nueva</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 días</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Palabra</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Traducción</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Aciertos</translation>
    </message>
    <message>
        <source>Wrong</source>
        <translation>Fallos</translation>
    </message>
    <message>
        <source>Last seen</source>
        <translation>Vista por última vez</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Stability</source>
        <translation>Estabilidad</translation>
    </message>
</context>
<context>
    <name>platform::FontDialog</name>
    <message>
        <source>Thin</source>
        <translation>Fina</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Ligera</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>Semi-bold</source>
        <translation>Seminegrita</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negra</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Cursiva</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Subrayado</translation>
    </message>
    <message>
        <source>S&amp;trike-out</source>
        <translation>&amp;Tachado</translation>
    </message>
    <message>
        <source>&amp;Colour...</source>
        <translation>C&amp;olor...</translation>
    </message>
    <message>
        <source>Text font</source>
        <translation>Fuente del texto</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>&amp;Face:</source>
        <translation>&amp;Tipo de letra:</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>Ta&amp;maño:</translation>
    </message>
    <message>
        <source>&amp;Weight:</source>
        <translation>&amp;Grosor:</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Aa Bb Ññ Éé – ¿Qué tal?</source>
        <translation>Aa Bb Ññ Éé – ¿Qué tal?</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>Color del texto</translation>
    </message>
</context>
<context>
    <name>strings/about</name>
    <message>
        <source>Close this window</source>
        <translation>Cerrar esta ventana</translation>
    </message>
    <message>
        <source>Physical memory: %1 KB available of %2 KB</source>
        <translation>Memoria física: %1 KB disponibles de %2 KB</translation>
    </message>
    <message>
        <source>Disk of the program: %1 MB free of %2 MB</source>
        <translation>Disco del programa: %1 MB libres de %2 MB</translation>
    </message>
    <message>
        <source>The memory of this computer: what is available now, and the total</source>
        <translation>La memoria de este ordenador: la disponible ahora y la total</translation>
    </message>
    <message>
        <source>The disk that holds the program and its course files: the space free for you, and the total</source>
        <translation>El disco que contiene el programa y los archivos del curso: el espacio libre para usted y el total</translation>
    </message>
    <message>
        <source>What this program is</source>
        <translation>Qué es este programa</translation>
    </message>
    <message>
        <source>Disk of the program: the free space cannot be found out</source>
        <translation>Disco del programa: no se puede averiguar el espacio libre</translation>
    </message>
    <message>
        <source>Physical memory: the size cannot be found out</source>
        <translation>Memoria física: no se puede averiguar el tamaño</translation>
    </message>
    <message>
        <source>Language Trainer 0.1

Learn the sentences and words of the installed courses: read and listen, compare your own pronunciation with the model recordings, and test yourself with the quizzes.</source>
        <translation>Language Trainer 0.1

Aprenda las frases y las palabras de los cursos instalados: lea y escuche, compare su propia pronunciación con las grabaciones modelo y póngase a prueba con los cuestionarios.</translation>
    </message>
    <message>
        <source> – About</source>
        <translation> – Acerca de</translation>
    </message>
</context>
<context>
    <name>strings/access</name>
    <message>
        <source>Mood: fewer than half of the answers right</source>
        <translation>Ánimo: menos de la mitad de las respuestas correctas</translation>
    </message>
    <message>
        <source>Mood: half of the answers right</source>
        <translation>Ánimo: la mitad de las respuestas correctas</translation>
    </message>
    <message>
        <source>Mood: more than half of the answers right</source>
        <translation>Ánimo: más de la mitad de las respuestas correctas</translation>
    </message>
    <message>
        <source>Waveforms of the model recordings and your recording</source>
        <translation>Formas de onda de las grabaciones modelo y de su grabación</translation>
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
        <translation>Las páginas de ayuda en %1 no están instaladas con este programa.</translation>
    </message>
    <message>
        <source>Open this window again at the next start?

</source>
        <translation>¿Abrir de nuevo esta ventana la próxima vez?

</translation>
    </message>
    <message>
        <source>Your settings cannot be saved in the file %1.

The program goes on with what you choose now, but forgets it when you close it: your unit, the window to open at the next start, your options and the time you spent. Please check that you may write to this file and its folder.</source>
        <translation>Sus ajustes no se pueden guardar en el archivo %1.

El programa sigue con lo que elija ahora, pero lo olvida al cerrarlo: su unidad, la ventana que se abrirá la próxima vez, sus opciones y el tiempo dedicado. Compruebe que puede escribir en ese archivo y en su carpeta.</translation>
    </message>
    <message>
        <source>Language Trainer teaches the sentences and words of the installed courses: read and listen in the course window, compare your pronunciation with the model recordings, and test yourself with the quizzes. Your position, recordings and scores are kept between runs.</source>
        <translation>Language Trainer enseña las frases y las palabras de los cursos instalados: lea y escuche en la ventana del curso, compare su pronunciación con las grabaciones modelo y póngase a prueba con los cuestionarios. Su posición, sus grabaciones y sus resultados se conservan entre sesiones.</translation>
    </message>
    <message>
        <source>Folder for your recordings and scores</source>
        <translation>Carpeta para sus grabaciones y resultados</translation>
    </message>
    <message>
        <source>First course
Unit menu of the first course</source>
        <translation>Primer curso
Menú de unidades del primer curso</translation>
    </message>
    <message>
        <source>Course
Read and listen to the current unit</source>
        <translation>Curso
Leer y escuchar la unidad actual</translation>
    </message>
    <message>
        <source>Unit list
All sentences of the current unit</source>
        <translation>Lista de frases
Todas las frases de la unidad actual</translation>
    </message>
    <message>
        <source>Pronunciation
Compare your pronunciation with the model recordings</source>
        <translation>Pronunciación
Comparar su pronunciación con las grabaciones modelo</translation>
    </message>
    <message>
        <source>Listening
Listen first, then read</source>
        <translation>Escuchar
Primero escuchar, después leer</translation>
    </message>
    <message>
        <source>Unit test
Test yourself on the current unit</source>
        <translation>Prueba de la unidad
Ponerse a prueba en la unidad actual</translation>
    </message>
    <message>
        <source>Unit test scores
Scores of the unit tests</source>
        <translation>Resultados de las pruebas
Resultados de las pruebas de unidad</translation>
    </message>
    <message>
        <source>Picture quiz
Find the word for the picture</source>
        <translation>Cuestionario de imágenes
Encontrar la palabra de la imagen</translation>
    </message>
    <message>
        <source>Picture quiz scores
Scores of the picture quiz</source>
        <translation>Resultados de imágenes
Resultados del cuestionario de imágenes</translation>
    </message>
    <message>
        <source>Word quiz
Translate the words</source>
        <translation>Cuestionario de palabras
Traducir las palabras</translation>
    </message>
    <message>
        <source>Word quiz scores
Scores of the word quiz</source>
        <translation>Resultados de palabras
Resultados del cuestionario de palabras</translation>
    </message>
    <message>
        <source>Second course
Unit menu of the second course</source>
        <translation>Segundo curso
Menú de unidades del segundo curso</translation>
    </message>
    <message>
        <source>00:00:00</source>
        <translation>00:00:00</translation>
    </message>
    <message>
        <source>Course 2</source>
        <translation>Curso 2</translation>
    </message>
    <message>
        <source>Unit 00</source>
        <translation>Unidad 00</translation>
    </message>
    <message>
        <source>RESET</source>
        <translation>REINICIO</translation>
    </message>
    <message>
        <source>Close the exercise window; quiz scores are kept
Close window</source>
        <translation>Cerrar la ventana del ejercicio; los resultados se conservan
Cerrar ventana</translation>
    </message>
    <message>
        <source>Choose a printer and its settings
Print setup</source>
        <translation>Elegir una impresora y sus ajustes
Configurar impresión</translation>
    </message>
    <message>
        <source>Print the page
Print</source>
        <translation>Imprimir la página
Imprimir</translation>
    </message>
    <message>
        <source>Show the page as it will be printed
Print preview</source>
        <translation>Mostrar la página tal como se imprimirá
Vista previa</translation>
    </message>
    <message>
        <source>About the program
About</source>
        <translation>Acerca del programa
Acerca de</translation>
    </message>
    <message>
        <source>Quit the program
Exit</source>
        <translation>Salir del programa
Salir</translation>
    </message>
    <message>
        <source>Show the help contents
Help</source>
        <translation>Mostrar el contenido de la ayuda
Ayuda</translation>
    </message>
    <message>
        <source>Show or hide the tool bar
Tool bar</source>
        <translation>Mostrar u ocultar la barra de herramientas
Barra de herramientas</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Status bar</source>
        <translation>Mostrar u ocultar la barra de estado
Barra de estado</translation>
    </message>
    <message>
        <source>Course folder, start-up and end-of-unit choices
Options</source>
        <translation>Carpeta del curso, inicio y final de unidad
Opciones</translation>
    </message>
    <message>
        <source>Choose the folder for your recordings and scores
Your folder</source>
        <translation>Elegir la carpeta para sus grabaciones y resultados
Su carpeta</translation>
    </message>
    <message>
        <source>What this program does
Program information</source>
        <translation>Qué hace este programa
Información del programa</translation>
    </message>
    <message>
        <source>Clear the total time when the program ends
Reset total time</source>
        <translation>Poner a cero el tiempo total al salir del programa
Poner a cero el tiempo</translation>
    </message>
    <message>
        <source>Next record
Next record</source>
        <translation>Sección siguiente
Sección siguiente</translation>
    </message>
    <message>
        <source>Previous record
Previous record</source>
        <translation>Sección anterior
Sección anterior</translation>
    </message>
    <message>
        <source>First record of the next unit
Next unit</source>
        <translation>Primera sección de la unidad siguiente
Unidad siguiente</translation>
    </message>
    <message>
        <source>Previous unit
Previous unit</source>
        <translation>Unidad anterior
Unidad anterior</translation>
    </message>
    <message>
        <source>Help on the current unit
Unit help</source>
        <translation>Ayuda sobre la unidad actual
Ayuda de la unidad</translation>
    </message>
    <message>
        <source>Font and colour of the course texts
Text font</source>
        <translation>Fuente y color de los textos del curso
Fuente del texto</translation>
    </message>
    <message>
        <source>Text types, colours, fonts and stepping interval
Course settings</source>
        <translation>Tipos de texto, colores, fuentes e intervalo de avance
Ajustes del curso</translation>
    </message>
    <message>
        <source>Restart the quiz whenever the chosen units or the text type change
Restart on every change</source>
        <translation>Reiniciar el cuestionario cuando cambien las unidades elegidas o el tipo de texto
Reiniciar con cada cambio</translation>
    </message>
    <message>
        <source>Build the questions from the chosen units and start the quiz
Start the quiz</source>
        <translation>Crear las preguntas de las unidades elegidas y empezar el cuestionario
Empezar el cuestionario</translation>
    </message>
    <message>
        <source>Start a new round with every question open again
New round</source>
        <translation>Empezar una ronda nueva con todas las preguntas abiertas de nuevo
Nueva ronda</translation>
    </message>
    <message>
        <source>Printing is not available: the printing module of the program cannot be loaded.

%1

Please install the program again.</source>
        <translation>No se puede imprimir: no se puede cargar el módulo de impresión del programa.

%1

Vuelva a instalar el programa.</translation>
    </message>
</context>
<context>
    <name>strings/course</name>
    <message>
        <source>You have reached the end of the unit &quot;%1&quot;.

Do you want to take the unit test now? Answer No to go on with the next unit.</source>
        <translation>Ha llegado al final de la unidad «%1».

¿Quiere hacer ahora la prueba de la unidad? Responda No para seguir con la unidad siguiente.</translation>
    </message>
    <message>
        <source>Record %1 of %2</source>
        <translation>Sección %1 de %2</translation>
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
        <translation>Ajustes del curso</translation>
    </message>
    <message>
        <source>First text type (translations)</source>
        <translation>Primer tipo de texto (traducciones)</translation>
    </message>
    <message>
        <source>Second text type (lines under the sentences)</source>
        <translation>Segundo tipo de texto (líneas bajo las frases)</translation>
    </message>
    <message>
        <source>Text type</source>
        <translation>Tipo de texto</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Timed stepping: the next record every</source>
        <translation>Avance temporizado: la sección siguiente cada</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>The first text type gives the translations in the lower part of the page, the second text type the lines under each sentence. Each text type keeps its own colour and font.</source>
        <translation>El primer tipo de texto da las traducciones de la parte inferior de la página; el segundo, las líneas bajo cada frase. Cada tipo de texto conserva su propio color y su propia fuente.</translation>
    </message>
    <message>
        <source>Play the recordings of the record
Play</source>
        <translation>Reproducir las grabaciones de la sección
Reproducir</translation>
    </message>
    <message>
        <source>Leaf backward through the records quickly
Fast backward</source>
        <translation>Retroceder rápidamente por las secciones
Retroceso rápido</translation>
    </message>
    <message>
        <source>Step backward, playing every record
Timed backward</source>
        <translation>Retroceder reproduciendo cada sección
Retroceso temporizado</translation>
    </message>
    <message>
        <source>Stop the automatic stepping
Stop</source>
        <translation>Detener el avance automático
Detener</translation>
    </message>
    <message>
        <source>Step forward, playing every record
Timed forward</source>
        <translation>Avanzar reproduciendo cada sección
Avance temporizado</translation>
    </message>
    <message>
        <source>Leaf forward through the records quickly
Fast forward</source>
        <translation>Avanzar rápidamente por las secciones
Avance rápido</translation>
    </message>
    <message>
        <source>Show the page at half size
Zoom 50 %</source>
        <translation>Mostrar la página a la mitad de su tamaño
Zoom 50 %</translation>
    </message>
    <message>
        <source>Show the page at its normal size
Zoom 100 %</source>
        <translation>Mostrar la página a su tamaño normal
Zoom 100 %</translation>
    </message>
    <message>
        <source>Show the page at twice its size
Zoom 200 %</source>
        <translation>Mostrar la página al doble de su tamaño
Zoom 200 %</translation>
    </message>
    <message>
        <source>Show the page at three times its size
Zoom 300 %</source>
        <translation>Mostrar la página al triple de su tamaño
Zoom 300 %</translation>
    </message>
    <message>
        <source>Show or hide the lines under the sentences
Second texts</source>
        <translation>Mostrar u ocultar las líneas bajo las frases
Segundos textos</translation>
    </message>
    <message>
        <source>Show or hide the translations
Translations</source>
        <translation>Mostrar u ocultar las traducciones
Traducciones</translation>
    </message>
</context>
<context>
    <name>strings/frame</name>
    <message>
        <source>Please wait: reading the course files…</source>
        <translation>Espere: se están leyendo los archivos del curso…</translation>
    </message>
</context>
<context>
    <name>strings/listening</name>
    <message>
        <source>Record</source>
        <translation>Sección</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Second text</source>
        <translation>Segundo texto</translation>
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
        <translation>Grabación del hablante A</translation>
    </message>
    <message>
        <source>Recording of speaker B</source>
        <translation>Grabación del hablante B</translation>
    </message>
    <message>
        <source>Choose a line and press Enter to make its record the current one; F5 plays the chosen lines.</source>
        <translation>Elija una línea y pulse Intro para que su sección pase a ser la actual; F5 reproduce las líneas elegidas.</translation>
    </message>
    <message>
        <source>Sentence %1 of %2</source>
        <translation>Frase %1 de %2</translation>
    </message>
    <message>
        <source>Listen to the sentence as often as you like, then press &quot;Show the text&quot; to read it.</source>
        <translation>Escuche la frase tantas veces como quiera y pulse después «Mostrar el texto» para leerla.</translation>
    </message>
    <message>
        <source>(not shown yet)</source>
        <translation>(todavía sin mostrar)</translation>
    </message>
    <message>
        <source>&amp;Play again</source>
        <translation>&amp;Reproducir otra vez</translation>
    </message>
    <message>
        <source>&amp;Show the text</source>
        <translation>&amp;Mostrar el texto</translation>
    </message>
    <message>
        <source>P&amp;revious</source>
        <translation>An&amp;terior</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Siguiente</translation>
    </message>
    <message>
        <source>This unit has no sentences to listen to.</source>
        <translation>Esta unidad no tiene frases para escuchar.</translation>
    </message>
    <message>
        <source>Sentence %1 has no recording: read it instead.</source>
        <translation>La frase %1 no tiene grabación: léala en su lugar.</translation>
    </message>
    <message>
        <source>Play the sentence&apos;s recordings again (F5)</source>
        <translation>Reproducir otra vez las grabaciones de la frase (F5)</translation>
    </message>
    <message>
        <source>Show what the sentence says</source>
        <translation>Mostrar lo que dice la frase</translation>
    </message>
    <message>
        <source>The previous sentence (Page Up)</source>
        <translation>La frase anterior (Re Pág)</translation>
    </message>
    <message>
        <source>The next sentence (Page Down)</source>
        <translation>La frase siguiente (Av Pág)</translation>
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
        <translation>El nombre de carpeta «%1» es demasiado largo: puede tener como máximo %2 caracteres. Elija una carpeta con una ruta más corta; su carpeta sigue como estaba.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; does not exist. Your folder stays as it was.</source>
        <translation>La carpeta «%1» no existe. Su carpeta sigue como estaba.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; cannot be written to, so your recordings and scores could not be kept there. Please choose a folder of your own; your folder stays as it was.</source>
        <translation>No se puede escribir en la carpeta «%1», así que sus grabaciones y resultados no podrían guardarse allí. Elija una carpeta propia; su carpeta sigue como estaba.</translation>
    </message>
</context>
<context>
    <name>strings/player</name>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Play the sound from the position of the slider (Space)</source>
        <translation>Reproducir el sonido desde la posición del control deslizante (Espacio)</translation>
    </message>
    <message>
        <source>Stop playing or recording (Space)</source>
        <translation>Detener la reproducción o la grabación (Espacio)</translation>
    </message>
    <message>
        <source>Record your own voice in place of this sound; press again or Stop to end the recording</source>
        <translation>Grabar su propia voz en lugar de este sonido; pulse otra vez o Detener para terminar la grabación</translation>
    </message>
    <message>
        <source>Position in the sound</source>
        <translation>Posición en el sonido</translation>
    </message>
    <message>
        <source>No sound</source>
        <translation>Sin sonido</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Playing</source>
        <translation>Reproduciendo</translation>
    </message>
    <message>
        <source>● Recording %1</source>
        <translation>● Grabando %1</translation>
    </message>
    <message>
        <source>No microphone</source>
        <translation>Sin micrófono</translation>
    </message>
    <message>
        <source>Cannot be opened</source>
        <translation>No se puede abrir</translation>
    </message>
    <message>
        <source>The microphone cannot record %1</source>
        <translation>El micrófono no puede grabar %1</translation>
    </message>
    <message>
        <source>Cannot be played</source>
        <translation>No se puede reproducir</translation>
    </message>
    <message>
        <source>The microphone stopped</source>
        <translation>El micrófono se ha detenido</translation>
    </message>
    <message>
        <source>%1 channels, %2 Hz, %3-bit</source>
        <translation>%1 canales, %2 Hz, %3 bits</translation>
    </message>
    <message>
        <source>Cannot be saved</source>
        <translation>No se puede guardar</translation>
    </message>
    <message>
        <source>The recordings cannot be played: no sound output works on this computer (the sound server is not running, or it has stopped). The program goes on without sound; start it again once the sound works.</source>
        <translation>Las grabaciones no se pueden reproducir: ninguna salida de sonido funciona en este ordenador (el servidor de sonido no está en marcha o se ha detenido). El programa sigue sin sonido; vuelva a iniciarlo cuando el sonido funcione.</translation>
    </message>
</context>
<context>
    <name>strings/practice</name>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Unidad:</translation>
    </message>
    <message>
        <source>&amp;Sentences of the unit</source>
        <translation>&amp;Frases de la unidad</translation>
    </message>
    <message>
        <source>Model A</source>
        <translation>Modelo A</translation>
    </message>
    <message>
        <source>Model B</source>
        <translation>Modelo B</translation>
    </message>
    <message>
        <source>Your recording</source>
        <translation>Su grabación</translation>
    </message>
    <message>
        <source>The unit of the course whose sentences are listed below</source>
        <translation>La unidad del curso cuyas frases aparecen abajo</translation>
    </message>
    <message>
        <source>Choose a sentence: its two model recordings play, then you can record yourself</source>
        <translation>Elija una frase: se reproducen sus dos grabaciones modelo y después puede grabarse usted</translation>
    </message>
    <message>
        <source>Press the red button to record yourself, and again to stop</source>
        <translation>Pulse el botón rojo para grabarse y otra vez para detenerse</translation>
    </message>
    <message>
        <source>Record yourself with the red button. Your recording is kept when you choose another sentence or unit, or close the window.</source>
        <translation>Grábese con el botón rojo. Su grabación se conserva cuando elige otra frase u otra unidad, o cierra la ventana.</translation>
    </message>
    <message>
        <source>This sentence has no recordings in the course, so you cannot record it here. Choose another sentence.</source>
        <translation>Esta frase no tiene grabaciones en el curso, así que no puede grabarla aquí. Elija otra frase.</translation>
    </message>
    <message>
        <source>The model recordings of this sentence are missing from the course folder, so you cannot record it here. Choose another sentence.</source>
        <translation>Faltan en la carpeta del curso las grabaciones modelo de esta frase, así que no puede grabarla aquí. Elija otra frase.</translation>
    </message>
    <message>
        <source>No folder for your recordings is set, so nothing can be recorded. Choose one with Options &gt; Your folder.</source>
        <translation>No hay ninguna carpeta para sus grabaciones, así que no se puede grabar nada. Elija una en Opciones &gt; Su carpeta.</translation>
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
        <translation>&amp;Bucle de repetición</translation>
    </message>
    <message>
        <source>Stop the &amp;loop</source>
        <translation>Detener el &amp;bucle</translation>
    </message>
    <message>
        <source>For each sentence from the chosen one: model A plays, you repeat it, your take plays back, then model B (Ctrl+L). Escape stops the loop.</source>
        <translation>Para cada frase a partir de la elegida: suena el modelo A, usted lo repite, se reproduce su grabación y luego el modelo B (Ctrl+L). Escape detiene el bucle.</translation>
    </message>
    <message>
        <source>Listen: model A</source>
        <translation>Escuche: modelo A</translation>
    </message>
    <message>
        <source>Your turn: speak now</source>
        <translation>Su turno: hable ahora</translation>
    </message>
    <message>
        <source>Your take</source>
        <translation>Su grabación</translation>
    </message>
    <message>
        <source>Listen: model B</source>
        <translation>Escuche: modelo B</translation>
    </message>
    <message>
        <source>The loop has gone through the last sentence.</source>
        <translation>El bucle ha llegado a la última frase.</translation>
    </message>
</context>
<context>
    <name>strings/quiz</name>
    <message>
        <source>You have answered every question of this quiz correctly. Well done!</source>
        <translation>Ha respondido bien a todas las preguntas de este cuestionario. ¡Muy bien!</translation>
    </message>
    <message>
        <source>Not quite</source>
        <translation>No del todo</translation>
    </message>
    <message>
        <source>Listen to the word again</source>
        <translation>Escuchar otra vez la palabra</translation>
    </message>
    <message>
        <source>Understood: on to the next question</source>
        <translation>Entendido: a la pregunta siguiente</translation>
    </message>
    <message>
        <source>The two text types are the same, or no text type is chosen. Use this choice all the same?</source>
        <translation>Los dos tipos de texto son iguales o no se ha elegido ninguno. ¿Usar esta elección de todos modos?</translation>
    </message>
    <message>
        <source>There is no word list for %1 with %2. Use this choice all the same?</source>
        <translation>No hay lista de palabras de %1 con %2. ¿Usar esta elección de todos modos?</translation>
    </message>
    <message>
        <source>%1 correct answers out of %2</source>
        <translation>%1 respuestas correctas de %2</translation>
    </message>
    <message>
        <source>Correct answers: %1 out of %2</source>
        <translation>Respuestas correctas: %1 de %2</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>This function is not part of this edition of the program.</source>
        <translation>Esta función no forma parte de esta edición del programa.</translation>
    </message>
    <message>
        <source>No questions could be made for this quiz.

Choose units with words in the chosen languages (for the picture quiz, words with pictures), and languages whose word list is installed.</source>
        <translation>No se pudo crear ninguna pregunta para este cuestionario.

Elija unidades con palabras en los idiomas elegidos (para el cuestionario de imágenes, palabras con imagen) e idiomas cuya lista de palabras esté instalada.</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Question %1 is not in the question file, which holds %2 questions. The first question is asked instead.</source>
        <translation>La pregunta %1 no está en el archivo de preguntas, que contiene %2 preguntas. Se hace en su lugar la primera pregunta.</translation>
    </message>
    <message>
        <source>The word list </source>
        <translation>La lista de palabras </translation>
    </message>
    <message>
        <source> is not installed. The answer buttons cannot be filled.</source>
        <translation> no está instalada. Los botones de respuesta no se pueden rellenar.</translation>
    </message>
    <message>
        <source>How well you are doing</source>
        <translation>Qué tal le va</translation>
    </message>
    <message>
        <source>The score of this round could not be saved: %1</source>
        <translation>El resultado de esta ronda no se pudo guardar: %1</translation>
    </message>
    <message>
        <source>The score of this round is saved, but its report could not be written: %1</source>
        <translation>El resultado de esta ronda está guardado, pero su informe no se pudo escribir: %1</translation>
    </message>
    <message>
        <source>For a new round, choose New round in the Quiz menu (Ctrl+N). Any change of the units or the language starts the quiz again at once.</source>
        <translation>Para una ronda nueva, elija Nueva ronda en el menú Cuestionario (Ctrl+N). Cualquier cambio de las unidades o del idioma reinicia el cuestionario al momento.</translation>
    </message>
    <message>
        <source>For a new round, choose New round in the Quiz menu (Ctrl+N).</source>
        <translation>Para una ronda nueva, elija Nueva ronda en el menú Cuestionario (Ctrl+N).</translation>
    </message>
    <message>
        <source>For a new round, press “%1”, or choose New round in the Quiz menu (Ctrl+N).</source>
        <translation>Para una ronda nueva, pulse «%1» o elija Nueva ronda en el menú Cuestionario (Ctrl+N).</translation>
    </message>
    <message>
        <source>Answers in:</source>
        <translation>Respuestas en:</translation>
    </message>
    <message>
        <source>Units of the course:</source>
        <translation>Unidades del curso:</translation>
    </message>
    <message>
        <source>Units of the quiz:</source>
        <translation>Unidades del cuestionario:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Subir</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Bajar</translation>
    </message>
    <message>
        <source>Restart on change</source>
        <translation>Reiniciar al cambiar</translation>
    </message>
    <message>
        <source>Start the quiz</source>
        <translation>Empezar el cuestionario</translation>
    </message>
    <message>
        <source>The language of the words on the answer buttons</source>
        <translation>El idioma de las palabras de los botones de respuesta</translation>
    </message>
    <message>
        <source>Add the selected unit to the quiz (or double-click it)</source>
        <translation>Añadir la unidad elegida al cuestionario (o hacer doble clic)</translation>
    </message>
    <message>
        <source>Remove the selected unit from the quiz (or double-click it)</source>
        <translation>Quitar la unidad elegida del cuestionario (o hacer doble clic)</translation>
    </message>
    <message>
        <source>When checked, every change of the language or the units starts the quiz again at once</source>
        <translation>Si está marcado, cada cambio del idioma o de las unidades reinicia el cuestionario al momento</translation>
    </message>
    <message>
        <source>Move the selected unit up</source>
        <translation>Subir la unidad elegida</translation>
    </message>
    <message>
        <source>Move the selected unit down</source>
        <translation>Bajar la unidad elegida</translation>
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
        <translation>Las preguntas de este cuestionario no se pudieron guardar: %1</translation>
    </message>
    <message>
        <source>the disk is full.</source>
        <translation>el disco está lleno.</translation>
    </message>
    <message>
        <source>the file would be larger than this system allows.</source>
        <translation>el archivo sería mayor de lo que permite este sistema.</translation>
    </message>
    <message>
        <source>your folder cannot be written to.</source>
        <translation>no se puede escribir en su carpeta.</translation>
    </message>
    <message>
        <source>your folder does not exist and cannot be made.</source>
        <translation>su carpeta no existe y no se puede crear.</translation>
    </message>
    <message>
        <source>the score history cannot be read.</source>
        <translation>el historial de resultados no se puede leer.</translation>
    </message>
    <message>
        <source>the system reports: %1.</source>
        <translation>el sistema informa: %1.</translation>
    </message>
</context>
<context>
    <name>strings/quiz2</name>
    <message>
        <source>Words in:</source>
        <translation>Palabras en:</translation>
    </message>
    <message>
        <source>Answers in:</source>
        <translation>Respuestas en:</translation>
    </message>
    <message>
        <source>The language of the words asked</source>
        <translation>El idioma de las palabras preguntadas</translation>
    </message>
    <message>
        <source>The language of the answers</source>
        <translation>El idioma de las respuestas</translation>
    </message>
    <message>
        <source>Unit of the test:</source>
        <translation>Unidad de la prueba:</translation>
    </message>
    <message>
        <source>The answers cannot be in the language of the words. They stay in %1.</source>
        <translation>Las respuestas no pueden estar en el idioma de las palabras. Siguen en %1.</translation>
    </message>
    <message>
        <source>There is no word list for %1 with %2. The answers stay in %3.</source>
        <translation>No hay lista de palabras de %1 con %2. Las respuestas siguen en %3.</translation>
    </message>
</context>
<context>
    <name>strings/report</name>
    <message>
        <source>Your quiz results</source>
        <translation>Sus resultados de los cuestionarios</translation>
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
        <translation>Todavía no hay ningún informe de resultados.

Se escribe un informe cada vez que cierra una ventana de cuestionario. Recoge sus últimas 30 rondas: la fecha de cada una, la parte de respuestas correctas y las unidades practicadas.</translation>
    </message>
    <message>
        <source>No score report is open.

Open the scores of a quiz from the Quiz menu to see your last 30 quiz runs.</source>
        <translation>No hay ningún informe de resultados abierto.

Abra los resultados de un cuestionario en el menú Cuestionario para ver sus últimas 30 rondas.</translation>
    </message>
    <message>
        <source>The score report %1 cannot be read.</source>
        <translation>El informe de resultados %1 no se puede leer.</translation>
    </message>
    <message>
        <source>No quiz runs are recorded yet.

Once you have closed a quiz window, this chart shows the share of right answers of each run, oldest on the left.</source>
        <translation>Todavía no hay rondas registradas.

En cuanto cierre una ventana de cuestionario, este gráfico mostrará la parte de respuestas correctas de cada ronda, la más antigua a la izquierda.</translation>
    </message>
    <message>
        <source>%1.%2.%3</source>
        <translation>%1/%2/%3</translation>
    </message>
    <message>
        <source>Right answers per quiz run, oldest on the left</source>
        <translation>Respuestas correctas por ronda, la más antigua a la izquierda</translation>
    </message>
    <message>
        <source>– no score</source>
        <translation>– sin resultado</translation>
    </message>
</context>
<context>
    <name>strings/review</name>
    <message>
        <source>The file of the words you know could not be read. It was kept as %1, and the words start again as new.</source>
        <translation>No se pudo leer el archivo de las palabras que conoce. Se guardó como %1 y las palabras vuelven a empezar como nuevas.</translation>
    </message>
    <message>
        <source>Part of the file of the words you know could not be read. It was kept as %1; the %2 words that could be read are remembered.</source>
        <translation>No se pudo leer una parte del archivo de las palabras que conoce. Se guardó como %1; se recuerdan las %2 palabras que se pudieron leer.</translation>
    </message>
    <message>
        <source>The file of the words you know could not be read, and it could not be set aside (%1). It is left as it is: your answers are not remembered until it is mended or moved.</source>
        <translation>No se pudo leer el archivo de las palabras que conoce, ni apartarlo (%1). Se deja como está: sus respuestas no se recuerdan hasta que se repare o se mueva.</translation>
    </message>
    <message>
        <source>What you know of the words could not be saved: %1</source>
        <translation>No se pudo guardar lo que sabe de las palabras: %1</translation>
    </message>
    <message>
        <source>Question %1 of %2 · %3 right</source>
        <translation>Pregunta %1 de %2 · %3 correctas</translation>
    </message>
    <message>
        <source>Review due words</source>
        <translation>Repasar las palabras pendientes</translation>
    </message>
    <message>
        <source>Repeat my mistakes</source>
        <translation>Repetir mis errores</translation>
    </message>
    <message>
        <source>New words a day:</source>
        <translation>Palabras nuevas al día:</translation>
    </message>
    <message>
        <source>Due today: %1 · new: %2</source>
        <translation>Pendientes hoy: %1 · nuevas: %2</translation>
    </message>
    <message>
        <source>Next: %1 due tomorrow, %2 this week</source>
        <translation>Después: %1 pendientes mañana, %2 esta semana</translation>
    </message>
    <message>
        <source>Nothing is due today, and no new word is left for today.</source>
        <translation>Hoy no hay nada pendiente y no queda ninguna palabra nueva para hoy.</translation>
    </message>
    <message>
        <source>You missed no word in the last round.</source>
        <translation>No falló ninguna palabra en la última ronda.</translation>
    </message>
    <message>
        <source>Asks the words that are due, the longest overdue first, then the new words of the day</source>
        <translation>Pregunta las palabras pendientes, primero las más atrasadas, y luego las palabras nuevas del día</translation>
    </message>
    <message>
        <source>Asks again only the words you missed in the last round</source>
        <translation>Pregunta de nuevo solo las palabras que falló en la última ronda</translation>
    </message>
    <message>
        <source>Type the answers</source>
        <translation>Escribir las respuestas</translation>
    </message>
    <message>
        <source>Almost: you typed %1, the word is %2</source>
        <translation>Casi: escribió %1, la palabra es %2</translation>
    </message>
    <message>
        <source>Not quite: you typed %1, the word is %2</source>
        <translation>No del todo: escribió %1, la palabra es %2</translation>
    </message>
    <message>
        <source>Right: %1</source>
        <translation>Correcto: %1</translation>
    </message>
    <message>
        <source>Type the answer, then press Enter</source>
        <translation>Escriba la respuesta y pulse Intro</translation>
    </message>
</context>
<context>
    <name>strings/types</name>
    <message>
        <source>German (Germany)</source>
        <translation>Alemán (Alemania)</translation>
    </message>
    <message>
        <source>German (Belgium)</source>
        <translation>Alemán (Bélgica)</translation>
    </message>
    <message>
        <source>German (Switzerland)</source>
        <translation>Alemán (Suiza)</translation>
    </message>
    <message>
        <source>German (Austria)</source>
        <translation>Alemán (Austria)</translation>
    </message>
    <message>
        <source>English (UK)</source>
        <translation>Inglés (Reino Unido)</translation>
    </message>
    <message>
        <source>English (US)</source>
        <translation>Inglés (EE. UU.)</translation>
    </message>
    <message>
        <source>English (Canada)</source>
        <translation>Inglés (Canadá)</translation>
    </message>
    <message>
        <source>English (Australia)</source>
        <translation>Inglés (Australia)</translation>
    </message>
    <message>
        <source>English (Ireland)</source>
        <translation>Inglés (Irlanda)</translation>
    </message>
    <message>
        <source>French (France)</source>
        <translation>Francés (Francia)</translation>
    </message>
    <message>
        <source>French (Switzerland)</source>
        <translation>Francés (Suiza)</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Dutch (Netherlands)</source>
        <translation>Neerlandés (Países Bajos)</translation>
    </message>
    <message>
        <source>Dutch (Belgium)</source>
        <translation>Neerlandés (Bélgica)</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Ruso</translation>
    </message>
    <message>
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Greek</source>
        <translation>Griego</translation>
    </message>
    <message>
        <source>Greek (Cyprus)</source>
        <translation>Griego (Chipre)</translation>
    </message>
</context>
<context>
    <name>strings/voice</name>
    <message>
        <source>The file cannot be opened, or it is not a WAVE recording.</source>
        <translation>El archivo no se puede abrir o no es una grabación WAVE.</translation>
    </message>
    <message>
        <source>Its sound is stored in a way that cannot be compared (only 8-bit and 16-bit PCM can be).</source>
        <translation>Su sonido está guardado de un modo que no se puede comparar (solo se puede PCM de 8 y de 16 bits).</translation>
    </message>
    <message>
        <source>The recording is longer than a minute: only its first minute is compared.</source>
        <translation>La grabación dura más de un minuto: solo se compara su primer minuto.</translation>
    </message>
    <message>
        <source>nothing heard</source>
        <translation>no se oye nada</translation>
    </message>
    <message>
        <source>Your voice and the models</source>
        <translation>Su voz y los modelos</translation>
    </message>
    <message>
        <source>Model A</source>
        <translation>Modelo A</translation>
    </message>
    <message>
        <source>Model B</source>
        <translation>Modelo B</translation>
    </message>
    <message>
        <source>Your take</source>
        <translation>Su grabación</translation>
    </message>
    <message>
        <source>%1: your take %2 of 100</source>
        <translation>%1: su grabación %2 de 100</translation>
    </message>
    <message>
        <source>%1: your take, %2</source>
        <translation>%1: su grabación, %2</translation>
    </message>
    <message>
        <source>Each figure (0 to 100) says how closely the sounds of your take follow that model once the two are aligned in time; pitch and loudness do not count.</source>
        <translation>Cada cifra (de 0 a 100) indica con qué precisión los sonidos de su grabación siguen ese modelo una vez alineados en el tiempo; el tono y el volumen no cuentan.</translation>
    </message>
    <message>
        <source>comparing…</source>
        <translation>comparando…</translation>
    </message>
    <message>
        <source>Record yourself to compare your voice with the models.</source>
        <translation>Grábese para comparar su voz con los modelos.</translation>
    </message>
    <message>
        <source>This model recording holds no voice.</source>
        <translation>Esta grabación modelo no contiene voz.</translation>
    </message>
    <message>
        <source>No recording</source>
        <translation>Sin grabación</translation>
    </message>
    <message>
        <source>Your take cannot be compared: %1</source>
        <translation>Su grabación no se puede comparar: %1</translation>
    </message>
    <message>
        <source>Lines: pitch around each voice&apos;s own middle; dashed: your pitch on the model&apos;s time. Square: how your timing follows the model&apos;s.</source>
        <translation>Líneas: el tono alrededor del centro propio de cada voz; a trazos: su tono en el tiempo del modelo. Cuadrado: cómo su ritmo sigue al del modelo.</translation>
    </message>
    <message>
        <source>&amp;Takes…</source>
        <translation>&amp;Grabaciones…</translation>
    </message>
    <message>
        <source>Your takes of this sentence</source>
        <translation>Sus grabaciones de esta frase</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Reproducir</translation>
    </message>
    <message>
        <source>&amp;Compare</source>
        <translation>&amp;Comparar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Your take of %1</source>
        <translation>Su grabación del %1</translation>
    </message>
    <message>
        <source>The take could not be deleted.</source>
        <translation>No se pudo borrar la grabación.</translation>
    </message>
    <message>
        <source>The figures of your takes (model A, model B)</source>
        <translation>Las cifras de sus grabaciones (modelo A, modelo B)</translation>
    </message>
</context>
<context>
    <name>strings/wave</name>
    <message>
        <source>The file does not say how its sound is stored (it has no format chunk).</source>
        <translation>El archivo no dice cómo está guardado su sonido (no tiene bloque de formato).</translation>
    </message>
    <message>
        <source>There is not enough memory to read the file.</source>
        <translation>No hay memoria suficiente para leer el archivo.</translation>
    </message>
    <message>
        <source>The file&apos;s format description cannot be locked in memory.</source>
        <translation>La descripción del formato del archivo no se puede bloquear en memoria.</translation>
    </message>
    <message>
        <source>The file&apos;s format description cannot be read (its format chunk is cut off or too short).</source>
        <translation>La descripción del formato del archivo no se puede leer (su bloque de formato está cortado o es demasiado corto).</translation>
    </message>
    <message>
        <source>Its format chunk names no way of storing sound that this program knows.</source>
        <translation>Su bloque de formato no indica ningún modo de guardar sonido que este programa conozca.</translation>
    </message>
    <message>
        <source>The file holds no sound (it has no data chunk).</source>
        <translation>El archivo no contiene sonido (no tiene bloque de datos).</translation>
    </message>
    <message>
        <source>The file&apos;s sound is empty (its data chunk holds no samples).</source>
        <translation>El sonido del archivo está vacío (su bloque de datos no contiene muestras).</translation>
    </message>
    <message>
        <source>The file&apos;s sound cannot be locked in memory.</source>
        <translation>El sonido del archivo no se puede bloquear en memoria.</translation>
    </message>
    <message>
        <source>The file&apos;s sound cannot be read to its end (its data chunk is longer than the file: the file may be cut off).</source>
        <translation>El sonido del archivo no se puede leer hasta el final (su bloque de datos es más largo que el archivo: puede que el archivo esté cortado).</translation>
    </message>
    <message>
        <source>Model A</source>
        <translation>Modelo A</translation>
    </message>
    <message>
        <source>Model B</source>
        <translation>Modelo B</translation>
    </message>
    <message>
        <source>Your recording</source>
        <translation>Su grabación</translation>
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
        <translation>%1 de esta frase no se puede dibujar como forma de onda.
%2

Archivo: %3
Carpeta: %4

%5</translation>
    </message>
    <message>
        <source>Replace it with a 16-bit PCM WAVE file.</source>
        <translation>Sustitúyala por un archivo WAVE PCM de 16 bits.</translation>
    </message>
    <message>
        <source>Replace it with a 16-bit PCM WAVE file, or delete it and choose the sentence again to record yourself anew.</source>
        <translation>Sustitúyala por un archivo WAVE PCM de 16 bits, o bórrela y vuelva a elegir la frase para grabarse de nuevo.</translation>
    </message>
    <message>
        <source>The recording</source>
        <translation>La grabación</translation>
    </message>
    <message>
        <source>This recording is compressed as %1; save it as 16-bit PCM WAVE.</source>
        <translation>Esta grabación está comprimida como %1; guárdela como WAVE PCM de 16 bits.</translation>
    </message>
    <message>
        <source>The file&apos;s sound cannot be decoded, although its format chunk describes a format that can be: the file may be damaged.</source>
        <translation>El sonido del archivo no se puede descodificar, aunque su bloque de formato describe un formato legible: puede que el archivo esté dañado.</translation>
    </message>
    <message>
        <source>%1 (stereo: both channels mixed)</source>
        <translation>%1 (estéreo: los dos canales mezclados)</translation>
    </message>
    <message>
        <source>%1 (%2 channels mixed)</source>
        <translation>%1 (%2 canales mezclados)</translation>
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
        <translation>%d día %02d:%02d:%02d</translation>
    </message>
    <message>
        <source>%d days %02d:%02d:%02d</source>
        <translation>%d días %02d:%02d:%02d</translation>
    </message>
</context>
</TS>
