#!/usr/bin/env python3
"""The event subscription for the Windows Event Collector: a well-formed subscription of the kind
wecutil creates from a file, source-initiated, whose query Windows accepts and which selects the
service's events from the Application log and nothing else; the README's commands name the file
as it is, and its wevtutil query for the report is the same selection.
   wef_subscription_test.py SOURCE_ROOT"""
import pathlib
import re
import sys
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import event_query  # noqa: E402

ROOT = pathlib.Path(sys.argv.pop(1))
WEF = ROOT / "deploy" / "wef"
SUBSCRIPTION = WEF / "noctara-suscripcion.xml"
NS = {"s": "http://schemas.microsoft.com/2006/03/windows/events/subscription"}
EVENT_NS = "http://schemas.microsoft.com/win/2004/08/events/event"


def event(provider, event_id=1, level=4):
    """An event as Windows renders it in XML."""
    return ET.fromstring(
        f"<Event xmlns='{EVENT_NS}'><System><Provider Name='{provider}'/>"
        f"<EventID Qualifiers='0'>{event_id}</EventID><Level>{level}</Level><Task>0</Task>"
        "<Keywords>0x80000000000000</Keywords><TimeCreated SystemTime='2026-10-05T07:00:00.000000000Z'/>"
        "<EventRecordID>17</EventRecordID><Channel>Application</Channel><Computer>AULA1-PC01</Computer>"
        "<Security/></System><EventData><Data>texto</Data></EventData></Event>")


OURS = [event("NoctaraQLM"), event("NoctaraQLM", level=2), event("NoctaraQLM", level=3)]
OTHERS = [event("Noctara"), event("NoctaraQLM2"), event("MsiInstaller"), event("noctara.dll"),
          event("Service Control Manager", event_id=7036)]


class Checker(unittest.TestCase):
    """The checker itself refuses what Windows refuses and tells selections apart."""

    def test_refuses_what_windows_refuses(self):
        for query in ["//Provider[@Name='NoctaraQLM']", "*[System[contains(Provider/@Name,'Noctara')]]",
                      "/Event/System", "System[Provider]", "*[System[Provider[@Name='a']]] | *",
                      "*[System[Provider[@Name='a']]", "*[System/..]"]:
            with self.subTest(query=query), self.assertRaises(event_query.QueryError):
                event_query.parse(query)

    def test_tells_selections_apart(self):
        cases = [("*[System[Provider[@Name='NoctaraQLM']]]", event("NoctaraQLM"), True),
                 ("*[System[Provider[@Name='NoctaraQLM']]]", event("Otro"), False),
                 ("*[System[Provider[@Name='NoctaraQLM'] and (Level=2 or Level=3)]]", event("NoctaraQLM"), False),
                 ("*[System[Provider[@Name='NoctaraQLM'] and (Level=2 or Level=3)]]",
                  event("NoctaraQLM", level=3), True),
                 ("Event[System[EventID!=1]]", event("NoctaraQLM"), False),
                 ("*[System[Provider]]", event("Otro"), True)]
        for query, sample, expected in cases:
            with self.subTest(query=query, provider=sample[0][0].get("Name")):
                self.assertEqual(event_query.selects(event_query.parse(query), sample), expected)


class Subscription(unittest.TestCase):
    def setUp(self):
        self.root = ET.parse(SUBSCRIPTION).getroot()

    def field(self, name):
        return self.root.findtext(f"s:{name}", namespaces=NS).strip()

    def test_a_source_initiated_subscription_into_forwarded_events(self):
        self.assertEqual(self.root.tag, "{%s}Subscription" % NS["s"])
        self.assertEqual(self.field("SubscriptionType"), "SourceInitiated")
        self.assertEqual(self.field("Enabled"), "true")
        self.assertEqual(self.field("LogFile"), "ForwardedEvents")
        # Rendered text carries each event's message, so the collector needs no message file of ours.
        self.assertEqual(self.field("ContentFormat"), "RenderedText")
        self.assertEqual(self.root.find("s:Delivery", NS).get("Mode"), "Push")
        self.assertTrue(self.field("AllowedSourceDomainComputers").startswith("O:"))

    def test_its_query_selects_exactly_the_services_events_from_the_application_log(self):
        query_list = ET.fromstring(self.field("Query"))
        selects = query_list.findall("Query/Select")
        self.assertEqual(len(selects), 1)
        self.assertEqual(query_list.find("Query").get("Path"), "Application")
        self.assertEqual(selects[0].get("Path"), "Application")
        self.assertEqual(query_list.findall("Query/Suppress"), [])
        query = event_query.parse(selects[0].text)
        for sample in OURS:
            self.assertTrue(event_query.selects(query, sample))
        for sample in OTHERS:
            with self.subTest(provider=sample[0][0].get("Name")):
                self.assertFalse(event_query.selects(query, sample))


class Readme(unittest.TestCase):
    def setUp(self):
        self.text = (ROOT / "README.md").read_text()

    def test_the_collectors_commands_name_the_file(self):
        self.assertTrue("wecutil qc" in self.text, "no wecutil qc in the README")
        created = re.findall(r"wecutil cs (\S+?)`", self.text)
        self.assertTrue(created, "no wecutil cs command in the README")
        for path in created:
            self.assertTrue((ROOT / path.replace("\\", "/")).is_file(), path)
        self.assertIn(f"wecutil cs {SUBSCRIPTION.name}", SUBSCRIPTION.read_text())

    def test_the_reports_export_selects_what_the_subscription_gathers(self):
        queries = re.findall(r'wevtutil qe ForwardedEvents /q:"([^"]+)"', self.text)
        self.assertTrue(queries, "no wevtutil export in the README")
        for text in queries:
            query = event_query.parse(text)
            self.assertTrue(all(event_query.selects(query, sample) for sample in OURS))
            self.assertFalse(any(event_query.selects(query, sample) for sample in OTHERS))


if __name__ == "__main__":
    unittest.main(verbosity=2)
