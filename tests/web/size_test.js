// The page's file stays within its budget: one file a teacher can upload
// anywhere and a student's browser loads at once. It is ASCII alone, which
// a browser reads as one-byte text, sooner than any other.
//
//   node size_test.js PAGE
'use strict';

const fs = require('fs');

const BUDGET_BYTES = 150 * 1024;
const [pagePath] = process.argv.slice(2);
const bytes = fs.readFileSync(pagePath);
const size = bytes.length;
if (size > BUDGET_BYTES) {
    console.error(`${pagePath} is ${size} bytes, over its budget of ${BUDGET_BYTES} (150 KB)`);
    process.exit(1);
}
const beyondAscii = bytes.findIndex((byte) => byte > 0x7f);
if (beyondAscii >= 0) {
    const line = bytes.subarray(0, beyondAscii).toString('latin1').split('\n').length;
    console.error(`${pagePath}: byte ${beyondAscii} (line ${line}) is beyond ASCII; the build writes such characters as escapes`);
    process.exit(1);
}
console.log(`${pagePath}: ${size} bytes of ${BUDGET_BYTES}`);
