// The compiled core, instantiated by the page itself: the module keeps its
// own memory, which never grows, and asks the page for four functions
// alone, all of them for what cannot happen in a working page (a failed
// allocation, an exception out of the core), which end the call that met
// them. The page holds the module compressed; the browser inflates it.

function stopped(what) {
    return () => {
        throw new Error(`the adder's module stopped: ${what}`);
    };
}

const IMPORTS = {
    env: {
        abort: stopped('abort'),
        __cxa_allocate_exception: stopped('exception'),
        __cxa_throw: stopped('exception'),
        // Memory growth is off: an allocation beyond it fails in the module.
        emscripten_resize_heap: () => 0,
    },
};

// The instance started: the same interface as the module's own functions,
// with its memory and its texts.
function started(instance) {
    const exports = instance.exports;
    exports.__wasm_call_ctors();
    const memory = new Uint8Array(exports.memory.buffer);
    const utf8 = new TextDecoder();
    return {
        ...exports,
        memory,
        // The NUL-terminated UTF-8 text at `pointer`.
        text: (pointer) => utf8.decode(memory.subarray(pointer, memory.indexOf(0, pointer))),
    };
}

// `bytes` the module as built, compiled and started at once.
export function instantiateAdder(bytes) {
    return started(new WebAssembly.Instance(new WebAssembly.Module(bytes), IMPORTS));
}

// The page's module: the base64 of the gzip-compressed module, inflated by
// the browser. It is small: compiled at once, the first frame is ready in
// the same task, with no empty frame shown before it; a browser that will
// not compile it on the spot gets it compiled in the background.
export async function loadAdder(base64) {
    const packed = Uint8Array.fromBase64 ? Uint8Array.fromBase64(base64) : Uint8Array.from(atob(base64),
        (character) => character.charCodeAt(0));
    // Written and read by hand: through a Blob's stream and a Response the
    // same takes some 7 ms longer in Chromium, in tasks of their own.
    const inflating = new DecompressionStream('gzip');
    const writer = inflating.writable.getWriter();
    writer.write(packed);
    writer.close();
    const reader = inflating.readable.getReader();
    const chunks = [];
    for (let read = await reader.read(); !read.done; read = await reader.read())
        chunks.push(read.value);
    const bytes = new Uint8Array(chunks.reduce((size, chunk) => size + chunk.length, 0));
    chunks.reduce((at, chunk) => {
        bytes.set(chunk, at);
        return at + chunk.length;
    }, 0);
    try {
        return instantiateAdder(bytes);
    } catch {
        return started((await WebAssembly.instantiate(bytes, IMPORTS)).instance);
    }
}
