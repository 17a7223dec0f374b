// The page's key table against the PC's: each browser keydown and the key
// word a PC keyboard's BIOS gives for that key (scan code set 1, IBM PC
// AT Technical Reference), or what the page does instead.
"use strict";
const {KeyWord, PageTakes, LeavesScreen} = require(process.argv[2]);

const cases = [
  // [what, the event, what the PC gives]
  ["a", {key: "a", code: "KeyA"}, {word: 0x1e61}],
  ["A with Shift", {key: "A", code: "KeyA", shiftKey: true}, {word: 0x1e41}],
  ["z", {key: "z", code: "KeyZ"}, {word: 0x2c7a}],
  ["1", {key: "1", code: "Digit1"}, {word: 0x0231}],
  ["0", {key: "0", code: "Digit0"}, {word: 0x0b30}],
  ["Space", {key: " ", code: "Space"}, {word: 0x3920}],
  ["@ on a US keyboard", {key: "@", code: "Digit2", shiftKey: true},
   {word: 0x0340}],
  ["/", {key: "/", code: "Slash"}, {word: 0x352f}],
  ["Enter", {key: "Enter", code: "Enter"}, {word: 0x1c0d}],
  ["Esc", {key: "Escape", code: "Escape"}, {word: 0x011b}],
  ["Backspace", {key: "Backspace", code: "Backspace"}, {word: 0x0e08}],
  ["Tab", {key: "Tab", code: "Tab"}, {word: 0x0f09}],
  ["Shift-Tab", {key: "Tab", code: "Tab", shiftKey: true}, {word: 0x0f00}],
  ["Up", {key: "ArrowUp", code: "ArrowUp"}, {word: 0x4800}],
  ["Down", {key: "ArrowDown", code: "ArrowDown"}, {word: 0x5000}],
  ["Left", {key: "ArrowLeft", code: "ArrowLeft"}, {word: 0x4b00}],
  ["Right", {key: "ArrowRight", code: "ArrowRight"}, {word: 0x4d00}],
  ["PgDn", {key: "PageDown", code: "PageDown"}, {word: 0x5100}],
  ["Del", {key: "Delete", code: "Delete"}, {word: 0x5300}],
  ["F1", {key: "F1", code: "F1"}, {word: 0x3b00}],
  ["F9", {key: "F9", code: "F9"}, {word: 0x4300}],
  ["Ctrl-A", {key: "a", code: "KeyA", ctrlKey: true}, {word: 0x1e01}],
  ["Alt-X: the scan code alone", {key: "x", code: "KeyX", altKey: true},
   {word: 0x2d00}],
  ["ä, code page 437's 84h", {key: "ä", code: "Quote"}, {word: 0x2884}],
  ["Alt", {key: "Alt", code: "AltLeft"}, {alt: true}],
  ["AltGr", {key: "AltGraph", code: "AltRight"}, {alt: true}],
  ["F10: a tap of Alt", {key: "F10", code: "F10"}, {tap: true}],
  ["Ctrl+Pause", {key: "Pause", code: "Pause", ctrlKey: true},
   {breaks: true}],
  ["Ctrl+Break as Chromium names it", {key: "Cancel", code: "Pause",
                                       ctrlKey: true}, {breaks: true}],
  ["Ctrl+C", {key: "c", code: "KeyC", ctrlKey: true}, {breaks: true}],
  ["Shift alone", {key: "Shift", code: "ShiftLeft"}, null],
  ["F11", {key: "F11", code: "F11"}, null],
  ["€, which code page 437 lacks", {key: "€", code: "KeyE"}, null],
  ["Meta-a", {key: "a", code: "KeyA", metaKey: true}, null],
];

// Whether the page keeps the key from the browser: the program's keys, and
// none of the browser's own (WCAG 2.1.2: Shift-Tab and F6 lead out).
const taken = [
  ["a", {key: "a", code: "KeyA"}, true],
  ["Y", {key: "Y", code: "KeyY", shiftKey: true}, true],
  ["Enter", {key: "Enter", code: "Enter"}, true],
  ["Tab", {key: "Tab", code: "Tab"}, true],
  ["Esc", {key: "Escape", code: "Escape"}, true],
  ["Backspace", {key: "Backspace", code: "Backspace"}, true],
  ["Left", {key: "ArrowLeft", code: "ArrowLeft"}, true],
  ["F1", {key: "F1", code: "F1"}, true],
  ["F10", {key: "F10", code: "F10"}, true],
  ["Alt", {key: "Alt", code: "AltLeft"}, true],
  ["Alt-Down", {key: "ArrowDown", code: "ArrowDown", altKey: true}, true],
  ["Ctrl+C", {key: "c", code: "KeyC", ctrlKey: true}, true],
  ["@ by AltGr", {key: "@", code: "KeyQ", ctrlKey: true, altKey: true},
   true],
  ["Shift-Tab, the way out backwards", {key: "Tab", code: "Tab",
                                        shiftKey: true}, false],
  ["Esc is the program's, so F6 leads out", {key: "F6", code: "F6"}, false],
  ["Ctrl+R, reload", {key: "r", code: "KeyR", ctrlKey: true}, false],
  ["Ctrl+L, the address", {key: "l", code: "KeyL", ctrlKey: true}, false],
  ["Ctrl+F, find", {key: "f", code: "KeyF", ctrlKey: true}, false],
  ["Ctrl+P, print", {key: "p", code: "KeyP", ctrlKey: true}, false],
  ["Ctrl+S, save the page", {key: "s", code: "KeyS", ctrlKey: true}, false],
  ["Ctrl+D, bookmark", {key: "d", code: "KeyD", ctrlKey: true}, false],
  ["F5, reload", {key: "F5", code: "F5"}, false],
  ["F12, the developer tools", {key: "F12", code: "F12"}, false],
  ["Alt+Left, back", {key: "ArrowLeft", code: "ArrowLeft", altKey: true},
   false],
  ["Alt+Right, forward", {key: "ArrowRight", code: "ArrowRight",
                          altKey: true}, false],
  ["Meta-a", {key: "a", code: "KeyA", metaKey: true}, false],
];
const leaves = [
  ["F6", {key: "F6", code: "F6"}, 1],
  ["Shift-F6", {key: "F6", code: "F6", shiftKey: true}, -1],
  ["Ctrl-F6", {key: "F6", code: "F6", ctrlKey: true}, 0],
  ["Tab", {key: "Tab", code: "Tab"}, 0],
];

let failed = 0;
for (const [what, event, wanted] of taken)
  if (PageTakes(event) !== wanted) {
    failed++;
    console.log("FAIL " + what + ": " + (wanted ? "left" : "taken"));
  }
for (const [what, event, wanted] of leaves)
  if (LeavesScreen(event) !== wanted) {
    failed++;
    console.log("FAIL " + what + " leaves " + LeavesScreen(event));
  }
for (const [what, event, wanted] of cases) {
  const got = KeyWord(event);
  const ok = JSON.stringify(got) === JSON.stringify(wanted);
  if (!ok) {
    failed++;
    console.log("FAIL " + what + ": " + JSON.stringify(got) + ", not " +
                JSON.stringify(wanted));
  }
}
const all = cases.length + taken.length + leaves.length;
console.log(all - failed + " of " + all + " keys as on a PC and the page");
process.exit(failed ? 1 : 0);
