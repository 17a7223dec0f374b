// The browser's key events as a PC keyboard gives them to the BIOS: a key
// word (scan code << 8 | character code) for each key typed, Alt as a
// held key, Ctrl-Break. KeyWord is pure and the tests feed it events.
"use strict";

// The PC's key words for the keys that type no character of their own
// (the character code is 0 but for Tab, Enter, Esc and Backspace), under
// the names klvt-run's key scripts give them; the US keyboard's character
// keys, rows from the scan code of their first key, what each types
// unshifted and shifted.
// Written by klvt-keytables from lib/codes/pc_keys.cpp.
const PcKeyWords = {
  Up: 0x4800,
  Down: 0x5000,
  Left: 0x4B00,
  Right: 0x4D00,
  Home: 0x4700,
  End: 0x4F00,
  PgUp: 0x4900,
  PgDn: 0x5100,
  Ins: 0x5200,
  Del: 0x5300,
  Tab: 0x0F09,
  Enter: 0x1C0D,
  Esc: 0x011B,
  Backspace: 0x0E08,
  F1: 0x3B00,
  F2: 0x3C00,
  F3: 0x3D00,
  F4: 0x3E00,
  F5: 0x3F00,
  F6: 0x4000,
  F7: 0x4100,
  F8: 0x4200,
  F9: 0x4300,
  F10: 0x4400,
};
const UsKeyRows = [
  [0x02, "1234567890-=", "!@#$%^&*()_+"],
  [0x10, "qwertyuiop[]", "QWERTYUIOP{}"],
  [0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"],
  [0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"],
];
const UsSpaceScan = 0x39;
// End of what klvt-keytables writes.

// The browser's names of those keys against the PC's.
const ExtendedKeys = (() => {
  const pcNames = {
    ArrowUp: "Up", ArrowDown: "Down", ArrowLeft: "Left", ArrowRight: "Right",
    Home: "Home", End: "End", PageUp: "PgUp", PageDown: "PgDn",
    Insert: "Ins", Delete: "Del", Tab: "Tab", Enter: "Enter",
    NumpadEnter: "Enter", Escape: "Esc", Backspace: "Backspace",
  };
  for (let n = 1; n <= 9; n++)
    pcNames["F" + n] = "F" + n;
  const words = {};
  for (const [name, pcName] of Object.entries(pcNames))
    words[name] = PcKeyWords[pcName];
  return words;
})();

// The browser's name of the key that types c unshifted.
function CodeName(c) {
  if (/^[a-z]$/.test(c))
    return "Key" + c.toUpperCase();
  if (/^[0-9]$/.test(c))
    return "Digit" + c;
  return {
    "-": "Minus", "=": "Equal", "[": "BracketLeft", "]": "BracketRight",
    ";": "Semicolon", "'": "Quote", "`": "Backquote", "\\": "Backslash",
    ",": "Comma", ".": "Period", "/": "Slash",
  }[c];
}

// The scan code of each character key by the browser's name of it; the
// ISO keyboard's key beside the left Shift too, which only the page can
// tell from the US keyboard's backslash key.
const ScanCodes = (() => {
  const codes = {Space: UsSpaceScan, IntlBackslash: 0x56};
  for (const [first, plain] of UsKeyRows)
    [...plain].forEach((c, i) => { codes[CodeName(c)] = first + i; });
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
