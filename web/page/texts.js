// The page's own texts, those the module does not word: marked as the
// core's are, by context and English text, and translated with them from
// translations/*.ts (scripts/update-translations.sh reads this file). A
// text the window shows too is in the window's context, so that both say
// the same words; a menu letter (&) of the window's is left out here.
// Written in plain old script, which the translation tools can read.

function TRANSLATABLE(context, text) {
    return [context, text];
}

export const PAGE_TEXTS = {
    // The name of the language of the translation, in that language.
    languageName: TRANSLATABLE('Language', 'English'),
    language: TRANSLATABLE('Page', 'Language'),
    views: TRANSLATABLE('screen', 'Views'),
    skip: TRANSLATABLE('Page', 'Skip'),
    playback: TRANSLATABLE('Page', 'Playback'),
    play: TRANSLATABLE('Page', 'Play'),
    pause: TRANSLATABLE('Page', 'Pause'),
    copyLink: TRANSLATABLE('Page', 'Copy link'),
    linkCopied: TRANSLATABLE('Page', 'Link copied: %1'),
    copyThisLink: TRANSLATABLE('Page', 'Copy this link: %1'),
    exercise: TRANSLATABLE('screen', 'Exercise'),
    predictedBits: TRANSLATABLE('Page', 'Predicted sum bits, 4 to 0'),
    sum: TRANSLATABLE('Page', 'Sum'),
    gateOutput: TRANSLATABLE('Page', 'Gate output'),
    predictGate: TRANSLATABLE('Page', 'predict\u2026'),
    check: TRANSLATABLE('screen', '&Check'),
    next: TRANSLATABLE('screen', '&Next task'),
    timing: TRANSLATABLE('screen', 'Timing diagram'),
    noDelaysYet: TRANSLATABLE('delays', 'no press played as gate delays yet'),
    timingPicture: TRANSLATABLE('Page', 'Timing diagram of the last press'),
    gateRow: TRANSLATABLE('Page', 'Gate row'),
    addOrRemove: TRANSLATABLE('Page', 'add or remove\u2026'),
    downloadWaveforms: TRANSLATABLE('Page', 'Waveforms to download:'),
    // The files' formats by their own names.
    vcd: TRANSLATABLE('Page', 'VCD'),
    waveJson: TRANSLATABLE('Page', 'WaveJSON'),
    csv: TRANSLATABLE('Page', 'CSV'),
    gates: TRANSLATABLE('Page', 'Gates'),
    noScript: TRANSLATABLE('Page', 'This page shows a 4-bit adder of NAND gates. It needs JavaScript and WebAssembly: ' +
        'turn JavaScript on, or open the page in a current browser (Chrome, Edge, Firefox or Safari).'),
    noWebAssembly: TRANSLATABLE('Page', 'The adder needs WebAssembly, which is turned off or missing in this browser. ' +
        'Open this page in a current browser (Chrome, Edge, Firefox or Safari), or turn WebAssembly back on in ' +
        'this browser\'s settings.'),
    failed: TRANSLATABLE('Page', 'The adder could not start in this browser (%1). Open this page in a current ' +
        'browser (Chrome, Edge, Firefox or Safari).'),
};
