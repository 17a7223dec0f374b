// The menu bar's four menus: what each item shows and the command that
// Enter runs on it. The desktop draws the pull-downs to the sizes these
// texts give; the checks below hold every menu to what the desktop can
// show.
#include "commands/commands.h"
#include "desktop/desktop.h"
#include "vga/vga.h"

// A command that always ends in the common end.
template <void (*Command)()> static CommandEnd Done() {
  Command();
  return CommandDone;
}

static constexpr MenuItem PaletteItems[] = {
    {"Load", Done<LoadPalette>},
    {"Save", Done<SavePalette>},
    {"Reverse", Done<ReversePalette>},
    {"Rotate", Done<RotatePalette>},
    {"Set Default", Done<SetDefaultPalette>},
    {"Exit", AskExit},
};

static constexpr MenuItem ColorItems[] = {
    {"Choose", StartChooser},      {"Edit", StartBarEditor},
    {"Enter Values", EnterValues}, {"Copy To", CopyColorTo},
    {"Swap To", SwapColorWith},    {"Set Default", Done<SetDefaultColor>},
};

static constexpr MenuItem OptionsItems[] = {
    {"Show Test Screen", Done<ShowTestScreen>},
    {"Choose Text Color", ChooseTextColor},
    {"Font Set: ", Done<ToggleFontSet>, FontSetName, SettingWidth},
    {"Bars: ", Done<ToggleBarStep>, BarStepName, SettingWidth},
};

static constexpr MenuItem HelpItems[] = {
    {"Show Help Screen", Done<ShowHelpScreen>},
};

extern constexpr Menu EditorMenus[MenuCount] = {
    MakeMenu("Palette", PaletteItems),
    MakeMenu("Color", ColorItems),
    MakeMenu("Options", OptionsItems),
    MakeMenu("Help", HelpItems),
};

static_assert(MenuFits(EditorMenus[0]) && MenuFits(EditorMenus[1]) &&
                  MenuFits(EditorMenus[2]) && MenuFits(EditorMenus[3]),
              "every menu fits the menu area and the desktop");
static_assert(FontSetNames[UserFontSet].len == SettingWidth &&
                  FontSetNames[DosFontSet].len == SettingWidth &&
                  CoarseStepName.len == SettingWidth &&
                  FineStepName.len == SettingWidth,
              "a setting's name fills the cells its item keeps for it");
static_assert(EditorMenus[0].column < EditorMenus[1].column &&
                  EditorMenus[1].column < EditorMenus[2].column &&
                  EditorMenus[2].column < EditorMenus[3].column,
              "Right and Left walk the menus in the order of the titles");
