<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>Controls</name>
    <message>
        <source>%1 bit %2</source>
        <translation>%1, bit %2</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>English</source>
        <translation>Čeština</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Language</source>
        <translation>Jazyk</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>Přeskočit</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Přehrávání</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Přehrát</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pozastavit</translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation>Kopírovat odkaz</translation>
    </message>
    <message>
        <source>Link copied: %1</source>
        <translation>Odkaz zkopírován: %1</translation>
    </message>
    <message>
        <source>Copy this link: %1</source>
        <translation>Zkopírujte tento odkaz: %1</translation>
    </message>
    <message>
        <source>Predicted sum bits, 4 to 0</source>
        <translation>Předpovězené bity součtu, 4 až 0</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Součet</translation>
    </message>
    <message>
        <source>Gate output</source>
        <translation>Výstup hradla</translation>
    </message>
    <message>
        <source>predict…</source>
        <translation>předpovědět…</translation>
    </message>
    <message>
        <source>Timing diagram of the last press</source>
        <translation>Časový diagram posledního stisku</translation>
    </message>
    <message>
        <source>Gate row</source>
        <translation>Řádek hradla</translation>
    </message>
    <message>
        <source>add or remove…</source>
        <translation>přidat nebo odebrat…</translation>
    </message>
    <message>
        <source>Gates</source>
        <translation>Hradla</translation>
    </message>
    <message>
        <source>This page shows a 4-bit adder of NAND gates. It needs JavaScript and WebAssembly: turn JavaScript on, or open the page in a current browser (Chrome, Edge, Firefox or Safari).</source>
        <translation>Tato stránka ukazuje 4bitovou sčítačku z hradel NAND. Potřebuje JavaScript a WebAssembly: zapněte JavaScript, nebo stránku otevřete v současném prohlížeči (Chrome, Edge, Firefox nebo Safari).</translation>
    </message>
    <message>
        <source>The adder needs WebAssembly, which is turned off or missing in this browser. Open this page in a current browser (Chrome, Edge, Firefox or Safari), or turn WebAssembly back on in this browser&apos;s settings.</source>
        <translation>Sčítačka potřebuje WebAssembly, které je v tomto prohlížeči vypnuté nebo chybí. Otevřete tuto stránku v současném prohlížeči (Chrome, Edge, Firefox nebo Safari), nebo WebAssembly znovu zapněte v nastavení tohoto prohlížeče.</translation>
    </message>
    <message>
        <source>The adder could not start in this browser (%1). Open this page in a current browser (Chrome, Edge, Firefox or Safari).</source>
        <translation>Sčítačka se v tomto prohlížeči nemohla spustit (%1). Otevřete tuto stránku v současném prohlížeči (Chrome, Edge, Firefox nebo Safari).</translation>
    </message>
    <message>
        <source>%1 (%2 times)</source>
        <translation>%1 (%2krát)</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>a dalších %1</translation>
    </message>
    <message>
        <source>Started at 0 + 0: %1</source>
        <translation>Spuštěno od 0 + 0: %1</translation>
    </message>
    <message>
        <source>Left off: %1</source>
        <translation>Vynecháno: %1</translation>
    </message>
    <message>
        <source>The course site did not take the score: it is not saved.</source>
        <translation>Výukový web skóre nepřijal: není uloženo.</translation>
    </message>
    <message>
        <source>Reduced motion: a playback waits at its first step; Page Down steps on, P plays.</source>
        <translation>Omezený pohyb: přehrávání čeká na prvním kroku; Page Down krokuje dál, P přehraje.</translation>
    </message>
    <message>
        <source>Waveforms to download:</source>
        <translation>Průběhy ke stažení:</translation>
    </message>
    <message>
        <source>VCD</source>
        <translation>VCD</translation>
    </message>
    <message>
        <source>WaveJSON</source>
        <translation>WaveJSON</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>%1: %2 is not one of %3</source>
        <translation>%1: %2 není žádná z hodnot %3</translation>
    </message>
</context>
<context>
    <name>Readouts</name>
    <message>
        <source>sum bit 0</source>
        <translation>bit součtu 0</translation>
    </message>
    <message>
        <source>sum bit 1</source>
        <translation>bit součtu 1</translation>
    </message>
    <message>
        <source>sum bit 2</source>
        <translation>bit součtu 2</translation>
    </message>
    <message>
        <source>sum bit 3</source>
        <translation>bit součtu 3</translation>
    </message>
    <message>
        <source>sum bit 4</source>
        <translation>bit součtu 4</translation>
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
        <source>sum</source>
        <translation>součet</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>SchematicAccessible</name>
    <message>
        <source>sum bit %1</source>
        <translation>bit součtu %1</translation>
    </message>
    <message>
        <source>carry out of stage %1 and sum bit %2</source>
        <translation>přenos ze stupně %1 a bit součtu %2</translation>
    </message>
    <message>
        <source>carry out of stage %1</source>
        <translation>přenos ze stupně %1</translation>
    </message>
    <message>
        <source>A%1 xor B%1</source>
        <translation>A%1 xor B%1</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>NAND of %1 = %2 on both inputs</source>
        <translation>NAND z %1 = %2 na obou vstupech</translation>
    </message>
    <message>
        <source>NAND of %1 = %2, %3 = %4</source>
        <translation>NAND z %1 = %2, %3 = %4</translation>
    </message>
    <message>
        <source>%1: %2, output %3</source>
        <translation>%1: %2, výstup %3</translation>
    </message>
    <message>
        <source>Stage 0, half adder of A0 and B0</source>
        <translation>Stupeň 0, poloviční sčítačka A0 a B0</translation>
    </message>
    <message>
        <source>Stage %1, full adder of A%1, B%1 and the carry C%2</source>
        <translation>Stupeň %1, úplná sčítačka A%1, B%1 a přenosu C%2</translation>
    </message>
    <message>
        <source>%1 is %2. A %3 plus B %4 equals %5.</source>
        <translation>%1 je %2. A %3 plus B %4 se rovná %5.</translation>
    </message>
    <message>
        <source>%1: A %2 plus B %3 equals %4.</source>
        <translation>%1: A %2 plus B %3 se rovná %4.</translation>
    </message>
</context>
<context>
    <name>ViewsMenu</name>
    <message>
        <source>&amp;Slow motion</source>
        <translation>Z&amp;pomalený chod</translation>
    </message>
    <message>
        <source>%1 ms per step</source>
        <translation>%1 ms na krok</translation>
    </message>
    <message>
        <source>0 and 1 &amp;marks</source>
        <translation>&amp;Značky 0 a 1</translation>
    </message>
    <message>
        <source>&amp;Colour-blind palette</source>
        <translation>&amp;Barvy pro barvoslepé</translation>
    </message>
    <message>
        <source>&amp;Unsigned numbers</source>
        <translation>Čísla bez zn&amp;aménka</translation>
    </message>
    <message>
        <source>S&amp;igned numbers (two&apos;s complement)</source>
        <translation>Čísla &amp;se znaménkem (dvojkový doplněk)</translation>
    </message>
    <message>
        <source>He&amp;x numbers</source>
        <translation>Šes&amp;tnáctková čísla</translation>
    </message>
    <message>
        <source>&amp;Gate delays</source>
        <translation>Zpoždění &amp;hradel</translation>
    </message>
    <message>
        <source>&amp;Play or pause</source>
        <translation>Př&amp;ehrát nebo pozastavit</translation>
    </message>
    <message>
        <source>Step &amp;forward</source>
        <translation>Krok &amp;vpřed</translation>
    </message>
    <message>
        <source>Step &amp;back</source>
        <translation>&amp;Krok zpět</translation>
    </message>
    <message>
        <source>To the s&amp;tart</source>
        <translation>Na za&amp;čátek</translation>
    </message>
    <message>
        <source>To the &amp;end</source>
        <translation>Na k&amp;onec</translation>
    </message>
    <message>
        <source>&amp;Worst case: 3 + 15, press A1</source>
        <translation>&amp;Nejhorší případ: 3 + 15, stisk A1</translation>
    </message>
    <message>
        <source>Gates in the timing &amp;diagram</source>
        <translation>Hradla v časovém &amp;diagramu</translation>
    </message>
    <message>
        <source>Exe&amp;rcise: predict, then press</source>
        <translation>&amp;Cvičení: předpověď, pak stisk</translation>
    </message>
    <message>
        <source>Hide a&amp;ll levels</source>
        <translation>Skrýt všechny ú&amp;rovně</translation>
    </message>
    <message>
        <source>Dar&amp;k palette</source>
        <translation>T&amp;mavé barvy</translation>
    </message>
</context>
<context>
    <name>delays</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>delay %1 of %2</source>
        <translation>zpoždění %1 z %2</translation>
    </message>
    <message>
        <source>settled after %1 gate delays</source>
        <translation>ustáleno po %1 zpožděních hradel</translation>
    </message>
    <message>
        <source>%1; the sum wires read %2, %3</source>
        <translation>%1; vodiče součtu ukazují %2, %3</translation>
    </message>
    <message>
        <source>%1 switches</source>
        <translation>%1 se přepne</translation>
    </message>
    <message>
        <source>%1 switch</source>
        <translation>%1 se přepnou</translation>
    </message>
    <message>
        <source>delay %1: %2; the sum wires read %3, %4, not settled</source>
        <translation>zpoždění %1: %2; vodiče součtu ukazují %3, %4, neustáleno</translation>
    </message>
    <message>
        <source>delay %1: %2; the sum wires read %3, %4, settled</source>
        <translation>zpoždění %1: %2; vodiče součtu ukazují %3, %4, ustáleno</translation>
    </message>
    <message>
        <source>timing diagram, gate delays 0 to %1</source>
        <translation>časový diagram, zpoždění hradel 0 až %1</translation>
    </message>
    <message>
        <source>delay %1</source>
        <translation>zpoždění %1</translation>
    </message>
    <message>
        <source>timing diagram, gate delays 0 to %1, delay %2 on screen</source>
        <translation>časový diagram, zpoždění hradel 0 až %1, na obrazovce zpoždění %2</translation>
    </message>
    <message>
        <source>%1: %2 before the press, then %3</source>
        <translation>%1: %2 před stiskem, pak %3</translation>
    </message>
    <message>
        <source>%1; at delay %2: %3</source>
        <translation>%1; při zpoždění %2: %3</translation>
    </message>
    <message>
        <source>%1 always has its row in the timing diagram.</source>
        <translation>%1 má v časovém diagramu řádek vždy.</translation>
    </message>
    <message>
        <source>%1 (shown)</source>
        <translation>%1 (zobrazeno)</translation>
    </message>
    <message>
        <source>the press shows after the check</source>
        <translation>stisk se ukáže po kontrole</translation>
    </message>
    <message>
        <source>no press played as gate delays yet</source>
        <translation>zatím žádný stisk se zpožděním hradel</translation>
    </message>
</context>
<context>
    <name>exercise</name>
    <message>
        <source>What is A = %1 plus B = %2? Predict the sum bits.</source>
        <translation>Kolik je A = %1 plus B = %2? Předpovězte bity součtu.</translation>
    </message>
    <message>
        <source>From A = %1, B = %2, what does pressing %3 show? Predict the sum bits.</source>
        <translation>Co ukáže stisk %3 z A = %1, B = %2? Předpovězte bity součtu.</translation>
    </message>
    <message>
        <source>Nothing was predicted.</source>
        <translation>Nic nebylo předpovězeno.</translation>
    </message>
    <message>
        <source>%1 is %2, not %3.</source>
        <translation>%1 je %2, ne %3.</translation>
    </message>
    <message>
        <source>Sum bit %1</source>
        <translation>Bit součtu %1</translation>
    </message>
    <message>
        <source>Predict first: the buttons wait for the check. Use Check.</source>
        <translation>Nejdřív předpovězte: tlačítka čekají na kontrolu. Použijte Zkontrolovat.</translation>
    </message>
    <message>
        <source>Predict first: the buttons wait for the check. Press %1 to check.</source>
        <translation>Nejdřív předpovězte: tlačítka čekají na kontrolu. Stiskem tlačítka %1 předpověď zkontrolujete.</translation>
    </message>
    <message>
        <source>%1 is not a sum from 0 to 31.</source>
        <translation>%1 není součet od 0 do 31.</translation>
    </message>
    <message>
        <source>not predicted</source>
        <translation>nepředpovězeno</translation>
    </message>
    <message>
        <source>predicted %1</source>
        <translation>předpovězeno %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Gates predicted: %1</source>
        <translation>Předpovězená hradla: %1</translation>
    </message>
    <message>
        <source>this task: %1 of %2 right.</source>
        <translation>tato úloha: %1 z %2 správně.</translation>
    </message>
    <message>
        <source>all tasks so far: %1 of %2 right</source>
        <translation>všechny dosavadní úlohy: %1 z %2 správně</translation>
    </message>
    <message>
        <source>The task counts as right only with every sum bit predicted.</source>
        <translation>Úloha se počítá jako správná, jen když jsou předpovězeny všechny bity součtu.</translation>
    </message>
    <message>
        <source>%1 of %2 tasks right. Next starts the list again.</source>
        <translation>%1 z %2 úloh správně. Další úloha spustí seznam znovu.</translation>
    </message>
    <message>
        <source>all tasks so far: %1 of %2 right; task %3 of %4</source>
        <translation>všechny dosavadní úlohy: %1 z %2 správně; úloha %3 z %4</translation>
    </message>
    <message>
        <source>Check this task first: the list goes on after it.</source>
        <translation>Nejdřív zkontrolujte tuto úlohu: seznam pokračuje po ní.</translation>
    </message>
    <message>
        <source>%1, right</source>
        <translation>%1, správně</translation>
    </message>
    <message>
        <source>%1, wrong</source>
        <translation>%1, špatně</translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message>
        <source>%1 (right)</source>
        <translation>%1 (správně)</translation>
    </message>
    <message>
        <source>%1 (wrong)</source>
        <translation>%1 (špatně)</translation>
    </message>
</context>
<context>
    <name>nand-adder</name>
    <message>
        <source>--zoom: %1 is not a whole number from 1 to %2</source>
        <translation>--zoom: %1 není celé číslo od 1 do %2</translation>
    </message>
    <message>
        <source>no display to open the window on (DISPLAY is not set); try: xvfb-run -a nand-adder</source>
        <translation>není displej, na kterém by se okno otevřelo (DISPLAY není nastaveno); zkuste: xvfb-run -a nand-adder</translation>
    </message>
    <message>
        <source>cannot open the X display %1 named by DISPLAY; check DISPLAY, or try: xvfb-run -a nand-adder</source>
        <translation>nelze otevřít X displej %1 uvedený v DISPLAY; zkontrolujte DISPLAY nebo zkuste: xvfb-run -a nand-adder</translation>
    </message>
    <message>
        <source>no X display: DISPLAY is not set</source>
        <translation>není X displej: DISPLAY není nastaveno</translation>
    </message>
    <message>
        <source>the X display %1 named by %2 cannot be opened</source>
        <translation>X displej %1 uvedený v %2 nelze otevřít</translation>
    </message>
    <message>
        <source>cannot open the X display %1 named by -display; check it, or try: xvfb-run -a nand-adder</source>
        <translation>nelze otevřít X displej %1 uvedený v -display; zkontrolujte jej nebo zkuste: xvfb-run -a nand-adder</translation>
    </message>
    <message>
        <source>the Wayland display %1 has no socket: XDG_RUNTIME_DIR is not set</source>
        <translation>waylandový displej %1 nemá soket: XDG_RUNTIME_DIR není nastaveno</translation>
    </message>
    <message>
        <source>no Wayland compositor answers at %1</source>
        <translation>na %1 neodpovídá žádný waylandový kompozitor</translation>
    </message>
    <message>
        <source>cannot open the window with QT_QPA_PLATFORM=%1: %2</source>
        <translation>nelze otevřít okno s QT_QPA_PLATFORM=%1: %2</translation>
    </message>
    <message>
        <source>cannot open the window with -platform %1: %2</source>
        <translation>nelze otevřít okno s -platform %1: %2</translation>
    </message>
    <message>
        <source>cannot open the window: %1</source>
        <translation>nelze otevřít okno: %1</translation>
    </message>
    <message>
        <source>it names no window system</source>
        <translation>neuvádí žádný okenní systém</translation>
    </message>
    <message>
        <source>Qt has no plugin for the window system %1 (it has none)</source>
        <translation>Qt nemá zásuvný modul pro okenní systém %1 (nemá žádný)</translation>
    </message>
    <message>
        <source>Qt has no plugin for the window system %1 (it has: %2)</source>
        <translation>Qt nemá zásuvný modul pro okenní systém %1 (má: %2)</translation>
    </message>
    <message>
        <source>Qt could not start the window system %1</source>
        <translation>Qt nedokázalo spustit okenní systém %1</translation>
    </message>
    <message>
        <source>cannot write standard output: %1</source>
        <translation>nelze zapsat na standardní výstup: %1</translation>
    </message>
    <message>
        <source>QT_SCALE_FACTOR=%1 is ignored: it is not a scale from %2 to %3</source>
        <translation>QT_SCALE_FACTOR=%1 se nepoužije: není to měřítko od %2 do %3</translation>
    </message>
    <message>
        <source>Usage: nand-adder [--a N] [--b N] [--slow[=MS]] [--delays] [--marks]
                  [--palette classic|colourblind|dark]
                  [--numbers unsigned|signed|hex] [--exercise[=sum|all]]
                  [--tasks LIST] [--zoom N]

Shows a 4-bit adder built from 32 NAND gates. The eight buttons set the bits
of A (top row) and B (bottom row); every wire shows its level.

  --a N, --b N     start with A = N, B = N (0 to 15) instead of 0 + 0
  --slow[=MS]      slow motion: each press plays its gates one by one, MS
                   milliseconds each (10 to 2000, default 150)
  --delays         gate delays: each press plays one gate delay a step, every
                   gate switching at once, with a timing diagram beside the
                   window (F5 plays or pauses, Page Up and Page Down step,
                   Home and End go to the start and the end)
  --marks          write 0 or 1 beside every gate output
  --palette P      classic (green 0, red 1), colourblind (blue 0, orange 1;
                   colorblind too) or dark (the same on a dark background)
  --numbers N      write A, B and the sum as unsigned (0 to 15, the default),
                   signed (two&apos;s complement, -8 to 7, with the overflow flag V
                   and a line on why it is set) or hex numbers
  --exercise[=W]   predict, then press: each task hides the sum wires (W sum,
                   the default) or every level (W all) until the prediction
                   is checked
  --tasks LIST     the exercise with a teacher&apos;s tasks in order, such as
                   3+15:A1,7+1:B0,9+6 (A+B, then the button to press, if any)
  --zoom N         enlarge the window by a whole factor 1 to 4
  --help           show this text
  --version        show the version

An option with a value takes it as --name VALUE or --name=VALUE (--slow MS
too); each option may be given once. The options with one dash that Qt
documents (-platform, -display ...) go to Qt; other words with one dash are
refused.

In the window: right mouse button, the Menu key or Shift+F10 opens the menu of
views; Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom in, out and back.
</source>
        <translation>Použití: nand-adder [--a N] [--b N] [--slow[=MS]] [--delays] [--marks]
                    [--palette classic|colourblind|dark]
                    [--numbers unsigned|signed|hex] [--exercise[=sum|all]]
                    [--tasks SEZNAM] [--zoom N]

Ukazuje 4bitovou sčítačku složenou z 32 hradel NAND. Osm tlačítek nastavuje
bity čísla A (horní řada) a B (dolní řada); každý vodič ukazuje svou úroveň.

  --a N, --b N     začne s A = N, B = N (0 až 15) místo 0 + 0
  --slow[=MS]      zpomalený chod: každý stisk projde hradla jedno po druhém,
                   každé po MS milisekund (10 až 2000, výchozí 150)
  --delays         zpoždění hradel: každý stisk se přehraje po jednom zpoždění
                   hradla, všechna hradla se přepínají naráz, vedle okna je
                   časový diagram (F5 přehraje nebo pozastaví, Page Up a Page
                   Down krokují, Home a End skočí na začátek a na konec)
  --marks          ke každému výstupu hradla napíše 0 nebo 1
  --palette P      classic (zelená 0, červená 1), colourblind (modrá 0,
                   oranžová 1; též colorblind) nebo dark (totéž na tmavém
                   pozadí)
  --numbers N      píše A, B a součet jako čísla bez znaménka (0 až 15,
                   výchozí), se znaménkem (dvojkový doplněk, -8 až 7,
                   s příznakem přetečení V a řádkem o tom, proč je
                   nastaven) nebo šestnáctkově
  --exercise[=W]   předpověď, pak stisk: každá úloha skryje vodiče součtu
                   (W sum, výchozí) nebo všechny úrovně (W all), dokud
                   předpověď není zkontrolována
  --tasks SEZNAM   cvičení s úlohami učitele v daném pořadí, například
                   3+15:A1,7+1:B0,9+6 (A+B, pak tlačítko ke stisku, je-li)
  --zoom N         zvětší okno celočíselně 1× až 4×
  --help           zobrazí tento text
  --version        zobrazí verzi

Volba s hodnotou ji přijímá jako --název HODNOTA i --název=HODNOTA (také
--slow MS); každou volbu lze zadat jen jednou. Volby s jednou pomlčkou,
které Qt popisuje (-platform, -display ...), dostane Qt; jiná slova s jednou
pomlčkou jsou odmítnuta.

V okně: pravé tlačítko myši, klávesa Menu nebo Shift+F10 otevře nabídku
zobrazení; Ctrl+Plus, Ctrl+Minus a Ctrl+0 okno zvětší, zmenší a vrátí.
</translation>
    </message>
</context>
<context>
    <name>nand-adder-snapshot</name>
    <message>
        <source>%1: cannot write %2: %3</source>
        <translation>%1: nelze zapsat %2: %3</translation>
    </message>
    <message>
        <source>%1: %2 is a directory</source>
        <translation>%1: %2 je složka</translation>
    </message>
    <message>
        <source>--frames: %1 is not an existing folder</source>
        <translation>--frames: %1 není existující složka</translation>
    </message>
    <message>
        <source>could not encode the step images</source>
        <translation>obrázky kroků nelze zakódovat</translation>
    </message>
    <message>
        <source>could not encode the image</source>
        <translation>obrázek nelze zakódovat</translation>
    </message>
    <message>
        <source>could not encode the timing diagram</source>
        <translation>časový diagram nelze zakódovat</translation>
    </message>
    <message>
        <source>--press: &apos;&apos; names no button (digits 1 to 8)</source>
        <translation>--press: &apos;&apos; neudává žádné tlačítko (číslice 1 až 8)</translation>
    </message>
    <message>
        <source>--scale: %1 is not a whole number from 1 to 4</source>
        <translation>--scale: %1 není celé číslo od 1 do 4</translation>
    </message>
    <message>
        <source>--frames: the folder name is empty</source>
        <translation>--frames: název složky je prázdný</translation>
    </message>
    <message>
        <source>--waveform: the file name is empty</source>
        <translation>--waveform: název souboru je prázdný</translation>
    </message>
    <message>
        <source>-o: the output file name is empty</source>
        <translation>-o: název výstupního souboru je prázdný</translation>
    </message>
    <message>
        <source>%1 shows the steps of presses: give them with --press DIGITS</source>
        <translation>%1 ukazuje kroky stisků: zadejte je pomocí --press ČÍSLICE</translation>
    </message>
    <message>
        <source>%1 is a choice for the timing diagram: give --waveform FILE</source>
        <translation>%1 je volba časového diagramu: zadejte --waveform SOUBOR</translation>
    </message>
    <message>
        <source>--blank draws no levels: %1 has nothing to show</source>
        <translation>--blank nekreslí žádné úrovně: %1 nemá co ukázat</translation>
    </message>
    <message>
        <source>--blank draws no levels, so the step images of --frames would all be alike</source>
        <translation>--blank nekreslí žádné úrovně, takže obrázky kroků z --frames by byly všechny stejné</translation>
    </message>
    <message>
        <source>--blank is a choice for the image: give -o FILE</source>
        <translation>--blank je volba obrázku: zadejte -o SOUBOR</translation>
    </message>
    <message>
        <source>no output file: give -o FILE.png, -o FILE.ppm or -o FILE.svg</source>
        <translation>chybí výstupní soubor: zadejte -o SOUBOR.png, -o SOUBOR.ppm nebo -o SOUBOR.svg</translation>
    </message>
    <message>
        <source>-o: %1 does not end in .%2, the format --format asks for</source>
        <translation>-o: %1 nekončí příponou .%2, kterou žádá --format</translation>
    </message>
    <message>
        <source>-o: %1 has no .png, .ppm or .svg extension (or give --format)</source>
        <translation>-o: %1 nemá příponu .png, .ppm ani .svg (nebo zadejte --format)</translation>
    </message>
    <message>
        <source>%1: cannot write %2: it is a socket, not a file</source>
        <translation>%1: nelze zapsat %2: je to soket, ne soubor</translation>
    </message>
    <message>
        <source>%1: cannot write %2: it is a pipe, not a file</source>
        <translation>%1: nelze zapsat %2: je to roura, ne soubor</translation>
    </message>
    <message>
        <source>%1: cannot write %2: it is a device, not a file</source>
        <translation>%1: nelze zapsat %2: je to zařízení, ne soubor</translation>
    </message>
    <message>
        <source>%1: cannot write %2: no program reads this pipe</source>
        <translation>%1: nelze zapsat %2: z této roury žádný program nečte</translation>
    </message>
    <message>
        <source>%1 and %2 name the same file %3</source>
        <translation>%1 a %2 jmenují týž soubor %3</translation>
    </message>
    <message>
        <source>%1 and %2 would both write to %3</source>
        <translation>%1 i %2 by zapisovaly do %3</translation>
    </message>
    <message>
        <source>--frames: cannot remove the older frame %1: %2</source>
        <translation>--frames: nelze odstranit starší snímek %1: %2</translation>
    </message>
    <message>
        <source>interrupted: no file was changed</source>
        <translation>přerušeno: žádný soubor se nezměnil</translation>
    </message>
    <message>
        <source>--netlist: %1 has no .v or .json extension</source>
        <translation>--netlist: %1 nemá příponu .v ani .json</translation>
    </message>
    <message>
        <source>--gates: each net has one row, and these have theirs: %1</source>
        <translation>--gates: každý vodič má jeden řádek a tyto už svůj mají: %1</translation>
    </message>
    <message>
        <source>--format: %1 is not png, ppm, svg, vcd, json or csv</source>
        <translation>--format: %1 není png, ppm, svg, vcd, json ani csv</translation>
    </message>
    <message>
        <source>--waveform shows the gate delays of presses: give them with --press DIGITS</source>
        <translation>--waveform ukazuje zpoždění hradel při stiscích: zadejte je pomocí --press ČÍSLICE</translation>
    </message>
    <message>
        <source>--waveform: %1 has no .svg, .png, .ppm, .vcd, .json or .csv extension (or give --format)</source>
        <translation>--waveform: %1 nemá příponu .svg, .png, .ppm, .vcd, .json ani .csv (nebo zadejte --format)</translation>
    </message>
    <message>
        <source>--format %1 is a form of the gate delays: give --delays or --waveform FILE</source>
        <translation>--format %1 je podoba zpoždění hradel: zadejte --delays nebo --waveform SOUBOR</translation>
    </message>
    <message>
        <source>%1 writes images: --format %2 is no image format</source>
        <translation>%1 zapisuje obrázky: --format %2 není formát obrázku</translation>
    </message>
    <message>
        <source>--monochrome is a choice for the picture: --waveform %1 writes the levels as data</source>
        <translation>--monochrome je volba pro obrázek: --waveform %1 zapisuje úrovně jako data</translation>
    </message>
    <message>
        <source>Usage: nand-adder-snapshot [--a N] [--b N] [--press DIGITS] [--scale N]
                           [--schematic-only] [--marks]
                           [--palette classic|colourblind|dark]
                           [--blank] [--numbers unsigned|signed|hex]
                           [--format png|ppm|svg|vcd|json|csv] [--trace]
                           [--delays] [--frames DIR] [--waveform FILE]
                           [--monochrome] [--gates LIST] [--netlist FILE]
                           [-o FILE]

Renders the 4-bit NAND adder in any state to an image file or a picture to
print (SVG), and shows the steps of presses gate by gate or gate delay by
gate delay, as text, as one image per step, as a timing diagram or as
waveform data; writes the 32 gates as a netlist for other tools.

  --a N            set operand A (0 to 15) by pressing its buttons from the start
  --b N            set operand B (0 to 15) likewise
  --press DIGITS   then press buttons in this order: 1 to 4 are A3..A0,
                   5 to 8 are B3..B0 (e.g. --press 8411)
  --scale N        enlarge by a whole factor 1 to 4, crisp pixels (default 1)
  --schematic-only the 740 x 457 drawing alone, without labels and buttons
  --marks          write 0 or 1 beside every gate output
  --palette P      classic (green 0, red 1, the default), colourblind
                   (blue 0, orange 1; colorblind too) or dark (the same on a
                   dark background)
  --blank          a worksheet to colour in: every wire black whatever its
                   level, the sum readouts left empty (not with --marks,
                   --palette or --frames)
  --numbers N      write A, B and the sum as unsigned (0 to 15, the default),
                   signed (two&apos;s complement, -8 to 7, with the overflow flag V
                   and a line on why it is set) or hex numbers
  --format F       png, ppm or svg; by default taken from FILE&apos;s extension
                   (PNG for --frames). SVG draws every line, gate and dot
                   as a vector shape and the texts as text, sharp at any size.
                   vcd, json or csv: --delays prints the delays in that form
                   (csv: the levels before each press and after each delay,
                   one fixed column per net), and a --waveform FILE without
                   an extension gets it
  --trace          print the steps of the --press presses, one line each:
                   the gate, its two inputs, its output, whether it changed,
                   and the five sum bits after it
  --delays         play the --press presses as real gates switch: all at
                   once, one gate delay after their inputs. Prints the delays
                   of each press, one line each: the delay, every net that
                   switches with its new level (N1_0=0 C0=1), and the five sum
                   bits; then after how many gate delays the sum settled
  --frames DIR     write one image per step of the --press presses into the
                   existing folder DIR (step-001.png ...), the gate being
                   evaluated framed; with --delays one image per gate delay,
                   delay 0 first and the settled press last, every gate that
                   switches framed
  --waveform FILE  write the timing diagram of the --press presses: a row
                   per input, carry and sum bit, a column per gate delay;
                   .svg for a picture to print, .png or .ppm for an image;
                   .vcd (a value change dump for GTKWave, one time unit per
                   gate delay), .json (WaveDrom&apos;s WaveJSON) or .csv (for a
                   spreadsheet) for the levels of every press, each from
                   the levels the one before left
  --monochrome     draw the timing diagram in black: 0 and 1 told apart by
                   the height of the line alone
  --gates LIST     add the rows of these gates to the timing diagram, named
                   by the wires they drive, with commas (e.g. N2_0,X_1), or
                   all of them with all; a net has one row
  --netlist FILE   write the 32 gates with their net names: .v for
                   structural Verilog (module nand_adder, one nand per gate,
                   the sum bits S4..S0, S4 being the carry out C3), .json
                   for the netlist in the form Yosys writes
  -o FILE          the image to write (.png, .ppm or .svg); needed unless
                   --trace, --delays, --frames, --waveform or --netlist is
                   given
  --help           show this text

An option with a value takes it as --name VALUE or --name=VALUE; each option
may be given once. Bad arguments are refused with a one-line message and exit
status 2; no file is written, not even a partial one.
</source>
        <translation>Použití: nand-adder-snapshot [--a N] [--b N] [--press ČÍSLICE] [--scale N]
                             [--schematic-only] [--marks]
                             [--palette classic|colourblind|dark]
                             [--blank] [--numbers unsigned|signed|hex]
                             [--format png|ppm|svg|vcd|json|csv] [--trace]
                             [--delays] [--frames SLOŽKA] [--waveform SOUBOR]
                             [--monochrome] [--gates SEZNAM] [--netlist SOUBOR]
                             [-o SOUBOR]

Vykreslí 4bitovou sčítačku z hradel NAND v libovolném stavu do obrázku nebo
do obrázku k tisku (SVG) a ukáže kroky stisků hradlo po hradle nebo zpoždění
hradla po zpoždění, jako text, jako jeden obrázek na krok, jako časový
diagram nebo jako data průběhů; zapíše 32 hradel jako netlist pro jiné
nástroje.

  --a N            nastaví číslo A (0 až 15) stisky jeho tlačítek od začátku
  --b N            stejně nastaví číslo B (0 až 15)
  --press ČÍSLICE  potom stiskne tlačítka v tomto pořadí: 1 až 4 jsou A3..A0,
                   5 až 8 jsou B3..B0 (např. --press 8411)
  --scale N        zvětší celočíselně 1× až 4×, s ostrými pixely (výchozí 1)
  --schematic-only jen kresba 740 x 457, bez popisků a tlačítek
  --marks          ke každému výstupu hradla napíše 0 nebo 1
  --palette P      classic (zelená 0, červená 1, výchozí), colourblind
                   (modrá 0, oranžová 1; též colorblind) nebo dark (totéž
                   na tmavém pozadí)
  --blank          pracovní list k vybarvení: každý vodič černě bez ohledu na
                   úroveň, údaje součtu prázdné (ne s --marks, --palette
                   ani --frames)
  --numbers N      píše A, B a součet jako čísla bez znaménka (0 až 15,
                   výchozí), se znaménkem (dvojkový doplněk, -8 až 7,
                   s příznakem přetečení V a řádkem o tom, proč je
                   nastaven) nebo šestnáctkově
  --format F       png, ppm nebo svg; jinak podle přípony SOUBORU
                   (pro --frames PNG). SVG kreslí každou čáru, hradlo a tečku
                   jako vektorový tvar a texty jako text, ostré v každé
                   velikosti. vcd, json nebo csv: --delays vypíše zpoždění
                   v této podobě (csv: úrovně před každým stiskem a po každém
                   zpoždění, pevný sloupec pro každý vodič) a dostane ji
                   i --waveform SOUBOR bez přípony
  --trace          vypíše kroky stisků z --press, jeden na řádek: hradlo,
                   jeho dva vstupy, jeho výstup, zda se změnil, a pět bitů
                   součtu po něm
  --delays         přehraje stisky z --press tak, jak přepínají skutečná
                   hradla: všechna naráz, jedno zpoždění hradla po změně
                   jejich vstupů. Vypíše zpoždění každého stisku, jedno na
                   řádek: zpoždění, každý vodič, který se přepne, s jeho novou
                   úrovní (N1_0=0 C0=1), a pět bitů součtu; nakonec, po kolika
                   zpožděních hradel se součet ustálil
  --frames SLOŽKA  zapíše do existující SLOŽKY jeden obrázek na každý krok
                   stisků z --press (step-001.png ...), s rámečkem kolem
                   právě vyhodnocovaného hradla; s --delays jeden obrázek na
                   každé zpoždění hradla, od zpoždění 0 po ustálený stisk,
                   s rámečkem kolem každého hradla, které se přepne
  --waveform SOUBOR
                   zapíše časový diagram stisků z --press: řádek pro každý
                   vstup, přenos a bit součtu, sloupec pro každé zpoždění
                   hradla; .svg pro obrázek k tisku, .png nebo .ppm pro
                   rastrový obrázek; .vcd (záznam změn hodnot pro GTKWave,
                   jedna časová jednotka na zpoždění hradla), .json (WaveJSON
                   programu WaveDrom) nebo .csv (pro tabulkový procesor) pro
                   úrovně každého stisku, každého od úrovní, které zanechal
                   stisk před ním
  --monochrome     nakreslí časový diagram černě: 0 a 1 se liší jen výškou
                   čáry
  --gates SEZNAM   přidá do časového diagramu řádky těchto hradel,
                   pojmenovaných podle vodičů, které budí, oddělených čárkami
                   (např. N2_0,X_1), nebo všech se slovem all; každý vodič
                   má jeden řádek
  --netlist SOUBOR zapíše 32 hradel s názvy jejich vodičů: .v jako
                   strukturní Verilog (modul nand_adder, jedno nand na
                   hradlo, bity součtu S4..S0, kde S4 je přenos C3), .json
                   jako netlist v podobě, jakou zapisuje Yosys
  -o SOUBOR        obrázek k zápisu (.png, .ppm nebo .svg); nutný, není-li
                   zadáno --trace, --delays, --frames, --waveform ani
                   --netlist
  --help           zobrazí tento text

Volba s hodnotou ji přijímá jako --název HODNOTA i --název=HODNOTA; každou
volbu lze zadat jen jednou. Chybné argumenty jsou odmítnuty jednořádkovou
zprávou a návratovým kódem 2; nezapíše se žádný soubor, ani jeho část.
</translation>
    </message>
    <message>
        <source>--press: %1 is not a button from 1 to 8</source>
        <translation>--press: %1 není tlačítko od 1 do 8</translation>
    </message>
    <message>
        <source>--press: %1 in %2 is not a button from 1 to 8</source>
        <translation>--press: %1 v %2 není tlačítko od 1 do 8</translation>
    </message>
    <message>
        <source>--gates: %1 in %2 is not the name of a gate (such as N2_0 or C1)</source>
        <translation>--gates: %1 v %2 není název hradla (jako N2_0 nebo C1)</translation>
    </message>
</context>
<context>
    <name>numbers</name>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>%1 + %2 = %3: overflow, the carry into bit 3 differs from the carry out</source>
        <translation>%1 + %2 = %3: přetečení, přenos do bitu 3 se liší od výstupního přenosu</translation>
    </message>
    <message>
        <source>%1 + %2 = %3: no overflow, the carry into bit 3 equals the carry out</source>
        <translation>%1 + %2 = %3: bez přetečení, přenos do bitu 3 se rovná výstupnímu přenosu</translation>
    </message>
    <message>
        <source>A %1 plus B %2 equals %3.</source>
        <translation>A %1 plus B %2 se rovná %3.</translation>
    </message>
    <message>
        <source>hex %1, %2</source>
        <translation>šestnáctkově %1, %2</translation>
    </message>
    <message>
        <source>overflow flag V = %1</source>
        <translation>příznak přetečení V = %1</translation>
    </message>
</context>
<context>
    <name>operands</name>
    <message>
        <source>%1: %2 is not a number from 0 to 15</source>
        <translation>%1: %2 není číslo od 0 do 15</translation>
    </message>
</context>
<context>
    <name>options</name>
    <message>
        <source>unexpected argument %1 (see --help)</source>
        <translation>nečekaný argument %1 (viz --help)</translation>
    </message>
    <message>
        <source>unknown option %1 (see --help)</source>
        <translation>neznámá volba %1 (viz --help)</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 je zadáno dvakrát</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nepřijímá žádnou hodnotu</translation>
    </message>
    <message>
        <source>%1 needs a value (see --help)</source>
        <translation>%1 potřebuje hodnotu (viz --help)</translation>
    </message>
</context>
<context>
    <name>playback</name>
    <message>
        <source>step %1 of %2</source>
        <translation>krok %1 z %2</translation>
    </message>
    <message>
        <source>Playing: %1</source>
        <translation>Přehrává se: %1</translation>
    </message>
</context>
<context>
    <name>screen</name>
    <message>
        <source>Views</source>
        <translation>Zobrazení</translation>
    </message>
    <message>
        <source>Exercise</source>
        <translation>Cvičení</translation>
    </message>
    <message>
        <source>&amp;Check</source>
        <translation>&amp;Zkontrolovat</translation>
    </message>
    <message>
        <source>&amp;Next task</source>
        <translation>&amp;Další úloha</translation>
    </message>
    <message>
        <source>Timing diagram</source>
        <translation>Časový diagram</translation>
    </message>
    <message>
        <source>Operand %1, bit 0 (least significant)</source>
        <translation>Číslo %1, bit 0 (nejnižší řád)</translation>
    </message>
    <message>
        <source>Operand %1, bit %2 (most significant)</source>
        <translation>Číslo %1, bit %2 (nejvyšší řád)</translation>
    </message>
    <message>
        <source>Operand %1, bit %2</source>
        <translation>Číslo %1, bit %2</translation>
    </message>
    <message>
        <source>Next window</source>
        <translation>Další okno</translation>
    </message>
    <message>
        <source>Previous window</source>
        <translation>Předchozí okno</translation>
    </message>
    <message>
        <source>%1; press to toggle</source>
        <translation>%1; stiskem přepnete</translation>
    </message>
    <message>
        <source>Schematic of the 4-bit adder</source>
        <translation>Schéma 4bitové sčítačky</translation>
    </message>
    <message>
        <source>Readouts</source>
        <translation>Údaje</translation>
    </message>
    <message>
        <source>The timing diagram&apos;s window opened; F6 moves between the windows.</source>
        <translation>Otevřelo se okno časového diagramu; F6 přechází mezi okny.</translation>
    </message>
    <message>
        <source>The exercise&apos;s window opened; F6 moves between the windows.</source>
        <translation>Otevřelo se okno cvičení; F6 přechází mezi okny.</translation>
    </message>
    <message>
        <source>Sum &amp;bits:</source>
        <translation>&amp;Bity součtu:</translation>
    </message>
    <message>
        <source>Sum in decimal</source>
        <translation>Součet v desítkové soustavě</translation>
    </message>
    <message>
        <source>&amp;Sum (Enter):</source>
        <translation>&amp;Součet (Enter):</translation>
    </message>
    <message>
        <source>Predict a gate&apos;s output</source>
        <translation>Předpovězte výstup hradla</translation>
    </message>
    <message>
        <source>&amp;Gate (Enter predicts):</source>
        <translation>&amp;Hradlo (Enter předpoví):</translation>
    </message>
</context>
<context>
    <name>tasks</name>
    <message>
        <source>%1: more than %2 tasks</source>
        <translation>%1: více než %2 úloh</translation>
    </message>
    <message>
        <source>%1: %2 is no task such as 3+15:A1 or 7+1 (A and B from 0 to 15)</source>
        <translation>%1: %2 není úloha jako 3+15:A1 nebo 7+1 (A a B od 0 do 15)</translation>
    </message>
</context>
<context>
    <name>trace</name>
    <message>
        <source>delay</source>
        <translation>zpoždění</translation>
    </message>
    <message>
        <source>switching</source>
        <translation>přepíná</translation>
    </message>
    <message>
        <source>press Button%1 (%2) at A = %3, B = %4</source>
        <translation>stisk Button%1 (%2) při A = %3, B = %4</translation>
    </message>
    <message>
        <source>settled after %1 gate delays</source>
        <translation>ustáleno po %1 zpožděních hradel</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ano</translation>
    </message>
    <message>
        <source>no</source>
        <translation>ne</translation>
    </message>
    <message>
        <source>readouts</source>
        <translation>údaje</translation>
    </message>
    <message>
        <source>step</source>
        <translation>krok</translation>
    </message>
    <message>
        <source>gate</source>
        <translation>hradlo</translation>
    </message>
    <message>
        <source>first</source>
        <translation>první</translation>
    </message>
    <message>
        <source>second</source>
        <translation>druhý</translation>
    </message>
    <message>
        <source>out</source>
        <translation>výstup</translation>
    </message>
    <message>
        <source>changed</source>
        <translation>změna</translation>
    </message>
    <message>
        <source>sum = %1</source>
        <translation>součet = %1</translation>
    </message>
</context>
<context>
    <name>views</name>
    <message>
        <source>%1: %2 is not a number of milliseconds from %3 to %4</source>
        <translation>%1: %2 není počet milisekund od %3 do %4</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nepřijímá žádnou hodnotu</translation>
    </message>
    <message>
        <source>unknown view %1</source>
        <translation>neznámé zobrazení %1</translation>
    </message>
    <message>
        <source>%1 needs a value: unsigned, signed or hex</source>
        <translation>%1 potřebuje hodnotu: unsigned, signed nebo hex</translation>
    </message>
    <message>
        <source>%1: %2 is not unsigned, signed or hex</source>
        <translation>%1: %2 není unsigned, signed ani hex</translation>
    </message>
    <message>
        <source>%1: %2 is neither sum nor all</source>
        <translation>%1: %2 není ani sum, ani all</translation>
    </message>
    <message>
        <source>%1 needs a value: classic, colourblind or dark</source>
        <translation>%1 potřebuje hodnotu: classic, colourblind nebo dark</translation>
    </message>
    <message>
        <source>%1: %2 is not classic, colourblind or dark</source>
        <translation>%1: %2 není classic, colourblind ani dark</translation>
    </message>
</context>
</TS>
