#pragma once
// The names of the controls the profile tool's window and the installer's settings page share,
// as the forms were designed; the Wine driver and the screenshots find the controls by them.
namespace noctara::profilesettings {

inline constexpr char kPanel1[] = "Panel1";
// The shutdown group: the picture, the minutes' caption, box, up-down and unit, the line below,
// and the emblem of each language.
inline constexpr char kGP1[] = "GP1";
inline constexpr char kImage1[] = "Image1";
inline constexpr char kGP1E1[] = "GP1E1";
inline constexpr char kGP1E2[] = "GP1E2";
inline constexpr char kGP1E3[] = "GP1E3";
inline constexpr char kGP1E4[] = "GP1E4";
inline constexpr char kGP1E5[] = "GP1E5";
inline constexpr char kEsc_Cast[] = "Esc_Cast";
inline constexpr char kEsc_Val[] = "Esc_Val";

// The profile group, holding the four groups below and the restore button.
inline constexpr char kGP2[] = "GP2";
inline constexpr char kBRest[] = "BRest";

// Each of the four groups: on mains a caption (E1), a number box (E2), its up-down (E3) and the
// unit (E4); a separator; the same on battery (E5 to E8).
inline constexpr char kGPMon[] = "GPMon";
inline constexpr char kGPMonE1[] = "GPMonE1";
inline constexpr char kGPMonE2[] = "GPMonE2";
inline constexpr char kGPMonE3[] = "GPMonE3";
inline constexpr char kGPMonE4[] = "GPMonE4";
inline constexpr char kBvMon[] = "BvMon";
inline constexpr char kGPMonE5[] = "GPMonE5";
inline constexpr char kGPMonE6[] = "GPMonE6";
inline constexpr char kGPMonE7[] = "GPMonE7";
inline constexpr char kGPMonE8[] = "GPMonE8";

inline constexpr char kGPDisco[] = "GPDisco";
inline constexpr char kGPDiscoE1[] = "GPDiscoE1";
inline constexpr char kGPDiscoE2[] = "GPDiscoE2";
inline constexpr char kGPDiscoE3[] = "GPDiscoE3";
inline constexpr char kGPDiscoE4[] = "GPDiscoE4";
inline constexpr char kBvDisco[] = "BvDisco";
inline constexpr char kGPDiscoE5[] = "GPDiscoE5";
inline constexpr char kGPDiscoE6[] = "GPDiscoE6";
inline constexpr char kGPDiscoE7[] = "GPDiscoE7";
inline constexpr char kGPDiscoE8[] = "GPDiscoE8";

inline constexpr char kGPSusp[] = "GPSusp";
inline constexpr char kGPSuspE1[] = "GPSuspE1";
inline constexpr char kGPSuspE2[] = "GPSuspE2";
inline constexpr char kGPSuspE3[] = "GPSuspE3";
inline constexpr char kGPSuspE4[] = "GPSuspE4";
inline constexpr char kBvSusp[] = "BvSusp";
inline constexpr char kGPSuspE5[] = "GPSuspE5";
inline constexpr char kGPSuspE6[] = "GPSuspE6";
inline constexpr char kGPSuspE7[] = "GPSuspE7";
inline constexpr char kGPSuspE8[] = "GPSuspE8";

inline constexpr char kGPHib[] = "GPHib";
inline constexpr char kGPHibE1[] = "GPHibE1";
inline constexpr char kGPHibE2[] = "GPHibE2";
inline constexpr char kGPHibE3[] = "GPHibE3";
inline constexpr char kGPHibE4[] = "GPHibE4";
inline constexpr char kBvHib[] = "BvHib";
inline constexpr char kGPHibE5[] = "GPHibE5";
inline constexpr char kGPHibE6[] = "GPHibE6";
inline constexpr char kGPHibE7[] = "GPHibE7";
inline constexpr char kGPHibE8[] = "GPHibE8";

}  // namespace noctara::profilesettings
