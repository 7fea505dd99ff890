#pragma once
// The texts that name who ships and supports this installation: the organisation, its
// department, the author and the web pages. They are settings of the build: change them here
// before building a kit for another organisation. The full name is written once: every other
// text that names the organisation is built from it.
#include "common/text/TextTable.h"

namespace noctara::installer::organisation {

inline constexpr char kDepartment[] = "Servicio de Informática";
inline constexpr char kFullNameSpanish[] = "Quinta Liga de Municipios";
inline constexpr char kFullNameValencian[] = "Quinta Lliga de Municipis";
inline constexpr char kDetailsSpanish[] = "Servicio de Informática - 2026 - Área de Sistemas";
inline constexpr char kDetailsValencian[] = "Servei d'Informàtica - 2026 - Àrea de Sistemes";
// The uninstall entry: organisation and department, the author with an address, three pages.
inline constexpr auto kContactText = JoinTexts(kFullNameSpanish, ". ", kDepartment);
inline constexpr const char* kContact = kContactText.data();
inline constexpr char kComments[] = "Equipo de Sistemas <sistemas@qlm.example>";
inline constexpr char kHelpLink[] = "https://www.qlm.example/noctara/ayuda";
inline constexpr char kAboutLink[] = "https://www.qlm.example/informatica";
inline constexpr char kUpdateLink[] = "https://www.qlm.example/noctara/descargas";
// Where the language page's about button leads unless the kit names another page.
inline constexpr char kDefaultAboutAddress[] = "http://www.qlm.example/noctara/";
// The credit that follows the installation page's caption.
inline constexpr auto kCreditText = JoinTexts(" Equipo de Sistemas - ", kFullNameSpanish);
inline constexpr const char* kCredit = kCreditText.data();

}  // namespace noctara::installer::organisation
