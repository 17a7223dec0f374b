// The browser's key events as a PC keyboard gives them to the BIOS: a key
// word (scan code << 8 | character code) for each key typed, Alt as a
// held key, Ctrl-Break. KeyWord is pure and the tests feed it events.
"use strict";

// Scan codes of set 1 for the keys that type no character of their own;
// the character code is 0 unless given (Tab, Enter, Esc, Backspace).
const ExtendedKeys = {
  ArrowUp: 0x4800, ArrowDown: 0x5000, ArrowLeft: 0x4b00, ArrowRight: 0x4d00,
  Home: 0x4700, End: 0x4f00, PageUp: 0x4900, PageDown: 0x5100,
  Insert: 0x5200, Delete: 0x5300, Tab: 0x0f09, Enter: 0x1c0d,
  NumpadEnter: 0x1c0d, Escape: 0x011b, Backspace: 0x0e08,
  F1: 0x3b00, F2: 0x3c00, F3: 0x3d00, F4: 0x3e00, F5: 0x3f00, F6: 0x4000,
  F7: 0x4100, F8: 0x4200, F9: 0x4300,
};

// Where each character key sits on a US keyboard, for its scan code.
const ScanCodes = (() => {
  const rows = [
    [0x02, "Digit1 Digit2 Digit3 Digit4 Digit5 Digit6 Digit7 Digit8 Digit9 " +
           "Digit0 Minus Equal"],
    [0x10, "KeyQ KeyW KeyE KeyR KeyT KeyY KeyU KeyI KeyO KeyP BracketLeft " +
           "BracketRight"],
    [0x1e, "KeyA KeyS KeyD KeyF KeyG KeyH KeyJ KeyK KeyL Semicolon Quote " +
           "Backquote"],
    [0x2b, "Backslash KeyZ KeyX KeyC KeyV KeyB KeyN KeyM Comma Period Slash"],
  ];
  const codes = {Space: 0x39, IntlBackslash: 0x56};
  for (const [first, names] of rows)
    names.split(" ").forEach((name, i) => { codes[name] = first + i; });
  return codes;
})();

// Code page 437's characters above 127, for typing them.
const Cp437High =
  "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐" +
  "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

function CharacterCode(key) {
  if (key.length !== 1 && [...key].length !== 1)
    return -1;
  const c = key.codePointAt(0);
  if (c >= 32 && c < 127)
    return c;
  const at = Cp437High.indexOf(key);
  return at >= 0 ? 128 + at : -1;
}

// What a keydown does: {word} a key word typed, {alt: true} Alt down,
// {tap: true} an Alt press and release (F10), {breaks: true} Ctrl-Break,
// or null for a key the PC would not type (Shift alone, F11, ...).
function KeyWord(e) {
  if (e.key === "Alt" || e.key === "AltGraph")
    return {alt: true};
  if (e.code === "F10" || e.key === "F10")
    return {tap: true};
  if (e.ctrlKey && (e.code === "Pause" || e.key === "Pause" ||
                    e.key === "Cancel" || e.code === "KeyC"))
    return {breaks: true};
  const scan = ScanCodes[e.code] || 0;
  if (e.altKey && scan)
    return {word: scan << 8}; // Alt with a key: the scan code alone
  const extended = ExtendedKeys[e.code] ?? ExtendedKeys[e.key];
  if (extended !== undefined) {
    if (e.shiftKey && extended === 0x0f09)
      return {word: 0x0f00}; // Shift-Tab
    return {word: extended};
  }
  if (e.ctrlKey && /^Key[A-Z]$/.test(e.code))
    return {word: scan << 8 | (e.code.charCodeAt(3) - 64)};
  const c = CharacterCode(e.key);
  if (c < 0 || e.ctrlKey || e.metaKey)
    return null;
  return {word: scan << 8 | c};
}

// The keys the program reads, beside the characters, Alt, F10 and
// Ctrl-Break: the page takes only these from the browser. F1 is the PC's
// help key, which the browser would answer with its own help page.
const ProgramKeys = new Set([
  "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp",
  "PageDown", "Insert", "Delete", "Tab", "Enter", "NumpadEnter", "Escape",
  "Backspace", "F1",
]);

// Whether the page keeps a keydown from the browser and gives it to the
// program. Shift-Tab and F6 lead out of the screen; Ctrl or Meta with a
// key (the browser's reload, find, print, ...), the other function keys
// and Alt with Left, Right or Home (back, forward, the home page) stay
// the browser's. AltGr, which comes as Ctrl with Alt, types characters.
function PageTakes(e) {
  const k = KeyWord(e);
  if (!k)
    return false;
  if (k.alt || k.tap || k.breaks)
    return true;
  if ((e.ctrlKey && !e.altKey) || e.metaKey)
    return false;
  if (e.altKey && ["ArrowLeft", "ArrowRight", "Home"].includes(e.code))
    return false;
  const named = ExtendedKeys[e.code] !== undefined ? e.code : e.key;
  if (ExtendedKeys[named] === undefined)
    return true; // a character
  return ProgramKeys.has(named) && !(named === "Tab" && e.shiftKey);
}

// F6 and Shift-F6 move the focus out of the screen, forwards and
// backwards, as they move it between a browser's panes.
function LeavesScreen(e) {
  if (e.key !== "F6" || e.ctrlKey || e.altKey || e.metaKey)
    return 0;
  return e.shiftKey ? -1 : 1;
}

// The key word that typing character c on a US keyboard gives, as the
// page types a name for the user; 0 for one the PC does not type.
function TypedWord(c) {
  let code = "";
  if (/^[a-z]$/i.test(c))
    code = "Key" + c.toUpperCase();
  else if (/^[0-9]$/.test(c))
    code = "Digit" + c;
  else
    code = {"-": "Minus", "_": "Minus", " ": "Space", ".": "Period"}[c] || "";
  const k = KeyWord({key: c, code: code});
  return k && k.word ? k.word : 0;
}

if (typeof module !== "undefined")
  module.exports = {KeyWord, TypedWord, PageTakes, LeavesScreen};
