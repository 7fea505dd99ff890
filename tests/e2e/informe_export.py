#!/usr/bin/env python3
"""Exports of the service's events as `wevtutil qe ForwardedEvents /q:"..." /e:Eventos /f:xml`
writes them: a root <Eventos> holding one <Event> a line, each with its System part, the service's
one insertion string in EventData and, forwarded as rendered text, the same text in RenderingInfo.
   informe_export.py month OUT.xml            the Wine test's school: three PCs over October 2026
   informe_export.py rooms OUT.xml            four PCs in two rooms over a new year (see rooms())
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


BUSY = "Servicio Noctara QLM: No se apaga el ordenador: se está ejecutando copia.exe."
BUSY_TOO_LONG = "Servicio Noctara QLM: El ordenador lleva más de 4 horas sin apagarse: se está ejecutando copia.exe."
HIBERNATING = "Servicio Noctara QLM: Se hiberna el ordenador con la sesión de alumno1 abierta."


def hibernated(hours, total_hours, watts):
    return (f"Servicio Noctara QLM: El ordenador ha estado hibernado {decimal(hours)} horas con la sesión abierta. "
            f"Total acumulado: {decimal(total_hours)} horas apagado, unos {decimal(total_hours * watts / 1000)} kWh "
            f"ahorrados con {watts} W.")


def rooms(out):
    """Five school days across a new year (28 to 30 December 2026, 4 and 5 January 2027), four PCs in
    two rooms, each PC's own log numbered with another program's event after each of ours, and the
    export given in the order a collector writes it. A school day: a start at 07:30 with the
    night's saving, a logon at 08:00, the order at 17:00.
    AULA1-PC01, 60 W: every day; its 5 January given a second time (4 repeats).
    AULA1-PC02, 80 W: hibernated with alumno1's session open on the 29th (14,50 h), its log cleared
    on 4 January (its numbers start again at 1).
    AULA2-PC01, 100 W: every day, and an event anyone could have written on the 29th: 200 hours
    off, 19 hours after its order.
    AULA2-PC02, 60 W: kept on by copia.exe on the 28th until the next start (14,50 h) and on the
    30th, with the four-hour warning, until a late order at 23:00 (6 h)."""
    days = [datetime.date(2026, 12, 28), datetime.date(2026, 12, 29), datetime.date(2026, 12, 30),
            datetime.date(2027, 1, 4), datetime.date(2027, 1, 5)]
    at = datetime.datetime.combine
    lines = []  # (when, line)

    class Log:
        def __init__(self, name, watts):
            self.name, self.watts, self.record, self.total, self.last_order = name, watts, 0, 0.0, None

        def add(self, when, text, level=4):
            self.record += 1
            lines.append((when, event(self.name, self.record, when, text, level)))
            self.record += 1
            lines.append((when, event(self.name, self.record, when, "Instalación completada.", 4, "MsiInstaller")))
            return lines[-2]

        def start(self, date):
            when = at(date, datetime.time(7, 30))
            self.add(when, STARTING)
            if self.last_order is not None:
                hours = (when - self.last_order).total_seconds() / 3600
                self.total += hours
                self.add(when + datetime.timedelta(seconds=2), saving(hours, self.total, self.watts))
            self.add(at(date, datetime.time(8, 0)), logon("alumno1"))

        def order(self, date, time=datetime.time(17, 0)):
            self.last_order = at(date, time)
            self.add(self.last_order, ORDER)

    pc01, pc02, pc03, pc04 = Log("AULA1-PC01", 60), Log("AULA1-PC02", 80), Log("AULA2-PC01", 100), Log("AULA2-PC02", 60)
    repeated = []
    for date in days:
        pc01.start(date)
        pc01.order(date)
        if date.day == 5:
            repeated = [line for line in lines if line[1].find("AULA1-PC01") > 0 and line[0].date() == date
                        and "NoctaraQLM" in line[1]]

        if date.day == 4:
            pc02.record = 0  # the log cleared over the holidays
        if date.day == 30:
            # Woken from the hibernation: no start, the hours hibernated said instead.
            hours = (at(date, datetime.time(7, 30)) - at(days[1], datetime.time(17, 0))).total_seconds() / 3600
            pc02.total += hours
            pc02.add(at(date, datetime.time(7, 30)), hibernated(hours, pc02.total, pc02.watts))
            pc02.last_order = None
            pc02.add(at(date, datetime.time(8, 0)), logon("alumno1"))
        else:
            pc02.start(date)
        if date.day == 29:
            pc02.add(at(date, datetime.time(17, 0)), HIBERNATING)
        else:
            pc02.order(date)

        pc03.start(date)
        if date.day == 29:
            pc03.add(at(date, datetime.time(12, 0)), saving(200, 5000, 100))
        pc03.order(date)

        pc04.start(date)
        if date.day == 28:
            pc04.add(at(date, datetime.time(17, 0)), BUSY)
        elif date.day == 30:
            pc04.add(at(date, datetime.time(17, 0)), BUSY)
            pc04.add(at(date, datetime.time(21, 0)), BUSY_TOO_LONG, 3)
            pc04.order(date, datetime.time(23, 0))
        else:
            pc04.order(date)
    with open(out, "w", encoding="utf-8", newline="\r\n") as f:
        f.write("<Eventos>")
        for _, line in sorted(lines, key=lambda line: line[0]) + repeated:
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
    elif sys.argv[1] == "rooms":
        rooms(sys.argv[2])
    else:
        school(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]) if len(sys.argv) > 5 else 6)
