#!/usr/bin/env node
// Puts the page together into one self-contained HTML file: the template
// with the module's wasm bytes, compressed, as base64 and the page's own
// scripts inlined as one, so the file loads nothing from anywhere. The
// page instantiates the module itself (page/module.js): emscripten's
// generated loader is not used.
//
// The texts of every language come from the translation files
// (translations/*.ts, the window's), as the program's build has read them
// (nand-adder-translations, text/translation_table_main.cpp): those the
// module or the page's own texts (page/texts.js) use, as a table for the
// page's scripts, which hand the module its part.
//
//   node build_page.js --template page.html --script page/dom.js ... --script page/main.js \
//       --texts page/texts.js --translations translations.json --wasm adder.wasm -o nand-adder.html
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// --script comes once for each of the page's modules, in the order they
// are put together.
function parseArguments(argv) {
    const wanted = { '--template': 'template', '--script': 'script', '--texts': 'texts',
        '--translations': 'translations', '--wasm': 'wasm', '-o': 'output' };
    const options = { script: [] };
    for (let i = 0; i < argv.length; i += 2) {
        const key = wanted[argv[i]];
        if (!key || i + 1 >= argv.length)
            throw new Error(`build_page.js: unexpected argument '${argv[i]}'`);
        if (key === 'script')
            options[key].push(argv[i + 1]);
        else
            options[key] = argv[i + 1];
    }
    if (options.script.length === 0)
        delete options.script;
    for (const key of Object.values(wanted))
        if (!options[key])
            throw new Error(`build_page.js: missing ${Object.keys(wanted).find((k) => wanted[k] === key)}`);
    return options;
}

// Script text can hold anything but the end of its own element.
function inlineScript(text) {
    return `<script>\n${text.replace(/<\/(script)/gi, '<\\/$1')}\n</script>`;
}

// Outside its strings, a line that holds no template literal, regular
// expression or comment (no backquote, no slash) needs no space beside
// these marks: no two tokens it parts run together as one, nor does the
// line's end move, so no semicolon comes or goes.
const SPACE_BESIDE_MARK = / (?=[(){}[\],;:=<>?!&|])|(?<=[(){}[\],;:=<>?!&|]) /g;
function tightened(line) {
    if (/[`/]/.test(line))
        return line;
    return line.split(/('(?:[^'\\]|\\.)*'|"(?:[^"\\]|\\.)*")/)
        .map((part, index) => (index % 2 === 1 ? part : part.replace(SPACE_BESIDE_MARK, ''))).join('');
}

// The page's own script without its comment lines and indentation, which
// only its readers need, and tightened: the file stays within its size. A
// line of an odd number of backquotes would start a template literal
// spanning lines, whose text this would change: refused; so is a line that
// tightening would make an HTML-like comment.
function compactScript(text) {
    return text.split('\n').map((line, index) => {
        if ((line.match(/`/g) || []).length % 2 !== 0)
            throw new Error(`build_page.js: line ${index + 1} of the script starts a template literal over several lines`);
        const tight = tightened(line.trim());
        if (/<!--|-->/.test(tight) && !/<!--|-->/.test(line))
            throw new Error(`build_page.js: line ${index + 1} of the script would become an HTML-like comment`);
        return tight;
    }).filter((line) => line !== '' && !line.startsWith('//')).join('\n');
}

// The page's scripts are small modules by job (web/page/*.js) that import
// from one another; the page holds them as one script: each module's
// imports dropped and its exports made plain declarations, in the order
// given, inside one function, so that nothing is left in the page's
// globals. Every import is one line, and no two modules declare the same
// name at their top (the browser would refuse the script).
function joinModules(files) {
    const bodies = files.map((file) => {
        const text = fs.readFileSync(file, 'utf8');
        const body = text.replace(/^import \{[^}\n]*\} from '[^'\n]*';$/gm, '').replace(/^export (?=(async )?function |const |class )/gm, '');
        const left = /^(import|export)\b.*$/m.exec(body);
        if (left)
            throw new Error(`build_page.js: ${file}: cannot put together: ${left[0]}`);
        return body;
    });
    return `(() => {\n'use strict';\n${bodies.join('\n')}\n})();`;
}

// The style sheet without its comments and indentation, likewise, and
// without the spaces beside braces, colons, semicolons, commas and child
// combinators, which no rule needs (no selector of the page has a space
// before a colon).
function compactStyle(page) {
    return page.replace(/<style>([\s\S]*?)<\/style>/, (whole, css) => `<style>${css.replace(/\/\*[\s\S]*?\*\//g, '')
        .split('\n').map((line) => line.trim()).filter((line) => line !== '').join('\n')
        .replace(/\s*([{};:,>])\s*/g, '$1')}</style>`);
}

// The page is written in ASCII alone, every other character as an escape:
// a browser decodes and parses a page of one-byte text much sooner (some
// 15 ms of the start in Chromium) than the same page with one Czech letter
// in it, which makes the whole page two-byte text.
// eslint-disable-next-line no-control-regex -- every byte from NUL up is ASCII
const BEYOND_ASCII = /[^\x00-\x7f]/u;

// In the markup, a character reference; a style sheet has no use for them.
function asciiMarkup(page) {
    const style = /<style>[\s\S]*?<\/style>/.exec(page);
    if (style && BEYOND_ASCII.test(style[0]))
        throw new Error('build_page.js: the style sheet holds a character beyond ASCII: write it as a CSS escape');
    return page.replace(new RegExp(BEYOND_ASCII, 'gu'), (character) => `&#${character.codePointAt(0)};`);
}

// In a script, a \u escape of each UTF-16 unit: the same string, regular
// expression or identifier to JavaScript.
function asciiScript(text) {
    return text.replace(new RegExp(BEYOND_ASCII, 'g'), (unit) => `\\u${unit.charCodeAt(0).toString(16).padStart(4, '0')}`);
}

// The page's own texts: texts.js run as a script.
function pageTexts(file) {
    const text = fs.readFileSync(file, 'utf8').replace(/^export /gm, '');
    return new Function(`${text}\nreturn PAGE_TEXTS;`)();
}

// Of each language's translations those the page may show: texts of the
// page's own, and texts the module holds (as a C string in its data).
function pageTranslations(options, wasm) {
    const own = Object.values(pageTexts(options.texts));
    const used = (context, text) => own.some(([c, t]) => c === context && t === text) ||
        wasm.includes(Buffer.from(`${text}\0`, 'utf8'));
    // { language: { context: { text: translation } } }, each text finished.
    const all = JSON.parse(fs.readFileSync(options.translations, 'utf8'));
    const languages = {};
    for (const [language, table] of Object.entries(all)) {
        const kept = {};
        for (const [context, texts] of Object.entries(table))
            for (const [text, translation] of Object.entries(texts))
                if (used(context, text))
                    (kept[context] = kept[context] || {})[text] = translation;
        languages[language] = kept;
    }
    return languages;
}

// Without script, the page says what it needs in every language it speaks.
function noScript(options, languages) {
    const [context, text] = pageTexts(options.texts).noScript;
    const escaped = (words) => words.replace(/&/g, '&amp;').replace(/</g, '&lt;');
    return `<div id="failure">${['en', ...Object.keys(languages).filter((code) => code !== 'en')].map((code) =>
        `<p lang="${code}">${escaped(((languages[code] || {})[context] || {})[text] || text)}</p>`).join('')}</div>`;
}

function build(options) {
    const wasm = fs.readFileSync(options.wasm);
    const languages = pageTranslations(options, wasm);
    const template = compactStyle(fs.readFileSync(options.template, 'utf8'));
    const parts = {
        NOSCRIPT: noScript(options, languages),
        TRANSLATIONS: inlineScript(asciiScript(`const ADDER_TRANSLATIONS = ${JSON.stringify(languages)};`)),
        // gzip, which every browser's DecompressionStream inflates: some 60 KB
        // less of the page than the module as it is.
        WASM: inlineScript(`const ADDER_WASM_BASE64 = "${
            zlib.gzipSync(wasm, { level: 9 }).toString('base64')}";`),
        SCRIPT: inlineScript(asciiScript(compactScript(joinModules(options.script)))),
    };
    let page = template;
    for (const [name, text] of Object.entries(parts)) {
        const marker = `<!-- ${name} -->`;
        if (page.split(marker).length !== 2)
            throw new Error(`build_page.js: ${options.template} must hold ${marker} once`);
        page = page.replace(marker, () => text);
    }
    page = asciiMarkup(page);
    // Written whole or not at all.
    const partial = path.join(path.dirname(options.output), `.${path.basename(options.output)}.partial`);
    fs.writeFileSync(partial, page);
    fs.renameSync(partial, options.output);
}

try {
    build(parseArguments(process.argv.slice(2)));
} catch (error) {
    console.error(error.message);
    process.exit(1);
}
