// The page on a touch screen: the PC's keys that the program needs, as
// buttons under the screen (Alt held or tapped, the arrows, Enter, Esc,
// Tab, Backspace, F1, Y), the device's own keyboard for names and values,
// and taps on the screen that type what a user would type there: a menu's
// title opens that menu, an item runs it, a colour of the list picks it.
// Everything goes in as the program's own keys, as typed on a PC.
"use strict";

// label, what it says to a screen reader, the key word (0: Alt), from
// keys.js's tables
const PadKeys = [
  ["Alt", "Alt, the menu key (hold it, or tap it)", 0],
  ["Esc", "Esc", PcKeyWords.Esc], ["Tab", "Tab", PcKeyWords.Tab],
  ["F1", "F1", PcKeyWords.F1], ["Y", "Y", TypedWord("Y")],
  ["\u232b", "Backspace", PcKeyWords.Backspace],
  ["\u2190", "Left", PcKeyWords.Left], ["\u2191", "Up", PcKeyWords.Up],
  ["\u2193", "Down", PcKeyWords.Down], ["\u2192", "Right", PcKeyWords.Right],
  ["\u21b5", "Enter", PcKeyWords.Enter],
];

// The menus as the program shows them: titles on row 2, their items on
// rows 4 on, highlighted in the desktop's colours turned round.
const MenuTitles = ["Palette", "Color", "Options", "Help"];
const MenuItems = [6, 6, 4, 1];
const FirstItemRow = 4;

function IsTouchScreen() {
  return matchMedia("(any-pointer: coarse)").matches;
}

// Shown where the device is touched, and at once on a touch screen.
function MakePad() {
  const pad = document.getElementById("keypad");
  for (const [label, name, word] of PadKeys) {
    const key = document.createElement("button");
    key.textContent = label;
    key.setAttribute("aria-label", name);
    key.className = word ? "" : "alt";
    // At the press, as a key acts, and without taking the focus, which
    // would put the device's keyboard away.
    key.addEventListener("pointerdown", e => {
      e.preventDefault();
      key.setPointerCapture(e.pointerId);
      if (word)
        TypeKey({word});
      else
        AltDown();
    });
    if (!word) {
      key.addEventListener("pointerup", AltUp);
      // A touch the browser took over (a scroll) was no key.
      key.addEventListener("pointercancel", LoseAlt);
    }
    // Enter or Space on the focused button (no pointer: detail 0)
    key.addEventListener("click", e => {
      if (e.detail === 0)
        TypeKey(word ? {word} : {tap: true});
    });
    pad.appendChild(key);
  }
  const typing = MakeTyping();
  const keyboard = document.createElement("button");
  keyboard.textContent = "\u2328";
  keyboard.setAttribute("aria-label",
                        "your keyboard, for names and values");
  keyboard.onclick = () => typing.focus();
  pad.appendChild(keyboard);
  pad.appendChild(typing);
  const show = () => {
    if (!pad.hidden)
      return;
    pad.hidden = false;
    document.body.classList.add("touch");
    Say(StartNote(), !kept);
    FitScreen();
  };
  if (IsTouchScreen())
    show();
  addEventListener("pointerdown", e => {
    if (e.pointerType === "touch")
      show();
  });
}

// The device's keyboard types into a field that gives each character on
// to the program and keeps one blank, so that a Backspace has something to
// take (a device's keyboard often sends no key for it).
const Kept = " ";

function MakeTyping() {
  const typing = document.createElement("input");
  typing.id = "typing";
  typing.value = Kept;
  for (const [name, value] of [["autocomplete", "off"],
                               ["autocapitalize", "off"],
                               ["autocorrect", "off"], ["spellcheck", "false"],
                               ["aria-label", "typed into KLVT"]])
    typing.setAttribute(name, value);
  typing.addEventListener("input", () => {
    const typed = typing.value;
    if (typed.length < Kept.length)
      TypeKey({word: PcKeyWords.Backspace});
    for (const c of typed.slice(Kept.length)) {
      const word = TypedWord(c);
      if (word)
        TypeKey({word});
    }
    typing.value = Kept;
  });
  // A keyboard that sends keys (Enter, a tablet's own keyboard) is read as
  // at the screen; its characters come as input.
  typing.addEventListener("keydown", e => {
    const k = KeyWord(e);
    if (k && (k.alt || k.tap || k.breaks || !/^.$/u.test(e.key)))
      OnKeyDown(e);
  });
  typing.addEventListener("keyup", OnKeyUp);
  typing.addEventListener("blur", LoseAlt);
  return typing;
}

// ---- taps on the screen

function Cells() {
  const at = pc._KlvtCells();
  return pc.HEAPU8.subarray(at, at + 80 * 25 * 2);
}

// What the screen shows of the menus: the titles' columns, the open menu
// and its highlighted item (-1 for none), the selected colour and whether
// the bars are being edited; null where the menu bar is not shown.
function MenuState() {
  const cells = Cells();
  const code = (column, row) => cells[((row - 1) * 80 + column - 1) * 2];
  const attribute = (column, row) =>
      cells[((row - 1) * 80 + column - 1) * 2 + 1];
  const row2 = String.fromCharCode(...Array.from(
      {length: 80}, (_, i) => code(i + 1, 2)));
  if (!row2.includes(" Palette       Color       Options       Help "))
    return null;
  const ui = attribute(79, 2);
  const lit = ((ui & 15) << 4) | (ui >> 4);
  const titles = MenuTitles.map(title => {
    const column = row2.indexOf(title) + 1;
    return {from: column - 1, to: column + title.length};
  });
  const open = titles.findIndex(t => attribute(t.from + 1, 2) === lit);
  let item = -1;
  if (open >= 0)
    for (let i = 0; i < MenuItems[open]; i++)
      for (let c = titles[open].from; c < titles[open].from + 22; c++)
        if (c <= 79 && attribute(c, FirstItemRow + i) === lit)
          item = i;
  let selected = 0;
  for (let c = 0; c < 16; c++)
    if (code(ListMarkerColumn, ListTopRow + c) !== 32)
      selected = c;
  const bars = [6, 10, 14].some(row => code(BarMarkerColumn, row) !== 32);
  return {titles, open, item, selected, bars};
}

const ListTopRow = 5, ListMarkerColumn = 15, BarMarkerColumn = 22;

const Arrow = {left: PcKeyWords.Left, right: PcKeyWords.Right,
               up: PcKeyWords.Up, down: PcKeyWords.Down};

function Moves(count, forward, back) {
  return Array(Math.abs(count)).fill(count > 0 ? forward : back);
}

let tapping = false;

// One tap, typed as keys, each taken before the next.
async function TapScreen(column, row) {
  if (tapping || !page.asleep())
    return;
  tapping = true;
  try {
    let state = MenuState();
    if (!state)
      return;
    const title = row === 2 ? state.titles.findIndex(
                                  t => column >= t.from && column <= t.to)
                            : -1;
    let words = [];
    if (state.open < 0) {
      if (!EditorAtRest())
        return;
      if (title >= 0) {
        await TypeForUser(() => TypeKey({tap: true}));
        state = MenuState();
        if (!state || state.open < 0)
          return;
        words = Moves(title - state.open, Arrow.right, Arrow.left);
      } else if (row >= ListTopRow && row < ListTopRow + 16 && column < 18) {
        if (state.bars)
          words.push(PcKeyWords.Tab); // from the bars back to the list
        words.push(...Moves(row - ListTopRow - state.selected, Arrow.down,
                            Arrow.up));
      }
    } else if (title >= 0) {
      words = Moves(title - state.open, Arrow.right, Arrow.left);
    } else {
      const t = state.titles[state.open], item = row - FirstItemRow;
      if (item >= 0 && item < MenuItems[state.open] && column >= t.from &&
          column < t.from + 22)
        words = [...Moves(item - state.item, Arrow.down, Arrow.up),
                 PcKeyWords.Enter];
    }
    for (const word of words)
      if (!await TypeForUser(() => TypeKey({word})))
        return;
  } finally {
    tapping = false;
  }
}

function OnScreenTap(e) {
  if (e.pointerType === "mouse")
    return; // a click only gives the screen the focus
  const at = screen.getBoundingClientRect();
  const column = Math.floor((e.clientX - at.left) / at.width * 80) + 1;
  const row = Math.floor((e.clientY - at.top) / at.height * 25) + 1;
  if (column >= 1 && column <= 80 && row >= 1 && row <= 25)
    TapScreen(column, row);
}
