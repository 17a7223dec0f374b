// The key words the page types for a name (a dropped theme's Load, the
// colour it picks): the PC's US keyboard gives a key word for each
// printable ASCII character, and none for a control character or DEL
// (7Fh), which no name the page types may hold.
"use strict";
const {KeyWord, TypedWord} = require(process.argv[2]);

let failed = 0;
function Check(what, got, wanted) {
  if (got !== wanted) {
    failed++;
    console.log("FAIL " + what + ": " + got + ", not " + wanted);
  }
}
const hex = c => c.toString(16).padStart(2, "0") + "h";
for (let c = 0; c < 0x20; c++) {
  Check("TypedWord of " + hex(c), TypedWord(String.fromCharCode(c)), 0);
  Check("KeyWord of " + hex(c),
        KeyWord({key: String.fromCharCode(c), code: ""}), null);
}
Check("TypedWord of DEL", TypedWord("\x7f"), 0);
Check("KeyWord of DEL", KeyWord({key: "\x7f", code: ""}), null);
// Letters, digits and the signs of a DOS name, with their scan codes.
const words = [["a", 0x1e61], ["Z", 0x2c5a], ["0", 0x0b30], ["9", 0x0a39],
               ["-", 0x0c2d], ["_", 0x0c5f], [" ", 0x3920], [".", 0x342e]];
for (const [c, word] of words)
  Check("TypedWord of " + c, TypedWord(c), word);
for (let c = 0x20; c < 0x7f; c++)
  if (!TypedWord(String.fromCharCode(c))) {
    failed++;
    console.log("FAIL " + String.fromCharCode(c) + " is typed by no key");
  }
process.exit(failed ? 1 : 0);
