#!/usr/bin/env node
// Puts the page together into one self-contained HTML file: the template
// with the emscripten module's script, the module's wasm bytes as base64 and
// the page's own script inlined, so the file loads nothing from anywhere.
//
//   node build_page.js --template page.html --script page.js \
//       --module adder.js --wasm adder.wasm -o nand-adder.html
'use strict';

const fs = require('fs');
const path = require('path');

function parseArguments(argv) {
    const wanted = { '--template': 'template', '--script': 'script', '--module': 'module', '--wasm': 'wasm', '-o': 'output' };
    const options = {};
    for (let i = 0; i < argv.length; i += 2) {
        const key = wanted[argv[i]];
        if (!key || i + 1 >= argv.length)
            throw new Error(`build_page.js: unexpected argument '${argv[i]}'`);
        options[key] = argv[i + 1];
    }
    for (const key of Object.values(wanted))
        if (!options[key])
            throw new Error(`build_page.js: missing ${Object.keys(wanted).find((k) => wanted[k] === key)}`);
    return options;
}

// Script text can hold anything but the end of its own element.
function inlineScript(text) {
    return `<script>\n${text.replace(/<\/(script)/gi, '<\\/$1')}\n</script>`;
}

function build(options) {
    const template = fs.readFileSync(options.template, 'utf8');
    const parts = {
        MODULE: inlineScript(fs.readFileSync(options.module, 'utf8')),
        WASM: inlineScript(`const ADDER_WASM_BASE64 = "${fs.readFileSync(options.wasm).toString('base64')}";`),
        SCRIPT: inlineScript(fs.readFileSync(options.script, 'utf8')),
    };
    let page = template;
    for (const [name, text] of Object.entries(parts)) {
        const marker = `<!-- ${name} -->`;
        if (page.split(marker).length !== 2)
            throw new Error(`build_page.js: ${options.template} must hold ${marker} once`);
        page = page.replace(marker, () => text);
    }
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
