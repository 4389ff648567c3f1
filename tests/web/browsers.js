// Debian's Chromium, headless, driven by puppeteer-core: never a browser of
// puppeteer's own. Each launch gets a fresh profile, removed on close.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

async function launchChromium() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'nand-adder-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: CHROMIUM,
        headless: true,
        // As root in a container Chromium's sandbox cannot start; the pages
        // it opens here are our own.
        args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync', '--disable-default-apps', '--disable-extensions',
            '--font-render-hinting=none', `--user-data-dir=${profile}`],
        userDataDir: profile,
    });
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

module.exports = { launchChromium };
