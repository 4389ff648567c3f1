// The page's address: read once into the module, as the window's command
// line is read (?slow=150&marks, #a=9&b=6 for the state to start from),
// and kept as the module writes it after each change, so that a link opens
// this very lesson.
import { byId, element } from './dom.js';

// Each part of the query, then of the fragment, in order; what the module
// refuses it says in the update adder.start() returns. Whether the address
// names a palette.
export function readAddress(adder) {
    const parts = (text) => [...new URLSearchParams(text)];
    let palette = false;
    for (const [text, inFragment] of [[window.location.search, false], [window.location.hash.slice(1), true]])
        for (const [name, value] of parts(text)) {
            adder.readAddressPart(name, value === '' ? null : value, inFragment);
            palette ||= name === 'palette';
        }
    return palette;
}

export function keepAddress(layoutSoon) {
    const notice = byId('notice');
    let kept = null;
    // Each change replaces the address, adding no history.
    function write() {
        if (kept === null || window.location.hash.slice(1) === kept)
            return;
        try {
            history.replaceState(history.state, '', `#${kept}`);
        } catch {
            // A page whose address cannot change (a sandboxed frame) still works.
        }
    }
    // Writing the address costs the browser a millisecond or so: done
    // once a burst of presses or steps has ended, not in each.
    let pending = null;

    // The address with this state and these views, onto the clipboard;
    // where the browser will not, the link is shown to copy by hand.
    async function copyLink() {
        clearTimeout(pending);
        write();
        const link = window.location.href;
        let copied;
        try {
            await navigator.clipboard.writeText(link);
            copied = true;
        } catch {
            const field = element('textarea', { value: link });
            document.body.append(field);
            field.select();
            copied = document.execCommand('copy');
            field.remove();
        }
        notice.textContent = copied ? `Link copied: ${link}` : `Copy this link: ${link}`;
        layoutSoon();
    }
    const copy = element('button', { type: 'button', id: 'copy-link', textContent: 'Copy link' });
    copy.addEventListener('click', copyLink);

    return {
        copy,
        show(update) {
            if (update.address !== undefined)
                kept = update.address;
            // The start: what the address asked for in vain is said, and the
            // address stays as it was given until something changes.
            if (update.notice !== undefined) {
                notice.textContent = update.notice;
                for (const warning of update.warnings)
                    console.warn(`nand-adder: ${warning}`);
            } else if (update.address !== undefined) {
                clearTimeout(pending);
                pending = setTimeout(write, 100);
            }
        },
    };
}
