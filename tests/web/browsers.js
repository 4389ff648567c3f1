// The browsers the page is tried in, Debian's own, driven by puppeteer-core:
// Chromium over the DevTools protocol, Firefox ESR over WebDriver BiDi.
// Never a browser of puppeteer's own. Each launch gets a fresh profile,
// removed on close.
//
//   const { launchBrowser, requireBrowser } = require('./browsers.js');
//   requireBrowser('firefox');                 // exits 77 (skip) if missing; 1 when CI=true
//   const browser = await launchBrowser('firefox');
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const BROWSERS = {
    chromium: {
        executable: process.env.CHROMIUM || '/usr/bin/chromium',
        launch: (executable, profile, { args = [] }) => puppeteer.launch({
            executablePath: executable,
            headless: true,
            // As root in a container Chromium's sandbox cannot start; the
            // pages it opens here are our own.
            args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--disable-default-apps', '--disable-extensions', '--font-render-hinting=none',
                `--user-data-dir=${profile}`, ...args],
            userDataDir: profile,
        }),
    },
    firefox: {
        executable: process.env.FIREFOX || '/usr/bin/firefox-esr',
        launch: (executable, profile, { prefs = {} }) => puppeteer.launch({
            browser: 'firefox',
            executablePath: executable,
            headless: true,
            userDataDir: profile,
            extraPrefsFirefox: prefs,
        }),
    },
};

const BROWSER_NAMES = Object.keys(BROWSERS);

// Ends the process when `name`'s browser is not installed: skipped (77, as
// ctest is told), or failed when CI=true, where every browser must be there.
function requireBrowser(name) {
    const browser = BROWSERS[name];
    if (!browser) {
        console.error(`unknown browser '${name}' (${BROWSER_NAMES.join(' or ')})`);
        process.exit(2);
    }
    if (fs.existsSync(browser.executable))
        return;
    if (process.env.CI === 'true') {
        console.error(`${name} is missing (${browser.executable}), and CI=true: failing`);
        process.exit(1);
    }
    console.log(`${name} is missing (${browser.executable}): skipped; scripts/install-deps.sh test installs it`);
    process.exit(77);
}

// `prefs`: Firefox's preferences for this launch; `args`: Chromium's
// further command-line switches.
async function launchBrowser(name, options = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), `nand-adder-${name}-`));
    let browser;
    try {
        browser = await BROWSERS[name].launch(BROWSERS[name].executable, profile, options);
    } catch (error) {
        fs.rmSync(profile, { recursive: true, force: true });
        throw error;
    }
    const close = browser.close.bind(browser);
    browser.close = async () => {
        try {
            await close();
        } finally {
            fs.rmSync(profile, { recursive: true, force: true });
        }
    };
    return browser;
}

const launchChromium = () => launchBrowser('chromium');

module.exports = { BROWSER_NAMES, requireBrowser, launchBrowser, launchChromium };
