// Small helpers every part of the page uses.

export function element(tag, properties = {}, children = []) {
    const made = document.createElement(tag);
    Object.assign(made, properties);
    made.append(...children);
    return made;
}

export function byId(id) {
    return document.getElementById(id);
}

// A text for each box that shows it, set only when it changed: a screen
// reader hears a live text again when it is set, and layout costs time.
export function setText(box, text) {
    if (box.textContent !== text)
        box.textContent = text;
}
