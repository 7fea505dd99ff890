#pragma once
// Names of the pictures the Windows programs carry as bitmap resources (win32/Pictures.rc, drawn
// by tools/artgen/ArtGen.cpp at build time). Glyphs are 16x16; their bottom-left pixel's colour is see-through.
namespace noctara::ui::picture {

inline constexpr int kGlyphSize = 16;

inline constexpr char kLaptops[] = "LAPTOPS";            // 135x89 illustration
inline constexpr char kEmblemSpanish[] = "EMBLEM_ES";    // 105x105
inline constexpr char kEmblemValencian[] = "EMBLEM_VA";  // 105x105
inline constexpr char kGlyphSave[] = "GLYPH_SAVE";
inline constexpr char kGlyphExit[] = "GLYPH_EXIT";
inline constexpr char kGlyphRestore[] = "GLYPH_RESTORE";
inline constexpr char kInstallBackground[] = "INSTALL_BACKGROUND";  // 800x600, six step markers
inline constexpr char kGlyphBack[] = "GLYPH_BACK";
inline constexpr char kGlyphNext[] = "GLYPH_NEXT";
inline constexpr char kGlyphAbout[] = "GLYPH_ABOUT";
inline constexpr char kSplash[] = "SPLASH";              // 462x172
inline constexpr char kLanguageSpanish[] = "LANG_ES";    // 200x300: flag, emblem and name
inline constexpr char kLanguageValencian[] = "LANG_VA";  // 200x300
inline constexpr char kBanner[] = "BANNER";              // 792x90
inline constexpr char kSidePicture[] = "SIDE";           // 180x426
inline constexpr char kGlyphRemove[] = "GLYPH_REMOVE";
inline constexpr char kUninstallBanner[] = "UNINSTALL_BANNER";  // 681x68
inline constexpr char kUninstallSide[] = "UNINSTALL_SIDE";      // 180x382

}  // namespace noctara::ui::picture
