// The page's address: read once into the module, as the window's command
// line is read (?slow=150&marks, #a=9&b=6 for the state to start from),
// and kept as the module writes it after each change, so that a link opens
// this very lesson.
import { element } from './dom.js';
import { pageText } from './language.js';

// The query's parts that are the host's, as they came: the address the
// page writes keeps them, and holds the views in its fragment alone.
let hostQuery = '';

// Each part of the query, then of the fragment, in order, every byte as
// given ('+' too); what the module refuses it says in the update
// adder.start() returns. Whether the address names a palette.
export function readAddress(adder) {
    let palette = false;
    const read = (text, inFragment) => text.slice(1).split('&').filter((part) => {
        const [name, value] = [...new URLSearchParams(part.replace(/\+/g, '%2B'))][0] || [];
        palette ||= name === 'palette';
        return part && adder.readAddressPart(name, value || null, inFragment) > 1;
    });
    hostQuery = read(location.search, false).join('&');
    read(location.hash, true);
    return palette;
}

export function keepAddress(layoutSoon, notices) {
    let kept = null;
    // Each change replaces the address, adding no history.
    function write() {
        const address = new URL(location.href);
        address.search = hostQuery;
        address.hash = kept;
        if (kept === null || address.href === location.href)
            return;
        try {
            history.replaceState(history.state, '', address.href);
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
        const link = location.href;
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
        notices.add(pageText(copied ? 'linkCopied' : 'copyThisLink', link));
    }
    const copy = element('button', { type: 'button', id: 'copy-link', textContent: pageText('copyLink') });
    copy.addEventListener('click', copyLink);

    return {
        copy,
        // The address as it stands, at once.
        write() {
            clearTimeout(pending);
            write();
        },
        show(update) {
            if (update.address !== undefined)
                kept = update.address;
            // The start: what the address asked for in vain is said, and the
            // address stays as it was given until something changes.
            if (update.notice !== undefined) {
                clearTimeout(pending);
                notices.add(update.notice);
                for (const warning of update.warnings)
                    console.warn(`nand-adder: ${warning}`);
            } else if (update.address !== undefined) {
                clearTimeout(pending);
                pending = setTimeout(write, 100);
            }
        },
    };
}
