// The linter of the page's scripts (make lint runs it): ESLint's
// recommended rules and a few of ours, for the page's modules as the
// browser runs them and for the build's and the tests' scripts as Node
// runs them.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

const ours = {
    'eqeqeq': 'error',
    'no-var': 'error',
    'prefer-const': 'error',
    'no-shadow': 'error',
    'no-use-before-define': ['error', { functions: false, variables: false }],
    'no-unused-vars': ['error', { caughtErrors: 'none' }],
};

// Paths from the repository's top, so that the tests' and the benchmark's
// scripts are linted with the page's.
module.exports = [
    { basePath: '..' },
    js.configs.recommended,
    {
        files: ['web/page/**/*.js'],
        languageOptions: {
            sourceType: 'module',
            globals: { ...globals.browser, ADDER_WASM_BASE64: 'readonly', ADDER_TRANSLATIONS: 'readonly' },
        },
        rules: ours,
    },
    {
        files: ['web/*.js', 'tests/web/**/*.js', 'bench/**/*.js'],
        languageOptions: { sourceType: 'commonjs', globals: { ...globals.node } },
        rules: ours,
    },
    // What the tests and the benchmark run inside the page, the browser's,
    // the module's instantiation among them.
    {
        files: ['tests/web/**/*.js', 'bench/**/*.js'],
        languageOptions: { globals: { ...globals.browser, instantiateAdder: 'readonly' } },
    },
];
