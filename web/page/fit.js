// Fitting the page into the space it is given: the drawing at a crisp
// scale, below or beside it the bar and, on touch screens or where the
// drawing's buttons are too small to hit, the large toggles; the timing
// diagram beside the drawing where there is room, else below it.
import { byId } from './dom.js';

// Below this many CSS pixels per drawing pixel the drawing's buttons are
// too small to hit (13 pixels): the large toggles are shown as well.
const SMALLEST_FOR_POINTERS = 0.75;

// Device pixels per drawing pixel. Whole ones where they fit, so each
// pixel is a crisp block; larger when zoom or display scaling asks for
// more (to the eighth of a device pixel, so that a doubled row or column
// comes back regularly and a slightly smaller space keeps the size);
// below one only when even that does not fit. `room` is what fills the
// space, `ratio` the device pixels per CSS pixel.
function deviceScale(room, ratio) {
    if (room < 1)
        return room;
    return Math.max(Math.floor(room), Math.floor(Math.min(ratio, room) * 8) / 8);
}

// The CSS position of the device pixel at or left of `device` that
// layout can place a box on exactly: browsers keep positions to a 64th
// (Chromium) or a 60th (Firefox) of a CSS pixel, so a quarter suits both.
function cssOfDevicePixel(device, ratio) {
    const first = Math.max(0, Math.floor(device));
    for (let pixel = first; pixel >= 0 && pixel > first - 64; --pixel) {
        const quarters = pixel / ratio * 4;
        if (Math.abs(quarters - Math.round(quarters)) < 1e-6)
            return Math.round(quarters) / 4;
    }
    return first / ratio;
}

// `width` x `height`: the drawing's size in its own pixels;
// `widestTiming`: the width of the widest timing diagram.
export function makeFit(width, height, widestTiming) {
    const pageBox = byId('page');
    const client = byId('client');
    const sizer = byId('sizer');
    const canvas = byId('drawing');
    const touch = byId('touch');
    const side = byId('side');
    const layoutBox = byId('layout');
    const timing = byId('timing');
    const coarsePointer = window.matchMedia('(pointer: coarse)');
    const root = document.documentElement;
    const more = byId('more');

    // Whatever does not fit lies below, where the page scrolls to it: a
    // hint at the bottom edge says so until it is in view.
    function hint() {
        more.hidden = root.scrollTop + root.clientHeight >= root.scrollHeight - 1;
    }
    window.addEventListener('scroll', hint);
    new ResizeObserver(hint).observe(document.body);

    // The drawing's scale (CSS pixels per drawing pixel) that fills what
    // the page's width and height leave beside `arrangement`'s bar and
    // toggles.
    function roomIn(arrangement, room) {
        pageBox.classList.remove('below', 'beside');
        pageBox.classList.add(arrangement);
        const rest = side.getBoundingClientRect();
        return {
            arrangement,
            width: rest.width,
            height: rest.height,
            fit: arrangement === 'below'
                ? Math.min(room.width / width, (room.height - rest.height) / height)
                : Math.min((room.width - rest.width) / width, room.height / height),
        };
    }
    function layout(again = false) {
        const ratio = window.devicePixelRatio || 1;
        const room = { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight };
        touch.hidden = true;
        let best = roomIn('below', room);
        const fingers = coarsePointer.matches || best.fit < SMALLEST_FOR_POINTERS;
        pageBox.classList.toggle('touch', fingers);
        if (fingers) {
            touch.hidden = false;
            const below = roomIn('below', room);
            const beside = roomIn('beside', room);
            best = beside.fit > below.fit ? beside : roomIn('below', room);
        }
        // The timing diagram goes beside the drawing when the drawing
        // keeps at least its own size there, else below it, where the
        // page may scroll to it.
        let timingWidth = 0;
        layoutBox.classList.remove('timing-below');
        if (!timing.hidden) {
            // Beside, room for the widest: the drawing keeps its place
            // whichever press the diagram shows.
            timing.style.minWidth = `${widestTiming}px`;
            const besideWidth = timing.getBoundingClientRect().width;
            const narrowed = roomIn(best.arrangement, { width: room.width - besideWidth, height: room.height });
            if (narrowed.fit >= Math.min(1, best.fit)) {
                best = narrowed;
                timingWidth = besideWidth;
            } else {
                layoutBox.classList.add('timing-below');
                timing.style.minWidth = '';
                roomIn(best.arrangement, room);
            }
        }
        const scale = deviceScale(best.fit * ratio, ratio) / ratio;
        client.style.transform = scale === 1 ? '' : `scale(${scale})`;
        canvas.classList.toggle('smooth', scale * ratio < 1);
        // Never a device pixel narrower than the drawing, whatever layout rounds.
        sizer.style.width = `${Math.ceil(width * scale * 4) / 4}px`;
        sizer.style.height = `${Math.ceil(height * scale * 4) / 4}px`;
        // Centred, on a whole device pixel so that whole-pixel scales
        // stay crisp; below it the bar and toggles start where it does.
        const used = width * scale + (best.arrangement === 'below' ? 0 : best.width);
        const left = `${cssOfDevicePixel((room.width - timingWidth - used) / 2 * ratio, ratio)}px`;
        sizer.style.marginLeft = left;
        side.style.paddingLeft = best.arrangement === 'below' ? left : '';
        timing.style.marginLeft = layoutBox.classList.contains('timing-below') ? left : '';
        // Moved right, the bar may wrap otherwise: then once more.
        if (!again && side.getBoundingClientRect().height !== best.height)
            layout(true);
        hint();
    }
    let pending = false;
    function layoutSoon() {
        if (pending)
            return;
        pending = true;
        requestAnimationFrame(() => {
            pending = false;
            layout();
        });
    }
    window.addEventListener('resize', layoutSoon);
    coarsePointer.addEventListener('change', layoutSoon);
    // A window moved to another screen changes the ratio alone.
    function watchRatio() {
        window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener('change', () => {
            layoutSoon();
            watchRatio();
        }, { once: true });
    }
    watchRatio();
    return { layout, layoutSoon };
}
