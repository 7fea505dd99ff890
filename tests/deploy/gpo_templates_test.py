#!/usr/bin/env python3
"""The Group Policy templates against the code: every policy writes a value the service reads,
under the policy key it reads first, with the type it reads and a range it accepts; every file is
well-formed XML, and every language file gives every text and box the templates refer to.
   gpo_templates_test.py SOURCE_ROOT"""
import pathlib
import re
import sys
import unittest
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(sys.argv.pop(1))
GPO = ROOT / "deploy" / "gpo"
NS = {"p": "http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions"}
LANGUAGES = ["en-US", "es-ES", "ca-ES"]

MINUTES = (5, 60)


def schema_constants():
    """The names of common/settings/RegistrySchema.h: constant -> text, backslashes undone."""
    text = (ROOT / "common" / "settings" / "RegistrySchema.h").read_text()
    found = re.findall(r'constexpr\s+const\s+char\*\s+(k\w+)\s*=\s*"((?:[^"\\]|\\.)*)"', text)
    return {name: value.replace("\\\\", "\\") for name, value in found}


def profile_fields():
    """The schema's constants of the eight profile values, as the profile record names them."""
    profile = (ROOT / "common" / "profile" / "PowerProfile.cpp").read_text()
    fields = re.findall(r'\{schema::(k\w+), &PowerProfile::\w+\}', profile)
    assert len(fields) == 8, "the profile's eight fields are no longer named by the schema"
    return fields


def ranges():
    """What each policy may set, by value name in lower case: the window programs' 5 to 60 minutes, the
    shutdown command's notice of at most 120 minutes (more is cut to 120), and the power draw the
    saving report accepts."""
    constants = schema_constants()
    limits = {"kIdleMinutes": MINUTES, "kShutdownDelay": (0, 120), "kPowerWatts": (1, 2000),
              **{field: MINUTES for field in profile_fields()}}
    return {constants[name].lower(): limit for name, limit in limits.items()}


def policy_keys():
    """Each of the service's own keys -> the policy key that mirrors it, in lower case."""
    constants = schema_constants()
    return {constants[own].lower(): constants["kPolicy" + own[1:]].lower()
            for own in ["kRootKey", "kProfilesKey", "kDefaultProfileKey"]}


def service_reads():
    """(key, value name) in lower case -> "integer" or "string", for every value the service reads
    with the shared readers, and the default profile's eight fields it reads as integers. A value
    read as a setting in effect is read under the policy key that mirrors its own key."""
    constants = schema_constants()
    # The shared readers (system first), and the service's typed settings readers (no system),
    # which read the settings in effect.
    call = re.compile(r'\b(?:(?:Read)?Registry(Integer|String)\(\s*\w+\s*,|(Integer|Text|Flag)Setting\()'
                      r'\s*(?:schema::)?(k\w+)\s*,\s*(?:schema::)?(k\w+)\b')
    kinds = {"Integer": "integer", "String": "string", "Text": "string", "Flag": "integer"}
    mirrors = policy_keys()
    reads = {}
    for source in sorted((ROOT / "service").glob("*.cpp")):
        for shared, typed, key, value in call.findall(source.read_text()):
            if key in constants and value in constants:
                read_key = constants[key].lower()
                if typed:
                    read_key = mirrors.get(read_key, read_key)
                reads[(read_key, constants[value].lower())] = kinds[shared or typed]
    if any("ReadDefaultRecord(" in source.read_text() for source in (ROOT / "service").glob("*.cpp")):
        profile = (ROOT / "common" / "profile" / "PowerProfile.cpp").read_text()
        assert "ReadSettingInEffect(system, schema::kDefaultProfileKey, field.name)" in profile and \
            "case StoredValue::Kind::Integer:" in profile, \
            "the profile fields are no longer read as integers in effect"
        for field in profile_fields():
            reads[(mirrors[constants["kDefaultProfileKey"].lower()], constants[field].lower())] = "integer"
    return reads


def registry_writes(policy):
    """What one policy writes: (key, value name, type, range or None)."""
    key = "\\" + policy.get("key")
    writes = []
    if policy.get("valueName"):
        on = policy.find("p:enabledValue/p:decimal", NS)
        off = policy.find("p:disabledValue/p:decimal", NS)
        assert on is not None and off is not None, policy.get("name") + " is not a 0/1 switch"
        writes.append((key, policy.get("valueName"), "integer", (int(off.get("value")), int(on.get("value")))))
    elements = policy.find("p:elements", NS)
    for element in [] if elements is None else list(elements):
        kind = element.tag.split("}")[1]
        if kind == "decimal":
            assert element.get("storeAsText") != "true", element.get("id") + " would be stored as text"
            writes.append((key, element.get("valueName"), "integer",
                           (int(element.get("minValue", "0")), int(element.get("maxValue", "9999")))))
        elif kind == "text":
            writes.append((key, element.get("valueName"), "string", None))
        else:
            raise AssertionError(f"{policy.get('name')}: no check for a {kind} element")
    return writes


class GroupPolicyTemplates(unittest.TestCase):
    def setUp(self):
        self.admx = ET.parse(GPO / "noctara.admx").getroot()
        self.policies = self.admx.findall("p:policies/p:policy", NS)

    def test_every_file_is_well_formed_xml(self):
        files = sorted(GPO.rglob("*.adm[lx]"))
        self.assertEqual(len(files), 1 + len(LANGUAGES), [str(f) for f in files])
        for file in files:
            with self.subTest(file=file.relative_to(GPO)):
                ET.parse(file)

    def test_every_policy_writes_a_value_the_service_reads(self):
        reads = service_reads()
        self.assertTrue(self.policies)
        for policy in self.policies:
            with self.subTest(policy=policy.get("name")):
                self.assertEqual(policy.get("class"), "Machine")
                writes = registry_writes(policy)
                self.assertEqual(len(writes), 1, "one value per policy")
                key, value, kind, limits = writes[0]
                self.assertTrue(key.lower().startswith("\\software\\policies\\"),
                                f"{key}: a policy writes below the policy keys, which Group Policy takes back")
                self.assertEqual(reads.get((key.lower(), value.lower())), kind,
                                 f"{key}\\{value} is not read as {kind} by the service")
                if kind == "integer":
                    self.assertEqual(limits, ranges().get(value.lower(), (0, 1)), f"range of {value}")

    def test_every_language_gives_every_text_and_box(self):
        wanted_strings = set()
        for element in self.admx.iter():
            for attribute in element.attrib.values():
                wanted_strings.update(re.findall(r"\$\(string\.(\w+)\)", attribute))
        wanted_boxes = {
            policy.get("presentation")[len("$(presentation."):-1]: {e.get("id") for e in policy.find("p:elements", NS)}
            for policy in self.policies if policy.get("presentation")}
        for language in LANGUAGES:
            with self.subTest(language=language):
                adml = ET.parse(GPO / language / "noctara.adml").getroot()
                strings = {s.get("id"): s.text for s in adml.findall("p:resources/p:stringTable/p:string", NS)}
                self.assertEqual(set(strings), wanted_strings)
                self.assertTrue(all(text and text.strip() for text in strings.values()))
                boxes = {p.get("id"): {box.get("refId") for box in p}
                         for p in adml.findall("p:resources/p:presentationTable/p:presentation", NS)}
                self.assertEqual(boxes, wanted_boxes)

    def test_each_value_has_one_policy(self):
        names = [write[1].lower() for policy in self.policies for write in registry_writes(policy)]
        self.assertEqual(sorted(names), sorted(set(names)))


if __name__ == "__main__":
    unittest.main(verbosity=2)
