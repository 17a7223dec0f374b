// The page's key table against the PC's: each browser keydown and the key
// word a PC keyboard's BIOS gives for that key (scan code set 1, IBM PC
// AT Technical Reference), or what the page does instead.
"use strict";
const {KeyWord} = require(process.argv[2]);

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

let failed = 0;
for (const [what, event, wanted] of cases) {
  const got = KeyWord(event);
  const ok = JSON.stringify(got) === JSON.stringify(wanted);
  if (!ok) {
    failed++;
    console.log("FAIL " + what + ": " + JSON.stringify(got) + ", not " +
                JSON.stringify(wanted));
  }
}
console.log(cases.length - failed + " of " + cases.length + " keys as on a PC");
process.exit(failed ? 1 : 0);
