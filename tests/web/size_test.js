// The page's file stays within its budget: one file a teacher can upload
// anywhere and a student's browser loads at once.
//
//   node size_test.js PAGE
'use strict';

const fs = require('fs');

const BUDGET_BYTES = 150 * 1024;
const [pagePath] = process.argv.slice(2);
const size = fs.statSync(pagePath).size;
if (size > BUDGET_BYTES) {
    console.error(`${pagePath} is ${size} bytes, over its budget of ${BUDGET_BYTES} (150 KB)`);
    process.exit(1);
}
console.log(`${pagePath}: ${size} bytes of ${BUDGET_BYTES}`);
