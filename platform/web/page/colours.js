// The sixteen colours beside the screen: each as a swatch with its value
// in hex, a colour picker and a field to type one in; a preview of text
// people read in a terminal showing the palette (a listing of ls --color,
// a program with its syntax colours, a diff, every colour on every
// other); and klvt-convert's contrast table. All follow the DAC at every
// change. A colour picked or typed goes to the editor as a Load would
// bring it, where the editor waits in the chooser or the bars; elsewhere
// into the DAC only, as the command line sets it.
"use strict";

// A terminal's colour n shows the PC's colour with bits 0 and 2 swapped,
// and the other way round.
function AnsiColorOf(c) {
  return (c & 10) | ((c & 1) << 2) | ((c >> 2) & 1);
}

// 6-bit DAC levels as 8-bit ones (63 is 255), and back: the top six bits,
// as klvt-convert takes an 8-bit level.
const Level8 = v => ((v & 63) << 2) | ((v & 63) >> 4);
const Level6 = v => v >> 2;
const Hex = rgb =>
    "#" + rgb.map(v => v.toString(16).padStart(2, "0")).join("");

// "#rrggbb", "rrggbb" or "#rgb": the three 8-bit levels, or null.
function ParseHex(text) {
  let t = text.trim().replace(/^#/, "");
  if (/^[0-9a-f]{3}$/i.test(t))
    t = t.replace(/./g, "$&$&");
  if (!/^[0-9a-f]{6}$/i.test(t))
    return null;
  return [0, 2, 4].map(i => parseInt(t.slice(i, i + 2), 16));
}

// The DAC's 6-bit levels of text colours 0 to 15 (PC numbers).
function DacColors() {
  const at = pc._KlvtDac();
  return Array.from({length: 16}, (_, c) => {
    const r = pc._KlvtColorRegister(c);
    return Array.from(pc.HEAPU8.subarray(at + r * 3, at + r * 3 + 3),
                      v => v & 63);
  });
}

function MakeSwatches() {
  const list = document.getElementById("colours");
  for (let c = 0; c < 16; c++) {
    const row = document.createElement("li");
    const number = document.createElement("span");
    number.className = "number";
    number.textContent = c;
    const picker = document.createElement("input");
    picker.type = "color";
    picker.setAttribute("aria-label", "colour " + c);
    const field = document.createElement("input");
    field.className = "hex";
    field.size = 7;
    field.maxLength = 7;
    field.spellcheck = false;
    field.setAttribute("aria-label", "colour " + c + " in hex");
    const six = document.createElement("span");
    six.className = "six";
    picker.addEventListener("change", () => PickColor(c, picker.value));
    field.addEventListener("change", () => PickColor(c, field.value));
    field.addEventListener("keydown", e => {
      if (e.key === "Enter")
        PickColor(c, field.value);
    });
    row.append(number, picker, field, six);
    list.appendChild(row);
  }
  MakePreview();
}

function ShowColors() {
  const colors = DacColors();
  const rows = document.getElementById("colours").children;
  const preview = document.getElementById("preview");
  colors.forEach((six, c) => {
    const hex = Hex(six.map(Level8));
    const [, picker, field, shown] = rows[c].children;
    picker.value = hex;
    if (document.activeElement !== field || !field.classList.contains("error"))
      field.value = hex;
    shown.textContent = six.map(v => String(v).padStart(2)).join(" ");
    shown.title = "the DAC's six-bit red, green and blue";
    preview.style.setProperty("--a" + AnsiColorOf(c), hex);
  });
  document.getElementById("contrast").textContent =
      pc.UTF8ToString(Call(pc, "KlvtContrast", HeldExtras(null)));
}

// ---- picking

let picking = Promise.resolve();

// The file a picked colour is Loaded from: a name no file of the folder
// has, so that none of the user's is overwritten, or null.
function PickName() {
  for (const name of ["~pick", ...Array.from({length: 9}, (_, n) =>
                                                 "~pick" + (n + 1))])
    if (!FileNamed(pc, name + ".pl"))
      return name;
  return null;
}

function PickColor(c, text) {
  const rgb = ParseHex(text);
  const field = document.getElementById("colours").children[c].children[2];
  field.classList.toggle("error", !rgb);
  const said = document.getElementById("picked");
  if (!rgb) {
    said.textContent = "\"" + text + "\" is no colour: #rrggbb, rrggbb " +
                       "or #rgb";
    said.className = "error";
    return;
  }
  picking = picking.then(() => SetColor(c, rgb.map(Level6)))
                .then(text => {
                  said.textContent = text;
                  said.className = "";
                });
}

// The palette name the editor shows in its information panel (row 18:
// "Palette: " from column 23, then eight cells), as code page 437 bytes;
// null where the panel is not shown (the test screen, a prompt's row).
function EditorPaletteName() {
  const cells = Cells(), at = column => cells[(17 * 80 + column - 1) * 2];
  const label = String.fromCharCode(
      ...Array.from({length: 9}, (_, i) => at(23 + i)));
  if (label !== "Palette: ")
    return null;
  const bytes = [];
  for (let column = 32; column < 40; column++)
    bytes.push(at(column));
  while (bytes.length && bytes[bytes.length - 1] === 32)
    bytes.pop();
  return bytes;
}

async function SetColor(c, six) {
  const colors = DacColors();
  colors[c] = six;
  const values = six.join(" ");
  const name = EditorPaletteName(), file = PickName();
  if (name && file && EditorAtRest()) {
    // Under the editor's own name, so that its panel keeps it.
    const path = Folder + "/" + file + ".pl";
    pc.FS.writeFile(path, Uint8Array.from(
        [...name, 0x40, ...colors.flat()]));
    Passing.add(file + ".pl");
    let loaded = false;
    try {
      loaded = await LoadForUser(file);
    } finally {
      pc.FS.unlink(path);
      Passing.delete(file + ".pl");
    }
    if (loaded)
      return "Colour " + c + " is " + values + " (six bits each), loaded " +
             "into the editor.";
  }
  const at = pc._KlvtDac() + pc._KlvtColorRegister(c) * 3;
  pc.HEAPU8.set(six, at);
  ShowFrame();
  return "Colour " + c + " is " + values + " in the DAC; the editor, " +
         "busy now, shows it in its bars after its next Load, as after " +
         "the command line.";
}

// ---- the preview, in the terminal's colours (a0 to a15, ANSI numbers)

// Each line: [ANSI foreground or -1 for the default, text] pieces.
const PreviewTexts = {
  "ls --color": [
    [[-1, "drwxr-xr-x  "], [12, "docs"], [-1, "/"]],
    [[-1, "-rwxr-xr-x  "], [10, "build.sh"], [-1, "*"]],
    [[-1, "lrwxrwxrwx  "], [14, "latest"], [-1, " -> build.sh"]],
    [[-1, "-rw-r--r--  "], [13, "photo.png"]],
    [[-1, "-rw-r--r--  "], [9, "backup.tar.gz"]],
    [[-1, "-rw-r--r--  notes.txt"]],
    [[-1, "prw-r--r--  "], [3, "queue"], [-1, "|"]],
  ],
  "a program": [
    [[8, "/* the sixteen colours, one a line */"]],
    [[5, "#include"], [-1, " "], [1, "<stdio.h>"]],
    [[2, "int"], [-1, " main("], [2, "void"], [-1, ") {"]],
    [[-1, "  "], [3, "for"], [-1, " ("], [2, "int"], [-1, " i = "], [9, "0"],
     [-1, "; i < "], [9, "16"], [-1, "; i++)"]],
    [[-1, "    printf("], [1, "\"colour %d\\n\""], [-1, ", i);"]],
    [[-1, "  "], [3, "return"], [-1, " "], [9, "0"], [-1, ";"]],
    [[-1, "}"]],
  ],
  "git diff": [
    [[15, "diff --git a/colours.txt b/colours.txt"]],
    [[6, "@@ -1,4 +1,4 @@"], [-1, " black"]],
    [[-1, " black"]],
    [[1, "-blue"]],
    [[2, "+brown"]],
    [[-1, " cyan"]],
  ],
};

function MakePreview() {
  const preview = document.getElementById("preview");
  const style = document.createElement("style");
  style.textContent = Array.from({length: 16}, (_, n) =>
      "#preview .a" + n + " { color: var(--a" + n + "); } #preview .b" + n +
      " { background: var(--a" + n + "); }").join("\n");
  document.head.appendChild(style);
  for (const [title, lines] of Object.entries(PreviewTexts)) {
    const head = document.createElement("div");
    head.className = "prompt";
    head.textContent = "$ " + title;
    preview.appendChild(head);
    for (const pieces of lines) {
      const line = document.createElement("div");
      for (const [color, text] of pieces) {
        const piece = document.createElement("span");
        if (color >= 0)
          piece.className = "a" + color;
        piece.textContent = text;
        line.appendChild(piece);
      }
      preview.appendChild(line);
    }
  }
  // Every foreground on every background, as colour tests print them.
  const grid = document.createElement("div");
  grid.className = "grid";
  for (let fg = 0; fg < 16; fg++) {
    const line = document.createElement("div");
    for (let bg = 0; bg < 16; bg++) {
      const cell = document.createElement("span");
      cell.className = "a" + fg + " b" + bg;
      cell.textContent = "Aa";
      cell.title = "colour " + fg + " on " + bg + " (ANSI numbers)";
      line.appendChild(cell);
    }
    grid.appendChild(line);
  }
  preview.appendChild(grid);
}
