#!/usr/bin/env python3
"""Exports of the service's events as `wevtutil qe ForwardedEvents /q:"..." /e:Eventos /f:xml`
writes them: a root <Eventos> holding one <Event> a line, each with its System part, the service's
one insertion string in EventData and, forwarded as rendered text, the same text in RenderingInfo.
   informe_export.py month OUT.xml            the Wine test's school: three PCs over October 2026
   informe_export.py school OUT.xml PCS DAYS [LOGONS]  PCS PCs over DAYS school days, LOGONS logons a day
                                                      on each (6), as a real Application log holds
                                                      them: other programs' events between ours
The month: AULA1-PC01 switches off every evening at 17:00 and starts at 07:30 (14,50 h at 60 W);
AULA1-PC02 runs in trial mode; SECRETARIA switches off like the first, at 80 W, with a warning and
an error, until the 20th, when it stops reporting; a foreign event, and SECRETARIA's events of the
10th to the 12th a second time (two exports that overlap)."""
import datetime
import sys
from xml.sax.saxutils import escape

NS = "http://schemas.microsoft.com/win/2004/08/events/event"
LEVELS = {2: "Error", 3: "Advertencia", 4: "Información"}
STARTING = "Iniciando el servicio de Noctara de la QLM ..."
VERSION = "Versión de Noctara: 2.0.1.1"
ORDER = "Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador."
TRIAL = "Servicio Noctara QLM: Modo de prueba. Se habría dado la orden de apagar el ordenador."
SESSIONS = ("Servicio Noctara QLM: No se puede obtener la lista de sesiones de Windows (servicio de Terminal "
            "Server detenido). El apagado solo comprobará si hay un escritorio abierto.")
ERROR = "Error en el servicio NoctaraQLM: Acceso denegado."


def logon(user):
    return f"Servicio Noctara QLM: Inicio de Sesión de {user}"


def decimal(value):
    return f"{value:.2f}".replace(".", ",")


def saving(hours, total_hours, watts):
    return (f"Servicio Noctara QLM: El ordenador ha estado apagado {decimal(hours)} horas desde la última orden de "
            f"apagado. Total acumulado: {decimal(total_hours)} horas apagado, unos "
            f"{decimal(total_hours * watts / 1000)} kWh ahorrados con {watts} W.")


def event(computer, record, when, text, level=4, provider="NoctaraQLM"):
    stamp = when.strftime("%Y-%m-%dT%H:%M:%S.") + f"{when.microsecond:06d}" + "000Z"
    text = escape(text)
    return (f"<Event xmlns='{NS}'><System><Provider Name='{provider}'/><EventID Qualifiers='0'>1</EventID>"
            f"<Version>0</Version><Level>{level}</Level><Task>0</Task><Opcode>0</Opcode>"
            f"<Keywords>0x80000000000000</Keywords><TimeCreated SystemTime='{stamp}'/>"
            f"<EventRecordID>{record}</EventRecordID><Correlation/><Execution ProcessID='0' ThreadID='0'/>"
            f"<Channel>Application</Channel><Computer>{escape(computer)}</Computer><Security/></System>"
            f"<EventData><Data>{text}</Data></EventData><RenderingInfo Culture='es-ES'><Message>{text}</Message>"
            f"<Level>{LEVELS[level]}</Level><Task></Task><Opcode></Opcode><Channel>Application</Channel>"
            f"<Provider></Provider><Keywords><Keyword>Clásico</Keyword></Keywords></RenderingInfo></Event>\n")


class Pc:
    def __init__(self, name, watts, trial=False):
        self.name, self.watts, self.trial = name, watts, trial
        self.record, self.total, self.last_order = 1000, 0.0, None
        self.events = []  # (when, record, line): kept only where the caller asks

    def add(self, when, text, level=4):
        self.record += 1 + self.others
        return self.record, event(self.name, self.record, when, text, level)

    others = 0  # other programs' events between two of ours in the PC's log

    def day(self, date, users=1):
        """One school day: a start (with the night's saving), logons, the evening's order."""
        lines = []
        start = datetime.datetime.combine(date, datetime.time(7, 30))
        lines.append(self.add(start, STARTING))
        lines.append(self.add(start + datetime.timedelta(seconds=1), VERSION))
        if self.last_order is not None and not self.trial:
            hours = (start - self.last_order).total_seconds() / 3600
            self.total += hours
            lines.append(self.add(start + datetime.timedelta(seconds=2), saving(hours, self.total, self.watts)))
        for n in range(users):
            lines.append(self.add(start + datetime.timedelta(minutes=30 + 50 * n), logon(f"alumno{n + 1}")))
        order = datetime.datetime.combine(date, datetime.time(17, 0))
        lines.append(self.add(order, TRIAL if self.trial else ORDER))
        self.last_order = order
        return lines


def month(out):
    pcs = [Pc("AULA1-PC01", 60), Pc("AULA1-PC02", 60, trial=True), Pc("SECRETARIA", 80)]
    days = [datetime.date(2026, 10, d) for d in range(1, 32)]
    repeated = []
    with open(out, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("<Eventos>")
        for date in days:
            for pc in pcs:
                if pc.name == "SECRETARIA" and date.day > 20:
                    continue
                lines = pc.day(date)
                if pc.name == "SECRETARIA":
                    if date.day == 5:
                        lines.append(pc.add(datetime.datetime(2026, 10, 5, 9), SESSIONS, 3))
                    if date.day == 6:
                        lines.append(pc.add(datetime.datetime(2026, 10, 6, 9), ERROR, 2))
                    if 10 <= date.day <= 12:
                        repeated.extend(lines)
                for _, line in lines:
                    f.write(line)
            if date.day == 15:
                f.write(event("SECRETARIA", 1, datetime.datetime(2026, 10, 15, 9), "Instalación completada.", 4,
                              "MsiInstaller"))
        for _, line in repeated:
            f.write(line)
        f.write("</Eventos>\n")


def school(out, pc_count, day_count, logons):
    pcs = [Pc(f"AULA{n // 25 + 1:02d}-PC{n % 25 + 1:02d}", 60 + 5 * (n % 10), trial=n % 50 == 7)
           for n in range(pc_count)]
    first = datetime.date(2026, 9, 7)
    dates = [first + datetime.timedelta(days=d) for d in range(day_count * 7 // 5 + 7)]
    dates = [d for d in dates if d.weekday() < 5][:day_count]
    for pc in pcs:
        pc.others = 2
    with open(out, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("<Eventos>")
        for date in dates:
            for pc in pcs:
                for n, (record, line) in enumerate(pc.day(date, users=logons)):
                    f.write(line)
                    if n % 2 == 0:  # one of the other programs' events, numbered in the same log
                        f.write(event(pc.name, record + 1, datetime.datetime.combine(date, datetime.time(12)),
                                      "Instalación completada.", 4, "MsiInstaller"))
        f.write("</Eventos>\n")


if __name__ == "__main__":
    if sys.argv[1] == "month":
        month(sys.argv[2])
    else:
        school(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]) if len(sys.argv) > 5 else 6)
