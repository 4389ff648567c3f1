// The page's notices: what an address asked for in vain, the course site's
// trouble with the score, a link copied, the reduced-motion rule. Each is
// a line of its own in the live region, added after those before and kept
// for the page's life, so that no notice takes another's place before the
// user has had it; one that comes again is not added twice. Only the last
// few stay, so that the bar keeps its size however often the address
// changes.
import { byId, element } from './dom.js';

const KEPT = 4;

export function makeNotices(layoutSoon) {
    const region = byId('notice');
    return {
        add(text) {
            if (!text || [...region.children].some((line) => line.textContent === text))
                return;
            region.append(element('span', { textContent: text }));
            while (region.childElementCount > KEPT)
                region.firstElementChild.remove();
            layoutSoon();
        },
    };
}
