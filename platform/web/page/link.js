// The palette in the page's address, so that a link carries it: the
// fragment (which never goes to the server) holds fields in the form of a
// query, "v=1&name=NAME&colors=RRGGBB-RRGGBB-...": the version of the
// form, the palette's name (its code page 437 characters, percent-encoded
// UTF-8) and the sixteen colours, PC numbers 0 to 15, as the DAC shows
// them in 8-bit hex; and, where the palette has a theme's named colours,
// "named=bg:RRGGBB,cursor:RRGGBB,...", each by its link name (NamedKeys)
// as it is. A reader takes the fields it knows and passes over the
// others (and the named colours it does not know), so that fields can be
// added and every link keeps working; a new version is only for a change
// old readers would misread.
"use strict";

const LinkVersion = "1";

// The fragment for a palette: its name as code page 437 bytes, its
// colours as sixteen [red, green, blue] of 6-bit levels, its named colours
// as {name: "rrggbb"}.
function LinkOf(name, colors, named) {
  const given = NamedKeys.filter(k => named[k.name]);
  return "v=" + LinkVersion + "&name=" + encodeURIComponent(NameText(name)) +
         "&colors=" + colors.map(c => Hex(c.map(Level8)).slice(1)).join("-") +
         (given.length ? "&named=" + given.map(
                             k => k.link + ":" + named[k.name]).join(",")
                       : "");
}

// The named field's colours as {name: "rrggbb"}, or a string saying
// what is wrong.
function ReadNamed(field) {
  const named = {};
  for (const item of field ? field.split(",") : []) {
    const [link, hex] = item.split(":");
    const key = NamedKeys.find(k => k.link === link);
    if (!key)
      continue;
    if (!/^[0-9a-f]{6}$/i.test(hex || ""))
      return "the link's " + key.name + " \"" + hex + "\" is no RRGGBB value";
    named[key.name] = hex.toLowerCase();
  }
  return named;
}

// A fragment's palette, {name, colors, named} as above; null when it holds none
// (no colors field); {error} when it is not one this page reads.
function ReadLink(fragment) {
  const fields = new URLSearchParams(fragment.replace(/^#/, ""));
  if (!fields.has("colors"))
    return null;
  const version = fields.get("v") || LinkVersion;
  if (version !== LinkVersion)
    return {error: "the link is of a later version of this page (" +
                   version + "); reload the page to get that version"};
  const colors = fields.get("colors").split("-").map(ParseHex);
  if (colors.length !== 16 || colors.some(c => !c))
    return {error: "the link's colours are not sixteen RRGGBB values"};
  const text = fields.get("name") || "";
  const name = [...text].slice(0, 8).map(CharacterCode);
  if (name.some(b => b < 0 || b === 0x40))
    return {error: "the link's name \"" + text + "\" has a character a " +
                   "palette's name cannot have"};
  const named = ReadNamed(fields.get("named"));
  if (typeof named === "string")
    return {error: named};
  return {name, colors: colors.map(c => c.map(Level6)), named};
}
