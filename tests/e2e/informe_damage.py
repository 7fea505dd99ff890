#!/usr/bin/env python3
"""Damaged copies of a good export, as the field makes them: copied from a collector and cut,
re-encoded, altered by hand or by another tool. Made by a generator with a fixed seed, so that the
same count gives the same files on every run.
   informe_damage.py GOOD.xml OUT_FOLDER COUNT [SEED]
Writes COUNT files named NNN-KIND.xml into OUT_FOLDER: first the inputs that once showed a fault
(each kept as a case for good; those named *-whole.xml must be read as the good export is, those
named *-refused.xml refused), then one
of each kind of damage, then random kinds."""
import random
import re
import sys

ROOT_END = b"</Eventos>"


def texts(good):
    """Where the event's texts are: (start, end) of each element text of the System and EventData."""
    return [m.span(2) for m in re.finditer(rb"<(Data|Computer|Message|EventRecordID|Level|EventID[^>]*)>([^<]+)<",
                                           good)]


def event_starts(good):
    return [m.start() for m in re.finditer(rb"<Event ", good)]


def closed(body):
    """A body that ends with the root's closing element, as a file cut and closed by hand would."""
    return body + b"\r\n" + ROOT_END + b"\r\n"


def inside_text(rng, good, insert):
    start, end = rng.choice(texts(good))
    at = rng.randint(start, end)
    return good[:at] + insert + good[at:]


def replace_text(rng, good, pattern, value):
    spans = [m.span(1) for m in re.finditer(pattern, good)]
    start, end = rng.choice(spans)
    return good[:start] + value + good[end:]


# The inputs that showed a fault, kept: Wine's reader went round for ever on each.
def nul_in_text(rng, good):
    return inside_text(rng, good, b"\0")


def open_comment(rng, good):
    return closed(good[:rng.choice(event_starts(good)[1:])] + b"<!-- sin cerrar")


def open_cdata(rng, good):
    return closed(good[:rng.choice(event_starts(good)[1:])] + b"<Event><![CDATA[ sin cerrar")


def open_instruction(rng, good):
    return closed(good[:rng.choice(event_starts(good)[1:])] + b"<?instruccion sin cerrar")


# Not damage, but refused as broken until the reader handed Wine's XML reader UTF-8 in its place:
# the same export in UTF-16 with its mark, as a PowerShell redirection saves it. Read whole.
def utf16le_whole(rng, good):
    return b"\xff\xfe" + good.decode("utf-8").encode("utf-16-le")


# Exports as technicians make them, refused as "not an export" while only a root <Eventos> was read:
# another /e: name, and none at all (`wevtutil qe` writes bare events by default). Read whole.
def other_root_whole(rng, good):
    return b"<Sucesos>" + good[len(b"<Eventos>"):good.rindex(ROOT_END)] + b"</Sucesos>\r\n"


def no_root_whole(rng, good):
    return good[len(b"<Eventos>"):good.rindex(ROOT_END)]


def no_root_marked_whole(rng, good):
    return b"\xef\xbb\xbf" + no_root_whole(rng, good)


# What is not an export of events, whatever its root: refused.
def not_events_refused(rng, good):
    return b"<html><body><p>Eventos</p></body></html>\r\n"


def stranger_among_events_refused(rng, good):
    at = rng.choice(event_starts(good)[1:])
    return good[:at] + b"<Otro/>" + good[at:]


KEPT = [nul_in_text, open_comment, open_cdata, open_instruction, utf16le_whole, other_root_whole, no_root_whole,
        no_root_marked_whole, not_events_refused, stranger_among_events_refused]


def flipped(rng, good):
    data = bytearray(good)
    for _ in range(rng.randint(1, 8)):
        data[rng.randrange(len(data))] ^= 1 << rng.randrange(8)
    return bytes(data)


def cut(rng, good):
    return good[:rng.randrange(len(good))]


def cut_and_closed(rng, good):
    return closed(good[:rng.randrange(len(good))])


def nul_replacing(rng, good):
    start, end = rng.choice(texts(good))
    at = rng.randrange(start, end)
    return good[:at] + b"\0" + good[at + 1:]


def control_in_text(rng, good):
    return inside_text(rng, good, bytes([rng.choice([c for c in range(1, 32) if c not in (9, 10, 13)])]))


def huge_number(rng, good):
    digits = str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(rng.choice([20, 40, 5000])))
    return replace_text(rng, good, rb"<(?:EventRecordID|Level|EventID[^>]*)>([^<]+)<", digits.encode())


def huge_name(rng, good):
    name = ("AULA1-" + "X" * rng.choice([300, 70000, 1 << 20])).encode()
    return replace_text(rng, good, rb"<Computer>([^<]+)<", name)


def huge_text(rng, good):
    return inside_text(rng, good, "ñ".encode() * rng.choice([5000, 1 << 19]))


def huge_element_name(rng, good):
    name = b"E" * rng.choice([5000, 1 << 20])
    at = rng.choice(event_starts(good))
    return good[:at] + b"<" + name + b">x</" + name + b">" + good[at:]


def deep_nesting(rng, good):
    depth = rng.choice([300, 5000, 100000])
    at = good.index(b"</EventData>")
    return good[:at] + b"<a>" * depth + b"</a>" * depth + good[at:]


def many_attributes(rng, good):
    at = good.index(b"<Computer") + len(b"<Computer")
    attributes = b"".join(b" a%d='%d'" % (n, n) for n in range(rng.choice([1000, 30000])))
    return good[:at] + attributes + good[at:]


def with_dtd(rng, good):
    if rng.random() < 0.5:
        dtd = b"<!DOCTYPE Eventos [<!ENTITY x 'NoctaraQLM'>]>"
        body = good.replace(b"Name='NoctaraQLM'", b"Name='&x;'", 1)
    else:  # entities that grow each other a thousandfold
        dtd = (b"<!DOCTYPE Eventos [<!ENTITY a 'aaaaaaaaaa'>" +
               b"".join(b"<!ENTITY %c '%s'>" % (ord('b') + n, (b"&%c;" % (ord('a') + n)) * 10) for n in range(8)) +
               b"]>")
        body = good.replace(b"<Data>", b"<Data>&i;", 1)
    return dtd + body


def utf16(rng, good):
    text = good.decode("utf-8")
    return rng.choice([b"\xff\xfe" + text.encode("utf-16-le"), b"\xfe\xff" + text.encode("utf-16-be"),
                       text.encode("utf-16-le")])


def latin1(rng, good):
    text = good.decode("utf-8")
    body = text.encode("latin-1", errors="replace")
    if rng.random() < 0.5:
        body = b"<?xml version='1.0' encoding='ISO-8859-1'?>" + body
    return body


def other_encoding(rng, good):
    text = good.decode("utf-8")
    return rng.choice([b"\xef\xbb\xbf" + good, text.encode("utf-32"),
                       b"<?xml version='1.0' encoding='UTF-16'?>" + good,
                       b"<?xml version='1.0' encoding='nada'?>" + good])


def empty(rng, good):
    return rng.choice([b"", b"\r\n", b"\xef\xbb\xbf", b"\xff\xfe", ROOT_END, b"<Eventos/>", b"\0" * 100])


KINDS = [flipped, cut, cut_and_closed, nul_replacing, control_in_text, huge_number, huge_name, huge_text,
         huge_element_name, deep_nesting, many_attributes, with_dtd, utf16, latin1, other_encoding, empty]


def main():
    good_path, folder, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 20261005)
    good = open(good_path, "rb").read()
    makers = KEPT + KINDS
    makers += [rng.choice(KINDS) for _ in range(max(0, count - len(makers)))]
    for n, maker in enumerate(makers[:count]):
        with open(f"{folder}/{n:03d}-{maker.__name__.replace('_', '-')}.xml", "wb") as f:
            f.write(maker(rng, good))


if __name__ == "__main__":
    main()
