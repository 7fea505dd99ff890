#include "profiletool/Texts.h"

namespace noctara::profiletool {
namespace {

const WindowTexts kSpanish = {
    "Configuración Personalizada. Parámetros de Ahorro Energético del ordenador.",
    "Apagado total del ordenador",
    "El ordenador se apagará tras",
    "minutos",
    "(Sin que nadie haya iniciado sesión)",
    "Perfil de Ahorro Energético",
    "Monitor",
    "Apagar monitor tras",
    "Empleando baterías, apagarlo a los",
    "Disco Duro",
    "Apagar disco duro tras",
    "Suspender el ordenador",
    "Suspender tras",
    "Empleando baterías, suspenderlo en",
    "Hibernar el ordenador",
    "Hibernar tras",
    "Empleando baterías, hibernarlo en",
    "Restablecer los parámetros propuestos por el programa de instalación.",
    "Salir",
    "Guardar y Salir",

    "La aplicación de noctara no está instalada en este ordenador.",
    "En aulas o laboratorios no se puede asignar un perfil energético a cada usuario. Es el mismo para todos.",
    "Cualquier cambio que efectúe no tendrá efecto, porque la aplicación de noctara está desactivada en este "
    "ordenador.",
    "Los perfiles de ahorro energético están desactivados. Los cambios que haga no se aplicarán.",
    "El ordenador está configurado ahora mismo en la modalidad de máxima disponibilidad. Ningún elemento del "
    "ordenador se apagará o pasará a bajo consumo. Aunque modifique su perfil energético, si no desactiva la "
    "modalidad de máxima disponibilidad, el ordenador no ahorrará energía y su perfil no se aplicará nunca.",
    "Durante la instalación indicó que no se activara la hibernación en el equipo. \rAsí que los valores que "
    "indique en el apartado de <Hibernar el ordenador> no serán tenidos en cuenta.",

    "No se admiten valores menores a ",
    " minutos ni mayores a ",
    " minutos para los intervalos de tiempo.",
    "Recuerde que los tiempos de suspensión deben ser menores que los de hibernación, y no deje ningún campo en "
    "blanco.",
};

const WindowTexts kValencian = {
    "Configuració Personalitzada. Paràmetres d'Estalvi Energètic de l'ordinador.",
    "Apagat total de l'ordinador",
    "L'ordinador s'apagarà després de",
    "minuts",
    "(Sense que ningú haja iniciat sessió)",
    "Perfil d'Estalvi Energètic",
    "Monitor",
    "Apagar monitor després de",
    "Emprant bateries, apagar-ho als",
    "Disc Dur",
    "Apagar disc dur després de",
    "Suspendre l'ordinador",
    "Suspendre després de",
    "Emprant bateries, suspendre-ho en ",
    "Hibernar l'ordinador",
    "Hibernar després de",
    "Emprant bateries, hibernar-ho en",
    "Restablir els paràmetres proposats pel programa d'instal·lació.",
    "Eixir",
    "Salvar i eixir",

    "L'aplicació d'noctara no està instal·lada en aquest ordinador.",
    "En aules o laboratoris no es pot assignar un perfil energètic a cada usuari. És el mateix per a tots.",
    "Qualsevol canvi que efectue no tindrà efecte, perquè l'aplicació d'noctara està desactivada en aquest "
    "ordinador.",
    "Els perfils d'estalvi energètic estan desactivats. Els canvis que faça no s'aplicaran.",
    "L'ordinador està configurat ara mateix en la modalitat de màxima disponibilitat. Cap element de l'ordinador "
    "s'apagarà o passarà a baix consum. Encara que canvie el seu perfil energètic, si no desactiva la modalitat de "
    "màxima disponibilitat, l'ordinador no estalviarà energia i el seu perfil no s'aplicarà mai.",
    "Durant la instal·lació va indicar que no s'activara la hibernació en l'equip. \rAixí que els valors que "
    "indique en l'apartat de \"Hibernar l'ordinador\" no seran tinguts en compte.",

    "No s'admeten valors menors a ",
    " minuts ni majors a ",
    " minuts per als intervals de temps.",
    "Recorde que els temps de suspensió han de ser menors que els de hibernació, i no deixe cap camp en blanc.",
};

}  // namespace

const WindowTexts& TextsFor(Language language) { return language == Language::Spanish ? kSpanish : kValencian; }

}  // namespace noctara::profiletool
